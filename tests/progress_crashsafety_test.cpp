// The save and the settings under kills: a process that plays starts of the game (load, daily
// reset, save, the day stored) and saves coin after coin is killed at chosen and at random
// points; after every kill both files must parse, the record must hold every save that
// returned, and the settings may only say a day is done when the save holds that day's offers.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>

#include "game/progress/PlayerDataJson.h"
#include "support/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Day n of the test's calendar (28-day months), as the local clock gives it.
LocalClock::Date Day(int n) { return {2024 + n / 336, (n / 28) % 12 + 1, n % 28 + 1}; }

// The offers a start on day n draws: each start seeds the generator with the day first.
json OffersOf(int day) {
    Random::InitState(static_cast<uint32_t>(day));
    PlayerData d;
    d.CreateDailyItem();
    return PlayerDataJson::Write(d)["dailyItems"];
}

// The game's files in `dir` as one run of the game sees them: its data folder, its settings,
// the clock on a chosen day and an engine to hold the game manager.
class GameRun {
public:
    explicit GameRun(const fs::path& dir) {
        std::string err;
        EXPECT_TRUE(Paths::Init(dir, dir / "cache", &err)) << err;
        KeyValueStore::Load(dir / "prefs.json");
        Log::SetQuiet(true);
        LocalClock::SetSource([this] { return Day(day_); });
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
    }
    ~GameRun() {
        engine_.reset();
        AtomicFile::SetBeforeRenameHook({});
        LocalClock::SetSource({});
        Log::SetQuiet(false);
        KeyValueStore::Reset();
    }
    // A start of the game on day n: the game manager loads, resets the day and saves.
    GameManager* Start(int day) {
        if (manager_) {
            Destroy(manager_);
            engine_->RunFrame(1.f / 60.f);
        }
        day_ = day;
        Random::InitState(static_cast<uint32_t>(day));
        manager_ = GameObject::Create("GameManager");
        return manager_->AddComponent<GameManager>();
    }

private:
    int day_ = 0;
    std::unique_ptr<Engine> engine_;
    GameObject* manager_ = nullptr;
};

json ReadJson(const fs::path& file) {
    std::string err;
    auto text = AtomicFile::Read(file, &err);
    return text ? json::parse(*text, nullptr, false) : json(json::value_t::discarded);
}

std::vector<std::string> Leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const fs::path& folder : {dir, dir / "save"})
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".tmp-") != std::string::npos)
                out.push_back(e.path().filename().string());
    return out;
}

// A returning player on day 1: offers with progress, so that a redraw shows.
void SetUpDayOne(const fs::path& dir) {
    GameRun run(dir);
    GameManager* gm = run.Start(1);
    for (DailyItem& offer : gm->playerData.dailyItems) offer.Count = 1;
    gm->SaveData();
}

// Every write of a new day's start, killed in turn just before its rename: the next start on
// the same day always has the day's new offers.
TEST(CrashSafety, AKillAtAnyWriteOfANewDaysStartKeepsTheDaysOffers) {
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed before the rename of write " + std::to_string(killAt));
        TempDir dir;
        SetUpDayOne(dir.path());
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            GameRun run(dir.path());
            int writes = 0;
            AtomicFile::SetBeforeRenameHook([&](const fs::path&) {
                if (++writes == killAt) _exit(9);
            });
            run.Start(2);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == 9;

        GameRun next(dir.path());
        const PlayerData& d = next.Start(2)->playerData;
        for (const DailyItem& offer : d.dailyItems) EXPECT_EQ(offer.Count, 0) << "yesterday's offers survived";
        EXPECT_TRUE(d.IsOpenApp);
        EXPECT_EQ(KeyValueStore::GetInt("CurrentDate"), Day(2).AsNumber());
        EXPECT_EQ(ReadJson(dir.path() / "save" / "playerDM")["dailyItems"],
                  json(PlayerDataJson::Write(d)["dailyItems"]));
        EXPECT_TRUE(Leftovers(dir.path()).empty()) << Leftovers(dir.path()).front();
        if (!killed) {
            EXPECT_GE(killAt, 4) << "a new day's start writes the save and the two date keys";
            break;
        }
    }
}

// Kills at random moments of a process that starts the game day after day and saves coin after
// coin. It reports on a pipe each day it starts and each coin save that returned.
TEST(CrashSafety, RandomKillsDuringSavesLoseNoRecordAndNoDay) {
    constexpr int kKills = 240;
    TempDir dir;
    SetUpDayOne(dir.path());
    const fs::path save = dir.path() / "save" / "playerDM", prefs = dir.path() / "prefs.json";
    std::mt19937 rng(20240305);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int day = 2;                   // the first child starts on a new day
    int coins = 0, fileCoins = 0;  // the most a child said it saved; what the file held last
    int inDayWindow = 0, afterCoins = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            GameRun run(dir.path());
            auto say = [&](char what, int n) {
                std::string line = what + std::to_string(n) + "\n";
                (void)!write(fds[1], line.data(), line.size());
            };
            for (int d = day;; ++d) {
                say('D', d);
                GameManager* gm = run.Start(d);
                for (int k = 0; k < 3; ++k) {
                    gm->UpdateCoin(1);
                    say('C', gm->playerData.coin);
                }
            }
        }
        close(fds[1]);
        // The clock of the kill starts when the child is set up and begins its first start.
        std::string said;
        char buf[4096];
        for (ssize_t n; said.find('\n') == std::string::npos && (n = read(fds[0], buf, sizeof buf)) > 0;)
            said.append(buf, static_cast<size_t>(n));
        usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        bool coinSinceDay = false;
        // Whole lines only: the kill may cut the last one.
        for (size_t from = 0, end; (end = said.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string l = said.substr(from, end - from);
            if (l[0] == 'D') {
                day = std::stoi(l.substr(1));
                coinSinceDay = false;
            } else {
                coins = std::max(coins, std::stoi(l.substr(1)));
                coinSinceDay = true;
            }
        }
        SCOPED_TRACE("kill " + std::to_string(round) + " on day " + std::to_string(day));

        const json record = ReadJson(save), settings = ReadJson(prefs);
        ASSERT_TRUE(record.is_object()) << "the save does not parse";
        ASSERT_TRUE(settings.is_object()) << "the settings do not parse";
        ExpectCompleteRecord(record);
        ASSERT_GE(record["coin"].get<int>(), coins) << "a save that returned was lost";
        // At most the one save in flight when the child died went unreported (or when its
        // predecessor died, whose file this child went on from).
        ASSERT_LE(record["coin"].get<int>(), std::max(coins, fileCoins) + 1);
        fileCoins = record["coin"].get<int>();
        const int stored = settings.value("CurrentDate", 0);
        ASSERT_LE(stored, Day(day).AsNumber());
        if (stored == Day(day).AsNumber()) {
            ASSERT_EQ(record["dailyItems"], OffersOf(day))
                << "the settings say the day is done, the save lacks its offers";
        }
        ++(coinSinceDay ? afterCoins : inDayWindow);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << kKills << " kills in " << seconds << " s: " << inDayWindow << " during a start, " << afterCoins
              << " among its coin saves; " << day - 2 << " new days started\n";

    // The next start clears what the kills left and finds everything in place.
    GameRun run(dir.path());
    const PlayerData& d = run.Start(day)->playerData;
    EXPECT_GE(d.coin, coins);
    EXPECT_EQ(json(PlayerDataJson::Write(d)["dailyItems"]), OffersOf(day));
    EXPECT_TRUE(Leftovers(dir.path()).empty()) << Leftovers(dir.path()).front();
}

}  // namespace
