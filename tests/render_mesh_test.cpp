/*
 * Builds meshes, materials, effects, trails and textures in memory and checks the numbers they
 * report, without opening a window. Tests that need game objects first create a local Engine, then
 * move time on by calling RunFrame with a chosen step, so lifetimes and point counts can be worked
 * out by hand. The time scale and the frames-seen flag are static and outlast a test, so the tests
 * that change them put them back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/persist/AtomicFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace {

// Every triangle of a closed convex-ish shape must face away from the shape's centre, with its
// winding agreeing with its normals: a wrong winding culls faces away on screen.
TEST(MeshBuilder, ShapesFaceOutward) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> add;
    };
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.Box({1, 2, 3});
         }},
        {"rounded box",
         [](MeshBuilder& b) {
             b.RoundedBox({1, 1.5f, 0.8f}, 0.3f, 3);
         }},
        {"sphere", [](MeshBuilder& b) { b.Sphere(1); }},
        {"capsule", [](MeshBuilder& b) { b.Capsule(0.5f, 2); }},
        {"cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2); }},
        {"frustum", [](MeshBuilder& b) { b.Frustum(1, 0.5f, 1); }},
        {"cone",
         [](MeshBuilder& b) {
             // The check below measures from the origin, which must lie inside the shape, so the
             // cone of height 1 is moved down by half its height.
             b.SetTransform({0, -0.5f, 0}).Cone(0.5f, 1);
         }},
        {"squashed sphere",
         [](MeshBuilder& b) {
             // Uneven scale bends normals away from the surface if they are transformed like
             // positions, and the turn keeps the scaling from hiding behind symmetry.
             b.SetTransform({}, Quaternion::Euler(0, 30, 0), {2, 0.5f, 1}).Sphere(1);
         }},
        {"mirrored box",
         [](MeshBuilder& b) {
             // A negative scale on one axis reverses the winding of every triangle, so this passes
             // only if the builder turns the order back.
             b.SetTransform({}, Quaternion::identity(), {-1, 1, 1}).Box({1, 1, 1});
         }},
    };
    for (const auto& c : cases) {
        for (bool flat : {false, true}) {
            MeshBuilder b;
            c.add(b);
            auto m = b.Build(flat);
            ASSERT_FALSE(m->triangles.empty()) << c.name;
            for (size_t i = 0; i < m->triangles.size(); i += 3) {
                Vector3 a = m->vertices[m->triangles[i]], bb = m->vertices[m->triangles[i + 1]],
                        cc = m->vertices[m->triangles[i + 2]];
                // The cross product points to the side from which a, b, c run counter-clockwise.
                // For a = (0,1,0), b = (0,1,1), c = (1,1,0) it is (0,1,0), and its dot product
                // with the centroid (1/3,1,1/3) is 1, so the face looks away from the origin. A
                // triangle without area gives 0 and fails too.
                Vector3 face = Vector3::Cross(bb - a, cc - a);
                Vector3 centroid = (a + bb + cc) / 3.f;
                ASSERT_GT(Vector3::Dot(face, centroid), 0.f) << c.name << " triangle " << i / 3;
                // Only the sign matters, so the face vector is not normalised; a smooth normal may
                // lean away from it but not past 90 degrees.
                ASSERT_GT(Vector3::Dot(m->normals[m->triangles[i]], face), 0.f) << c.name << " normal " << i / 3;
            }
        }
    }
}

TEST(MeshBuilder, TorusAndPlane) {
    auto torus = MeshBuilder().Torus(2, 0.5f, 12, 6).Build();
    for (size_t i = 0; i < torus->triangles.size(); i += 3) {
        Vector3 a = torus->vertices[torus->triangles[i]], b = torus->vertices[torus->triangles[i + 1]],
                c = torus->vertices[torus->triangles[i + 2]];
        Vector3 centroid = (a + b + c) / 3.f;
        // The torus has its hole at the origin, so outward is measured from the nearest point of
        // the circle of radius 2 inside the tube. A centroid at (2.4, 0.1, 0) gives ring (2, 0, 0)
        // and the outward direction (0.4, 0.1, 0).
        Vector3 ring = Vector3(centroid.x, 0, centroid.z).normalized() * 2.f;
        ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), centroid - ring), 0.f);
    }
    auto plane = MeshBuilder().Plane({4, 4}, 4, 4).Build();
    // Four cells a side need five vertices a side, and neighbouring cells share them: 5 * 5 = 25.
    EXPECT_EQ(plane->vertexCount(), 25);
    for (size_t i = 0; i < plane->triangles.size(); i += 3) {
        Vector3 a = plane->vertices[plane->triangles[i]], b = plane->vertices[plane->triangles[i + 1]],
                c = plane->vertices[plane->triangles[i + 2]];
        ASSERT_GT(Vector3::Cross(b - a, c - a).y, 0.f);
    }
    // Extents are half sizes, so a plane 4 wide reports 2.
    EXPECT_NEAR(plane->bounds().extents.x, 2.f, 1e-5f);
}

TEST(MeshRenderer, SharedMaterialVersusOwnInstance) {
    Engine engine;
    auto shared = std::make_shared<Material>(ShaderKind::Lit, Color::Red());
    GameObject* a = GameObject::Create("A");
    auto* ra = a->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    // The copy is made before material() is first called, while the original still uses the shared
    // material.
    GameObject* b = Instantiate(a);
    auto* rb = b->GetComponent<MeshRenderer>();
    EXPECT_EQ(rb->sharedMaterial(), shared);

    // Asking for material() gives this renderer an instance of its own, so the colour set below
    // reaches neither the shared material nor the copy.
    Material* own = ra->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(ra->material(), own);  // the same instance on later calls
    own->SetColor(Color::Blue());
    EXPECT_EQ(shared->color(), Color::Red());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::Red());
    EXPECT_NE(own->id(), shared->id());
}

TEST(Material, FadeAndOpaqueSwitches) {
    // What the occlusion fading does to a material, and what the renderer reads back.
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    EXPECT_FALSE(m.BlendEnabled());
    EXPECT_EQ(m.renderQueue(), 2000);
    m.SetOverrideTag("RenderType", "Transparent");
    m.SetInt("_SrcBlend", 5);
    m.SetInt("_DstBlend", 10);
    m.SetInt("_ZWrite", 0);
    m.DisableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.SetRenderQueue(3000);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_TRUE(m.BlendEnabled());
    EXPECT_FALSE(m.ZWrite());
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    m.SetOverrideTag("RenderType", "");
    m.SetInt("_SrcBlend", 1);
    m.SetInt("_DstBlend", 0);
    m.SetInt("_ZWrite", 1);
    m.DisableKeyword("_ALPHABLEND_ON");
    // A queue of -1 drops the override, and the default of 2000 is read back below.
    m.SetRenderQueue(-1);
    EXPECT_FALSE(m.IsTransparent());
    EXPECT_FALSE(m.BlendEnabled());
    EXPECT_EQ(m.renderQueue(), 2000);
    EXPECT_EQ(m.GetTag("RenderType"), "");
}

// Seen or not, a particle lives as long and the effect ends and switches itself off alike.
TEST(ParticleSystem, BurstLifetimeAndStopActionDisable) {
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "frames seen" : "no frame seen");
        Camera::SetFramesSeen(seen);
        Engine engine;
        GameObject* fx = GameObject::Create("FxDie");
        // The object stays inactive while the effect is set up, so that playing starts with these
        // bursts and not with the defaults.
        fx->SetActive(false);
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->bursts = {{0.f, 12}, {0.5f, 3}};
        ps->duration = 1.f;
        ps->startLifetime = {0.3f, 0.4f};
        ps->stopAction = ParticleSystem::StopAction::Disable;
        fx->SetActive(true);  // play on awake: the first burst comes out at once
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 12);
        for (int i = 0; i < 33; ++i) engine.RunFrame(1.f / 60.f);  // 0.55 s
        // By 0.55 s the first 12 have outlived their longest lifetime of 0.4 s, while the 3 born
        // at 0.5 s are about 0.05 s old.
        EXPECT_EQ(ps->particleCount(), 3);
        // The last particles are gone by about 0.9 s and the duration ends at 1 s; 40 more frames
        // reach about 1.2 s, which bounds the wait if the effect never ends.
        for (int i = 0; i < 40 && fx->activeSelf(); ++i) engine.RunFrame(1.f / 60.f);
        // Past the duration with every particle gone: stopped, and the object switched itself off.
        EXPECT_FALSE(fx->activeSelf());
        EXPECT_FALSE(ps->isPlaying());
        // Reactivating (as the pool does) plays it again.
        fx->SetActive(true);
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 12);
        ps->Stop(true, true);
        EXPECT_EQ(ps->particleCount(), 0);
    }
    Camera::SetFramesSeen(true);
}

TEST(ParticleSystem, StandsStillAtTimeScaleZero) {
    Engine engine;
    GameObject* fx = GameObject::Create("FxBurn");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 60;
    engine.RunFrame(0.5f);
    int n = ps->particleCount();
    EXPECT_GT(n, 0);
    Time::SetTimeScale(0);
    // A whole second of frames passes, yet scaled time stands still, so no particle is born and
    // none dies.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);
    EXPECT_EQ(ps->particleCount(), n);
    Time::SetTimeScale(1);
}

}  // namespace

namespace {

TEST(TrailRenderer, KeepsOnlyTheLastSecondsOfPath) {
    Engine engine;
    GameObject* w = GameObject::Create("Weapon");
    auto* trail = w->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.05f;
    for (int i = 0; i < 30; ++i) {
        // Each step of 0.1 exceeds the minimum distance of 0.05, so every frame can add a point.
        w->transform()->SetPosition({i * 0.1f, 0, 0});
        engine.RunFrame(0.02f);
    }
    // 0.1 s at 0.02 s per frame: the head and the five points before it.
    EXPECT_GE(trail->pointCount(), 5);
    // Either count is accepted because the oldest point sits right at the 0.1 s limit, where
    // rounding decides.
    EXPECT_LE(trail->pointCount(), 6);
    // These 0.2 s are twice the trail time, so all the old points expire and only the head is
    // left.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02f);  // standing still
    EXPECT_EQ(trail->pointCount(), 1);
    GameObject* copy = Instantiate(w);
    // A copy must not inherit the path its original has travelled.
    EXPECT_LE(copy->GetComponent<TrailRenderer>()->pointCount(), 1);
}

}  // namespace

namespace {

TEST(Texture2D, DecodesWhatScreenshotsEncode) {
    PixelImage img(3, 2);
    img.At(0, 0)[0] = 255;  // top-left red
    img.At(2, 1)[2] = 255;  // bottom-right blue
    // Alpha is the fourth byte of each pixel, so indices 3, 7, up to 23 make all six pixels
    // opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ringfall_tex_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(img.WritePng(dir / "a.png"));
    auto bytes = AtomicFile::Read(dir / "a.png");
    ASSERT_TRUE(bytes);
    auto tex = Texture2D::FromEncodedImage(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->GetPixel(0, 1), Color(1, 0, 0, 1));  // texture rows are bottom-up
    EXPECT_EQ(tex->GetPixel(2, 0), Color(0, 0, 1, 1));
    // Bytes that are no image give a null texture.
    EXPECT_EQ(Texture2D::FromEncodedImage({1, 2, 3}), nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
