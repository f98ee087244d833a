#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/characters/MyCharacterController.h"
#include "game/enemies/BulletMage.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDamage.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/Key.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kTapPointer = 0;      // the mouse finger, as the input scripts use it
constexpr int kStickPointer = 7;    // the stick holds a finger of its own
constexpr float kMenuPause = 0.5f;  // real seconds a screen shows before the autopilot taps on
constexpr float kEndPause = 1.5f;
constexpr int kReplanFrames = 6;      // the targets are looked over every few frames
constexpr float kBlastMargin = 1.5f;  // kept beyond a bomb's blast radius
constexpr float kProbeNear = 1.2f;    // ground probes ahead of the player, in units
constexpr float kProbeFar = 2.6f;
constexpr float kThreat = 3.5f;         // an enemy this close is fought before anything else
constexpr float kCircleFrom = 2.2f;     // within this of its target it circles it ...
constexpr float kCircleAt = 1.1f;       // ... at about this distance
constexpr float kElbowRoom = 1.6f;      // enemies other than the target kept this far
constexpr float kCrowdReach = 6.f;      // survival: enemies within this push it away
constexpr float kSurvivalRadius = 7.f;  // survival: circles the island about this far out

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Ground under a point: the island surfaces only, triggers (the kill volumes) ignored.
bool GroundAt(const Vector3& p) {
    return Physics::Raycast(p + Vector3{0, 4, 0}, Vector3::down(), 12.f, 1u << Layers::kGround,
                            QueryTriggerInteraction::Ignore);
}

bool Alive(const Enemy* e) { return e && !e->IsDestroying() && e->IsAlive() && e->gameObject()->activeInHierarchy(); }

// The nearest of `candidates` to `from` that `usable` accepts.
template <class T, class F>
T* Nearest(const std::vector<T*>& candidates, const Vector3& from, F usable) {
    T* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (T* c : candidates) {
        if (!c || !usable(c)) continue;
        const float d = (Flat(c->transform()->position()) - Flat(from)).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

// Every enemy still fighting: the level's waves and bosses, and those let out of broken boxes
// (which level spawning does not list).
std::vector<Enemy*> LiveEnemies() {
    std::vector<Enemy*> out;
    for (Enemy* e : FindObjectsOfType<Enemy>())
        if (Alive(e)) out.push_back(e);
    return out;
}

// Every breakable still standing (the boxes level spawning placed, the map's bushes and pumpkins).
std::vector<ObjectCanDamage*> Breakables(bool keysOnly) {
    std::vector<ObjectCanDamage*> out;
    for (ObjectCanDamage* o : FindObjectsOfType<ObjectCanDamage>())
        if (!o->IsDestroying() && !o->IsBroken() && (!keysOnly || o->IsHasKey)) out.push_back(o);
    return out;
}
}  // namespace

// Read from the screens' own objects, not by searching the scene for a name every frame.
Autopilot::Screen Autopilot::CurrentScreen() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) return Screen::Waiting;
    if (ui->UIEndGame && ui->UIEndGame->activeInHierarchy()) return Screen::End;
    if (GameManager::GameState == GameState::Gameplay) return Screen::Level;
    if (GameManager::GameState == GameState::Menu && ui->UIMenu && ui->UIMenu->activeInHierarchy()) return Screen::Menu;
    return Screen::Waiting;
}

void Autopilot::Feed() {
    ++frame_;
    if (tapStep_ == 1) {
        Input::InjectPointerUp(kTapPointer, tapAt_);
        tapStep_ = 0;
        return;
    }
    const Screen screen = CurrentScreen();
    if (screen != screen_) {
        screen_ = screen;
        waited_ = 0;
    } else {
        waited_ += Time::unscaledDeltaTime();
    }
    switch (screen) {
        case Screen::Menu:
            ReleaseStick();
            if (waited_ >= kMenuPause) Tap("PlayBtn");
            return;
        case Screen::End:
            ReleaseStick();
            if (waited_ >= kEndPause) Tap("ContinueBtn");
            return;
        case Screen::Level:
            if (frame_ % kReplanFrames == 0 || !stickHeld_) heading_ = Plan();
            if (heading_.sqrMagnitude() > 0)
                Steer({heading_.x, heading_.z});
            else
                ReleaseStick();
            return;
        case Screen::Waiting:
            ReleaseStick();
            return;
    }
}

Vector3 Autopilot::Plan() const {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    if (!player) player = FindObjectOfType<PlayerController>();
    if (!player) return {};
    const Vector3 me = player->transform()->position();
    if (!player->IsAlive()) return {};
    const GameMode mode = gm ? gm->gameModeTemp : GameMode::KillEnemy;

    // What the mode needs, nearest first in order of need; later lists are looked at only while
    // nothing has been found.
    Transform* target = nullptr;
    auto pick = [&](auto list) {
        if (target) return;
        auto found = list();
        if (found) target = found->transform();
    };
    auto anything = [](auto*) { return true; };
    const std::vector<Enemy*> crowd = LiveEnemies();
    // An enemy at arm's length is dealt with first, whatever else the mode is after.
    pick([&] {
        return Nearest(crowd, me, [&](Enemy* e) {
            return (Flat(e->transform()->position()) - Flat(me)).sqrMagnitude() < kThreat * kThreat;
        });
    });
    if (mode == GameMode::CollectDiamond) {
        pick([&] { return Nearest(FindObjectsOfType<Key>(), me, anything); });
        pick([&] { return Nearest(Breakables(true), me, anything); });
    }
    if (mode == GameMode::KillBoss)
        pick([&] { return Nearest(crowd, me, [](Enemy* e) { return e->characterType == CharacterType::Boss; }); });
    pick([&] { return Nearest(crowd, me, anything); });
    pick([&] { return Nearest(Breakables(false), me, anything); });

    // The ring reaches about a unit out and stays out only while the player walks, so close to
    // its target the autopilot circles it (sweeping the ring through it) instead of standing
    // in its blows; a survival level is won by staying alive, so there it keeps away from the
    // crowd and circles the island.
    Vector3 want;
    if (mode == GameMode::Survival) {
        for (Enemy* e : crowd) {
            const Vector3 d = Flat(me - e->transform()->position());
            const float dist = std::max(d.magnitude(), 0.3f);
            if (dist < kCrowdReach) want = want + d / dist * ((kCrowdReach - dist) / kCrowdReach);
        }
        const Vector3 out = Flat(me);
        const float r = out.magnitude();
        const Vector3 around = r > 0.5f ? Vector3{-out.z, 0, out.x} / r : Vector3{1, 0, 0};
        want = want + around * 0.6f - (r > kSurvivalRadius ? out / r * 0.8f : Vector3{});
    } else if (target) {
        const Vector3 to = Flat(target->position() - me);
        const float dist = to.magnitude();
        // A big body (a boss) is circled further out, so the ring brushes it and its blows fall
        // short more often.
        float body = 0;
        if (auto* c = target->gameObject()->GetComponent<Enemy>(); c && c->characterController)
            body = std::max(0.f, c->characterController->radius() - 0.5f);
        const float circleAt = kCircleAt + body, circleFrom = kCircleFrom + body;
        if (dist > circleFrom || dist < 1e-3f) {
            want = to;
        } else {
            const Vector3 in = to / dist;
            want = Vector3{-in.z, 0, in.x} + in * ((dist - circleAt) / circleFrom);
        }
        // Other enemies close by push it aside, so it takes them one at a time.
        for (Enemy* e : crowd) {
            if (e->transform() == target) continue;
            const Vector3 d = Flat(me - e->transform()->position());
            const float dd = d.magnitude();
            if (dd > 1e-3f && dd < kElbowRoom) want = want + d / dd * (0.7f * (kElbowRoom - dd) / kElbowRoom);
        }
    } else {
        want = Flat(-me);
        if (want.sqrMagnitude() < 0.04f) want = {};
    }
    want = want.sqrMagnitude() > 1e-6f ? want.normalized() : Vector3{};

    // Away from every bomb and bursting orb in reach.
    Vector3 away;
    auto flee = [&](const Vector3& at, float radius) {
        Vector3 d = Flat(me - at);
        const float dist = d.magnitude();
        if (dist >= radius) return;
        const Vector3 out = dist > 1e-3f ? d / dist : Flat(-me).normalized();
        away = away + out * (2.f * (radius - dist) / radius + 0.5f);
    };
    for (EnemyDamage* hit : FindObjectsOfType<EnemyDamage>()) {
        auto* orb = dynamic_cast<BulletMage*>(hit);
        if (hit->IsBoom || (orb && orb->Exploding()))
            flee(hit->transform()->position(), EnemyDamage::kBlastRadius * (orb ? 2.f : 1.f) + kBlastMargin);
    }
    Vector3 dir = want + away;
    if (dir.sqrMagnitude() < 1e-6f) return {};
    dir = dir.normalized();

    // Off the island's edge: the first heading, turning either way, with ground ahead.
    for (int turn = 0; turn <= 6; ++turn) {
        for (int side : {1, -1}) {
            const float a = side * turn * 30.f * Mathf::Deg2Rad;
            const Vector3 d{dir.x * std::cos(a) + dir.z * std::sin(a), 0, -dir.x * std::sin(a) + dir.z * std::cos(a)};
            if (GroundAt(me + d * kProbeNear) && GroundAt(me + d * kProbeFar)) return d;
            if (turn == 0) break;
        }
    }
    return Flat(-me).sqrMagnitude() > 1e-6f ? Flat(-me).normalized() : Vector3{};
}

bool Autopilot::Tap(const char* name) {
    GameObject* go = GameObject::Find(name);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    const Vector3 c = rt->WorldCenter();
    tapAt_ = {c.x, c.y};
    Input::InjectPointerMove(kTapPointer, tapAt_);
    Input::InjectPointerDown(kTapPointer, tapAt_);
    tapStep_ = 1;
    waited_ = 0;
    ++taps_;
    return true;
}

void Autopilot::Steer(Vector2 direction) {
    if (!stick_) stick_ = FindObjectOfType<FloatingJoystick>();
    FloatingJoystick* stick = stick_.get();
    if (!stick || !stick->background) return;
    // The stick's ring is read every frame: a press may move it, and a HUD shown this frame may
    // not have laid it out yet.
    const Vector3 ctr = stick->background->WorldCenter();
    Vector3 corners[4];
    stick->background->GetWorldCorners(corners);
    const float radius = (corners[2] - corners[1]).magnitude() * 0.5f * stick->handleRange;
    const Vector2 centre{ctr.x, ctr.y};
    if (!stickHeld_) {
        Input::InjectPointerDown(kStickPointer, centre);
        stickHeld_ = true;
    }
    stickAt_ = centre + direction * radius;
    Input::InjectPointerMove(kStickPointer, stickAt_);
}

void Autopilot::ReleaseStick() {
    if (!stickHeld_) return;
    Input::InjectPointerUp(kStickPointer, stickAt_);
    stickHeld_ = false;
}
