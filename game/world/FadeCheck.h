#pragma once

#include "platform/core/Behaviour.h"

// On the player: every frame a ray from the main camera toward the player, up to 50 units
// through every layer, records the first thing it meets. Scenery with an ObjectFade compares
// itself with that record and turns see-through while it hides the player.
class FadeCheck : public Behaviour {
    RINGFALL_COMPONENT(FadeCheck)
public:
    // The object the ray last hit, and its hierarchy root. A ray that hits nothing (the player
    // beyond reach) leaves both as they were.
    Ref<GameObject> objectHit;
    Ref<GameObject> parentObjectHit;
    float fadeTo = 0.3f;  // opacity of faded objects, 0-1

    void Update() override;
    // One cast, as Update makes it (the tests step it without a frame).
    void Check();
};
