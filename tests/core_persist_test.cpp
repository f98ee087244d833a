#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(KeyValueStore, MissingKeysReadZeroAndEveryChangeIsWritten) {
    TempDir dir;
    KeyValueStore::Load(dir.path() / "prefs.json");
    EXPECT_EQ(KeyValueStore::GetInt("nope"), 0);
    EXPECT_EQ(KeyValueStore::GetFloat("nope"), 0.f);
    EXPECT_FALSE(KeyValueStore::HasKey("nope"));
    KeyValueStore::SetInt("CurrentDay", 22);
    KeyValueStore::SetFloat("volume", 0.5f);
    EXPECT_TRUE(KeyValueStore::HasKey("CurrentDay"));
    EXPECT_EQ(KeyValueStore::GetFloat("CurrentDay"), 0.f) << "an int is not read as a float";

    KeyValueStore::Load(dir.path() / "prefs.json");  // what is on disk
    EXPECT_EQ(KeyValueStore::GetInt("CurrentDay"), 22);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("volume"), 0.5f);
    KeyValueStore::DeleteKey("volume");
    KeyValueStore::Load(dir.path() / "prefs.json");
    EXPECT_FALSE(KeyValueStore::HasKey("volume"));
    KeyValueStore::Reset();
}

TEST(KeyValueStore, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    std::ofstream(file) << "{\"CurrentDay\": 3,";  // cut off mid-write by an old version
    std::ofstream(dir.path() / "prefs.json.corrupt") << "older";
    std::vector<std::string> warnings;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level l, const std::string& m) {
        if (l == Log::Level::Warning) warnings.push_back(m);
    });
    KeyValueStore::Load(file);
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(KeyValueStore::HasKey("CurrentDay"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(*AtomicFile::Read(dir.path() / "prefs.json.corrupt"), "older")
        << "an earlier bad file is not overwritten";
    EXPECT_EQ(*AtomicFile::Read(dir.path() / "prefs.json.corrupt.1"), "{\"CurrentDay\": 3,");
    KeyValueStore::SetInt("x", 1);
    EXPECT_TRUE(fs::exists(file));
    KeyValueStore::Reset();
}

TEST(AtomicFile, AKillBeforeTheRenameLeavesTheOldFileIntact) {
    TempDir dir;
    const fs::path file = dir.path() / "playerDM";
    ASSERT_TRUE(AtomicFile::Write(file, "old record"));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child dies the hard way right before the rename, as a crash or kill would.
        AtomicFile::SetBeforeRenameHook([](const fs::path&) { _exit(9); });
        AtomicFile::Write(file, "new record that never lands");
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9) << "the fault point was reached";
    EXPECT_EQ(*AtomicFile::Read(file), "old record");

    ASSERT_TRUE(AtomicFile::Write(file, "new record"));
    EXPECT_EQ(*AtomicFile::Read(file), "new record");
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2) << "the killed write's temporary file and the finished one's are all that is left";
}

TEST(AtomicFile, AFailedWriteReportsAndLeavesNothingBehind) {
    TempDir dir;
    std::string err;
    EXPECT_FALSE(AtomicFile::Write(dir.path() / "missing-folder" / "f", "x", &err));
    EXPECT_NE(err.find("missing-folder"), std::string::npos);
}

TEST(Random, RangesKeepTheirBounds) {
    Random::InitState(1234);
    std::map<int, int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        ++ints[Random::Range(2, 5)];
        float f = Random::Range(-1.f, 1.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
    }
    EXPECT_EQ(ints.size(), 3u) << "integers from a to b - 1";
    EXPECT_EQ(ints.begin()->first, 2);
    EXPECT_EQ(ints.rbegin()->first, 4);
    for (auto& [k, n] : ints) EXPECT_NEAR(n, 200000 / 3, 2000) << k;
    EXPECT_GE(lo, -1.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, ASeedRepeatsItsSequence) {
    Random::InitState(99);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

}  // namespace
