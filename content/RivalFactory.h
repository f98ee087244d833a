#pragma once

class EnemySpecial;

// The rival of the last-one-standing arena, built like the player: the player's body on the
// characters' layer, drawn in light greys so the colour level spawning tints it with shows
// clearly, a hat slot, the name over its head, and a chain hub at its right hand.
//
//   root (EnemySpecial, CharacterMovement marked as a rival, EnemySpecialAnimator,
//         EnemyChainControl, TakeDamageChangeMaterial, the character's controller and animator)
//   ├─ Hips ... Hand.R ─ WeaponPos   (the hub follows it)
//   ├─ Body                          (EnemySpecial::bodyMesh; tinted per rival)
//   ├─ UIHealth                      (the bar and the name)
//   └─ Weapon                        (EnemySpecial::Weapon)
//      └─ ChainStart (the hub, EnemyChainControl::ChainStart) ─ Weapons
namespace RivalFactory {
// Walking speed and reach: a rival walks a little slower than the player and keeps walking
// until its body is almost in its victim's.
inline constexpr float kSpeed = 3.2f;
inline constexpr float kReach = 1.f;
// The template, made on first use and kept while the engine lives.
EnemySpecial* Rival();
}  // namespace RivalFactory
