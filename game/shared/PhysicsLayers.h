#pragma once

// The physics and drawing layers of the game, by number. Objects are put on these by the code
// that builds them; which pairs collide is project data that content sets up once.
namespace Layers {
inline constexpr int kDefault = 0;        // props, breakable objects, the parts of a dropped weapon
inline constexpr int kIgnoreRaycast = 2;  // never hit by the default ray mask
inline constexpr int kUI = 5;             // canvases; touches nothing
inline constexpr int kPlayerWeapon = 6;   // the weapons on the player's ring (kinematic triggers)
inline constexpr int kRivalWeapon = 7;    // the weapon parts on the rivals' rings
inline constexpr int kPlayerBody = 8;     // the player's controller and ragdoll bones
inline constexpr int kCharacterBody = 9;  // enemies', bosses' and rivals' controllers and bones
inline constexpr int kGround = 11;        // the island surfaces the ground ray and drops land on
inline constexpr int kIconStage = 31;     // item models posed for their icon; seen by the icon camera only
}  // namespace Layers
