// Every parsing case of a public JSON test suite, used as the save file: the game starts
// cleanly and ends with a complete save, and a file that does not hold a record is kept aside
// unchanged. n_ cases are not JSON, y_ cases are, i_ cases are left to the parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/GameWorld.h"

namespace {

const std::filesystem::path kSuite =
    std::filesystem::path(RINGFALL_TEST_DATA_DIR) / "json-test-suite/test_parsing";

std::vector<std::string> SuiteFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(kSuite, ec))
        if (e.path().extension() == ".json") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool StartsAsObject(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\r\n");
    return i != std::string::npos && text[i] == '{';
}

class JsonSuiteSave : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonSuiteSave, StartsCleanlyAndKeepsUnusableFilesAside) {
    const std::string name = GetParam();
    const std::string text = ReadText(kSuite / name);
    GameWorld world;
    world.WriteSave(text);
    world.LoadGame();
    world.Frames(1);
    ASSERT_NE(world.gm(), nullptr);
    ExpectCompleteRecord(world.SaveJson());

    auto aside = world.CorruptFiles();
    ASSERT_LE(aside.size(), 1u);
    const bool keptAside = aside.size() == 1;
    if (keptAside) {
        EXPECT_EQ(ReadText(aside[0]), text);
    }
    switch (name[0]) {
        case 'n':
            EXPECT_TRUE(keptAside) << "not JSON, yet read as a record";
            break;
        case 'y':
            EXPECT_EQ(keptAside, !StartsAsObject(text));
            break;
        default:
            if (!keptAside) {
                EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_object());
            }
            break;
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string s = info.param.substr(0, info.param.size() - 5);
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(ParsingCases, JsonSuiteSave, ::testing::ValuesIn(SuiteFiles()), CaseName);

// Without the folder the table above would be empty and prove nothing.
TEST(JsonSuite, CasesAreThere) { EXPECT_FALSE(SuiteFiles().empty()) << kSuite; }

}  // namespace
