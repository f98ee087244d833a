/*
 * Models the catalogue's weapons in code: each one is a short recipe of coloured balls, rods,
 * blocks and spikes set along the weapon's length, with the grip at s = 0. Build picks the recipe
 * for a level, the recipe fills a Forge of its own, and Finish bakes that into one mesh and adds
 * the box that marks the striking head. Points are written as (x, y, s) and go through Forge::P to
 * reach the mesh's own space. Colours are baked into the mesh, so WeaponFactory can draw them all
 * with one material. Nothing is kept between calls; WeaponFactory stores the finished designs.
 */
#include "content/WeaponMeshes.h"

#include <cmath>

#include "content/Forge.h"
#include "platform/math/Mathf.h"
#include "content/Palette.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"

namespace WeaponMeshes {
namespace {

using namespace Palette;


// Called last in each recipe, since the mesh holds only what the Forge has been given by then. The
// orb and trail fields keep the defaults of Design; Staff overwrites them on the result.
Design Finish(const Forge& f, Vector3 headXys, Vector3 headSize) {
    Design d;
    d.mesh = f.Build();
    // The centre is a position, so it must go through P like the shapes do. The size is only an
    // extent in x, y and length, and is passed on as it is.
    d.headCenter = Forge::P(headXys);
    d.headSize = headSize;
    return d;
}

// A chain link of a flail, lying along the weapon at s, turned a quarter every other link.
void Link(Forge& f, Color c, Vector3 xys, bool turned, float size = 1) {
    // Works on the builder directly, so it has to call P itself. The quarter turn is about the
    // weapon's length, which makes neighbouring links cross like a real chain.
    f.builder()
        .SetColor(c)
        .SetTransform(Forge::P(xys), Quaternion::Euler(0, 0, turned ? 90.f : 0.f), Vector3{0.7f, 1, 1.3f} * size)
        .Torus(0.05f, 0.016f, 10, 5);
}

// Spikes round the axis at s, `count` of them, starting at angle `phase` (degrees), standing
// out from a surface of radius `r`.
void SpikeRing(Forge& f, Color c, float s, float r, int count, float phase, float radius, float length,
               float lean = 0) {
    // The spikes are spread evenly over the full circle. To make two rings interlock, offset the
    // second by half a step: with 5 spikes the step is 72 degrees, so a phase of 36 falls in the
    // gaps.
    for (int k = 0; k < count; ++k) {
        float a = (phase + k * 360.f / count) * Mathf::Deg2Rad;
        // Lean is the part of the direction along s: 0 stands straight out, and 0.2 tips the spike
        // about 11 degrees toward the weapon's end.
        Vector3 out{std::cos(a), std::sin(a), lean};
        // The base starts at 85% of r, so a surface of radius r hides the join: for r = 0.2 it
        // sits at 0.17.
        f.Spike(c, {std::cos(a) * r * 0.85f, std::sin(a) * r * 0.85f, s}, out, radius, length);
    }
}

// Spikes over a ball (the directions of a rounded twelve-sided die plus the outward tip).
void SpikeBall(Forge& f, Color c, Vector3 centre, float r, float radius, float length) {
    // Corner directions of a regular icosahedron. Since t squared plus u squared is 1, they have
    // unit length and can be scaled by the radius directly.
    const float t = 0.5257f, u = 0.8507f;
    const Vector3 dirs[] = {{0, t, u},  {0, -t, u},  {0, t, -u}, {0, -t, -u}, {t, u, 0},  {-t, u, 0},
                            {t, -u, 0}, {-t, -u, 0}, {u, 0, t},  {-u, 0, t},  {u, 0, -t}, {-u, 0, -t}};
    // The same 85% sinking as in SpikeRing: a ball of radius 0.19 has its spikes start about 0.16
    // from the centre.
    for (const Vector3& d : dirs) f.Spike(c, centre + d * (r * 0.85f), d, radius, length);
}

Design Club() {
    Forge f;
    f.Ball(kWoodKnot, {0, 0, 0.02f}, 0.07f)
        .Taper(kWood, 0, 0.95f, 0.055f, 0.15f)
        .Ball(kWood, {0, 0, 0.95f}, 0.195f)
        .Band(kLeather, 0.16f, 0.062f, 0.022f)
        .Band(kLeather, 0.26f, 0.068f, 0.022f)
        .Ball(kWoodKnot, {0.1f, 0.06f, 0.72f}, 0.05f)
        .Ball(kWoodKnot, {-0.08f, -0.05f, 0.55f}, 0.04f);
    // The box covers only the thick end, s from 0.55 to 1.05, so the handle does not strike.
    return Finish(f, {0, 0, 0.8f}, {0.36f, 0.36f, 0.5f});
}

Design Mallet() {
    Forge f;
    f.Ball(kWoodKnot, {0, 0, 0}, 0.06f)
        .Rod(kWood, 0, 0.76f, 0.045f)
        .Band(kLeather, 0.1f, 0.05f, 0.018f)
        .Band(kLeather, 0.2f, 0.05f, 0.018f)
        .Cross(kWoodKnot, {0, 0, 0.86f}, 0.17f, 0.56f)
        .Cross(kIron, {0.25f, 0, 0.86f}, 0.182f, 0.05f)
        .Cross(kIron, {-0.25f, 0, 0.86f}, 0.182f, 0.05f);
    return Finish(f, {0, 0, 0.86f}, {0.6f, 0.38f, 0.38f});
}

Design StoneAxe() {
    Forge f;
    f.Ball(kWoodKnot, {0, 0, 0}, 0.06f)
        .Taper(kWood, 0, 0.95f, 0.05f, 0.044f)
        .Block(kStone, {0.16f, 0, 0.8f}, {0.34f, 0.13f, 0.3f}, {}, 0.04f)
        .Block(kStoneEdge, {0.35f, 0, 0.8f}, {0.07f, 0.09f, 0.4f}, {}, 0.02f)
        .Band(kLeather, 0.72f, 0.058f, 0.026f)
        .Band(kLeather, 0.88f, 0.058f, 0.026f);
    // The blade is on the +x side only, so the box is shifted with it and spans x from -0.11 to
    // 0.41, just past the stone edge at 0.385.
    return Finish(f, {0.15f, 0, 0.8f}, {0.52f, 0.22f, 0.44f});
}

Design ShortSword() {
    Forge f;
    // The steel strip is centred at y = 0.019 so that it stands out of the blade, whose flat is at
    // 0.0175; flush faces would flicker. It lies on +y, the side the icon's pose turns to the
    // viewer. The tip is flattened to continue the blade: radius 0.075 is half its width, and
    // 0.075 * 0.24 = 0.018 is about half its thickness.
    f.Ball(kBronze, {0, 0, 0}, 0.065f)
        .Rod(kLeather, 0, 0.2f, 0.04f)
        .Block(kBronze, {0, 0, 0.22f}, {0.36f, 0.07f, 0.07f}, {}, 0.02f)
        .Block(kIron, {0, 0, 0.6f}, {0.15f, 0.035f, 0.72f})
        .Block(kSteel, {0, 0.019f, 0.58f}, {0.05f, 0.01f, 0.64f})
        .Tip(kIron, 0.96f, 1.1f, 0.075f, 4, {1, 1, 0.24f});
    // Runs from s = 0.16 to 1.08, nearly the whole sword, and is wider and much thicker than the
    // thin blade drawn inside it.
    return Finish(f, {0, 0, 0.62f}, {0.24f, 0.14f, 0.92f});
}

Design SpikedClub() {
    Forge f;
    f.Ball(kWoodKnot, {0, 0, 0}, 0.07f)
        .Taper(kWoodKnot, 0, 1.0f, 0.06f, 0.17f)
        .Ball(kWoodKnot, {0, 0, 1.0f}, 0.22f)
        .Band(kLeather, 0.18f, 0.07f, 0.024f);
    // Five spikes in each ring, the second turned by 36 degrees to stand between those of the
    // first.
    SpikeRing(f, kIron, 0.68f, 0.18f, 5, 0, 0.04f, 0.15f, 0.1f);
    SpikeRing(f, kIron, 0.86f, 0.2f, 5, 36, 0.04f, 0.16f, 0.2f);
    f.Spike(kIron, {0, 0, 1.12f}, {0, 0, 1}, 0.04f, 0.15f);
    return Finish(f, {0, 0, 0.86f}, {0.52f, 0.52f, 0.6f});
}

Design WarHammer() {
    Forge f;
    f.Ball(kIron, {0, 0, 0}, 0.065f)
        .Rod(kWoodKnot, 0, 0.95f, 0.045f)
        .Rod(kLeather, 0.03f, 0.3f, 0.053f)
        .Band(kGold, 0.8f, 0.055f, 0.02f)
        .Block(kIron, {0, 0, 0.99f}, {0.58f, 0.27f, 0.28f}, {}, 0.05f)
        .Block(kDarkIron, {0.3f, 0, 0.99f}, {0.05f, 0.3f, 0.31f}, {}, 0.015f)
        .Block(kDarkIron, {-0.3f, 0, 0.99f}, {0.05f, 0.3f, 0.31f}, {}, 0.015f);
    return Finish(f, {0, 0, 0.99f}, {0.7f, 0.36f, 0.38f});
}

Design FlameMace() {
    Forge f;
    f.Ball(kBronze, {0, 0, 0}, 0.065f)
        .Rod(kDarkIron, 0, 0.92f, 0.045f)
        .Rod(kRedWrap, 0.03f, 0.3f, 0.054f)
        .Ball(kBronze, {0, 0, 1.02f}, 0.18f);
    for (int k = 0; k < 6; ++k) {
        float a = k * 60.f;
        // The position needs the angle in radians, the block's rotation needs it in degrees. Each
        // flange reaches from 0.115 to 0.265 off the axis, so its inner part is buried in the 0.18
        // ball.
        f.Block(kGoldDeep, {std::cos(a * Mathf::Deg2Rad) * 0.19f, std::sin(a * Mathf::Deg2Rad) * 0.19f, 1.02f},
                {0.15f, 0.045f, 0.32f}, {0, 0, a}, 0.015f);
    }
    f.Ball(kRuby, {0, 0, 1.22f}, 0.075f);
    return Finish(f, {0, 0, 1.03f}, {0.52f, 0.52f, 0.5f});
}

Design BattleAxe() {
    Forge f;
    f.Ball(kIron, {0, 0, 0}, 0.065f)
        .Rod(kDarkIron, 0, 1.1f, 0.045f)
        .Rod(kLeather, 0.03f, 0.32f, 0.053f)
        .Rod(kDarkIron, 0.74f, 1.06f, 0.062f)
        .Tip(kSteel, 1.1f, 1.3f, 0.05f, 6);
    // The two blades are mirror images, so a change here keeps the axe symmetrical.
    for (float side : {1.f, -1.f}) {
        f.Block(kIron, {side * 0.2f, 0, 0.9f}, {0.3f, 0.045f, 0.34f}, {}, 0.02f)
            .Block(kSteel, {side * 0.37f, 0, 0.9f}, {0.07f, 0.05f, 0.52f}, {}, 0.02f);
    }
    f.Band(kGold, 0.74f, 0.066f, 0.018f).Band(kGold, 1.06f, 0.066f, 0.018f);
    return Finish(f, {0, 0, 0.92f}, {0.86f, 0.2f, 0.54f});
}

Design MorningStar() {
    Forge f;
    f.Ball(kIron, {0, 0, 0}, 0.07f)
        .Rod(kWood, 0, 0.5f, 0.05f)
        .Band(kIron, 0.1f, 0.056f, 0.02f)
        .Band(kIron, 0.48f, 0.058f, 0.022f);
    // The links sit at s = 0.56 to 0.815, from just past the handle to inside the ball, which
    // begins at 0.79. They are part of the one rigid mesh, so this chain does not swing.
    for (int i = 0; i < 4; ++i) Link(f, kDarkIron, {0, 0, 0.56f + i * 0.085f}, i % 2);
    f.Ball(kDarkIron, {0, 0, 0.98f}, 0.19f);
    SpikeBall(f, kIron, {0, 0, 0.98f}, 0.19f, 0.04f, 0.15f);
    return Finish(f, {0, 0, 0.98f}, {0.56f, 0.56f, 0.56f});
}

Design GreatHammer() {
    const Color head = Color::Bytes(120, 158, 222);
    Forge f;
    f.Ball(kGold, {0, 0, 0}, 0.07f)
        .Rod(kWoodKnot, 0, 1.05f, 0.05f)
        .Rod(kLeather, 0.03f, 0.34f, 0.058f)
        .Cross(head, {0, 0, 1.12f}, 0.22f, 0.62f)
        .Cross(kGold, {0.32f, 0, 1.12f}, 0.235f, 0.06f)
        .Cross(kGold, {-0.32f, 0, 1.12f}, 0.235f, 0.06f)
        .Cross(kGold, {0, 0, 1.12f}, 0.232f, 0.09f);
    return Finish(f, {0, 0, 1.12f}, {0.72f, 0.48f, 0.48f});
}

Design Broadsword() {
    Forge f;
    f.Ball(kRuby, {0, 0, 0}, 0.07f)
        .Rod(kLeather, 0, 0.26f, 0.045f)
        .Band(kGold, 0.06f, 0.05f, 0.016f)
        .Block(kGold, {0, 0, 0.29f}, {0.5f, 0.07f, 0.09f}, {}, 0.03f)
        .Ball(kGold, {0.27f, 0, 0.29f}, 0.055f)
        .Ball(kGold, {-0.27f, 0, 0.29f}, 0.055f)
        .Block(kSteel, {0, 0, 0.78f}, {0.2f, 0.04f, 0.9f})
        .Block(kIron, {0, 0.021f, 0.72f}, {0.05f, 0.01f, 0.74f})
        .Tip(kSteel, 1.23f, 1.43f, 0.1f, 4, {1, 1, 0.2f});
    return Finish(f, {0, 0, 0.82f}, {0.28f, 0.14f, 1.12f});
}

Design SpikedBat() {
    const Color metal = Color::Bytes(204, 210, 220);
    Forge f;
    f.Ball(kDarkIron, {0, 0, 0}, 0.07f)
        .Taper(metal, 0, 1.2f, 0.045f, 0.16f, 12)
        .Ball(metal, {0, 0, 1.2f}, 0.208f, {1, 1, 0.5f})
        .Rod(kRedWrap, 0, 0.32f, 0.053f);
    // Four spikes are 90 degrees apart, so the middle ring's 45 staggers it against both
    // neighbours.
    SpikeRing(f, kDarkIron, 0.78f, 0.16f, 4, 0, 0.035f, 0.14f);
    SpikeRing(f, kDarkIron, 0.92f, 0.18f, 4, 45, 0.035f, 0.15f);
    SpikeRing(f, kDarkIron, 1.06f, 0.2f, 4, 0, 0.035f, 0.15f);
    return Finish(f, {0, 0, 0.96f}, {0.5f, 0.5f, 0.62f});
}

Design GreatAxe() {
    const Color ice = Color::Bytes(190, 222, 246);
    const Color edge = Color::Bytes(226, 244, 255);
    Forge f;
    f.Ball(kGold, {0, 0, 0}, 0.07f)
        .Rod(kWoodKnot, 0, 1.26f, 0.05f)
        .Rod(kLeather, 0.03f, 0.36f, 0.058f)
        .Band(kGold, 0.42f, 0.058f, 0.02f)
        .Spike(kGold, {0, 0, 1.24f}, {0, 0, 1}, 0.055f, 0.16f);
    // A thin disc makes the curved cutting edge. The ice block added next is thicker, 0.07 against
    // 0.045, so it covers the disc's inner part and leaves the pale rim showing.
    f.builder().SetColor(edge).SetTransform(Forge::P({0.33f, 0, 1.02f})).Cylinder(0.3f, 0.045f, 16);
    f.Block(ice, {0.17f, 0, 1.02f}, {0.3f, 0.07f, 0.44f}, {}, 0.03f)
        .Spike(kIron, {-0.05f, 0, 1.02f}, {-1, 0, 0}, 0.06f, 0.2f)
        .Band(kGold, 0.84f, 0.06f, 0.02f)
        .Band(kGold, 1.2f, 0.06f, 0.02f);
    return Finish(f, {0.26f, 0, 1.02f}, {0.76f, 0.2f, 0.64f});
}

Design DoubleFlail() {
    const Color ember = Color::Bytes(232, 96, 44);
    Forge f;
    f.Ball(kRuby, {0, 0, 0}, 0.07f)
        .Rod(kGoldDeep, 0, 0.55f, 0.05f)
        .Rod(kLeather, 0.03f, 0.3f, 0.057f)
        .Band(kGold, 0.55f, 0.06f, 0.022f);
    for (float side : {1.f, -1.f}) {
        for (int i = 0; i < 4; ++i) {
            // Takes the middle of each quarter, 0.125 to 0.875, so that no link lies exactly on an
            // end of the slanted line. That line ends at x = 0.26, s = 1.0, which is already
            // inside the ball.
            float t = (i + 0.5f) / 4.f;
            Link(f, kDarkIron, {side * 0.26f * t, 0, 0.6f + 0.4f * t}, i % 2);
        }
        f.Ball(ember, {side * 0.3f, 0, 1.1f}, 0.16f);
        SpikeBall(f, kDarkIron, {side * 0.3f, 0, 1.1f}, 0.16f, 0.035f, 0.12f);
    }
    // A weapon has a single box, so this one spans both balls (0.3 + 0.16 = 0.46 to each side) and
    // the gap between them strikes too.
    return Finish(f, {0, 0, 1.06f}, {0.94f, 0.42f, 0.46f});
}

Design GreatSword() {
    const Color fuller = Color::Bytes(160, 232, 196);
    Forge f;
    f.Ball(kGold, {0, 0, 0}, 0.08f)
        .Rod(kLeather, 0, 0.34f, 0.048f)
        .Band(kGold, 0.12f, 0.053f, 0.016f)
        .Band(kGold, 0.24f, 0.053f, 0.016f)
        .Block(kGold, {0, 0, 0.37f}, {0.62f, 0.08f, 0.1f}, {}, 0.035f)
        .Spike(kGold, {0.3f, 0, 0.37f}, {1, 0, 0.5f}, 0.05f, 0.12f)
        .Spike(kGold, {-0.3f, 0, 0.37f}, {-1, 0, 0.5f}, 0.05f, 0.12f)
        .Ball(kEmerald, {0, 0.045f, 0.37f}, 0.06f, {1, 0.6f, 1})
        .Block(kSteel, {0, 0, 0.98f}, {0.26f, 0.045f, 1.14f})
        .Block(fuller, {0, 0.024f, 0.92f}, {0.06f, 0.01f, 0.96f})
        .Tip(kSteel, 1.55f, 1.8f, 0.13f, 4, {1, 1, 0.2f});
    return Finish(f, {0, 0, 1.04f}, {0.34f, 0.14f, 1.42f});
}

Design RoyalHammer() {
    Forge f;
    // The deep gold block is slimmer than the head but 0.02 longer, so it shows only as a small
    // raised plate at each end. The gems are squashed along the direction they face, to look set
    // into the metal.
    f.Ball(kGold, {0, 0, 0}, 0.08f)
        .Rod(kDarkIron, 0, 1.2f, 0.05f)
        .Rod(kLeather, 0.03f, 0.36f, 0.058f)
        .Band(kGold, 0.4f, 0.058f, 0.02f)
        .Band(kGold, 0.75f, 0.058f, 0.02f)
        .Block(kGold, {0, 0, 1.27f}, {0.7f, 0.33f, 0.34f}, {}, 0.07f)
        .Block(kGoldDeep, {0, 0, 1.27f}, {0.72f, 0.2f, 0.2f}, {}, 0.04f)
        .Ball(kSapphire, {0.37f, 0, 1.27f}, 0.1f, {0.5f, 1, 1})
        .Ball(kSapphire, {-0.37f, 0, 1.27f}, 0.1f, {0.5f, 1, 1})
        .Ball(kRuby, {0, 0.17f, 1.27f}, 0.06f, {1, 0.5f, 1})
        .Spike(kGold, {0, 0, 1.42f}, {0, 0, 1}, 0.08f, 0.26f);
    return Finish(f, {0, 0, 1.3f}, {0.86f, 0.42f, 0.52f});
}

Design RubyAxe() {
    const Color blade = Color::Bytes(74, 72, 92);
    const Color edge = Color::Bytes(246, 96, 96);
    Forge f;
    f.Ball(kRuby, {0, 0, 0}, 0.08f)
        .Rod(kDarkIron, 0, 1.3f, 0.05f)
        .Rod(kRedWrap, 0.03f, 0.38f, 0.058f)
        .Band(kGold, 0.44f, 0.058f, 0.02f)
        .Tip(kDarkIron, 1.28f, 1.5f, 0.06f, 6);
    // The bright disc reaches x = 0.61 and the thicker dark one only 0.53, which leaves a glowing
    // edge 0.08 wide.
    for (float side : {1.f, -1.f}) {
        f.builder().SetColor(edge).SetTransform(Forge::P({side * 0.3f, 0, 1.05f})).Cylinder(0.31f, 0.04f, 16);
        f.builder().SetColor(blade).SetTransform(Forge::P({side * 0.27f, 0, 1.05f})).Cylinder(0.26f, 0.07f, 16);
    }
    f.Ball(kRuby, {0, 0, 1.05f}, 0.1f).Band(kGold, 1.05f, 0.09f, 0.025f);
    return Finish(f, {0, 0, 1.06f}, {1.16f, 0.2f, 0.62f});
}

Design CrownMace() {
    const Color velvet = Color::Bytes(122, 52, 164);
    Forge f;
    f.Ball(kAmethyst, {0, 0, 0}, 0.08f)
        .Rod(kGoldDeep, 0, 1.25f, 0.05f)
        .Rod(velvet, 0.03f, 0.38f, 0.06f)
        .Band(kGold, 0.45f, 0.06f, 0.02f)
        .Band(kGold, 0.9f, 0.06f, 0.02f)
        .Ball(kGold, {0, 0, 1.36f}, 0.2f);
    SpikeRing(f, kGold, 1.36f, 0.2f, 8, 0, 0.05f, 0.17f);
    for (int k = 0; k < 4; ++k) {
        // The eight spikes stand every 45 degrees from 0, so 22.5 puts a gem midway between two of
        // them, in every other gap.
        float a = (22.5f + k * 90.f) * Mathf::Deg2Rad;
        f.Ball(kAmethyst, {std::cos(a) * 0.19f, std::sin(a) * 0.19f, 1.36f}, 0.055f);
    }
    f.Tip(kGold, 1.52f, 1.76f, 0.07f, 8).Ball(kAmethyst, {0, 0, 1.79f}, 0.05f);
    return Finish(f, {0, 0, 1.4f}, {0.62f, 0.62f, 0.64f});
}

Design DragonSword() {
    const Color grip = Color::Bytes(122, 30, 42);
    const Color rune = Color::Bytes(255, 92, 60);
    Forge f;
    // The guard's spikes have a negative s part and so sweep back toward the grip. The steel side
    // strips are thinner than the dark core and hidden in it except for the outer 0.015, which
    // forms the cutting edges.
    f.Ball(kRuby, {0, 0, 0}, 0.085f)
        .Band(kGold, 0.04f, 0.06f, 0.02f)
        .Rod(grip, 0, 0.38f, 0.05f)
        .Block(kGold, {0, 0, 0.43f}, {0.32f, 0.09f, 0.11f}, {}, 0.035f)
        .Spike(kGold, {0.12f, 0, 0.43f}, {1, 0, -0.4f}, 0.075f, 0.4f)
        .Spike(kGold, {-0.12f, 0, 0.43f}, {-1, 0, -0.4f}, 0.075f, 0.4f)
        .Ball(kRuby, {0, 0.05f, 0.43f}, 0.07f, {1, 0.6f, 1})
        .Block(kDarkIron, {0, 0, 1.06f}, {0.3f, 0.05f, 1.2f})
        .Block(kSteel, {0.135f, 0, 1.06f}, {0.06f, 0.04f, 1.2f})
        .Block(kSteel, {-0.135f, 0, 1.06f}, {0.06f, 0.04f, 1.2f})
        .Block(rune, {0, 0.027f, 1.0f}, {0.06f, 0.01f, 1.0f})
        .Tip(kSteel, 1.66f, 1.94f, 0.165f, 4, {1, 1, 0.2f});
    return Finish(f, {0, 0, 1.14f}, {0.38f, 0.14f, 1.54f});
}

Design StarHammer() {
    const Color crystal = Color::Bytes(120, 222, 255);
    const Color shard = Color::Bytes(196, 246, 255);
    const Color navy = Color::Bytes(34, 44, 96);
    Forge f;
    f.Ball(kSapphire, {0, 0, 0}, 0.085f)
        .Rod(kGold, 0, 1.3f, 0.05f)
        .Rod(navy, 0.03f, 0.38f, 0.058f)
        .Band(kGold, 0.44f, 0.06f, 0.02f)
        .Ball(crystal, {0, 0, 1.44f}, 0.26f, Vector3::one(), 6)
        .Band(kGold, 1.44f, 0.27f, 0.03f, 18);
    SpikeRing(f, shard, 1.44f, 0.26f, 6, 0, 0.07f, 0.22f);
    f.Spike(shard, {0, 0, 1.66f}, {0, 0, 1}, 0.08f, 0.26f);
    // A cube, because the spikes stand out all round and at the end.
    return Finish(f, {0, 0, 1.46f}, {0.74f, 0.74f, 0.74f});
}

// A staff: a shaft with bands, three claws holding an orb in the element's colour.
Design Staff(Color shaft, Color metal, Color claw, Color orb) {
    Forge f;
    f.Ball(metal, {0, 0, 0}, 0.07f)
        .Rod(shaft, 0, 1.36f, 0.045f)
        .Band(metal, 0.3f, 0.052f, 0.018f)
        .Band(metal, 0.7f, 0.052f, 0.018f)
        .Taper(metal, 1.28f, 1.4f, 0.05f, 0.09f);
    for (int k = 0; k < 3; ++k) {
        float a = (90.f + k * 120.f) * Mathf::Deg2Rad;
        Vector3 base{std::cos(a) * 0.07f, std::sin(a) * 0.07f, 1.38f};
        // The claws open outward as they rise. At the orb's centre, 0.2 above their base, they are
        // 0.07 + 0.2 * 0.55 = 0.18 off the axis, next to the orb's radius of 0.17, so they seem to
        // grip it.
        f.Spike(claw, base, {std::cos(a) * 0.55f, std::sin(a) * 0.55f, 1}, 0.035f, 0.3f);
    }
    Design d = Finish(f, {0, 0, 1.57f}, {0.46f, 0.46f, 0.46f});
    // The orb is not in the mesh: WeaponFactory draws it as a separate glowing object and, on this
    // flag, also arms the staff with its gun. The centre becomes that object's local position, so
    // it must be in mesh space.
    d.hasOrb = true;
    d.orbCenter = Forge::P({0, 0, 1.58f});
    d.orbRadius = 0.17f;
    d.orbColor = orb;
    // Starts the trail partly transparent; WeaponFactory fades it to nothing from there.
    d.trailColor = orb.WithAlpha(0.6f);
    return d;
}

}  // namespace

// A new level needs a case here and a larger kWeaponCount, which bounds the levels WeaponFactory
// asks for.
Design Build(int level) {
    switch (level) {
        case 1:
            return Mallet();
        case 2:
            return StoneAxe();
        case 3:
            return ShortSword();
        case 4:
            return SpikedClub();
        case 5:
            return WarHammer();
        case 6:
            return FlameMace();
        case 7:
            return BattleAxe();
        case 8:
            return MorningStar();
        case 9:
            return GreatHammer();
        case 10:
            return Broadsword();
        case 11:
            return SpikedBat();
        case 12:
            return GreatAxe();
        case 13:
            return DoubleFlail();
        case 14:
            return GreatSword();
        case 15:
            return RoyalHammer();
        case 16:
            return RubyAxe();
        case 17:
            return CrownMace();
        case 18:
            return DragonSword();
        case 19:
            return StarHammer();
        case 20:
            // The staffs share one shape and differ in colour alone. Their order must stay fire,
            // ice, thunder, wind, because StaffFactory chooses the gun from the same level number.
            return Staff(Color::Bytes(112, 50, 32), kGold, kGoldDeep, Color::Bytes(255, 120, 30));
        case 21:
            return Staff(Color::Bytes(222, 236, 250), Color::Bytes(150, 210, 240), Color::Bytes(170, 236, 255),
                         Color::Bytes(110, 226, 255));
        case 22:
            return Staff(Color::Bytes(72, 52, 112), kGold, Color::Bytes(255, 232, 70), Color::Bytes(255, 228, 60));
        case 23:
            return Staff(Color::Bytes(232, 212, 164), Color::Bytes(120, 200, 160), Color::Bytes(150, 240, 196),
                         Color::Bytes(150, 255, 204));
        default:
            // Level 0 arrives here, as does any number without a case, so the result always has a
            // mesh.
            return Club();
    }
}

}  // namespace WeaponMeshes
