/*
 * Grows an ordinary humanoid plan to a boss's size and dresses its bones with simple shapes.
 * MakeGiant comes first: it scales the skeleton and the proportions together. DrawLimbs and
 * DrawEyes then read bone positions from the one and thicknesses from the other, so the two must
 * stay at the same scale. Part positions are given in the space of the rest pose, measured from
 * the ground and not from the bone they hang on. AddBone extends the same plan for weapons, capes
 * and tails, and HeldUpright serves the poses of held things.
 */
#include "content/BossArt.h"

namespace BossArt {
using namespace EnemyBody;

Giant MakeGiant(const Proportions& base, float scale) {
    Giant g{Humanoid(base), base, scale};
    for (int i = 0; i < g.plan.boneCount(); ++i) {
        BoneDef& b = g.plan.bone(i);
        b.position *= scale;
        b.center *= scale;
        b.size *= scale;
        // Mass grows with the square of the scale, so a giant of scale 2 weighs four times the
        // base body, not eight. Bones added later through AddBone are not touched by this loop, so
        // their callers pass sizes and masses already scaled.
        b.mass *= scale * scale;
    }
    g.plan.capsuleHeight *= scale;
    g.plan.capsuleRadius *= scale;
    Proportions& p = g.p;
    // After this loop `p` holds final sizes: a leg of 0.42 at scale 2 reads 0.84. Drawing code
    // therefore multiplies its own constants by g.scale, but not values taken from `p`. A length
    // left out of this list would stay at base size.
    for (float* f : {&p.leg, &p.torso, &p.arm, &p.shoulder, &p.hip, &p.head, &p.girth, &p.limb, &p.hand}) *f *= scale;
    return g;
}

void DrawLimbs(Giant& g, const Palette& c, const LimbStyle& style) {
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const Vector3 hips = plan.bone(Hips).position;
    const Vector3 spine = plan.bone(Spine).position;
    // A heavy belt and loin plate.
    plan.Part(Hips, c.plate, {0, hips.y - 0.02f * g.scale, 0})
        .RoundedBox({2 * p.hip + 0.3f * g.scale, 0.32f * g.scale, p.girth * 1.4f}, 0.1f * g.scale, 2);
    plan.Part(Hips, c.trim, {0, hips.y + 0.1f * g.scale, p.girth * 0.7f})
        .RoundedBox({0.22f * g.scale, 0.18f * g.scale, 0.06f * g.scale}, 0.03f * g.scale, 1);
    // A barrel chest, broader than deep, and a plate over the belly.
    const float chestY = spine.y + p.torso * 0.52f;
    if (style.blocky) {
        plan.Part(Spine, c.skin, {0, chestY, 0}, Vector3::one(), {0, 0, 3})
            .RoundedBox({p.girth * 2.1f, p.torso * 1.45f, p.girth * 1.55f}, 0.12f * g.scale, 2);
        plan.Part(Spine, c.plate, {0, chestY - p.torso * 0.2f, p.girth * 0.72f}, Vector3::one(), {0, 0, -4})
            .RoundedBox({p.girth * 1.2f, p.torso * 0.7f, p.girth * 0.3f}, 0.08f * g.scale, 2);
    } else {
        plan.Part(Spine, c.skin, {0, chestY, 0}, {p.girth * 1.08f, p.torso * 0.78f, p.girth * 0.82f})
            .Sphere(1.f, 18, 12);
        plan.Part(Spine, c.plate, {0, chestY - p.torso * 0.16f, p.girth * 0.5f},
                  {p.girth * 0.7f, p.torso * 0.48f, p.girth * 0.36f})
            .Sphere(1.f, 14, 9);
    }
    // The eyes depend on the head: with `head` off, `eyes` has no effect and the boss draws both
    // itself.
    if (style.head) {
        plan.Part(Head, c.skin, HeadCentre(plan, p)).Sphere(p.head, 22, 14);
        if (style.eyes) DrawEyes(g, c.glow);
    }
    // Adding 1 and 2 to the upper bone gives the forearm and the hand, so this relies on the bone
    // constants running in that order on each side. Lengths come from differences in y alone,
    // which holds while the rest pose lets the arms hang straight down; the extra `r` makes
    // neighbouring pieces overlap at the joints.
    for (int upper : {UpperArmL, UpperArmR}) {
        const Vector3 s = plan.bone(upper).position;
        const Vector3 e = plan.bone(upper + 1).position;
        const Vector3 w = plan.bone(upper + 2).position;
        const float r = p.limb * style.bulk;
        if (style.blocky) {
            plan.Part(upper, c.skin, (s + e) * 0.5f).RoundedBox({r * 2.3f, s.y - e.y + r, r * 2.2f}, r * 0.3f, 1);
            plan.Part(upper + 1, c.plate, (e + w) * 0.5f)
                .RoundedBox({r * 2.4f, e.y - w.y + r * 0.5f, r * 2.3f}, r * 0.3f, 1);
            plan.Part(upper + 2, c.skin, {w.x, w.y - p.hand * 0.55f, 0}, Vector3::one(), {8, 10, 6})
                .RoundedBox(Vector3::one() * (p.hand * 1.9f * style.fist), p.hand * 0.35f, 2);
        } else {
            plan.Part(upper, c.skin, (s + e) * 0.5f).Frustum(r * 0.95f, r * 1.25f, s.y - e.y + r, 12);
            plan.Part(upper + 1, c.skin, (e + w) * 0.5f).Frustum(r * 1.15f, r * 0.95f, e.y - w.y + r * 0.6f, 12);
            // A bracer over the forearm.
            plan.Part(upper + 1, c.plate, (e + w) * 0.5f + Vector3{0, -0.05f * g.scale, 0})
                .Frustum(r * 1.3f, r * 1.2f, (e.y - w.y) * 0.55f, 12);
            plan.Part(upper + 2, c.skin, {w.x, w.y - p.hand * 0.55f, 0}).Sphere(p.hand * style.fist, 12, 9);
        }
        if (style.pauldrons) {
            const float side = s.x < 0 ? -1.f : 1.f;
            plan.Part(upper, c.plate, s + Vector3{side * r * 0.4f, r * 0.6f, 0}, {r * 2.3f, r * 1.5f, r * 2.2f})
                .Sphere(1.f, 14, 9);
            plan.Part(upper, c.trim, s + Vector3{side * r * 0.5f, r * 0.25f, 0}, {r * 2.35f, r * 0.3f, r * 2.25f})
                .Sphere(1.f, 14, 5);
        }
    }
    for (int upper : {UpperLegL, UpperLegR}) {
        const Vector3 a = plan.bone(upper).position;
        const Vector3 b = plan.bone(upper + 1).position;
        const float r = p.limb * 1.2f * style.bulk;
        if (style.blocky) {
            plan.Part(upper, c.plate, (a + b) * 0.5f)
                .RoundedBox({r * 2.2f, a.y - b.y + r * 0.6f, r * 2.1f}, r * 0.3f, 1);
            plan.Part(upper + 1, c.skin, {b.x, b.y * 0.6f, 0}).RoundedBox({r * 2.f, b.y * 0.85f, r * 2.f}, r * 0.3f, 1);
        } else {
            plan.Part(upper, c.plate, (a + b) * 0.5f).Frustum(r * 0.95f, r * 1.2f, a.y - b.y + r * 0.8f, 12);
            plan.Part(upper + 1, c.skin, {b.x, b.y * 0.6f, 0}).Frustum(r * 0.8f, r * 0.95f, b.y * 0.9f, 12);
        }
        const float side = b.x < 0 ? -1.f : 1.f;
        plan.Part(upper + 1, c.boots, {b.x + side * 0.01f * g.scale, 0.09f * g.scale, 0.05f * g.scale})
            .RoundedBox({r * 2.2f, 0.18f * g.scale, r * 3.1f}, 0.06f * g.scale, 2);
    }
}

void DrawEyes(Giant& g, const Color& glow, float spread, float height, float depth) {
    const Vector3 h = HeadCentre(g.plan, g.p);
    const float r = g.p.head;
    // The spread is measured from the middle to each side, so with the default 0.34 the eyes stand
    // 0.68 of the radius apart. The defaults put them about 0.99 of the radius from the centre, on
    // the surface of a round head.
    for (float s : {-1.f, 1.f}) {
        const Vector3 eye = h + Vector3{s * r * spread, r * height, r * depth};
        // Slanted slits: a glare that reads from far away.
        g.plan.Glow(Head, glow, eye, {r * 0.2f, r * 0.09f, r * 0.08f}, {0, 0, s * 14.f}).Sphere(1.f, 12, 8);
    }
}

CharacterLook Look(const std::string& name, const Palette& c) {
    CharacterLook look;
    look.name = name;
    look.body = c.skin;
    look.belly = c.plate;
    look.legs = c.plate;
    look.shoes = c.boots;
    look.cheeks = c.trim;
    look.bar = Color::Bytes(240, 72, 72);
    look.bodyLayer = CharacterFactory::kCharacterBodyLayer;
    look.hp = 50;
    look.characterType = CharacterType::Boss;
    return look;
}

int AddBone(Plan& plan, const std::string& name, int parent, const Vector3& at, float mass, const Vector3& centre,
            float radius, float height, bool upward, const Vector3& limits) {
    BoneDef b;
    b.name = name;
    b.parent = parent;
    b.position = at;
    b.mass = mass;
    b.twist = limits.x;
    b.swing1 = limits.y;
    b.swing2 = limits.z;
    b.upward = upward;
    b.shape = Shape::Capsule;
    b.center = centre;
    b.size = {radius, height, 0};
    return plan.AddBone(b);
}

// Only turns about x are summed, over upper arm, forearm and hand, so the arm's turns must be set
// in the pose before this is called. With -28 and -62 and no turn of the hand it gives 90.
float HeldUpright(const Pose& pose) { return -(pose.turn[UpperArmR].x + pose.turn[LowerArmR].x + pose.turn[HandR].x); }

}  // namespace BossArt
