#pragma once

#include "game/shared/PhysicsLayers.h"

// Fills the project-wide layer collision matrix (every pair not named here collides):
// - the ring (6) never touches its owner's body (8), itself, the ground or the rivals' weapons
//   (a weapon striking a weapon is no hit on a character); it still reaches other characters (9)
//   and breakable objects (0);
// - the rivals' weapons (7) skip each other and the ground;
// - UI (5) and the icon stage (31) touch nothing.
// Idempotent; call once at start-up (tests that change the matrix reset it afterwards).
void ConfigureLayers();
