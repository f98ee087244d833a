#pragma once

#include "platform/core/Behaviour.h"

class Enemy;

// Marks one rigid body of an enemy's ragdoll with its owner, so that a trigger touched only by
// a limb (a kill volume in the water) still finds the enemy. No behaviour of its own.
class BodyPart : public Behaviour {
    RINGFALL_COMPONENT(BodyPart)
public:
    BodyPart() { frameCallbacks_ = false; }

    Ref<Enemy> enemy;
};
