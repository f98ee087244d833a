#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "game/characters/MyCharacterController.h"
#include "game/enemies/BulletMage.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemySpecial.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/inventory/ItemInventory.h"
#include "game/inventory/UIBag.h"
#include "game/player/PlayerController.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/Coin.h"
#include "game/world/Heart.h"
#include "game/world/ItemDrop.h"
#include "game/world/Key.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/services/AdCard.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalConsentService.h"
#include "platform/services/Services.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kTapPointer = 0;      // the mouse finger, as the input scripts use it
constexpr int kStickPointer = 7;    // the stick holds a finger of its own
constexpr float kMenuPause = 0.5f;  // real seconds a screen shows before the autopilot taps on
constexpr float kEndPause = 1.5f;
constexpr float kBagPause = 0.1f;     // between steps in the bag, for its slots to settle
constexpr int kDragSteps = 6;         // frames a drag takes from press to the drop point
constexpr int kBagStepsMax = 80;      // a bag visit ends after this many steps whatever is left
constexpr int kReplanFrames = 2;      // the scene is looked over every other frame
constexpr float kBlastMargin = 1.5f;  // kept beyond a bomb's blast radius
constexpr float kProbeNear = 1.2f;    // ground probes ahead of the player, in units
constexpr float kProbeFar = 2.6f;
constexpr float kCircleFrom = 2.2f;  // within this of its target it circles it ...
constexpr float kCircleAt = 1.1f;    // ... at about this distance
// An enemy's attack pause starts at 4 s: its blow lands within the first second, and it
// stands harmless until the pause ends.
constexpr float kSwingOver = 3.f;
constexpr float kRestEnds = 0.6f;
constexpr float kOrbRoom = 3.5f;  // homing orbs are kept this far
constexpr float kBoxRoom = 1.9f;  // boxes other than the target are walked round this far out
constexpr int kStuckPlans = 40;   // plans without getting anywhere before it steps aside
constexpr int kUnstickPlans = 25;
// Held off every target this long (orbs and shots keep it backing away), it presses on for a
// while, side-stepping them instead of giving ground.
constexpr int kNoGainPlans = 300;
constexpr int kBoldPlans = 120;
constexpr float kCrowdReach = 6.f;      // survival: enemies within this push it away
constexpr float kSurvivalRadius = 7.f;  // survival: circles the island about this far out
constexpr float kChainReach = 2.4f;     // a rival's chain reaches about this far from its body

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Ground under a point: the island surfaces only, triggers (the kill volumes) ignored.
bool GroundAt(const Vector3& p) {
    return Physics::Raycast(p + Vector3{0, 4, 0}, Vector3::down(), 12.f, 1u << Layers::kGround,
                            QueryTriggerInteraction::Ignore);
}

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

}  // namespace

// Read from the screens' own objects, not by searching the scene for a name every frame.
Autopilot::Screen Autopilot::CurrentScreen() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) return Screen::Waiting;
    if (ui->UIEndGame && ui->UIEndGame->activeInHierarchy()) return Screen::End;
    if (GameManager::GameState == GameState::Gameplay) return Screen::Level;
    if (GameManager::GameState == GameState::Menu && GameObject::Find("CloseBagBtn")) return Screen::Bag;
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
    if (dragStep_ > 0) {
        FeedDrag();
        return;
    }
    if (TendOverlays()) return;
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
            if (waited_ < kMenuPause) return;
            // A panel over the menu (the day's offers at the first start of a day) is closed first.
            if (Tap("CloseBtn")) return;
            // A new player's menu has no bag button yet.
            if (!bagDone_ && Tap("InventoryBtn")) return;
            bagDone_ = true;
            givenUp_.clear();
            if (!pvp_) {
                Tap("PlayBtn");
                return;
            }
            if (!TypeName()) Tap("PvpBtn");
            return;
        case Screen::Bag:
            ReleaseStick();
            if (waited_ >= kBagPause && !TendBag()) {
                bagDone_ = true;
                Tap("CloseBagBtn");
            }
            return;
        case Screen::End:
            ReleaseStick();
            if (waited_ >= kEndPause) Tap("ContinueBtn");
            return;
        case Screen::Level:
            bagDone_ = false;
            mergeDue_ = true;
            bagSteps_ = 0;
            lastBuyCoins_ = -1;
            shotDt_ += Time::deltaTime();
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

namespace {
// One enemy as the autopilot sees it this frame.
struct Foe {
    Enemy* e;
    Vector3 at;  // flat position
    float dist;
    float reach;  // its attack range plus the reach of its blow
    bool melee;
    bool swinging;  // a blow is on its way
    bool open;      // down, stunned or resting after an attack: safe to close in on
};

Foe Look(Enemy* e, const Vector3& me) {
    Foe f{e, Flat(e->transform()->position()), 0, 2.5f, !e->IsRanger, false, false};
    f.dist = (f.at - Flat(me)).magnitude();
    // A rival's chain spins all the time: it is dangerous whenever it is up, and only a rival
    // knocked down or stunned is open.
    if (dynamic_cast<EnemySpecial*>(e)) {
        f.reach = kChainReach;
        f.open = e->IsRagdoll || (e->characterMovement && e->characterMovement->IsStunned());
        return f;
    }
    float body = 0;
    if (e->characterController) body = std::max(0.f, e->characterController->radius() - 0.5f);
    const CharacterMovement* cm = e->characterMovement.get();
    if (cm) f.reach = cm->RangeAttack + 0.4f + body;
    if (e->IsRagdoll) {
        f.open = true;
    } else if (cm) {
        const float left = cm->AttackTimeLeft();
        f.swinging = cm->IsAttackingNow() && left > kSwingOver;
        f.open = cm->IsStunned() || (cm->IsAttackingNow() && left <= kSwingOver && left > kRestEnds);
    }
    return f;
}

// How many of `foes` that can strike stand within `r` of `at`.
int ArmedNear(const std::vector<Foe>& foes, const Vector3& at, float r, const Enemy* except) {
    int n = 0;
    for (const Foe& f : foes)
        if (f.e != except && f.melee && !f.open && (f.at - at).magnitude() < r) ++n;
    return n;
}

Vector3 Side(const Vector3& v) { return {-v.z, 0, v.x}; }
}  // namespace

Vector3 Autopilot::Plan() {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    if (!player) player = FindObjectOfType<PlayerController>();
    if (!player) return {};
    const Vector3 me = Flat(player->transform()->position());
    if (!player->IsAlive()) return {};
    const GameMode mode = gm ? gm->gameModeTemp : GameMode::KillEnemy;
    const bool hurt = player->HP < player->maxHP;

    const Survey scene = survey_.Take();
    std::vector<Foe> foes;
    for (Enemy* e : scene.enemies) foes.push_back(Look(e, me));

    // What to go for: the cheapest of the mode's targets, the enemies (those open to a blow
    // first, those in the thick of the crowd last) and the pickups worth a detour.
    Transform* target = nullptr;
    const Foe* targetFoe = nullptr;
    bool pickup = false;
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](Transform* t, float cost, const Foe* f, bool isPickup) {
        if (isPickup && givenUp_.count(t)) return;
        if (t && cost < best) {
            best = cost;
            target = t;
            targetFoe = f;
            pickup = isPickup;
        }
    };
    auto distTo = [&](Transform* t) { return (Flat(t->position()) - me).magnitude(); };
    for (const Foe& f : foes) {
        float cost = f.dist + 2.5f * static_cast<float>(ArmedNear(foes, f.at, 3.f, f.e));
        if (f.open) cost -= 3.f;
        if (f.melee && !f.open) cost += 2.f;
        if (f.e->characterType == CharacterType::Boss) cost += mode == GameMode::KillBoss ? -4.f : 6.f;
        if (mode == GameMode::CollectDiamond) cost += 8.f;  // fought only when in the way
        if (mode == GameMode::Survival) continue;           // won by staying alive, not by fighting
        consider(f.e->transform(), cost, &f, false);
    }
    auto crowdAt = [&](Transform* t) {
        return 2.f * static_cast<float>(ArmedNear(foes, Flat(t->position()), 2.8f, nullptr));
    };
    for (ItemDrop* d : scene.drops)
        if (!d->IsTaken() && !d->IsDestroying())
            consider(d->transform(), distTo(d->transform()) - 7.f + crowdAt(d->transform()), nullptr, true);
    if (hurt)
        for (Heart* h : scene.hearts)
            if (!h->IsDestroying())
                consider(h->transform(), distTo(h->transform()) - 5.f + crowdAt(h->transform()), nullptr, true);
    for (Coin* c : scene.coins)
        if (!c->IsDestroying() && distTo(c->transform()) < 6.f)
            consider(c->transform(), distTo(c->transform()) - 1.f + crowdAt(c->transform()), nullptr, true);
    if (mode == GameMode::CollectDiamond) {
        for (Key* k : scene.keys)
            if (!k->IsDestroying()) consider(k->transform(), distTo(k->transform()) - 30.f, nullptr, true);
        for (ObjectCanDamage* o : scene.breakables)
            if (o->IsHasKey) consider(o->transform(), distTo(o->transform()) - 15.f, nullptr, false);
    }
    if (!target && mode != GameMode::Survival)
        for (ObjectCanDamage* o : scene.breakables)
            consider(o->transform(), distTo(o->transform()) + 20.f, nullptr, false);

    // In a survival level only what lies close is worth leaving the safe circle for.
    if (mode == GameMode::Survival && best > -3.f) target = nullptr;

    // The ring reaches about a unit out and stays out only while the player walks, so close to
    // its target the autopilot circles it (sweeping the ring through it) instead of standing
    // in its blows; a survival level is won by staying alive, so there it keeps away from the
    // crowd and circles the island.
    Vector3 want;
    if (mode == GameMode::Survival && !target) {
        for (const Foe& f : foes) {
            const Vector3 d = me - f.at;
            const float dist = std::max(f.dist, 0.3f);
            if (dist < kCrowdReach) want = want + d / dist * ((kCrowdReach - dist) / kCrowdReach);
        }
        const float r = me.magnitude();
        const Vector3 around = r > 0.5f ? Side(me) / r : Vector3{1, 0, 0};
        want = want + around * 0.6f - (r > kSurvivalRadius ? me / r * 0.8f : Vector3{});
    } else if (target) {
        const Vector3 to = Flat(target->position()) - me;
        const float dist = to.magnitude();
        // A big body (a boss) is circled further out, so the ring brushes it and its blows fall
        // short more often.
        float body = 0;
        if (auto* c = target->gameObject()->GetComponent<Enemy>(); c && c->characterController)
            body = std::max(0.f, c->characterController->radius() - 0.5f);
        const float circleAt = kCircleAt + body, circleFrom = kCircleFrom + body;
        if (pickup || dist > circleFrom || dist < 1e-3f) {
            want = to;
        } else {
            const Vector3 in = to / dist;
            want = Side(in) * static_cast<float>(orbitSide_) + in * ((dist - circleAt) / circleFrom);
        }
    } else {
        want = -me;
        if (want.sqrMagnitude() < 0.04f) want = {};
    }
    want = want.sqrMagnitude() > 1e-6f ? want.normalized() : Vector3{};

    // Out of the way of blows on their way, of enemies that would strike on the way past, of
    // shots and bombs, and round the boxes.
    Vector3 away;
    auto push = [&](const Vector3& from, float radius, float weight) {
        const Vector3 d = me - from;
        const float dist = d.magnitude();
        if (dist >= radius) return;
        const Vector3 out = dist > 1e-3f ? d / dist : (-me).normalized();
        away = away + out * (weight * ((radius - dist) / radius + 0.25f));
    };
    // Shots in flight are side-stepped without giving ground: what they add against the heading
    // is dropped below, or a few ranged enemies firing in turn would hold the player off for
    // good. A ranged enemy taking aim is backed away from, as from a blow, until that has kept
    // the player from every target for a while.
    Vector3 dodge;
    for (const Foe& f : foes) {
        if (f.swinging && !f.melee && bold_ > 0) {
            const Vector3 before = away;
            push(f.at, f.reach + 1.2f, 4.f);
            dodge = dodge + (away - before);
            away = before;
        } else if (f.swinging)
            push(f.at, f.reach + 1.2f, 4.f);
        else if (f.melee && !f.open && f.e != (targetFoe ? targetFoe->e : nullptr))
            push(f.at, f.reach + 0.4f, 1.2f);
        else if (!f.melee && !f.open)
            push(f.at, 1.4f, 1.f);
    }
    std::map<const EnemyDamage*, Vector3> seen;
    for (EnemyDamage* hit : scene.hits) {
        const Vector3 at = Flat(hit->transform()->position());
        auto* orb = dynamic_cast<BulletMage*>(hit);
        if (hit->IsBoom || (orb && orb->Exploding())) {
            push(at, EnemyDamage::kBlastRadius * (orb && !hit->IsBoom ? 0.5f : 1.f) + kBlastMargin, 3.f);
            continue;
        }
        if (!hit->IsBullet || !hit->coll || !hit->coll->enabled()) continue;
        seen[hit] = at;
        // An orb homes in at about half the player's speed: it is outrun, not side-stepped,
        // unless the mages' orbs have kept the player from its target for a while.
        if (orb) {
            const Vector3 before = away;
            push(at, kOrbRoom, 3.f);
            if (bold_ > 0) {
                dodge = dodge + (away - before);
                away = before;
            }
        }
        // Where it flies, from where it was when last looked at.
        auto was = shots_.find(hit);
        if (was == shots_.end()) {
            const Vector3 before = away;
            push(at, 2.5f, 2.f);
            dodge = dodge + (away - before);
            away = before;
            continue;
        }
        const Vector3 v = (at - was->second) / std::max(shotDt_, 1e-3f);
        const float speed = v.magnitude();
        const Vector3 rel = me - at;
        if (speed < 0.5f) {
            const Vector3 before = away;
            push(at, 1.6f, 2.f);
            dodge = dodge + (away - before);
            away = before;
            continue;
        }
        const float t = std::clamp((rel.x * v.x + rel.z * v.z) / (speed * speed), 0.f, 2.f);
        const Vector3 miss = rel - v * t;
        const float m = miss.magnitude();
        if (m < 1.6f && t < 1.6f && t > 0) {
            // Step off its line, on the side it would miss anyway.
            Vector3 side = m > 1e-3f ? miss / m : Side(v / speed);
            dodge = dodge + side * (3.f * (1.6f - m) / 1.6f + 0.8f);
        }
    }
    shots_ = std::move(seen);
    if (const float back = dodge.x * want.x + dodge.z * want.z; back < 0) dodge = dodge - want * back;
    away = away + dodge;
    shotDt_ = 0;
    for (ObjectCanDamage* o : scene.breakables) {
        if (o->transform() == target || o->objectType != ObjectType::Box) continue;
        const Vector3 d = me - Flat(o->transform()->position());
        const float dist = d.magnitude();
        if (dist < kBoxRoom && dist > 1e-3f) {
            // Round it, on the side the heading already leans to.
            Vector3 side = Side(d / dist);
            if (side.x * want.x + side.z * want.z < 0) side = -side;
            away = away + (d / dist * 0.8f + side) * ((kBoxRoom - dist) / kBoxRoom * 1.5f);
        }
    }
    Vector3 dir = want + away;

    // Caught on something (a prop, a box, a knot of bodies): step aside for a moment. A new
    // target starts the count afresh.
    if (target != lastTarget_) {
        lastTarget_ = target;
        stuckAt_ = me;
        stuckFor_ = 0;
        unstick_ = 0;
    }
    // Any enemy reached (within circling distance) counts as getting somewhere; a pickup only
    // once it is underfoot, for one that lies past the shore can be come close to but not taken.
    if (!target || (Flat(target->position()) - me).magnitude() < (pickup ? 0.6f : kCircleFrom + 0.5f)) {
        noGain_ = 0;
    } else if (++noGain_ > kNoGainPlans) {
        // A pickup it cannot get to (thrown past the shore, say) is left where it lies; enemies
        // that keep it at bay are pressed.
        if (pickup)
            givenUp_.insert(target);
        else
            bold_ = kBoldPlans;
        noGain_ = 0;
    }
    if (bold_ > 0) --bold_;
    if ((me - stuckAt_).magnitude() > 0.6f) {
        stuckAt_ = me;
        stuckFor_ = 0;
    } else if (dir.sqrMagnitude() > 1e-6f && ++stuckFor_ > kStuckPlans) {
        orbitSide_ = -orbitSide_;
        unstick_ = kUnstickPlans;
        unstickDir_ = Side(dir.normalized()) * static_cast<float>(orbitSide_) - dir.normalized() * 0.5f;
        stuckFor_ = 0;
    }
    if (unstick_ > 0) {
        --unstick_;
        dir = unstickDir_ + away;
    }
    if (dir.sqrMagnitude() < 1e-6f) return {};
    dir = dir.normalized();

    // Off the island's edge: the first heading, turning either way, with ground ahead.
    const Vector3 feet = player->transform()->position();
    for (int turn = 0; turn <= 6; ++turn) {
        for (int side : {1, -1}) {
            const float a = static_cast<float>(side * turn) * 30.f * Mathf::Deg2Rad;
            const Vector3 d{dir.x * std::cos(a) + dir.z * std::sin(a), 0, -dir.x * std::sin(a) + dir.z * std::cos(a)};
            if (GroundAt(feet + d * kProbeNear) && GroundAt(feet + d * kProbeFar)) return d;
            if (turn == 0) break;
        }
    }
    return (-me).sqrMagnitude() > 1e-6f ? (-me).normalized() : Vector3{};
}

bool Autopilot::TypeName() {
    GameObject* go = GameObject::Find("inputField");
    auto* field = go ? go->GetComponent<InputField>() : nullptr;
    if (!field || (field->text() == kArenaName && !field->isFocused())) {
        typeStep_ = 0;
        return false;
    }
    switch (typeStep_) {
        case 0:
            // Whatever stands in the field is replaced: it is tapped, emptied and typed anew.
            if (!field->isFocused()) {
                Tap("inputField");
                return true;
            }
            // One character a press: the key goes down one frame and up the next.
            if (backspaceHeld_ || !field->text().empty()) {
                backspaceHeld_ ? Input::InjectKeyUp(KeyCode::Backspace) : Input::InjectKeyDown(KeyCode::Backspace);
                backspaceHeld_ = !backspaceHeld_;
                return true;
            }
            typeStep_ = 1;
            return true;
        case 1:
            Input::InjectText(kArenaName);
            typeStep_ = 2;
            return true;
        case 2:
            Input::InjectKeyDown(KeyCode::Return);
            typeStep_ = 3;
            return true;
        default:
            Input::InjectKeyUp(KeyCode::Return);
            typeStep_ = 0;
            return true;
    }
}

// The consent dialog is agreed to; an ad is watched to the end of its countdown and closed.
// Both sit over every screen, so nothing under them is touched meanwhile.
bool Autopilot::TendOverlays() {
    if (auto* consent = dynamic_cast<LocalConsentService*>(Services::Consent()); consent && consent->currentForm()) {
        ReleaseStick();
        Tap("ConsentAgreeBtn");
        return true;
    }
    auto* ads = dynamic_cast<LocalAdNetwork*>(Services::Ads());
    AdCard* card = ads ? ads->currentCard() : nullptr;
    if (!card || card->closed()) return false;
    ReleaseStick();
    if (card->completed()) Tap("CloseAdBtn");
    return true;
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

namespace {
ItemInventory* SlotNamed(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<ItemInventory>() : nullptr;
}

// The bag's place holding the highest level of `type`, or null.
ItemInventory* BestInPlaces(const std::vector<ItemInventory*>& places, ItemType type) {
    ItemInventory* best = nullptr;
    for (ItemInventory* s : places)
        if (s->itemInfo.itemType == type && (!best || s->itemInfo.Level > best->itemInfo.Level)) best = s;
    return best;
}

// Whether dropping `from` on the worn slot `to` leaves the character better off: wearing into an
// empty slot, merging into the equal worn item, or swapping in a higher level.
bool Betters(const ItemInventory& from, const ItemInventory& to) {
    switch (ItemInventory::WhatDrop(from, to)) {
        case ItemInventory::Drop::Wear:
        case ItemInventory::Drop::MergeEquip:
            return true;
        case ItemInventory::Drop::Swap:
            return from.itemInfo.Level > to.itemInfo.Level;
        default:
            return false;
    }
}
}  // namespace

// Everything is read from the slots as the bag shows them, one step a call, so each tap or drag
// is looked at by the bag before the next is chosen.
bool Autopilot::TendBag() {
    if (bagDone_ || ++bagSteps_ > kBagStepsMax) return false;
    if (mergeDue_) {
        mergeDue_ = false;
        if (Tap("AutoMergeBtn")) return true;
    }
    std::vector<ItemInventory*> places;
    bool placeFree = false;
    for (int i = 0; i < UIBag::kBagSlotCount; ++i) {
        ItemInventory* s = SlotNamed("BagSlot" + std::to_string(i));
        if (!s) continue;
        if (s->IsEmpty())
            placeFree = true;
        else
            places.push_back(s);
    }
    // A buy that took no coins bought nothing: it is not tried again this visit.
    GameManager* gm = GameManager::Instance();
    const int coins = gm ? gm->playerData.coin : 0;
    if (coins >= UIBag::kBuyPrice && placeFree && coins != lastBuyCoins_ && Tap("BuyBtn")) {
        lastBuyCoins_ = coins;
        mergeDue_ = true;
        return true;
    }
    ItemInventory* hatSlot = SlotNamed("HatSlot");
    if (ItemInventory* hat = BestInPlaces(places, ItemType::Hat); hat && hatSlot && Betters(*hat, *hatSlot))
        return Drag(hat->gameObject()->name.c_str(), "HatSlot");
    ItemInventory* weapon = BestInPlaces(places, ItemType::Weapon);
    if (!weapon) return false;
    // Empty weapon slots first; then the weakest worn weapon gives way to a better one.
    ItemInventory* weakest = nullptr;
    for (int i = 0; i < UIBag::kWeaponSlotCount; ++i) {
        ItemInventory* w = SlotNamed("WeaponSlot" + std::to_string(i));
        if (!w) continue;
        if (w->IsEmpty()) return Drag(weapon->gameObject()->name.c_str(), w->gameObject()->name.c_str());
        if (!weakest || w->itemInfo.Level < weakest->itemInfo.Level) weakest = w;
    }
    if (weakest && Betters(*weapon, *weakest))
        return Drag(weapon->gameObject()->name.c_str(), weakest->gameObject()->name.c_str());
    return false;
}

bool Autopilot::Drag(const char* from, const char* to) {
    GameObject* a = GameObject::Find(from);
    GameObject* b = GameObject::Find(to);
    RectTransform* ra = a ? a->GetComponent<RectTransform>() : nullptr;
    RectTransform* rb = b ? b->GetComponent<RectTransform>() : nullptr;
    if (!ra || !rb) return false;
    const Vector3 ca = ra->WorldCenter(), cb = rb->WorldCenter();
    dragFrom_ = {ca.x, ca.y};
    dragTo_ = {cb.x, cb.y};
    Input::InjectPointerMove(kTapPointer, dragFrom_);
    Input::InjectPointerDown(kTapPointer, dragFrom_);
    dragStep_ = 1;
    waited_ = 0;
    return true;
}

// The finger moves a step a frame from press to drop point and lifts there.
void Autopilot::FeedDrag() {
    if (dragStep_ <= kDragSteps) {
        const float t = static_cast<float>(dragStep_) / kDragSteps;
        Input::InjectPointerMove(kTapPointer, dragFrom_ + (dragTo_ - dragFrom_) * t);
        ++dragStep_;
        return;
    }
    Input::InjectPointerUp(kTapPointer, dragTo_);
    dragStep_ = 0;
    waited_ = 0;
}
