#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

class Transform;
struct Sprite;

// The main menu's level strip and the switch between the menu and the bag. The strip shows
// where the player stands in the current run of five levels (every fifth a boss level).
class UIMenu : public Behaviour {
    RINGFALL_COMPONENT(UIMenu)
public:
    Ref<Transform> MenuContent;             // children 0-3: the run's first four levels; child 4: the boss
    std::shared_ptr<const Sprite> nonPlay;  // a level still ahead
    std::shared_ptr<const Sprite> Clear;    // a level already played in this run
    std::shared_ptr<const Sprite> Reach;    // the level about to be played
    Ref<Transform> CharacterOb;
    Ref<Transform> UIPos;
    Ref<Transform> UIMenuOb;

    // Refreshes the level strip from the record's LevelMap (at load, before the first frame).
    // An icon with a text among its children also shows its level's number there.
    void CheckLevel();
    // The bag's open and close buttons (the scene also shows and hides the bag panel): the
    // character stands in the bag at UIPos with its ring hidden, and back at the world's origin
    // with the ring shown.
    void ShowInventoryBtn();
    void ShowOffInventoryBtn();
};
