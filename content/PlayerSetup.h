#pragma once

#include "platform/math/Vector3.h"

class FloatingJoystick;
class PlayerController;

// Puts the player in the running scene: the character, the ring's hub held at its right hand
// with the chain that spins it, and the stick that steers it.
class GameObject;

namespace PlayerSetup {
// The game manager (with the characters' display names) and the in-game manager (with the hit
// flash every body shows), created together so the game manager's creation finds its neighbour.
// The scenes that use this are not the game's own: their game manager plays on a throwaway
// record and never writes the player's save or the day in the settings. Returns the game
// manager's object.
GameObject* CreateManagers();
PlayerController* Spawn(const Vector3& position, FloatingJoystick* stick);
// Adds the weapon of catalogue level `level` to the player's ring.
void AddWeapon(PlayerController* player, int level);
}  // namespace PlayerSetup
