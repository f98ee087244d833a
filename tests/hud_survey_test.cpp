// The autopilot's survey of the scene remembers what each tree holds and walks a tree again only
// when it changed; whatever it reads must still be what a fresh walk of the scene finds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/SceneSurvey.h"
#include "game/world/Coin.h"
#include "game/world/Heart.h"
#include "support/CharacterTestScene.h"

namespace {

// The survey's coins and hearts, as a walk of the loaded scenes finds them.
std::vector<Component*> Pickups(SceneSurvey& survey) {
    const Survey s = survey.Take();
    std::vector<Component*> out(s.coins.begin(), s.coins.end());
    out.insert(out.end(), s.hearts.begin(), s.hearts.end());
    return out;
}

std::vector<Component*> Walked() {
    std::vector<Component*> out;
    for (Coin* c : FindObjectsOfType<Coin>()) out.push_back(c);
    for (Heart* h : FindObjectsOfType<Heart>()) out.push_back(h);
    return out;
}

// A root holding a coin on a child and a heart on a grandchild, as a level's props do.
struct Props {
    GameObject* root = GameObject::Create("Props");
    GameObject* shelf = GameObject::Create("Shelf", root->transform());
    Coin* coin = GameObject::Create("Coin", shelf->transform())->AddComponent<Coin>();
    Heart* heart = GameObject::Create("Heart", shelf->transform())->AddComponent<Heart>();
};

TEST(SceneSurvey, SeesWhatAFreshWalkSeesAfterEveryKindOfChange) {
    CharacterTestScene scene;
    Props p;
    SceneSurvey survey;
    ASSERT_EQ(Pickups(survey), Walked());
    ASSERT_EQ(Pickups(survey).size(), 2u);

    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        // Changes the tree's revision does not count.
        {"a pickup disabled", [&] { p.coin->SetEnabled(false); }},
        {"enabled again", [&] { p.coin->SetEnabled(true); }},
        {"its object queued for destruction", [&] { Destroy(p.heart->gameObject()); }},
        // Changes it does.
        {"the destruction done", [&] { scene.engine().RunFrame(1 / 60.f); }},
        {"a pickup added deep in the tree",
         [&] { GameObject::Create("Coin2", p.shelf->transform())->AddComponent<Coin>(); }},
        {"siblings reordered", [&] { p.coin->transform()->SetAsLastSibling(); }},
        {"a branch turned off", [&] { p.shelf->SetActive(false); }},
        {"and on", [&] { p.shelf->SetActive(true); }},
        {"a pickup moved to a new root", [&] { p.coin->transform()->SetParent(nullptr); }},
        {"a whole root queued for destruction", [&] { Destroy(p.root); }},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(Pickups(survey), Walked()) << "after " << s.what;
    }
    EXPECT_EQ(Pickups(survey).size(), 1u) << "the coin on a root of its own is all that is left";
}

}  // namespace
