/*
 * Builds the prop meshes in code from simple solids added to a MeshBuilder. The builder carries
 * state: a colour holds until the next SetColor, and a shape added without a new SetTransform
 * lands where the last one did, so the order of calls matters. Diamond keeps a small cache by
 * look; the other public functions build on their first call, hold the mesh in a local static and
 * hand out the same pointer afterwards. Frame, Corners and Trunk add parts to a builder that the
 * caller owns and finishes.
 */
#include "content/WorldMeshes.h"

#include <array>
#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "content/Palette.h"

namespace WorldMeshes {
namespace {

using namespace Palette;

constexpr float kDeg = 3.14159265f / 180.f;


Quaternion Yaw(float deg) { return Quaternion::Euler(0, deg, 0); }

// Twelve edge bars round a box of `size` centred on `c`.
void Frame(MeshBuilder& b, Vector3 c, Vector3 size, float bar) {
    const Vector3 h = size * 0.5f;
    // Each bar is one bar width longer than the box, half at either end, so the three bars meeting
    // at a corner fill it; at the plain length a notch would be left there.
    for (float y : {-h.y, h.y})
        for (float z : {-h.z, h.z}) b.SetTransform(c + Vector3(0, y, z)).Box({size.x + bar, bar, bar});
    for (float y : {-h.y, h.y})
        for (float x : {-h.x, h.x}) b.SetTransform(c + Vector3(x, y, 0)).Box({bar, bar, size.z + bar});
    for (float x : {-h.x, h.x})
        for (float z : {-h.z, h.z}) b.SetTransform(c + Vector3(x, 0, z)).Box({bar, size.y + bar, bar});
}

// Small cubes capping the eight corners of a box of `size` centred on `c`.
void Corners(MeshBuilder& b, Vector3 c, Vector3 size, float cap) {
    const Vector3 h = size * 0.5f;
    // The caps are centred on the corners, so one wider than the frame's bars covers their joint:
    // at 0.27 against 0.17 it stands 0.05 proud of them.
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z})
                b.SetTransform(c + Vector3(x, y, z)).RoundedBox(Vector3::one() * cap, cap * 0.2f, 1);
}

// A chest's shape: a box on the ground, a half-sunk drum along x for its lid, and two bands
// over both at x = +-bandX. The front (lock side) is -z, toward the follow camera.
struct TrunkLook {
    // Lockbox and Chest fill this struct by position, so a change of field order would quietly
    // swap values of one type, such as wood and lid.
    Vector3 body;
    float corner;
    int segments;
    Color wood, lid, band;
    float bandX, bandWidth;
};

// Leaves the band colour current, which Lockbox relies on for its rim. The drum's radius is half
// the depth and its axis lies at the top of the box, so the lower half stays hidden while the box
// is at least that high: 0.35 against 0.56 for the lockbox, 0.525 against 0.8 for the chest.
void Trunk(MeshBuilder& b, const TrunkLook& t) {
    const Quaternion alongX = Quaternion::Euler(0, 0, 90);
    b.SetColor(t.wood).SetTransform({0, t.body.y * 0.5f, 0}).RoundedBox(t.body, t.corner, 1);
    b.SetColor(t.lid).SetTransform({0, t.body.y, 0}, alongX).Cylinder(t.body.z * 0.5f, t.body.x - 0.03f, t.segments);
    b.SetColor(t.band);
    for (float x : {-t.bandX, t.bandX}) {
        // The box gains 0.05 in depth and the drum below 0.025 in radius, the same on each side,
        // so the band runs from body to lid without a step.
        b.SetTransform({x, t.body.y * 0.5f, 0}).Box({t.bandWidth, t.body.y + 0.02f, t.body.z + 0.05f});
        b.SetTransform({x, t.body.y, 0}, alongX).Cylinder(t.body.z * 0.5f + 0.025f, t.bandWidth, t.segments);
    }
}

}  // namespace

std::shared_ptr<Mesh> Box() {
    static auto mesh = [] {
        const float s = 1.4f;
        const Vector3 c{0, -0.3f, 0};
        MeshBuilder b;
        // Planks: three bands per side in alternating woods.
        for (int i = 0; i < 3; ++i) {
            // With s = 1.4 the plank centres are at -0.767, -0.3 and 0.167. Each plank is 0.05
            // lower than its third of the side, which leaves gaps between them.
            const float y = c.y - s / 3.f + i * s / 3.f;
            b.SetColor(i % 2 ? kWoodLight : kPropWood).SetTransform({0, y, 0}).Box({s - 0.02f, s / 3.f - 0.05f, s - 0.02f});
        }
        // This dark core shows through the gaps, 0.04 behind the plank faces.
        b.SetColor(kPropWoodDark).SetTransform(c).Box({s - 0.1f, s - 0.06f, s - 0.1f});
        b.SetColor(kPropWoodDark);
        Frame(b, c, {s, s, s}, 0.17f);
        // A brace across the front and the back, and the two sides.
        const float diag = std::atan2(s, s) / kDeg;
        b.SetColor(kPropWood);
        // Centred at 0.72 and 0.05 thick, a brace spans 0.695 to 0.745, between the plank face at
        // 0.69 and the frame's outer face at 0.785. Turned 45 degrees, its length of 1.75 reaches
        // about 0.62 to each side, just up to the frame's inner edge.
        for (float z : {-s * 0.5f - 0.02f, s * 0.5f + 0.02f})
            b.SetTransform(c + Vector3(0, 0, z), Quaternion::Euler(0, 0, diag)).Box({s * 1.25f, 0.15f, 0.05f});
        for (float x : {-s * 0.5f - 0.02f, s * 0.5f + 0.02f})
            b.SetTransform(c + Vector3(x, 0, 0), Quaternion::Euler(diag, 0, 0)).Box({0.05f, 0.15f, s * 1.25f});
        b.SetColor(kPropIron);
        Corners(b, c, {s, s, s}, 0.27f);
        // Rivets on the front corners (toward the camera) catch the light.
        b.SetColor(kIronLight);
        for (float x : {-s * 0.5f, s * 0.5f})
            for (float y : {-s * 0.5f, s * 0.5f})
                b.SetTransform(c + Vector3(x * 0.93f, y * 0.93f, -s * 0.5f - 0.13f)).Sphere(0.045f, 6, 4);
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Bush() {
    static auto mesh = [] {
        MeshBuilder b;
        struct Ball {
            Vector3 at;
            float r;
            Color c;
        };
        const Ball balls[] = {
            {{0, 0.48f, 0}, 0.62f, kLeafDark},          {{0.52f, 0.38f, 0.12f}, 0.44f, kPropLeaf},
            {{-0.5f, 0.4f, 0.18f}, 0.46f, kPropLeafLight},  {{0.06f, 0.86f, -0.08f}, 0.44f, kPropLeaf},
            {{0.12f, 0.36f, -0.48f}, 0.42f, kLeafDark}, {{-0.2f, 0.36f, 0.52f}, 0.38f, kPropLeafLight},
            {{0.4f, 0.72f, 0.34f}, 0.3f, kPropLeafLight},
        };
        for (const Ball& ball : balls) b.SetColor(ball.c).SetTransform(ball.at).Sphere(ball.r, 9, 6);
        // Flowers and berries sit on the outside of the balls.
        struct Dot {
            Vector3 at;
            Color c;
            float r;
        };
        const Dot dots[] = {
            {{0.62f, 0.62f, 0.46f}, Color::Bytes(255, 118, 170), 0.1f},
            {{-0.6f, 0.7f, 0.36f}, Color::Bytes(255, 250, 236), 0.1f},
            {{0.1f, 1.28f, 0.12f}, Color::Bytes(255, 118, 170), 0.1f},
            {{-0.15f, 0.62f, 0.86f}, Color::Bytes(255, 250, 236), 0.09f},
            {{0.92f, 0.42f, 0.2f}, Color::Bytes(226, 36, 56), 0.08f},
            {{-0.9f, 0.38f, 0.1f}, Color::Bytes(226, 36, 56), 0.08f},
            {{0.36f, 0.98f, 0.5f}, Color::Bytes(226, 36, 56), 0.07f},
            {{0.3f, 0.5f, -0.84f}, Color::Bytes(255, 250, 236), 0.09f},
        };
        for (const Dot& d : dots) {
            b.SetColor(d.c).SetTransform(d.at).Sphere(d.r, 7, 5);
            // Size tells flowers from berries: radii of 0.1 and 0.09 get a second, yellow ball,
            // while 0.08 and less do not. Keep to this limit when adding dots.
            if (d.r > 0.085f)
                b.SetColor(Color::Bytes(255, 214, 60)).SetTransform(d.at * 1.04f).Sphere(d.r * 0.45f, 6, 4);
        }
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Pumpkin() {
    static auto mesh = [] {
        MeshBuilder b;
        const int lobes = 8;
        for (int k = 0; k < lobes; ++k) {
            // The lobes stand 45 degrees apart, each moved 0.2 outward and turned to match. The
            // turn is needed because the balls are squeezed to 0.62 across but only to 0.82
            // outward, which makes the ribs. The outer edge is at 0.2 + 0.42 * 0.82 = 0.544.
            const float a = k * 360.f / lobes;
            const Vector3 out = Yaw(a) * Vector3(0, 0, 0.2f);
            // The two tones alternate all the way round only with an even lobe count; with an odd
            // one the last and first lobes would match.
            b.SetColor(k % 2 ? kPropPumpkin : kPumpkinDeep)
                .SetTransform(out + Vector3(0, 0.42f, 0), Yaw(a), {0.62f, 0.86f, 0.82f})
                .Sphere(0.42f, 10, 7);
        }
        b.SetColor(kPumpkinDeep).SetTransform({0, 0.44f, 0}).Sphere(0.4f, 10, 7);
        b.SetColor(kPropStem).SetTransform({0.02f, 0.86f, 0}, Quaternion::Euler(0, 0, -14)).Frustum(0.09f, 0.06f, 0.28f, 6);
        b.SetColor(Color::Bytes(96, 100, 44)).SetTransform({0.06f, 1.0f, 0}).Sphere(0.07f, 6, 4);
        b.SetColor(kPropLeaf)
            .SetTransform({-0.22f, 0.84f, 0.08f}, Quaternion::Euler(0, 30, 24), {1, 0.18f, 0.62f})
            .Sphere(0.22f, 8, 5);
        b.SetColor(kLeafDark)
            .SetTransform({0.2f, 0.86f, -0.06f}, Quaternion::Euler(90, 0, 0))
            .Torus(0.1f, 0.022f, 10, 5);
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Lockbox() {
    static auto mesh = [] {
        MeshBuilder b;
        const Vector3 body{1.0f, 0.56f, 0.7f};
        Trunk(b, {body, 0.05f, 12, kWoodRed, kWoodRed, kPropIron, 0.34f, 0.1f});
        // No SetColor here: the rim takes the band colour that Trunk set last. It is slightly
        // larger than the body and covers the seam under the lid.
        b.SetTransform({0, body.y, 0}).Box({body.x + 0.04f, 0.06f, body.z + 0.04f});
        b.SetColor(kPropGold)
            .SetTransform({0, body.y - 0.02f, -body.z * 0.5f - 0.03f})
            .RoundedBox({0.22f, 0.26f, 0.06f}, 0.03f, 1);
        b.SetColor(Color::Bytes(60, 40, 30))
            .SetTransform({0, body.y - 0.05f, -body.z * 0.5f - 0.065f})
            .Box({0.05f, 0.1f, 0.02f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Chest() {
    static auto mesh = [] {
        MeshBuilder b;
        const Vector3 body{1.7f, 0.8f, 1.05f};
        Trunk(b, {body, 0.06f, 14, kPropWood, kWoodLight, kPropGold, 0.62f, 0.14f});
        // Vertical planks drawn as darker seams on the front.
        b.SetColor(kPropWoodDark);
        for (float x : {-0.42f, 0.f, 0.42f})
            b.SetTransform({x, body.y * 0.5f, -body.z * 0.5f - 0.005f}).Box({0.03f, body.y - 0.1f, 0.02f});
        // Gold rims and corners.
        b.SetColor(kGoldDark).SetTransform({0, body.y, 0}).Box({body.x + 0.05f, 0.08f, body.z + 0.05f});
        b.SetTransform({0, 0.04f, 0}).Box({body.x + 0.05f, 0.08f, body.z + 0.05f});
        b.SetColor(kPropGold);
        for (float x : {-body.x * 0.5f, body.x * 0.5f})
            for (float z : {-body.z * 0.5f, body.z * 0.5f})
                b.SetTransform({x, body.y * 0.5f, z}).RoundedBox({0.16f, body.y + 0.04f, 0.16f}, 0.03f, 1);
        // The lock with a ruby in it, and gems along the lid.
        b.SetColor(kGoldLight)
            .SetTransform({0, body.y - 0.05f, -body.z * 0.5f - 0.06f})
            .RoundedBox({0.34f, 0.4f, 0.1f}, 0.05f, 1);
        b.SetColor(Color::Bytes(230, 30, 70))
            .SetTransform({0, body.y - 0.02f, -body.z * 0.5f - 0.12f})
            .Sphere(0.09f, 8, 5);
        const Color gems[] = {Color::Bytes(60, 200, 255), Color::Bytes(120, 235, 110), Color::Bytes(60, 200, 255)};
        // At z = -0.12 the lid's surface is about 0.511 above the drum's axis and the gem centres
        // are 0.535 above it, so with a radius of 0.08 they sit partly sunk in the wood. The loop
        // count has to match the gems array.
        for (int i = 0; i < 3; ++i) {
            const float x = -0.3f + i * 0.3f;
            b.SetColor(gems[i]).SetTransform({x, body.y + body.z * 0.5f + 0.01f, -0.12f}).Sphere(0.08f, 6, 4);
        }
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Coin() {
    static auto mesh = [] {
        // Stands the flat cylinders up to face along z. The layers share one centre and grow in
        // thickness, 0.09, 0.12 and 0.14, so each shows on both faces. The square's 45 degree turn
        // is on the right of this one, so it happens first, about the coin's own axis.
        const Quaternion up = Quaternion::Euler(90, 0, 0);
        return MeshBuilder()
            .SetColor(kGoldDark)
            .SetTransform(Vector3::zero(), up)
            .Cylinder(0.36f, 0.09f, 18)
            .SetColor(kPropGold)
            .Torus(0.33f, 0.05f, 18, 6)
            .SetColor(kGoldLight)
            .Cylinder(0.23f, 0.12f, 18)
            .SetColor(kPropGold)
            .SetTransform(Vector3::zero(), up * Quaternion::Euler(0, 45, 0))
            .Box({0.15f, 0.14f, 0.15f})
            .Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> CoinStack() {
    static auto mesh = [] {
        MeshBuilder b;
        // The first three coins are piled 0.1 apart and the last two lie beside them at the lowest
        // level. The inner discs below are also 0.1 high, so in the pile they just touch, while
        // the 0.08 rims leave a thin gap.
        const Vector3 flat[] = {{0, -0.3f, 0},
                                {0.05f, -0.2f, 0.03f},
                                {-0.03f, -0.1f, -0.02f},
                                {0.36f, -0.3f, 0.2f},
                                {-0.34f, -0.3f, 0.18f}};
        for (size_t i = 0; i < std::size(flat); ++i) {
            b.SetColor(i % 2 ? kPropGold : kGoldDark).SetTransform(flat[i], Yaw(i * 17.f)).Cylinder(0.3f, 0.08f, 16);
            b.SetColor(kGoldLight).Cylinder(0.2f, 0.1f, 16);
        }
        // Builds the coin mesh first if it has not been asked for yet. Coin must not call back
        // into CoinStack, as re-entering the initialisation of a static is undefined. Scaled, the
        // coin's lower rim is at about -0.14, sunk in the pile, whose top is at -0.05.
        b.SetTransform({0, 0.2f, 0}, Quaternion::identity(), Vector3::one() * 0.9f).Merge(*Coin());
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Heart() {
    static auto mesh = [] {
        // Leaning back, so its face looks up at the follow camera.
        const Quaternion lean = Quaternion::Euler(35, 0, 0);
        // Positions take the same lean as the parts. If only the parts were turned, each would
        // tilt in place and the heart would come apart.
        auto at = [&](Vector3 p) { return lean * p; };
        return MeshBuilder()
            .SetColor(kHeart)
            .SetTransform(at({-0.16f, 0.06f, 0}), lean, {1, 1, 0.62f})
            .Sphere(0.23f, 12, 8)
            .SetTransform(at({0.16f, 0.06f, 0}), lean, {1, 1, 0.62f})
            .Sphere(0.23f, 12, 8)
            .SetColor(kHeartDeep)
            .SetTransform(at({0, -0.1f, 0}), lean * Quaternion::Euler(0, 0, 45), {1, 1, 0.6f})
            .RoundedBox({0.34f, 0.34f, 0.4f}, 0.06f, 2)
            .SetColor(Color::Bytes(255, 236, 240))
            .SetTransform(at({-0.18f, 0.14f, -0.12f}), lean, {1, 1, 0.5f})
            .Sphere(0.06f, 7, 5)
            .Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Diamond(int look) {
    struct Cut {
        int facets;
        float girdle, table, crown, pavilion;
        Color deep, light;
    };
    // One row per look, in order of the look number. The length is tied to kDiamondLooks: too many
    // rows do not compile, too few leave empty cuts at the end.
    static const std::array<Cut, kDiamondLooks> cuts = {{
        {8, 0.42f, 0.17f, 0.24f, 0.5f, Color::Bytes(0, 130, 235), Color::Bytes(70, 200, 255)},
        {6, 0.4f, 0.15f, 0.26f, 0.52f, Color::Bytes(210, 20, 130), Color::Bytes(255, 90, 190)},
        {4, 0.42f, 0.2f, 0.2f, 0.42f, Color::Bytes(10, 160, 60), Color::Bytes(70, 225, 100)},
        {10, 0.4f, 0.18f, 0.22f, 0.46f, Color::Bytes(240, 140, 0), Color::Bytes(255, 206, 40)},
        {6, 0.3f, 0.06f, 0.46f, 0.46f, Color::Bytes(110, 40, 230), Color::Bytes(170, 110, 255)},
    }};
    static std::array<std::shared_ptr<Mesh>, kDiamondLooks> meshes;
    const int i = look >= 0 && look < kDiamondLooks ? look : 0;
    // A slot is empty until its look is first asked for, so only the looks in use are built.
    if (!meshes[static_cast<size_t>(i)]) {
        const Cut& c = cuts[static_cast<size_t>(i)];
        MeshBuilder b;
        // The girdle lies at y = 0, with the crown lifted by half its height to stand on it. Look
        // 4, whose table is 0.06, ends almost in a point and gets no white cap; the other looks
        // have 0.15 or more.
        b.SetColor(c.light).SetTransform({0, c.crown * 0.5f, 0}).Frustum(c.girdle, c.table, c.crown, c.facets);
        // The table catches the light in white.
        if (c.table > 0.1f)
            b.SetColor(Color::Bytes(235, 250, 255))
                .SetTransform({0, c.crown + 0.005f, 0})
                .Cylinder(c.table * 0.8f, 0.01f, c.facets);
        // The cone is turned over to point down, and shares the crown's girdle radius and facet
        // count so that the two outlines match.
        b.SetColor(c.deep)
            .SetTransform(Vector3::zero(), Quaternion::Euler(180, 0, 0))
            .Cone(c.girdle, c.pavilion, c.facets);
        meshes[static_cast<size_t>(i)] = b.Build(true);
    }
    return meshes[static_cast<size_t>(i)];
}

std::shared_ptr<Mesh> GoalRing() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kPropGold).SetTransform({0, 0.05f, 0}).Torus(1.35f, 0.11f, 28, 6);
        b.SetColor(kGoldDark).SetTransform({0, 0.03f, 0}).Torus(1.1f, 0.05f, 28, 4);
        b.SetColor(Color::Bytes(250, 250, 250)).SetTransform({1.35f, 1.1f, 0}).Cylinder(0.05f, 2.2f, 8);
        b.SetColor(kPropGold).SetTransform({1.35f, 2.24f, 0}).Sphere(0.09f, 8, 5);
        // The flag is 0.7 long and centred 0.36 from the pole's axis, so its near edge at 0.01 is
        // inside the pole's radius of 0.05 and no gap shows.
        b.SetColor(Color::Bytes(250, 80, 60))
            .SetTransform({1.35f + 0.36f, 1.9f, 0}, Quaternion::Euler(0, 0, -6))
            .Box({0.7f, 0.44f, 0.04f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Beam() {
    // Lifted by half its height so that its foot is at y = 0; scaling it along y then makes it
    // grow upward from the ground.
    static auto mesh = MeshBuilder().SetTransform({0, 0.5f, 0}).Cylinder(0.5f, 1.f, 24, false).Build();
    return mesh;
}

}  // namespace WorldMeshes
