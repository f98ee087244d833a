/*
 * Builds each catalogue hat as one mesh from simple solids: spheres, cylinders, frustums, cones,
 * boxes and rings. Build at the end picks a maker by level, and the maker stacks its pieces in a
 * local Hat, which keeps the one MeshBuilder they all go into. For each piece the maker sets
 * place, turn and scale, then colour, and then adds the shape, because the shape takes whatever
 * was set last. Positions are measured from the head's centre, with +y up and +z the face, so a
 * height can be compared directly with the head's radius of 0.42.
 */
#include "content/HatMeshes.h"

#include <cmath>

#include "content/Palette.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace HatMeshes {
namespace {

using namespace Palette;


// Small wrapper: place, colour, shape.
class Hat {
public:
    // Sets all three parts of the transform each time, so a piece that leaves out the turn or
    // scale goes back to none instead of taking over the last piece's. Angles are Euler degrees.
    Hat& At(Vector3 p, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
        b_.SetTransform(p, Quaternion::Euler(euler), scale);
        return *this;
    }
    Hat& Color_(Color c) {
        b_.SetColor(c);
        return *this;
    }
    // A cap over the top of the head: a squashed sphere whose lower half hides inside the head.
    Hat& Dome(Color c, float cy = 0.2f, float r = 0.45f, float sy = 0.62f, int seg = 14) {
        // The sphere's centre is raised to cy and only its height is squashed, so the top lies at
        // cy + r * sy. With the defaults that is 0.2 + 0.45 * 0.62 = 0.479, just above the head's
        // top at 0.42. r has to stay above the head's radius or the head shows through the sides.
        // The dome's squash and colour stay set afterwards, so the next piece needs its own At and
        // SetColor.
        b_.SetColor(c).SetTransform({0, cy, 0}, Quaternion::identity(), {1, sy, 1}).Sphere(r, seg, 9);
        return *this;
    }
    // Hands out the builder itself, so a chain that has gone through b() goes on with
    // MeshBuilder's calls and the next piece has to start again from the Hat.
    MeshBuilder& b() { return b_; }
    std::shared_ptr<Mesh> Build() const { return b_.Build(true); }

private:
    MeshBuilder b_;
};

std::shared_ptr<Mesh> Cap() {
    const Color red = Color::Bytes(232, 62, 58);
    Hat h;
    h.Dome(red, 0.2f, 0.45f, 0.62f);
    // The peak is a flat disc pushed forward. Its depth is 0.25 * 1.2 = 0.3 round z = 0.36, so it
    // runs from 0.06 to 0.66 and its back part is hidden in the dome.
    h.At({0, 0.17f, 0.36f}, {-6, 0, 0}, {1.1f, 1, 1.2f})
        .b()
        .SetColor(Color::Bytes(250, 250, 250))
        .Cylinder(0.25f, 0.035f, 16);
    // The dome's top is at 0.479, so a ball of radius 0.05 centred at 0.47 is sunk about halfway
    // in.
    h.At({0, 0.47f, 0}).b().SetColor(Color::Bytes(250, 250, 250)).Sphere(0.05f, 8, 5);
    return h.Build();
}

std::shared_ptr<Mesh> Beanie() {
    const Color knit = Color::Bytes(60, 150, 250);
    Hat h;
    h.Dome(knit, 0.18f, 0.46f, 0.75f);
    h.At({0, 0.14f, 0}, {}, {1, 1.4f, 1}).b().SetColor(Color::Bytes(36, 104, 200)).Torus(0.42f, 0.06f, 18, 6);
    h.At({0, 0.56f, 0}).b().SetColor(kOffWhite).Sphere(0.13f, 10, 7);
    return h.Build();
}

std::shared_ptr<Mesh> StrawHat() {
    const Color straw = Color::Bytes(242, 212, 130);
    Hat h;
    h.At({0, 0.22f, 0}).b().SetColor(straw).Cylinder(0.78f, 0.04f, 20);
    h.At({0, 0.37f, 0}).b().SetColor(straw).Frustum(0.37f, 0.32f, 0.28f, 16);
    h.At({0, 0.5f, 0}).b().SetColor(straw).Cylinder(0.32f, 0.03f, 16);
    // The band's radius of 0.375 is a little more than the crown's widest, 0.37. Were it equal or
    // smaller, the band would vanish into the straw or flicker against it.
    h.At({0, 0.28f, 0}).b().SetColor(Color::Bytes(226, 60, 56)).Cylinder(0.375f, 0.07f, 16);
    return h.Build();
}

std::shared_ptr<Mesh> CowboyHat() {
    const Color felt = Color::Bytes(168, 104, 56);
    Hat h;
    h.At({0, 0.24f, 0}, {}, {1, 1, 0.9f}).b().SetColor(felt).Cylinder(0.7f, 0.04f, 20);
    // The ring's tube is stretched upward to 0.05 * 1.6 = 0.08, so it stands from 0.2 to 0.36 and
    // gives the flat brim a raised edge. It shares the brim's 0.9 depth scale; change both
    // together or the edge leaves the brim.
    h.At({0, 0.28f, 0}, {}, {1, 1.6f, 0.9f}).b().SetColor(felt).Torus(0.66f, 0.05f, 20, 6);
    h.At({0, 0.44f, 0}).b().SetColor(felt).Frustum(0.36f, 0.29f, 0.36f, 14);
    h.At({0, 0.3f, 0}).b().SetColor(Color::Bytes(80, 48, 30)).Cylinder(0.365f, 0.07f, 14);
    h.At({0, 0.3f, 0.36f}).b().SetColor(kGold).Box({0.1f, 0.08f, 0.03f});
    return h.Build();
}

std::shared_ptr<Mesh> TopHat() {
    Hat h;
    h.At({0, 0.24f, 0}).b().SetColor(kBlack).Cylinder(0.52f, 0.04f, 20);
    // Cylinders are centred on their position: height 0.62 round 0.55 runs from 0.24, the brim, to
    // 0.86.
    h.At({0, 0.55f, 0}).b().SetColor(kBlack).Cylinder(0.31f, 0.62f, 16);
    h.At({0, 0.31f, 0}).b().SetColor(Color::Bytes(214, 52, 60)).Cylinder(0.318f, 0.1f, 16);
    // The buckle is off to one side but still on the crown: the distance of (0.16, 0.27) from the
    // axis is about 0.314, against a crown radius of 0.31.
    h.At({0.16f, 0.33f, 0.27f}).b().SetColor(kGold).Box({0.1f, 0.1f, 0.03f});
    return h.Build();
}

std::shared_ptr<Mesh> VikingHelmet() {
    Hat h;
    h.Dome(kIron, 0.14f, 0.47f, 0.78f);
    h.At({0, 0.16f, 0}, {}, {1, 1.3f, 1}).b().SetColor(kGoldDeep).Torus(0.44f, 0.035f, 20, 6);
    // Turned 90 degrees about x, the ring stands upright from ear to ear. The scale applies before
    // the turn, so its third number, 0.55, flattens the height: the arch rises 0.42 * 0.55 = 0.23
    // above its centre.
    h.At({0, 0.38f, 0}, {90, 0, 0}, {1, 1, 0.55f}).b().SetColor(kGoldDeep).Torus(0.42f, 0.035f, 20, 6);
    for (float side : {1.f, -1.f}) {
        // Each horn is two cones, mirrored by side. A cone's position is the centre of its base,
        // so the lower one, leaning out 62 degrees, ends near x = 0.4 + 0.28 * sin 62 = 0.65, y =
        // 0.41. The upper one starts beside that point and leans only 18 degrees, which bends the
        // horn upward.
        h.At({side * 0.4f, 0.28f, 0}, {0, 0, -side * 62}).b().SetColor(kBone).Cone(0.11f, 0.28f, 10);
        h.At({side * 0.62f, 0.42f, 0}, {0, 0, -side * 18}).b().SetColor(kBone).Cone(0.07f, 0.3f, 10);
    }
    return h.Build();
}

std::shared_ptr<Mesh> KnightHelmet() {
    Hat h;
    h.Dome(kIron, 0.12f, 0.48f, 0.84f);
    h.At({0, 0.13f, 0}).b().SetColor(Color::Bytes(150, 160, 180)).Cylinder(0.62f, 0.04f, 20);
    h.At({0, 0.5f, 0}, {90, 0, 0}, {1, 1, 0.4f}).b().SetColor(Color::Bytes(150, 160, 180)).Torus(0.36f, 0.04f, 18, 6);
    for (int k = 0; k < 8; ++k) {
        // Eight rivets 45 degrees apart, the first at the front since sin 0 = 0 and cos 0 = 1. At
        // y = 0.2 the dome's radius is about 0.47, so each is half sunk in it. A change to the
        // dome's size needs a new radius here.
        float a = k * 45.f * Mathf::Deg2Rad;
        h.At({std::sin(a) * 0.47f, 0.2f, std::cos(a) * 0.47f}).b().SetColor(kGold).Sphere(0.03f, 6, 4);
    }
    h.At({0, 0.56f, -0.1f}, {-30, 0, 0}, {0.5f, 1, 1.4f}).b().SetColor(Color::Bytes(226, 52, 60)).Sphere(0.14f, 10, 6);
    return h.Build();
}

std::shared_ptr<Mesh> WizardHat() {
    const Color blue = Color::Bytes(70, 76, 214);
    Hat h;
    h.At({0, 0.2f, 0}).b().SetColor(blue).Cylinder(0.68f, 0.04f, 20);
    // The turn is about the centre of the cone's base, so the base stays on the brim while the tip
    // leans back and toward -x.
    h.At({0, 0.2f, 0}, {-14, 0, 10}).b().SetColor(blue).Cone(0.4f, 1.0f, 16);
    h.At({0, 0.26f, 0}).b().SetColor(kGold).Cylinder(0.385f, 0.08f, 16);
    const Vector3 stars[] = {{0.15f, 0.55f, 0.2f}, {-0.12f, 0.75f, 0.1f}, {0.05f, 0.95f, 0.02f}, {0.5f, 0.23f, 0.2f}};
    for (const Vector3& s : stars) h.At(s).b().SetColor(Color::Bytes(255, 236, 120)).Sphere(0.045f, 6, 4);
    return h.Build();
}

std::shared_ptr<Mesh> PirateHat() {
    Hat h;
    h.Dome(kBlack, 0.22f, 0.4f, 0.75f);
    // With three sides a cylinder becomes a triangular plate, the three-cornered brim. The gold
    // plate is thinner than the black one and lies within its height, so only its edge shows, 0.04
    // beyond the black at the corners. Both need the same turn to keep that trim even.
    h.At({0, 0.22f, 0}, {0, 90, 0}, {1, 1, 1}).b().SetColor(kGold).Cylinder(0.68f, 0.03f, 3);
    h.At({0, 0.25f, 0}, {0, 90, 0}, {1, 1, 1}).b().SetColor(kBlack).Cylinder(0.64f, 0.07f, 3);
    h.At({0, 0.38f, 0.36f}).b().SetColor(kOffWhite).Sphere(0.085f, 10, 6);
    h.At({-0.03f, 0.39f, 0.43f}).b().SetColor(kBlack).Sphere(0.022f, 5, 3);
    h.At({0.03f, 0.39f, 0.43f}).b().SetColor(kBlack).Sphere(0.022f, 5, 3);
    return h.Build();
}

std::shared_ptr<Mesh> SamuraiHelmet() {
    const Color lacquer = Color::Bytes(170, 36, 44);
    Hat h;
    h.Dome(lacquer, 0.15f, 0.47f, 0.8f);
    h.At({0, 0.1f, -0.04f}).b().SetColor(lacquer).Frustum(0.62f, 0.46f, 0.16f, 16);
    h.At({0, 0.03f, -0.04f}).b().SetColor(kGold).Cylinder(0.625f, 0.025f, 16);
    // A box turns about its middle, so leaning the two blades out by 28 degrees brings their lower
    // ends to about x = 0.03 on either side, y = 0.31. The disc added next, at y = 0.3 and further
    // forward, covers where they meet.
    for (float side : {1.f, -1.f})
        h.At({side * 0.13f, 0.5f, 0.36f}, {0, 0, -side * 28}).b().SetColor(kGold).Box({0.05f, 0.42f, 0.03f});
    h.At({0, 0.3f, 0.43f}, {90, 0, 0}).b().SetColor(kGold).Cylinder(0.07f, 0.03f, 12);
    return h.Build();
}

std::shared_ptr<Mesh> RomanHelmet() {
    const Color bronze = Color::Bytes(232, 160, 72);
    Hat h;
    h.Dome(bronze, 0.14f, 0.47f, 0.82f);
    // The corner radius of 0.05 is half the crest's width of 0.1, the most that width can take, so
    // its edges are fully round.
    h.At({0, 0.6f, -0.02f}).b().SetColor(Color::Bytes(226, 50, 56)).RoundedBox({0.1f, 0.26f, 0.78f}, 0.05f, 2);
    h.At({0, 0.48f, -0.02f}).b().SetColor(kGoldDeep).Box({0.14f, 0.06f, 0.7f});
    for (float side : {1.f, -1.f})
        h.At({side * 0.42f, 0.0f, 0.1f}, {0, 0, side * 8})
            .b()
            .SetColor(bronze)
            .RoundedBox({0.06f, 0.34f, 0.22f}, 0.025f, 2);
    h.At({0, 0.16f, 0.42f}).b().SetColor(kGoldDeep).Box({0.5f, 0.05f, 0.06f});
    return h.Build();
}

std::shared_ptr<Mesh> DevilHorns() {
    const Color red = Color::Bytes(226, 40, 48);
    Hat h;
    h.At({0, 0.22f, 0}, {}, {1, 1.2f, 1}).b().SetColor(Color::Bytes(60, 30, 40)).Torus(0.4f, 0.035f, 20, 6);
    for (float side : {1.f, -1.f}) {
        h.At({side * 0.2f, 0.34f, 0.08f}, {0, 0, -side * 24}).b().SetColor(red).Cone(0.1f, 0.24f, 10);
        // The upper cone leans back inward where the lower one leans outward, so the horn curves.
        // The lower tip is at about x = 0.2 + 0.24 * sin 24 = 0.3, y = 0.56, close to this base at
        // 0.27, 0.55.
        h.At({side * 0.27f, 0.55f, 0.08f}, {0, 0, side * 20}).b().SetColor(red).Cone(0.05f, 0.14f, 8);
    }
    return h.Build();
}

std::shared_ptr<Mesh> CavalierHat() {
    const Color purple = Color::Bytes(132, 64, 196);
    Hat h;
    h.At({0, 0.25f, 0}, {0, 0, -10}).b().SetColor(purple).Cylinder(0.74f, 0.04f, 20);
    h.At({0, 0.42f, 0}).b().SetColor(purple).Frustum(0.36f, 0.3f, 0.3f, 14);
    h.At({0, 0.3f, 0}).b().SetColor(kGold).Cylinder(0.365f, 0.07f, 14);
    // Uneven scale makes a feather of a sphere: 0.12 * 3.2 = 0.38 half-length against 0.07 and
    // 0.04 across. The pink piece repeats the same turn so that the two lie parallel.
    h.At({0.3f, 0.62f, -0.18f}, {-30, 20, -35}, {0.55f, 0.35f, 3.2f}).b().SetColor(kOffWhite).Sphere(0.12f, 10, 6);
    h.At({0.42f, 0.86f, -0.46f}, {-30, 20, -35}, {0.5f, 0.35f, 1.4f})
        .b()
        .SetColor(Color::Bytes(255, 140, 190))
        .Sphere(0.1f, 8, 5);
    h.At({0.3f, 0.34f, 0.28f}).b().SetColor(kRuby).Sphere(0.05f, 8, 5);
    return h.Build();
}

std::shared_ptr<Mesh> SpartanHelmet() {
    Hat h;
    h.Dome(kGold, 0.14f, 0.48f, 0.84f);
    h.At({0, 0.7f, -0.04f}).b().SetColor(Color::Bytes(220, 40, 50)).RoundedBox({0.12f, 0.4f, 0.86f}, 0.06f, 2);
    // The crest's top is at 0.7 + 0.2 = 0.9 and this strip's at 0.88 + 0.04 = 0.92. Being narrower
    // and shorter as well, it shows only as a light ridge 0.02 high.
    h.At({0, 0.88f, -0.04f}).b().SetColor(Color::Bytes(250, 90, 90)).RoundedBox({0.1f, 0.08f, 0.8f}, 0.04f, 2);
    h.At({0, 0.5f, -0.04f}).b().SetColor(kGoldDeep).Box({0.16f, 0.08f, 0.66f});
    for (float side : {1.f, -1.f})
        h.At({side * 0.43f, 0.02f, 0.12f}, {0, 0, side * 8})
            .b()
            .SetColor(kGold)
            .RoundedBox({0.06f, 0.36f, 0.26f}, 0.025f, 2);
    return h.Build();
}

std::shared_ptr<Mesh> JesterHat() {
    const Color tips[] = {Color::Bytes(230, 50, 60), Color::Bytes(255, 200, 40), Color::Bytes(60, 130, 250)};
    Hat h;
    h.Dome(Color::Bytes(120, 60, 180), 0.18f, 0.46f, 0.7f);
    h.At({0, 0.16f, 0}, {}, {1, 1.3f, 1}).b().SetColor(kGold).Torus(0.43f, 0.04f, 20, 6);
    // These are Euler angles, not directions: a positive z turn leans a cone toward -x, which is
    // why the second entry goes with the ball at x = -0.5. The loop reads tips, dirs and ends by
    // the same index, so their orders must match.
    const Vector3 dirs[] = {{52, 0, 0}, {0, 0, 52}, {0, 0, -52}};
    const Vector3 ends[] = {{0, 0.7f, 0.5f}, {-0.5f, 0.7f, 0}, {0.5f, 0.7f, 0}};
    for (int i = 0; i < 3; ++i) {
        Vector3 e = dirs[i];
        h.At({0, 0.36f, 0}, {e.x - 10, 0, e.z}).b().SetColor(tips[i]).Cone(0.14f, 0.52f, 10);
        h.At(ends[i]).b().SetColor(kGold).Sphere(0.06f, 8, 5);
    }
    return h.Build();
}

std::shared_ptr<Mesh> Halo() {
    Hat h;
    // The tilt lowers the front by 0.32 * sin 8 = 0.04, so the lowest part is near 0.7 - 0.04 -
    // 0.055 = 0.6, clear of the head's top at 0.42.
    h.At({0, 0.7f, 0}, {8, 0, 0}).b().SetColor(Color::Bytes(255, 232, 120)).Torus(0.32f, 0.055f, 24, 8);
    h.At({0, 0.7f, 0}, {8, 0, 0}).b().SetColor(Color::Bytes(255, 250, 210)).Torus(0.32f, 0.025f, 24, 6);
    return h.Build();
}

// A crown band with points on its rim, a gem in front and tips on the points.
std::shared_ptr<Mesh> Crown(Color metal, Color tip, int points, float pointHeight, const Color* gems, int gemCount,
                            bool velvet) {
    Hat h;
    if (velvet) h.Dome(Color::Bytes(190, 30, 60), 0.34f, 0.38f, 0.66f);
    h.At({0, 0.42f, 0}).b().SetColor(metal).Frustum(0.37f, 0.41f, 0.2f, 18);
    for (int k = 0; k < points; ++k) {
        // Spreads the points evenly from the front: 5 points stand 72 degrees apart. With no
        // points the loop never runs, so the division by points is never reached.
        float a = (k * 360.f / points) * Mathf::Deg2Rad;
        Vector3 p{std::sin(a) * 0.39f, 0.5f, std::cos(a) * 0.39f};
        h.At(p).b().SetColor(metal).Cone(0.075f, pointHeight, 8);
        // The ball's centre is 0.02 above the cone's tip and its radius 0.04, so the tip is
        // covered whatever pointHeight is.
        h.At(p + Vector3{0, pointHeight + 0.02f, 0}).b().SetColor(tip).Sphere(0.04f, 8, 5);
    }
    for (int g = 0; g < gemCount; ++g) {
        float a = (g * 360.f / gemCount) * Mathf::Deg2Rad;
        // The turn about y points the gem's local z outward, so the 0.5 scale flattens it against
        // the band. Euler takes degrees, hence the division.
        h.At({std::sin(a) * 0.405f, 0.41f, std::cos(a) * 0.405f}, {0, a / Mathf::Deg2Rad, 0}, {1, 1, 0.5f})
            .b()
            .SetColor(gems[g % 3])
            .Sphere(0.055f, 8, 5);
    }
    return h.Build();
}

std::shared_ptr<Mesh> DragonHelmet() {
    const Color scale = Color::Bytes(54, 140, 84);
    Hat h;
    h.Dome(scale, 0.14f, 0.48f, 0.86f);
    h.At({0, 0.16f, 0}, {}, {1, 1.3f, 1}).b().SetColor(kGoldDeep).Torus(0.45f, 0.035f, 20, 6);
    for (float side : {1.f, -1.f}) {
        h.At({side * 0.24f, 0.44f, -0.05f}, {-55, 0, -side * 25}).b().SetColor(kBone).Cone(0.1f, 0.5f, 10);
        h.At({side * 0.14f, 0.36f, 0.38f}).b().SetColor(kRuby).Sphere(0.055f, 8, 5);
    }
    for (int i = 0; i < 4; ++i) {
        // Four spikes follow the helmet's midline at -20, 8, 36 and 64 degrees from the top, where
        // negative is toward the face. The first sits at z = 0.15, the last at z = -0.4. Each
        // leans with its angle and 10 degrees further back.
        float a = (-20.f + i * 28.f) * Mathf::Deg2Rad;
        h.At({0, 0.14f + std::cos(a) * 0.4f, -std::sin(a) * 0.44f}, {-(a / Mathf::Deg2Rad) - 10, 0, 0})
            .b()
            .SetColor(kGold)
            .Cone(0.06f, 0.18f, 6);
    }
    return h.Build();
}

std::shared_ptr<Mesh> ImperialCrown() {
    const Color gems[] = {kRuby, kSapphire, kEmerald};
    Hat h;
    h.Dome(Color::Bytes(196, 28, 60), 0.36f, 0.38f, 0.7f);
    h.At({0, 0.28f, 0}, {}, {1, 1.3f, 1}).b().SetColor(kOffWhite).Torus(0.42f, 0.075f, 22, 7);
    for (int k = 0; k < 10; ++k) {
        float a = k * 36.f * Mathf::Deg2Rad;
        h.At({std::sin(a) * 0.47f, 0.3f, std::cos(a) * 0.47f}).b().SetColor(kBlack).Sphere(0.02f, 5, 3);
    }
    h.At({0, 0.4f, 0}).b().SetColor(kGold).Frustum(0.39f, 0.41f, 0.16f, 18);
    for (int g = 0; g < 6; ++g) {
        // Six gems in three colours put the same colour on opposite sides, as g and g + 3 share a
        // remainder.
        float a = g * 60.f * Mathf::Deg2Rad;
        h.At({std::sin(a) * 0.41f, 0.4f, std::cos(a) * 0.41f}, {0, a / Mathf::Deg2Rad, 0}, {1, 1, 0.5f})
            .b()
            .SetColor(gems[g % 3])
            .Sphere(0.06f, 8, 5);
    }
    h.At({0, 0.46f, 0}, {0, 0, 90}, {1, 1, 1}).b().SetColor(kGold).Torus(0.34f, 0.03f, 24, 6);
    h.At({0, 0.46f, 0}, {90, 0, 90}, {1, 1, 1}).b().SetColor(kGold).Torus(0.34f, 0.03f, 24, 6);
    // The arch's top is at 0.46 + 0.34 + 0.03 = 0.83, inside this ball, which spans 0.77 to 0.91.
    // The cross's stem starts at 0.89, so the stack has no gaps; move one and the rest must
    // follow.
    h.At({0, 0.84f, 0}).b().SetColor(kGold).Sphere(0.07f, 10, 6);
    h.At({0, 0.98f, 0}).b().SetColor(kGold).Box({0.04f, 0.18f, 0.04f});
    h.At({0, 1.0f, 0}).b().SetColor(kGold).Box({0.13f, 0.04f, 0.04f});
    return h.Build();
}

}  // namespace

// Each call builds a new mesh and nothing is kept between calls, so a caller that shows the same
// hat often should hold on to the pointer. Level 0 has no case of its own and reaches the cap
// through default, as do negative levels and those from 20 up.
std::shared_ptr<Mesh> Build(int level) {
    static const Color kCrownGemsA[] = {kSapphire, kSapphire, kSapphire};
    static const Color kCrownGemsB[] = {kRuby, kEmerald, kSapphire};
    switch (level) {
        case 1:
            return Beanie();
        case 2:
            return StrawHat();
        case 3:
            return CowboyHat();
        case 4:
            return TopHat();
        case 5:
            return VikingHelmet();
        case 6:
            return KnightHelmet();
        case 7:
            return WizardHat();
        case 8:
            return PirateHat();
        case 9:
            return SamuraiHelmet();
        case 10:
            return RomanHelmet();
        case 11:
            return DevilHorns();
        case 12:
            return CavalierHat();
        case 13:
            return SpartanHelmet();
        case 14:
            return JesterHat();
        case 15:
            return Halo();
        case 16:
            return Crown(kSilver, kOffWhite, 8, 0.16f, kCrownGemsA, 1, false);
        case 17:
            return Crown(kGold, kRuby, 5, 0.24f, kCrownGemsB, 5, false);
        case 18:
            return DragonHelmet();
        case 19:
            return ImperialCrown();
        default:
            return Cap();
    }
}

}  // namespace HatMeshes
