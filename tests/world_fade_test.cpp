#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/world/FadeCheck.h"
#include "game/world/MaterialObjectFade.h"
#include "game/world/ObjectFade.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace {

struct FadeFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<Material> shared = std::make_shared<Material>(ShaderKind::Lit, Color(0.2f, 0.6f, 0.3f, 1));
    std::shared_ptr<Mesh> mesh = MeshBuilder().Box({1, 1, 1}).Build();

    GameObject* Drawn(const std::string& name, Transform* parent = nullptr, bool withRenderer = true) {
        GameObject* go = GameObject::Create(name, parent);
        if (withRenderer) {
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->SetSharedMaterial(shared);
        }
        return go;
    }
    static float Alpha(GameObject* go) { return go->GetComponent<MeshRenderer>()->sharedMaterial()->color().a; }
    static bool Faded(GameObject* go) { return go->GetComponent<MeshRenderer>()->sharedMaterial()->IsTransparent(); }

    // The player's ray, told by hand what it met (no camera: a frame keeps what it holds).
    FadeCheck* check = nullptr;
    void SetUp() override {
        check = GameObject::Create("Player")->AddComponent<FadeCheck>();
        check->fadeTo = 0.4f;
    }
    void Meet(GameObject* go) {
        check->objectHit = go;
        check->parentObjectHit = go ? go->transform()->root()->gameObject() : nullptr;
        engine.RunFrame(0.02f);
    }
};

TEST_F(FadeFixture, TheMaterialSwitchesSetTheBlendStateBothWays) {
    Material m(ShaderKind::Lit);
    m.EnableKeyword("_ALPHATEST_ON");
    MaterialObjectFade::MakeFade(&m);
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_TRUE(m.IsTransparent() && m.BlendEnabled() && !m.ZWrite());

    MaterialObjectFade::MakeOpaque(&m);
    EXPECT_EQ(m.GetTag("RenderType"), "");
    EXPECT_EQ(m.GetInt("_SrcBlend"), 1);
    EXPECT_EQ(m.GetInt("_DstBlend"), 0);
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.rawRenderQueue(), -1);
    EXPECT_FALSE(m.IsTransparent() || m.BlendEnabled());
}

// The ray from the camera: the tree in the way, then nothing in the way, then nothing at all.
TEST_F(FadeFixture, TheCameraRayFadesWhatHidesThePlayerAndRestoresItWhenTheViewClears) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 13, -10});
    Transform* player = check->transform();
    auto* body = check->gameObject()->AddComponent<CapsuleCollider>();
    body->SetCenter({0, 1, 0});
    GameObject* tree = Drawn("Tree");
    tree->transform()->SetPosition({0, 3, -2.5f});
    tree->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* fade = tree->AddComponent<ObjectFade>();
    const Color before = shared->color();

    engine.RunFrame(0.02f);  // the fade's first frame finds the ray
    engine.RunFrame(0.02f);
    EXPECT_EQ(check->objectHit.get(), tree);
    EXPECT_TRUE(fade->faded);
    EXPECT_TRUE(Faded(tree));
    EXPECT_FLOAT_EQ(Alpha(tree), 0.4f);
    EXPECT_EQ(shared->color().a, before.a);  // its own copy fades, not the map's material

    player->SetPosition({6, 0, 0});  // the view clears: the ray meets the player
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    EXPECT_EQ(check->objectHit.get(), check->gameObject());
    EXPECT_FALSE(fade->faded);
    EXPECT_FALSE(Faded(tree));
    EXPECT_FLOAT_EQ(Alpha(tree), 1.f);

    // Out of reach: the ray meets nothing, and every object keeps its state.
    player->SetPosition({0, 3, -2.5f});
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    ASSERT_TRUE(fade->faded);
    player->SetPosition({0, 0, 80});
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    EXPECT_EQ(check->objectHit.get(), tree);
    EXPECT_TRUE(fade->faded);
}

// A headless run that captures no frame casts no ray: nothing fades while nobody looks, and the
// ray is back as soon as somebody does.
TEST_F(FadeFixture, NoRayIsCastWhileNobodySeesTheFrames) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 13, -10});
    check->gameObject()->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    GameObject* tree = Drawn("Tree");
    tree->transform()->SetPosition({0, 3, -2.5f});
    tree->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* fade = tree->AddComponent<ObjectFade>();

    struct Unseen {
        Unseen() { Camera::SetFramesSeen(false); }
        ~Unseen() { Camera::SetFramesSeen(true); }
    };
    {
        const Unseen unseen;
        engine.RunFrame(0.02f);
        engine.RunFrame(0.02f);
        EXPECT_EQ(check->objectHit.get(), nullptr);
        EXPECT_FALSE(fade->faded);
        EXPECT_FALSE(Faded(tree));
    }
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    EXPECT_EQ(check->objectHit.get(), tree);
    EXPECT_TRUE(Faded(tree));
}

TEST_F(FadeFixture, ACustomOpacityWinsOverThePlayersOne) {
    GameObject* rock = Drawn("Rock");
    auto* fade = rock->AddComponent<ObjectFade>();
    fade->customFade = true;
    fade->fadeTo = 0.2f;
    Meet(rock);
    EXPECT_FLOAT_EQ(Alpha(rock), 0.2f);
}

// A house: roof (renderer) > wall (renderer) > window (the fading object), with a chimney
// beside the window; the roof hangs from a bare root.
TEST_F(FadeFixture, AWholeObjectFadesItsParentChainUpToTheFirstWithoutARenderer) {
    GameObject* root = Drawn("Root", nullptr, false);
    GameObject* roof = Drawn("Roof", root->transform());
    GameObject* wall = Drawn("Wall", roof->transform());
    GameObject* window = Drawn("Window", wall->transform());
    GameObject* chimney = Drawn("Chimney", wall->transform());
    GameObject* tile = Drawn("Tile", roof->transform());
    GameObject* pane = Drawn("Pane", window->transform());
    auto* fade = window->AddComponent<ObjectFade>();
    fade->fadeType = ObjectFade::FadeType::Whole;

    Meet(chimney);  // anything of the same hierarchy
    EXPECT_TRUE(fade->faded);
    for (GameObject* g : {wall, window, chimney, roof, tile}) EXPECT_TRUE(Faded(g)) << g->name;
    EXPECT_FALSE(Faded(pane));  // a grandchild is not reached
    Meet(check->gameObject());
    EXPECT_FALSE(fade->faded);
    for (GameObject* g : {wall, window, chimney, roof, tile}) EXPECT_FALSE(Faded(g)) << g->name;

    // Without a parent nothing fades: only the state changes.
    GameObject* lone = Drawn("Lone");
    auto* loneFade = lone->AddComponent<ObjectFade>();
    loneFade->fadeType = ObjectFade::FadeType::Whole;
    Meet(lone);
    EXPECT_TRUE(loneFade->faded);
    EXPECT_FALSE(Faded(lone));
}

TEST_F(FadeFixture, AParentObjectFadesItselfAndItsParentOnAHitAnywhereInItsHierarchy) {
    GameObject* trunk = Drawn("Trunk");
    GameObject* crown = Drawn("Crown", trunk->transform());
    GameObject* bird = Drawn("Bird", crown->transform());
    GameObject* branch = Drawn("Branch", trunk->transform());
    auto* fade = crown->AddComponent<ObjectFade>();
    fade->fadeType = ObjectFade::FadeType::Parent;
    Meet(branch);
    EXPECT_TRUE(Faded(crown) && Faded(trunk));
    EXPECT_FALSE(Faded(bird) || Faded(branch));
    Meet(nullptr);  // held values cleared by hand: no longer this hierarchy
    EXPECT_FALSE(Faded(crown) || Faded(trunk));
}

TEST_F(FadeFixture, MultipleFadesItsCompanionsAndHandsBackThoseThatFadeThemselves) {
    GameObject* crown = Drawn("Crown");
    GameObject* fence = Drawn("Fence");  // no fade of its own
    GameObject* tree = Drawn("Tree");    // with one
    auto* treeFade = tree->AddComponent<ObjectFade>();
    auto* fade = crown->AddComponent<ObjectFade>();
    fade->fadeType = ObjectFade::FadeType::Multiple;
    fade->otherObjects = {fence, tree, nullptr};

    Meet(crown);
    EXPECT_TRUE(Faded(crown) && Faded(fence) && Faded(tree));
    // Held while it lasts, even when something else put a companion back.
    MaterialObjectFade::MakeOpaque(fence->GetComponent<MeshRenderer>()->sharedMaterial().get());
    Meet(crown);
    EXPECT_TRUE(Faded(fence));

    // The ray moves on: the fence is put back at once, the tree by its own fade a step later,
    // unless the ray meets the tree itself.
    Meet(tree);
    EXPECT_FALSE(Faded(crown) || Faded(fence));
    EXPECT_TRUE(Faded(tree));
    EXPECT_TRUE(treeFade->faded);
    Meet(check->gameObject());
    EXPECT_FALSE(Faded(tree));
    EXPECT_FALSE(treeFade->faded);

    // With checkParentObject the whole hierarchy counts.
    GameObject* leaf = Drawn("Leaf", crown->transform());
    fade->checkParentObject = true;
    Meet(leaf);
    EXPECT_TRUE(Faded(crown) && Faded(fence));
}

}  // namespace
