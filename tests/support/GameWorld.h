#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "content/GameContent.h"
#include "content/GamePlayScene.h"
#include "content/GameSounds.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocalClock.h"
#include "game/progress/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/persist/Paths.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// The game as the app runs it, in-process: its own data folder and settings store, an engine
// with the game's scenes registered, a fixed date, a fixed seed, and the log captured.
// Everything global it touches is put back afterwards. Its sounds are silent stand-ins, since
// synthesising the real ones would be most of the cost of every test that builds the game scene;
// a test that listens asks for the real ones with GameSounds::UseStandIns(false).
class GameWorld {
public:
    explicit GameWorld(LocalClock::Date today = {2024, 3, 5}) : today_(today) {
        std::string err;
        EXPECT_TRUE(Paths::Init(dir_.path(), dir_.path() / "cache", &err)) << err;
        KeyValueStore::Load(dir_.path() / "prefs.json");
        Log::SetQuiet(true);
        Log::SetListener([this](Log::Level level, const std::string& line) {
            if (level != Log::Level::Info) events.push_back(std::string(Log::LevelName(level)) + ": " + line);
        });
        LocalClock::SetSource([this] { return today_; });
        GameManager::GameState = GameState::Menu;
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
        Random::InitState(7);
        GameContent::Register(AppOptions{});
        GameSounds::UseStandIns(true);
        GameManager::SetLevelEndHook([this] { ++levelsEnded; });
    }
    ~GameWorld() {
        engine_.reset();
        GameSounds::UseStandIns(false);
        GameManager::SetLevelEndHook({});
        AtomicFile::SetBeforeRenameHook({});
        LocalClock::SetSource({});
        Log::SetListener({});
        Log::SetQuiet(false);
        KeyValueStore::Reset();
        GameManager::GameState = GameState::Menu;
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    const std::filesystem::path& dataDir() const { return dir_.path(); }
    std::filesystem::path savePath() const { return dir_.path() / "save" / "playerDM"; }
    Engine& engine() { return *engine_; }
    void SetToday(LocalClock::Date d) { today_ = d; }

    // Records the text of every write of the save file, in order, into `events` as well.
    void RecordSaves() {
        AtomicFile::SetBeforeRenameHook([this](const std::filesystem::path& tmp) {
            if (tmp.filename().string().rfind("playerDM.tmp", 0) != 0) return;
            saves.push_back(ReadText(tmp));
            events.push_back("save");
        });
    }

    // Builds the game scene now, as the splash loader or a reload would.
    void LoadGame() {
        auto& reg = engine_->SceneRegistry();
        for (size_t i = 0; i < reg.size(); ++i)
            if (reg[i].name == GamePlayScene::kName) engine_->LoadSceneNow(static_cast<int>(i));
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(dt);
    }
    GameManager* gm() { return GameManager::Instance(); }
    nlohmann::json SaveJson() const { return nlohmann::json::parse(ReadText(savePath())); }
    void WriteSave(const std::string& text) const { WriteText(savePath(), text); }
    std::vector<std::filesystem::path> CorruptFiles() const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(dir_.path() / "save", ec))
            if (e.path().filename().string().rfind("playerDM.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }
    bool Logged(const std::string& part) const {
        for (auto& e : events)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    int levelsEnded = 0;              // as the app counts them for --levels
    std::vector<std::string> events;  // warnings, errors and (with RecordSaves) "save", in order
    std::vector<std::string> saves;

private:
    TempDir dir_;
    LocalClock::Date today_;
    std::unique_ptr<Engine> engine_;
};

// What a record needs before any part of the game may use it.
inline void ExpectCompleteRecord(const nlohmann::json& j) {
    ASSERT_TRUE(j.is_object());
    ASSERT_TRUE(j.contains("Achievements") && j["Achievements"].is_array());
    EXPECT_GE(j["Achievements"].size(), 8u);
    ASSERT_TRUE(j.contains("dailyItems") && j["dailyItems"].is_array());
    EXPECT_GE(j["dailyItems"].size(), 3u);
    ASSERT_TRUE(j.contains("WeaponUsed") && j["WeaponUsed"].is_array());
    EXPECT_EQ(j["WeaponUsed"].size(), 4u);
}
