#pragma once

#include <map>
#include <set>

#include "app/SceneSurvey.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"

class FloatingJoystick;
class Transform;

// Plays the game through the real input path, as a person would: it taps the named buttons and
// holds the on-screen stick. On the menu it first sees to the bag (opens it, merges, buys while
// the coins and places allow, wears its best hat and fills the empty weapon slots by dragging,
// closes it) and then taps PlayBtn; in a level it steers at the nearest
// target the mode needs (diamonds and the boxes that hold them, bosses, enemies open to a blow,
// dropped weapons, hearts when hurt, coins close by), circles what it fights, backs out of blows
// on their way, steps off the line of shots, outruns homing orbs, keeps out of bomb blasts, walks
// round boxes and off the island's edge; on the end screen it taps ContinueBtn.
// With `pvp` it plays the arena instead: on the menu it types kArenaName into the name field
// (when the field does not hold it already) and taps PvpBtn; in the arena it fights the rivals,
// keeping clear of their spinning chains until it closes in. Over any screen it agrees to the
// consent dialog and watches each ad to the end of its countdown, then closes it.
// It draws no random numbers and reads only the scene, so a seed gives the same run.
class Autopilot : public InputFeeder {
public:
    static constexpr const char* kArenaName = "阿飞";

    explicit Autopilot(bool pvp = false) : pvp_(pvp) {}
    void Feed() override;

    int taps() const { return taps_; }
    // The stick direction (world x, z) it would hold in the level now; zero to let go.
    Vector3 Plan();

private:
    enum class Screen { Waiting, Menu, Bag, Level, End };
    Screen CurrentScreen() const;
    bool Tap(const char* name);
    // One step of typing kArenaName into the name field; false once it holds the name.
    bool TypeName();
    // Answers the consent dialog and closes ad cards once watched; true while one is up.
    bool TendOverlays();
    // One step of the bag's upkeep; false once nothing is left to do there.
    bool TendBag();
    bool Drag(const char* from, const char* to);
    void FeedDrag();
    void Steer(Vector2 direction);
    void ReleaseStick();

    bool pvp_ = false;
    int typeStep_ = 0;  // 0: the field is tapped and emptied; 1: the name is typed; 2-3: Return
    bool backspaceHeld_ = false;
    Screen screen_ = Screen::Waiting;
    float waited_ = 0;  // real seconds the current screen has been shown
    long frame_ = 0;
    int tapStep_ = 0;  // 1: a press is down and is released next frame
    Vector2 tapAt_;
    // The bag is seen to once per visit of the menu; a merge is due after each buy.
    bool bagDone_ = false;
    bool mergeDue_ = true;
    int bagSteps_ = 0;
    int lastBuyCoins_ = -1;  // the coins when BuyBtn was last tapped
    int dragStep_ = 0;       // frames of the drag on its way; 0: none
    Vector2 dragFrom_, dragTo_;
    bool stickHeld_ = false;
    Ref<FloatingJoystick> stick_;  // the level's stick, found again after a scene load
    Vector2 stickAt_;
    Vector3 heading_;
    int taps_ = 0;
    // What the planner remembers between looks: where each shot was (its flight is read from
    // the difference), the game time since, and whether it is getting anywhere.
    std::map<const class EnemyDamage*, Vector3> shots_;
    float shotDt_ = 0;
    int orbitSide_ = 1;
    Vector3 stuckAt_;
    int stuckFor_ = 0;
    int unstick_ = 0;
    Vector3 unstickDir_;
    int noGain_ = 0;                         // plans since it last reached a target
    int bold_ = 0;                           // plans left of pressing on through orbs and shots
    std::set<const Transform*> givenUp_;     // pickups out of reach this level; compared only
    const Transform* lastTarget_ = nullptr;  // compared only, never followed
    SceneSurvey survey_;
};
