#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLod.h"

namespace {

using Key = std::tuple<long, long, long>;

Key PlaceOf(const Vector3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Edges (between places, not vertex indices) used by other than two triangles: a closed surface
// has none, and a copy that opened a crack has some.
int OpenEdges(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> uses;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        Key k[3] = {PlaceOf(m.vertices[m.triangles[i]]), PlaceOf(m.vertices[m.triangles[i + 1]]),
                    PlaceOf(m.vertices[m.triangles[i + 2]])};
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;  // a point or a line covers nothing
        for (int e = 0; e < 3; ++e) {
            Key a = k[e], b = k[(e + 1) % 3];
            ++uses[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
    }
    int open = 0;
    for (const auto& [edge, n] : uses) open += n != 2;
    return open;
}

// Closed shapes as the art builds them: every copy is smaller than the one before, strays no
// less, keeps only the mesh's own vertices, and stays closed (no crack shows the sky through a
// body, nor light through its shadow).
TEST(MeshLod, CopiesOfClosedShapesGetCoarserAndStayClosed) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> add;
        bool flat;
        bool drawnCopies;  // flat faces are kept whole on screen
    };
    const Case cases[] = {
        {"sphere", [](MeshBuilder& b) { b.Sphere(0.42f, 16, 10); }, false, true},
        {"capsule", [](MeshBuilder& b) { b.Capsule(0.15f, 0.62f, 10, 3); }, false, true},
        {"rounded box",
         [](MeshBuilder& b) {
             b.RoundedBox({0.9f, 1.f, 0.7f}, 0.32f, 3);
         },
         false, true},
        {"faceted sphere", [](MeshBuilder& b) { b.Sphere(1, 16, 10); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.add(b);
        auto mesh = b.Build(c.flat);
        MeshLod lod(*mesh);
        std::set<Key> places;
        for (const Vector3& v : mesh->vertices) places.insert(PlaceOf(v));
        EXPECT_EQ(!lod.drawnLevels().empty(), c.drawnCopies);
        ASSERT_FALSE(lod.casterLevels().empty());
        for (const auto* levels : {&lod.drawnLevels(), &lod.casterLevels()}) {
            size_t triangles = mesh->triangles.size();
            float error = 0;
            for (const MeshLod::Level& l : *levels) {
                EXPECT_LT(l.mesh->triangles.size(), triangles);
                EXPECT_GE(l.error, error);
                triangles = l.mesh->triangles.size();
                error = l.error;
                for (const Vector3& v : l.mesh->vertices) EXPECT_TRUE(places.count(PlaceOf(v)));
                EXPECT_EQ(l.mesh->normals.size(), l.mesh->vertices.size());
                EXPECT_EQ(OpenEdges(*l.mesh), 0);
            }
        }
    }
}

// What the renderer asks: the coarsest copy within the tolerance, the mesh itself when none is.
TEST(MeshLod, PicksTheCoarsestCopyWithinTheTolerance) {
    auto mesh = MeshBuilder().Sphere(1, 24, 16).Build();
    MeshLod lod(*mesh);
    const auto& levels = lod.drawnLevels();
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(&lod.Drawn(*mesh, 0), mesh.get());
    EXPECT_EQ(&lod.Drawn(*mesh, levels[0].error), levels[0].mesh.get());
    EXPECT_EQ(&lod.Drawn(*mesh, levels[1].error), levels[1].mesh.get());
    EXPECT_EQ(&lod.Drawn(*mesh, 1e9f), levels.back().mesh.get());
    EXPECT_EQ(&lod.Caster(*mesh, -1), mesh.get());
}

// Meshes that must be drawn as they are: too small to gain, broken, or of several colours
// (whose small features would melt), though the last still casts a coarser shadow.
TEST(MeshLod, LeavesSmallBrokenAndManyColouredMeshesWhole) {
    auto box = MeshBuilder().Box({1, 1, 1}).Build();
    EXPECT_TRUE(MeshLod(*box).drawnLevels().empty());
    EXPECT_TRUE(MeshLod(*box).casterLevels().empty());

    auto broken = MeshBuilder().Sphere(1, 16, 10).Build();
    broken->triangles[5] = uint32_t(broken->vertices.size());
    MeshLod brokenLod(*broken);
    EXPECT_TRUE(brokenLod.drawnLevels().empty());
    EXPECT_TRUE(brokenLod.casterLevels().empty());
    EXPECT_EQ(&brokenLod.Caster(*broken, 1e9f), broken.get());

    auto face = MeshBuilder()
                    .SetColor(Color::White())
                    .Sphere(0.4f, 16, 10)
                    .SetColor(Color::Black())
                    .SetTransform({0.15f, 0.05f, 0.36f})
                    .Sphere(0.06f, 8, 5)
                    .Build();
    MeshLod faceLod(*face);
    EXPECT_TRUE(faceLod.drawnLevels().empty());
    EXPECT_FALSE(faceLod.casterLevels().empty());
}

// The copies follow the mesh: a change makes them anew when next asked for.
TEST(MeshLod, MeshRemakesItsCopiesAfterAChange) {
    auto mesh = MeshBuilder().Sphere(1, 16, 10).Build();
    EXPECT_FALSE(mesh->lodReady());
    const MeshLod* first = &mesh->lod();
    EXPECT_TRUE(mesh->lodReady());
    EXPECT_EQ(&mesh->lod(), first);
    const float before = mesh->lod().Drawn(*mesh, 1e9f).bounds().extents.y;
    for (Vector3& v : mesh->vertices) v = v * 2.f;
    mesh->MarkChanged();
    EXPECT_FALSE(mesh->lodReady());
    const Mesh& coarse = mesh->lod().Drawn(*mesh, 1e9f);
    ASSERT_NE(&coarse, mesh.get());
    EXPECT_NEAR(coarse.bounds().extents.y, 2.f * before, 1e-4f);
}

}  // namespace
