// The game's sounds where the game makes them, heard through the trace's audio member in the
// real game scene: the menu and level music, the clicks, the steps, hits and death cries, the
// stingers at the end, the world's objects and pickups, the bag; the switches kept for the next
// start; and the hold of game time and sound while the window is in the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/characters/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/FocusPause.h"
#include "game/inventory/UIBag.h"
#include "game/player/PlayerController.h"
#include "game/world/Chesh.h"
#include "game/world/Coin.h"
#include "game/world/Key.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/trace/Trace.h"
#include "platform/tween/Tween.h"
#include "support/BagWorld.h"
#include "support/LevelWorld.h"

namespace {

using Names = std::vector<std::string>;

// The game scene with its sounds, listened to through the trace as a --trace run writes it.
struct SoundLevel : LevelWorld {
    SoundLevel() : LevelWorld(PlayerAt(3, GameMode::KillEnemy)) { Heard(); }

    static AudioManager* Audio() { return AudioManager::Live(); }
    // The trace's audio member now: the tune heard and the names started since the last look.
    static nlohmann::ordered_json Line() { return Trace::Snapshot()["audio"]; }
    static Names Heard() {
        Names out;
        const nlohmann::ordered_json line = Line();
        for (const auto& n : line["played"]) out.push_back(n.get<std::string>());
        return out;
    }
    static bool Has(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static bool HasAny(const Names& names, std::initializer_list<const char*> any) {
        return std::any_of(any.begin(), any.end(), [&](const char* n) { return Has(names, n); });
    }
    Enemy* FirstEnemy() {
        std::vector<Enemy*> alive = Alive();
        return alive.empty() ? nullptr : alive.front();
    }
    PlayerController* Player() { return world.gm()->currentPlayer.get(); }
};

TEST(SoundsInALevel, TheLevelIsHeardFromThePlayButtonToTheMenuAgain) {
    SoundLevel s;
    EXPECT_EQ(s.Line()["music"], "BG_Music");

    s.Tap("PlayBtn");
    Names heard = s.Heard();
    EXPECT_TRUE(s.Has(heard, "UI_Button"));
    EXPECT_TRUE(s.Has(heard, "InGame"));
    EXPECT_EQ(s.Line()["music"], "InGame");

    // Walking: both step sounds, started again and again (the stand-in clips are short).
    Input::InjectKeyDown(KeyCode::W);
    s.Run(0.6f);
    Input::InjectKeyUp(KeyCode::W);
    heard = s.Heard();
    EXPECT_GE(std::count(heard.begin(), heard.end(), "step1"), 2);
    EXPECT_GE(std::count(heard.begin(), heard.end(), "cucgachxoay"), 2);
    // Standing still: no steps.
    s.Run(0.3f);
    s.Heard();
    s.Run(0.3f);
    EXPECT_FALSE(s.Has(s.Heard(), "step1"));

    Enemy* enemy = s.FirstEnemy();
    ASSERT_NE(enemy, nullptr);
    enemy->TakeDamage(1, Vector3::zero(), enemy->transform()->position(), WeaponEffect::None, WeaponEffect::None);
    heard = s.Heard();
    EXPECT_TRUE(s.Has(heard, "Hit2"));
    EXPECT_TRUE(s.HasAny(heard, {"TakeDamage", "TakeDamage2"}));
    s.Run(0.2f);
    s.Heard();
    // A second blow inside the enemy's invulnerability window changes nothing but is heard.
    enemy->TakeDamage(1, Vector3::zero(), enemy->transform()->position(), WeaponEffect::None, WeaponEffect::None);
    EXPECT_TRUE(s.Has(s.Heard(), "Hit2"));
    SoundLevel::Kill(enemy);
    EXPECT_TRUE(s.HasAny(s.Heard(), {"keukhichet", "keukhichet1"}));

    s.world.gm()->EndGame(true);
    heard = s.Heard();
    EXPECT_TRUE(s.Has(heard, "win"));
    EXPECT_TRUE(s.Line()["music"].is_null());  // the level's tune stops with the level

    // The end screen comes 2 s later; going on reloads the scene, whose menu plays its tune.
    s.Run(2.2f);
    ASSERT_TRUE(s.Shown("ContinueBtn"));
    s.Tap("ContinueBtn");
    s.world.Frames(2);
    EXPECT_EQ(s.Line()["music"], "BG_Music");
}

TEST(SoundsInALevel, TheEndOfALevelStopsItsTuneAndPlaysItsStingerOnEveryCall) {
    const struct {
        bool victory;
        const char* stinger;
    } cases[] = {{true, "win"}, {false, "failed"}};
    for (const auto& c : cases) {
        SoundLevel s;
        s.Play(3, GameMode::KillEnemy);
        s.Heard();
        s.world.gm()->EndGame(c.victory);
        EXPECT_EQ(s.Heard(), Names{c.stinger}) << c.stinger;
        EXPECT_FALSE(SoundLevel::Audio()->Source(SoundName::InGame)->isPlaying());
        // A second end in the same level is heard again once the first stinger is over.
        s.Run(0.3f);
        s.world.gm()->EndGame(c.victory);
        EXPECT_EQ(s.Heard(), Names{c.stinger}) << c.stinger;
    }
}

TEST(SoundsInALevel, FallingIntoTheWaterSplashesAndCries) {
    SoundLevel s;
    s.Play(3, GameMode::KillEnemy);
    s.Heard();
    s.Player()->transform()->SetPosition({500, 0.05f, 500});  // far out over the water
    s.Run(0.1f);
    const Names heard = s.Heard();
    EXPECT_TRUE(s.Has(heard, "RoiXuongNuoc"));
    EXPECT_TRUE(s.HasAny(heard, {"keukhichet", "keukhichet1"}));
    s.Run(1.1f);
    EXPECT_TRUE(s.Has(s.Heard(), "failed"));
}

// Each kind of object has its own blow; a box also cracks when it breaks, and a chest is heard
// on every blow, the opening one included.
TEST(SoundsInALevel, EveryObjectIsStruckWithItsOwnSound) {
    SoundLevel s;
    s.Play(3, GameMode::KillEnemy);
    const struct {
        ObjectType type;
        Names blow, breaking;
    } cases[] = {
        {ObjectType::None, {}, {}},
        {ObjectType::Bush, {"chembuico"}, {}},
        {ObjectType::Box, {"dapvaothunggo"}, {"thunggovo"}},
        {ObjectType::Pumpkin, {"DapVaoquaBi"}, {}},
        {ObjectType::Chest, {"dapvaochest"}, {}},
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("Struck");
        go->transform()->SetPosition({8, 0, 8});
        auto* object = go->AddComponent<ObjectCanDamage>();
        object->objectType = c.type;
        object->IsHasKey = true;  // its one drop is the diamond, far from the player
        s.Run(0.5f);              // its first frame sets its health; older sounds end
        s.Heard();
        object->TakeDamage(0.5f, {}, {}, WeaponEffect::None, WeaponEffect::None);
        EXPECT_EQ(s.Heard(), c.blow) << static_cast<int>(c.type);
        s.Run(0.5f);
        s.Heard();
        object->TakeDamage(1e6f, {}, {}, WeaponEffect::None, WeaponEffect::None);
        Names expected = c.blow;
        expected.insert(expected.end(), c.breaking.begin(), c.breaking.end());
        EXPECT_EQ(s.Heard(), expected) << static_cast<int>(c.type);
        s.world.Frames(1);
    }

    GameObject* chestOb = GameObject::Create("Chest");
    chestOb->transform()->SetPosition({-12, 0, 12});
    auto* chest = chestOb->AddComponent<Chesh>();
    s.Run(0.5f);
    s.Heard();
    chest->TakeDamage(0.9f, {}, {}, WeaponEffect::None, WeaponEffect::None);  // nothing lost, still heard
    EXPECT_EQ(s.Heard(), Names{"dapvaochest"});
    s.Run(0.5f);
    chest->TakeDamage(1e6f, {}, {}, WeaponEffect::None, WeaponEffect::None);
    EXPECT_EQ(s.Heard(), Names{"dapvaochest"});
}

TEST(SoundsInALevel, ADiamondRingsLikeGoldAndEverythingElseIsAPickup) {
    SoundLevel s;
    s.Play(3, GameMode::KillEnemy);
    Collider* body = s.Player()->GetComponent<CharacterController>();
    ASSERT_NE(body, nullptr);
    auto pickUp = [&](ItemInGame* item) {
        s.Run(0.3f);
        s.Heard();
        item->OnTriggerEnter(body);
        item->OnTriggerEnter(body);  // a second contact gives nothing, and is not heard
        return s.Heard();
    };
    EXPECT_EQ(pickUp(GameObject::Create("Coin")->AddComponent<Coin>()), Names{"PickupItem"});
    EXPECT_EQ(pickUp(GameObject::Create("Diamond")->AddComponent<Key>()), Names{"Gold"});
}

TEST(SoundsInALevel, TheBagClicksChimesOnAMergeAndRattlesOnADelete) {
    BagWorld b(BagSave({"W0", "W0", "W1"}, 99, {99, 99, 99, 99}, 500));
    int asked = 0;
    AudioManager::SetInterstitialRequest([&] { ++asked; });
    SoundLevel::Heard();
    b.Open();
    EXPECT_EQ(SoundLevel::Heard(), Names{"UI_Button"});
    EXPECT_EQ(asked, 1);

    b.Drag("BagSlot0", "BagSlot1");
    EXPECT_EQ(SoundLevel::Heard(), Names{"GhepDo"});
    // Deleting pays coins, and paying restores the time scale with a click, as every payment does.
    b.Drag("BagSlot2", "DeleteBtn");
    EXPECT_EQ(SoundLevel::Heard(), (Names{"DeleteItem", "UI_Button"}));

    b.world.Frames(15, 0.02f);
    asked = 0;
    b.bag()->CoinWatchAdBtn();  // a rewarded ad follows: the click alone
    EXPECT_EQ(SoundLevel::Heard(), Names{"UI_Button"});
    EXPECT_EQ(asked, 0);
    b.world.Frames(15, 0.02f);
    b.bag()->ChangeColorBtn();
    EXPECT_EQ(SoundLevel::Heard(), Names{"UI_Button"});
    EXPECT_EQ(asked, 1);
    AudioManager::SetInterstitialRequest({});
}

// The switches are stored as the player sets them and hold at the next start: with both off,
// a whole level makes no sound the player hears.
TEST(SoundsInALevel, SwitchesTurnedOffAreKeptAndSilenceTheNextStart) {
    SoundLevel s;
    SoundLevel::Audio()->MusicOff();
    SoundLevel::Audio()->SoundOff();
    const nlohmann::json prefs = nlohmann::json::parse(ReadText(s.world.dataDir() / "prefs.json"));
    EXPECT_EQ(prefs["soundBgSource"], 0);
    EXPECT_EQ(prefs["sfxSound"], 0);

    // The next start reads the file afresh.
    KeyValueStore::Load(s.world.dataDir() / "prefs.json");
    s.Load();
    AudioManager* audio = SoundLevel::Audio();
    EXPECT_EQ(audio->IsMusicOn, 0);
    EXPECT_EQ(audio->IsSoundOn, 0);
    EXPECT_TRUE(s.Line()["music"].is_null());
    EXPECT_TRUE(s.Heard().empty());
    s.Tap("PlayBtn");
    Input::InjectKeyDown(KeyCode::W);
    s.Run(0.5f);
    Input::InjectKeyUp(KeyCode::W);
    s.world.gm()->EndGame(false);
    EXPECT_TRUE(s.Line()["music"].is_null());
    EXPECT_TRUE(s.Heard().empty());
    // The tunes and sounds still run, silently, so a switch turned on is heard at once.
    EXPECT_TRUE(audio->Source(SoundName::failed)->isPlaying());
    EXPECT_EQ(audio->Source(SoundName::failed)->volume(), 0.f);
}

// The window in the background: game time and every sound stand still, unscaled tweens and
// real time go on, and the game comes back as it was left: running, or paused by the player.
TEST(SoundsInALevel, TheBackgroundHoldsTheGameAndItsReturnKeepsThePlayersPause) {
    const struct {
        const char* name;
        bool pausedByPlayer;  // before the window goes to the background
        bool continuedMeanwhile;
        bool runsAfter;
    } cases[] = {
        {"running", false, false, true},
        {"paused by the player", true, false, false},
        {"continued while away", true, true, true},
    };
    for (const auto& c : cases) {
        SoundLevel s;
        ASSERT_NE(s.world.gm()->GetComponent<FocusPause>(), nullptr);
        s.Play(3, GameMode::KillEnemy);
        s.Run(0.5f);
        if (c.pausedByPlayer) s.world.gm()->PauseGame();
        AudioSource* tune = SoundLevel::Audio()->Source(SoundName::InGame);

        GameObject* marker = GameObject::Create("Marker");
        Tween::Move(marker->transform(), {10, 0, 0}, 1.f).SetUnscaled().SetEase(Ease::Linear);
        s.world.engine().NotifyApplicationPause(true);
        const double gameTime = Time::timeAsDouble();
        const float tuneAt = tune->time();
        if (c.continuedMeanwhile) s.world.gm()->Continue();
        s.world.Frames(30, 0.02f);
        EXPECT_EQ(Time::timeAsDouble(), gameTime) << c.name;
        EXPECT_TRUE(AudioListener::pause()) << c.name;
        EXPECT_TRUE(tune->isPlaying()) << c.name;
        EXPECT_FLOAT_EQ(tune->time(), tuneAt) << c.name;
        EXPECT_NEAR(marker->transform()->position().x, 6.f, 0.5f) << c.name;  // 0.6 of 1 s unscaled

        s.world.engine().NotifyApplicationPause(false);
        s.world.Frames(3, 0.02f);
        EXPECT_FALSE(AudioListener::pause()) << c.name;
        // The short stand-in tune loops: it went on by the 0.06 s since the return.
        const float length = tune->clip()->length();
        EXPECT_NEAR(std::fmod(tune->time() - tuneAt + length, length), 0.06f, 1e-3f) << c.name;
        EXPECT_EQ(Time::timeAsDouble() > gameTime, c.runsAfter) << c.name;
    }
}

}  // namespace
