#pragma once

#include <string>

#include "content/CharacterFactory.h"
#include "content/EnemyBody.h"

// Drawing the enemies' bodies on a plan made by EnemyBody::Humanoid: the usual limbs in a
// palette, faces, and the looks the templates carry (extra bones for weapons, tails and hats are
// EnemyBody::AddLimb).
// The ordinary kinds use these; bosses can build on them (bigger proportions, darker palettes,
// a glowing accent drawn with Plan::Glow).
namespace EnemyArt {

// The colours of a body.
struct Palette {
    Color skin, belly, legs, shoes, cheeks;
};

// A palette with the usual pink cheeks.
Palette Warm(Color skin, Color belly, Color legs, Color shoes);

enum class Face {
    Angry,    // round eyes under a scowl, a grin with fangs
    Brute,    // narrow eyes, an underbite with tusks
    Glowing,  // two glowing slits in `accent`
    None,
};

// The usual limbs: hips, chest and belly, head (unless the kind draws its own), arms, fists,
// legs and shoes.
void DrawLimbs(EnemyBody::Plan& plan, const EnemyBody::Proportions& p, const Palette& c, bool drawHead = true);
// A face on the head of radius p.head.
void DrawFace(EnemyBody::Plan& plan, const EnemyBody::Proportions& p, const Palette& c, Face face,
              const Color& accent = Color::White());
// The look of a minion drawn in `c` (its body layer, a red health bar).
CharacterLook LookOf(const std::string& name, const Palette& c, Color bar = Color::Bytes(240, 72, 72));
// The turn about x that keeps a bone held in the right hand where the stance holds it, whatever
// the arm does: it undoes the arm's own turns about x.
float HeldUpright(const EnemyBody::Pose& pose);

}  // namespace EnemyArt
