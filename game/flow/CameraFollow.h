#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class Transform;

// Keeps the main camera at a fixed offset from the player during play, closing half of the
// remaining gap every frame (a per-frame factor: the camera settles in a few frames whatever the
// frame rate). For a PvP level it first shows the arena from high above and glides down to the
// player while the start countdown runs.
class CameraFollow : public Behaviour {
    RINGFALL_COMPONENT(CameraFollow)
public:
    Ref<Transform> Player;

    // Called when a PvP level starts: jump to the overview, then after 1 s glide for 3 s to the
    // player's offset point as it is now.
    void PvpMode();

    void Start() override;
    void LateUpdate() override;

    Vector3 offset() const { return Offset; }

private:
    Vector3 Offset;   // camera position minus player position, measured at the first frame
    Vector3 PvpPos;   // the overview position of a PvP level
};
