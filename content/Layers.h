#pragma once

// The physics and drawing layers of the game, by number. Objects are put on these by the code
// that builds them; which pairs collide is set once by ConfigureLayers().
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

// Fills the project-wide layer collision matrix (every pair not named here collides):
// - the ring (6) never touches its owner's body (8), itself, the ground or the rivals' weapons
//   (a weapon striking a weapon is no hit on a character); it still reaches other characters (9)
//   and breakable objects (0);
// - the rivals' weapons (7) skip each other and the ground;
// - UI (5) and the icon stage (31) touch nothing.
// Idempotent; call once at start-up (tests that change the matrix reset it afterwards).
void ConfigureLayers();
