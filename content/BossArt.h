#pragma once

#include <string>

#include "content/CharacterFactory.h"
#include "content/EnemyBody.h"

// The common make of the bosses: a giant's body (the usual limbs, built at the boss's own size),
// drawn dark and heavy in tapered armour-like limbs, with one glowing accent colour that its
// eyes, weapon, projectiles and effects share.
namespace BossArt {

struct Palette {
    Color skin;   // head, chest and arms: dark
    Color plate;  // hips, belly plate, bracers and greaves: darker still or metal
    Color trim;   // bands, buckles, horns and teeth: the light touches that keep the shape readable
    Color boots;
    Color glow;  // the accent: eyes, runes, the weapon's edge, the attack's light
};

// A humanoid plan of proportions `p` grown `scale` times, and those proportions at that size
// (what the drawing works in).
struct Giant {
    EnemyBody::Plan plan;
    EnemyBody::Proportions p;
    float scale = 1;
};
Giant MakeGiant(const EnemyBody::Proportions& p, float scale);

// How the usual limbs are drawn.
struct LimbStyle {
    bool head = true;        // a plain round head (off: the boss draws its own)
    bool eyes = true;        // two glowing eyes on it
    float fist = 1.f;        // size of the fists
    float bulk = 1.f;        // thickness of the upper arms and thighs
    bool pauldrons = false;  // plates over the shoulders
    bool blocky = false;     // hewn blocks instead of rounded flesh (a golem)
};
void DrawLimbs(Giant& g, const Palette& c, const LimbStyle& style = {});

// A pair of glowing eyes on the head's front, `spread` of its radius apart, `depth` of it ahead
// of the head's centre.
void DrawEyes(Giant& g, const Color& glow, float spread = 0.34f, float height = 0.08f, float depth = 0.93f);

// The boss's look: a boss's health (its own bar is hidden; the HUD's shows), its palette.
CharacterLook Look(const std::string& name, const Palette& c);

// Adds a bone: a capsule along y centred on `centre`.
int AddBone(EnemyBody::Plan& plan, const std::string& name, int parent, const Vector3& at, float mass,
            const Vector3& centre, float radius, float height, bool upward = false,
            const Vector3& limits = {10, 20, 20});

// The turn about x that keeps a bone held in the right fist where the rest pose has it,
// whatever the arm does.
float HeldUpright(const EnemyBody::Pose& pose);

}  // namespace BossArt
