#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/enemies/TakeDamageChangeMaterial.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Notes which material each watched renderer holds when the frame is drawn.
class DrawWatcher : public EngineSystem {
public:
    std::vector<MeshRenderer*> watched;
    std::vector<std::vector<Material*>> drawn;  // per frame, per watched renderer
    void Render() override {
        std::vector<Material*> now;
        for (auto* r : watched) now.push_back(r->sharedMaterial().get());
        drawn.push_back(now);
    }
};

// A character with a "Body" and an arm, both flashing.
class FlashTest : public ::testing::Test {
protected:
    FlashTest() {
        engine.SetSimulatedClock(true);
        engine.AddSystem(&watcher);
        character = GameObject::Create("Enemy");
        body = MakePart("Body", Color::Bytes(230, 70, 70));
        arm = MakePart("Arm", Color::Bytes(255, 214, 170));
        flash = character->AddComponent<TakeDamageChangeMaterial>();
        flash->SetSkinmeshRenderer(body, hit);
        flash->AddRenderer(arm);
        watcher.watched = {body, arm};
        engine.RunFrame(1.f / 60);
        watcher.drawn.clear();
    }
    ~FlashTest() override { engine.RemoveSystem(&watcher); }
    SkinnedMeshRenderer* MakePart(const char* name, Color c) {
        auto* r = GameObject::Create(name, character->transform())->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, c));
        return r;
    }

    Engine engine;
    DrawWatcher watcher;
    std::shared_ptr<Material> hit = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
    GameObject* character = nullptr;
    SkinnedMeshRenderer* body = nullptr;
    SkinnedMeshRenderer* arm = nullptr;
    TakeDamageChangeMaterial* flash = nullptr;
};

TEST_F(FlashTest, TakesTheBodysOwnMaterialInstance) {
    // Restoring must never hand a body the material its template shares with every other copy.
    auto shared = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(10, 20, 30));
    auto* r = GameObject::Create("Body", character->transform())->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMaterial(shared);
    flash->SetSkinmeshRenderer(r, hit);
    EXPECT_NE(flash->mDefault, shared);
    EXPECT_EQ(flash->mDefault.get(), r->material());
    EXPECT_EQ(flash->mDefault->color(), shared->color());
}

// Each case: the flashes asked for within one frame (their CanChange), and whether the body is
// back in its own material once that frame has been drawn.
struct FlashCase {
    const char* name;
    std::vector<bool> hits;
    bool restored;
};

class FlashCases : public FlashTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashCases, ShowsForTheDrawnFrameThenRestoresUnlessKilling) {
    const FlashCase& c = GetParam();
    Material* ownBody = body->sharedMaterial().get();
    Material* ownArm = arm->sharedMaterial().get();
    for (bool canChange : c.hits) flash->ChangeMaterial(canChange);
    engine.RunFrame(1.f / 60);
    engine.RunFrame(1.f / 60);
    ASSERT_EQ(watcher.drawn.size(), 2u);
    // The frame after the hits is drawn flashing, body and arm together.
    EXPECT_EQ(watcher.drawn[0][0], hit.get());
    EXPECT_EQ(watcher.drawn[0][1], hit.get());
    Material* bodyAfter = c.restored ? ownBody : hit.get();
    Material* armAfter = c.restored ? ownArm : hit.get();
    EXPECT_EQ(watcher.drawn[1][0], bodyAfter);
    EXPECT_EQ(watcher.drawn[1][1], armAfter);
    EXPECT_EQ(body->sharedMaterial().get(), bodyAfter);
}

INSTANTIATE_TEST_SUITE_P(Hits, FlashCases,
                         ::testing::Values(FlashCase{"OneHit", {true}, true},
                                           FlashCase{"TwoHitsInOneFrame", {true, true}, true},
                                           FlashCase{"KillingHit", {false}, false},
                                           FlashCase{"HitThenKillInOneFrame", {true, false}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlashTest, AHitDuringAFrameShowsInThatFrame) {
    // Weapon hits arrive during the frame (physics contacts); the flash is drawn in that frame.
    struct Hitter : Behaviour {
        RINGFALL_COMPONENT(Hitter)
    public:
        Ref<TakeDamageChangeMaterial> target;
        DrawWatcher* watcher = nullptr;
        size_t hitFrame = 0;
        bool done = false;
        void Update() override {
            if (done) return;
            target->ChangeMaterial(true);
            hitFrame = watcher->drawn.size();  // the index this frame's drawing will get
            done = true;
        }
    };
    Material* own = body->sharedMaterial().get();
    auto* hitter = character->AddComponent<Hitter>();
    hitter->target = flash;
    hitter->watcher = &watcher;
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.f / 60);
    ASSERT_TRUE(hitter->done);
    ASSERT_GT(watcher.drawn.size(), hitter->hitFrame + 1);
    EXPECT_EQ(watcher.drawn[hitter->hitFrame][0], hit.get());
    EXPECT_EQ(watcher.drawn[hitter->hitFrame + 1][0], own);
}

TEST_F(FlashTest, SwitchedOffMidFlashTheBodyComesBackInItsOwnMaterial) {
    Material* own = body->sharedMaterial().get();
    flash->ChangeMaterial(true);
    character->SetActive(false);  // stops the flash routine before its restore
    character->SetActive(true);
    EXPECT_EQ(body->sharedMaterial().get(), own);
    EXPECT_EQ(arm->sharedMaterial().get(), flash->extraDefaults[0].get());
}

TEST_F(FlashTest, CopiesOfASetUpTemplateRestoreTheirOwnMaterials) {
    GameObject* tmpl = GameObject::CreateTemplate("Enemy");
    auto* tBody = GameObject::CreateTemplate("Body", tmpl->transform())->AddComponent<SkinnedMeshRenderer>();
    tBody->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(160, 80, 220)));
    tmpl->AddComponent<TakeDamageChangeMaterial>()->SetSkinmeshRenderer(tBody, hit);
    GameObject* a = Instantiate(tmpl, Vector3::zero(), Quaternion::identity());
    GameObject* b = Instantiate(tmpl, Vector3::zero(), Quaternion::identity());
    auto* aBody = a->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    auto* bBody = b->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    a->GetComponent<TakeDamageChangeMaterial>()->ChangeMaterial(true);
    b->GetComponent<TakeDamageChangeMaterial>()->ChangeMaterial(true);
    engine.RunFrame(1.f / 60);
    ASSERT_NE(aBody->sharedMaterial(), nullptr);
    EXPECT_NE(aBody->sharedMaterial(), bBody->sharedMaterial());
    EXPECT_NE(aBody->sharedMaterial(), tBody->sharedMaterial());
    // So tinting one copy (a rival's colour, a fade) leaves the other alone.
    aBody->material()->SetColor(Color::Bytes(0, 200, 0));
    EXPECT_EQ(bBody->sharedMaterial()->color(), Color::Bytes(160, 80, 220));
}

}  // namespace
