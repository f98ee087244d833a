#pragma once

// A small world for the character tests: an engine stepping whole physics steps, a floor on
// the ground layer, the game state and the layer matrix put back afterwards, and the object
// pool with the number labels when a test wants to read them.

#include <memory>
#include <string>
#include <vector>

#include "content/CharacterFactory.h"
#include "game/characters/MyCharacterController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/UIFactory.h"
#include "platform/window/Screen.h"

class CharacterTestScene {
public:
    static constexpr float kStep = 0.02f;
    static constexpr int kGroundLayer = 11;

    explicit CharacterTestScene(GameState state = GameState::Gameplay) {
        Log::SetQuiet(true);
        Physics::ResetLayerCollisions();
        GameManager::GameState = state;
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
        Random::InitState(11);
    }
    ~CharacterTestScene() {
        Input::InjectGamepadStick(0, 0);
        Input::InjectReleaseAll();
        engine_.reset();
        GameManager::GameState = GameState::Menu;
        Physics::ResetLayerCollisions();
        Log::SetQuiet(false);
    }
    CharacterTestScene(const CharacterTestScene&) = delete;
    CharacterTestScene& operator=(const CharacterTestScene&) = delete;

    Engine& engine() { return *engine_; }

    // The builders below work in whichever engine is running.

    // A square of ground `half` units from the origin each way, its top at y = 0.
    static GameObject* Floor(float half = 30.f) {
        GameObject* go = GameObject::Create("Ground");
        go->SetLayer(kGroundLayer);
        go->transform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->SetSize({half * 2, 1, half * 2});
        return go;
    }

    // The pool with "DamageTxt" and "HealingTxt" labels (8 each) and the hit effects; numbers
    // shown are read back from the labels.
    static ObjectPool* Pool() {
        GameObject* go = GameObject::Create("ObjectPool");
        auto* pool = go->AddComponent<ObjectPool>();
        for (const char* tag : {"DamageTxt", "HealingTxt"}) {
            GameObject* label = GameObject::CreateTemplate(tag);
            label->AddComponent<TextMesh>();
            pool->AddPool(tag, label, 8);
        }
        for (const char* tag : {"FxMauToe", "FxDie"}) pool->AddPool(tag, GameObject::CreateTemplate(tag), 4);
        return pool;
    }
    // The texts of the labels of `tag` the pool has switched on.
    static std::vector<std::string> ShownNumbers(const std::string& tag) {
        std::vector<std::string> out;
        for (TextMesh* t : FindObjectsOfType<TextMesh>())
            if (t->gameObject()->name.rfind(tag, 0) == 0) out.push_back(t->text);
        return out;
    }

    // The on-screen stick of the game's HUD; Tilt drives it through the gamepad's stick.
    static FloatingJoystick* Stick() {
        Screen::SetSize(540, 960);
        Canvas* canvas = UIFactory::CreateCanvas("Canvas");
        return UIFactory::CreateJoystick(canvas->transform(), "Joystick", {0, -250});
    }
    static void Tilt(float x, float y) { Input::InjectGamepadStick(x, y); }

    // The player from the factory, standing at `where` facing +z, driven by `stick`.
    static PlayerController* Player(const Vector3& where, FloatingJoystick* stick = nullptr) {
        GameObject* go = Instantiate(CharacterFactory::BuildPlayerTemplate(), where, Quaternion::identity());
        auto* player = go->GetComponent<PlayerController>();
        player->SetJoystick(stick);
        return player;
    }
    // A plain character (a training target) from the factory.
    static MyCharacterController* Character(const Vector3& where, const CharacterLook& look = {}) {
        GameObject* go = Instantiate(CharacterFactory::BuildCharacterTemplate(look), where, Quaternion::identity());
        return go->GetComponent<MyCharacterController>();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(kStep);
    }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

private:
    std::unique_ptr<Engine> engine_;
};
