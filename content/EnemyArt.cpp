/*
 * Turns a few body measurements and a palette into coloured shapes on a Plan. DrawLimbs and
 * DrawFace place everything in the standing character's own space, with the ground at y = 0 and
 * the face toward +z, and Plan::Part or Plan::Glow carries each shape over to the bone that will
 * move it. The plan must already hold the bones of EnemyBody::Humanoid, because positions are read
 * from them. LookOf passes the same palette on to the look that EnemyBody::Build uses.
 */
#include "content/EnemyArt.h"

namespace EnemyArt {
using namespace EnemyBody;
namespace {
// Fixed for every kind, unlike the colours in Palette, so eyes and teeth look alike whatever the
// skin.
constexpr Color kEyes = Color::Bytes(34, 22, 40);
constexpr Color kShine = Color::Bytes(255, 255, 255);
constexpr Color kTooth = Color::Bytes(255, 250, 236);
constexpr Color kBrow = Color::Bytes(60, 20, 30);

}  // namespace

// Joint heights come from the plan's bones and thicknesses from `p`, so pass the same proportions
// that built the plan or the shapes will not meet at the joints.
void DrawLimbs(Plan& plan, const Proportions& p, const Palette& c, bool drawHead) {
    const Vector3 hips = plan.bone(Hips).position;
    const Vector3 spine = plan.bone(Spine).position;
    plan.Part(Hips, c.legs, {0, hips.y - 0.02f, 0}).RoundedBox({2 * p.hip + 0.26f, 0.3f, p.girth * 1.35f}, 0.13f, 3);
    const float chestY = spine.y + p.torso * 0.5f;
    plan.Part(Spine, c.skin, {0, chestY, 0}, {p.girth, p.torso * 0.77f, p.girth * 0.8f}).Sphere(1.f, 18, 12);
    // The patch has to break through the front of the chest: with a girth of 0.3 the chest reaches
    // z = 0.24 and the patch 0.186 + 0.1 = 0.286.
    plan.Part(Spine, c.belly, {0, chestY - p.torso * 0.1f, p.girth * 0.62f}, {p.girth * 0.58f, p.torso * 0.46f, 0.1f})
        .Sphere(1.f, 14, 9);
    if (drawHead) plan.Part(Head, c.skin, HeadCentre(plan, p)).Sphere(p.head, 24, 16);
    // `upper + 1` and `upper + 2` are the forearm and the hand, which holds only while Humanoid
    // adds each arm's bones one after another. Each capsule is longer than its bone so that
    // neighbours overlap and a bent elbow shows no gap.
    for (int upper : {UpperArmL, UpperArmR}) {
        const Vector3 a = plan.bone(upper).position;
        const Vector3 b = plan.bone(upper + 1).position;
        plan.Part(upper, c.skin, (a + b) * 0.5f).Capsule(p.limb, a.y - b.y + p.limb, 12, 3);
        const Vector3 w = plan.bone(upper + 2).position;
        plan.Part(upper + 1, c.skin, (b + w) * 0.5f).Capsule(p.limb * 0.9f, b.y - w.y + p.limb * 0.8f, 12, 3);
        plan.Part(upper + 2, c.belly, {w.x, w.y - p.hand * 0.55f, 0}).Sphere(p.hand, 12, 8);
    }
    for (int upper : {UpperLegL, UpperLegR}) {
        const Vector3 a = plan.bone(upper).position;
        const Vector3 b = plan.bone(upper + 1).position;
        const float r = p.limb * 1.15f;
        plan.Part(upper, c.legs, (a + b) * 0.5f + Vector3{0, 0.01f, 0}).Capsule(r, a.y - b.y + r, 12, 3);
        plan.Part(upper + 1, c.legs, {b.x, b.y * 0.62f, 0}).Capsule(r * 0.92f, b.y * 0.95f, 12, 3);
        const float side = b.x < 0 ? -1.f : 1.f;
        // Half the shoe's 0.13 height is 0.065, which puts the sole on y = 0. There is no foot
        // bone, so the shoe moves with the lower leg.
        plan.Part(upper + 1, c.shoes, {b.x + side * 0.01f, 0.065f, 0.045f})
            .RoundedBox({r * 2.1f, 0.13f, r * 3.f}, 0.06f, 2);
    }
}

// Every offset is a multiple of the head radius, so a boss's larger head gets the same face, only
// bigger.
void DrawFace(Plan& plan, const Proportions& p, const Palette& c, Face face, const Color& accent) {
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    plan.Part(Head, c.belly, h + Vector3{0, -r * 0.12f, r * 0.65f}, {r * 0.75f, r * 0.62f, r * 0.42f})
        .Sphere(1.f, 20, 14);
    for (float s : {-1.f, 1.f}) {
        const Vector3 eye = h + Vector3{s * r * 0.33f, r * 0.1f, r * 0.97f};
        if (face == Face::Glowing) {
            plan.Glow(Head, accent, eye, {r * 0.16f, r * 0.1f, r * 0.06f}).Sphere(1.f, 12, 8);
            // Leaves out pupils, highlights, brows and cheeks; a glowing face is just the two
            // slits over the muzzle.
            continue;
        }
        plan.Part(Head, kEyes, eye, {r * 0.15f, r * (face == Face::Brute ? 0.12f : 0.21f), r * 0.09f})
            .Sphere(1.f, 12, 8);
        // The sideways offset is not multiplied by `s`, so both highlights sit on the same side of
        // their eyes, as if lit by one lamp.
        plan.Part(Head, kShine, eye + Vector3{r * 0.045f, r * 0.07f, r * 0.07f}, {r * 0.05f, r * 0.05f, r * 0.025f})
            .Sphere(1.f, 8, 5);
        // Brows slanting down to the middle: a scowl that reads from far away.
        plan.Part(Head, kBrow, eye + Vector3{-s * r * 0.02f, r * 0.27f, r * 0.02f}, {r * 0.26f, r * 0.06f, r * 0.06f},
                  {0, 0, s * 22.f})
            .RoundedBox({1.f, 1.f, 1.f}, 0.3f, 2);
        plan.Part(Head, c.cheeks, h + Vector3{s * r * 0.56f, -r * 0.2f, r * 0.85f}, {r * 0.15f, r * 0.09f, r * 0.06f})
            .Sphere(1.f, 10, 6);
    }
    if (face == Face::Angry) {
        // A grin with two fangs.
        plan.Part(Head, kEyes, h + Vector3{0, -r * 0.3f, r * 1.0f}, {r * 0.3f, r * 0.07f, r * 0.05f})
            .Sphere(1.f, 12, 6);
        // The half turn about x points the fangs the opposite way from the Brute's tusks.
        for (float s : {-1.f, 1.f})
            plan.Part(Head, kTooth, h + Vector3{s * r * 0.16f, -r * 0.33f, r * 1.03f}, Vector3::one(), {180, 0, 0})
                .Cone(r * 0.06f, r * 0.16f, 6);
    } else if (face == Face::Brute) {
        // Tusks rising from an underbite.
        plan.Part(Head, kEyes, h + Vector3{0, -r * 0.38f, r * 0.98f}, {r * 0.34f, r * 0.06f, r * 0.05f})
            .Sphere(1.f, 12, 6);
        for (float s : {-1.f, 1.f})
            plan.Part(Head, kTooth, h + Vector3{s * r * 0.28f, -r * 0.42f, r * 0.98f}, Vector3::one(),
                      {-10, 0, -s * 12})
                .Cone(r * 0.1f, r * 0.32f, 8);
    }
}

Palette Warm(Color skin, Color belly, Color legs, Color shoes) {
    return {skin, belly, legs, shoes, Color::Bytes(255, 130, 140)};
}

CharacterLook LookOf(const std::string& name, const Palette& c, Color bar) {
    CharacterLook look;
    look.name = name;
    look.body = c.skin;
    look.belly = c.belly;
    look.legs = c.legs;
    look.shoes = c.shoes;
    look.cheeks = c.cheeks;
    look.bar = bar;
    look.bodyLayer = CharacterFactory::kCharacterBodyLayer;
    look.hp = 3;
    look.characterType = CharacterType::Minion;
    return look;
}

// Turns about x add up along the arm: -60 at the shoulder and -20 at the elbow give 80 here. Turns
// about y and z are not undone, nor is a lean of the spine.
float HeldUpright(const Pose& pose) { return -(pose.turn[UpperArmR].x + pose.turn[LowerArmR].x + pose.turn[HandR].x); }

}  // namespace EnemyArt
