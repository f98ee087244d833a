#pragma once

#include <string>

#include "GameWorld.h"
#include "content/HudFactory.h"
#include "game/flow/UIManager.h"
#include "game/progress/PlayerDataJson.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"

// A player past the tutorial at the given level and mode.
inline std::string PlayerAt(int level, GameMode mode, int coins = 50, int mapNum = 2) {
    Random::InitState(3);
    PlayerData d;
    d.Init();
    d.IsTutorial = false;
    d.IsFirstPlay = true;
    d.LevelMap = level;
    d.gameMode = mode;
    d.coin = coins;
    d.MapNum = mapNum;
    d.ListGameTypeCanPlay = {GameMode::Survival};
    // Today's offers were seen already: the daily panel stays closed over the menu.
    d.IsOpenApp = false;
    return PlayerDataJson::Write(d).dump(4);
}

// The game scene with its HUD, at its first frame, on a 540 x 960 screen.
struct HudWorld {
    GameWorld world;
    UIManager* ui = nullptr;

    explicit HudWorld(const std::string& save = "") {
        Screen::SetSize(540, 960);
        EventSystem::Get();
        if (!save.empty()) world.WriteSave(save);
        KeyValueStore::SetInt("CurrentDay", 5);
        KeyValueStore::SetInt("CurrentDate", 20240305);
        Load();
    }
    void Load() {
        world.LoadGame();
        AddHud();
        world.Frames(1);
    }
    // The scene builder brings the HUD once it is wired in; until then the test adds it in
    // place of the scene's bare stick.
    void AddHud() {
        if (!UIManager::Instance()) {
            if (GameObject* bare = GameObject::Find("Canvas")) bare->SetActive(false);
            HudFactory::Build();
        }
        ui = UIManager::Instance();
    }
    PlayerData& record() { return world.gm()->playerData; }
    bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    std::string TextOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A press and release at the centre of the named button, through the input queue.
    void Tap(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Vector3 c = go->GetComponent<RectTransform>()->WorldCenter();
        Input::InjectPointerMove(0, {c.x, c.y});
        Input::InjectPointerDown(0, {c.x, c.y});
        world.Frames(1);
        Input::InjectPointerUp(0, {c.x, c.y});
        world.Frames(1);
    }
};
