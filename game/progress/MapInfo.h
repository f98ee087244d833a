#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class Transform;

// The fixed points of the arena, one set for the scene and shared by every map (each map is
// built round the origin, so the points suit all of them).
class MapInfo : public Behaviour {
    RINGFALL_COMPONENT(MapInfo)
public:
    // Spawning turns this to aim the enemy ring; only its rotation and forward are used.
    Ref<Transform> centerPos;
    // PvP start points (at least 9).
    std::vector<Ref<Transform>> characterPos;
    // Where a boss stands; no code reads it (bosses keep their own stored pose).
    Ref<Transform> bossPos;
    // Where diamond boxes appear (at least 3).
    std::vector<Ref<Transform>> keyPos;
};
