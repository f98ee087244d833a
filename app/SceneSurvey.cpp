#include "app/SceneSurvey.h"

#include <typeinfo>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDamage.h"
#include "game/world/Coin.h"
#include "game/world/Heart.h"
#include "game/world/ItemDrop.h"
#include "game/world/Key.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
enum SurveyKind : uint8_t {
    kNone = 0,
    kEnemy = 1,
    kHit = 2,
    kDrop = 4,
    kHeart = 8,
    kCoin = 16,
    kKey = 32,
    kBreakable = 64,
};

// Which of the surveyed kinds a component's class is, worked out once per class.
uint8_t KindsOf(Component* c) {
    static std::unordered_map<const std::type_info*, uint8_t> known;
    const std::type_info* type = &typeid(*c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    uint8_t kinds = kNone;
    if (FastCast<Enemy>(c)) kinds |= kEnemy;
    if (FastCast<EnemyDamage>(c)) kinds |= kHit;
    if (FastCast<ItemDrop>(c)) kinds |= kDrop;
    if (FastCast<Heart>(c)) kinds |= kHeart;
    if (FastCast<Coin>(c)) kinds |= kCoin;
    if (FastCast<Key>(c)) kinds |= kKey;
    if (FastCast<ObjectCanDamage>(c)) kinds |= kBreakable;
    known.emplace(type, kinds);
    return kinds;
}

bool Alive(const Enemy* e) { return e && !e->IsDestroying() && e->IsAlive() && e->gameObject()->activeInHierarchy(); }

// As a walk of the scene passes them: active objects, depth first, none below an object being
// destroyed; every component of a surveyed kind, whatever its state.
template <class Out>
void Collect(GameObject* g, Out& out) {
    if (!g->activeInHierarchy() || g->IsDestroying()) return;
    g->ForEachComponent<Component>([&](Component* c) {
        if (const uint8_t kinds = KindsOf(c); kinds != kNone) out.push_back({c, g, kinds});
    });
    for (const auto& child : g->children()) Collect(child.get(), out);
}

// Whether a walk of the scene would reach `g` now: queued destruction raises no revision.
bool Reached(const GameObject* g) {
    for (; g; g = g->parentObject())
        if (g->IsDestroying()) return false;
    return true;
}

template <class T, class F>
void Keep(Component* c, std::vector<T*>& out, F keep) {
    T* t = FastCast<T>(c);
    if (keep(t)) out.push_back(t);
}
}  // namespace

const std::vector<SceneSurvey::Found>& SceneSurvey::FindsUnder(GameObject* root) {
    RootFinds& finds = roots_[root];
    finds.seen = surveys_;
    const uint64_t revision = root->transform()->treeRevision();
    if (finds.revision != revision) {  // a new entry's 0 is no tree's revision
        finds.found.clear();
        Collect(root, finds.found);
        finds.revision = revision;
    }
    return finds.found;
}

Survey SceneSurvey::Take() {
    ++surveys_;
    Survey s;
    const auto any = [](const auto*) { return true; };
    Engine::Get().ForEachLoadedRoot([&](GameObject* root) {
        for (const Found& f : FindsUnder(root)) {
            Component* c = f.component;
            if (c->IsDestroying() || !c->isActiveAndEnabled() || !Reached(f.object)) continue;
            if (f.kinds & kEnemy) Keep(c, s.enemies, Alive);
            if (f.kinds & kHit) Keep(c, s.hits, any);
            if (f.kinds & kDrop) Keep(c, s.drops, any);
            if (f.kinds & kHeart) Keep(c, s.hearts, any);
            if (f.kinds & kCoin) Keep(c, s.coins, any);
            if (f.kinds & kKey) Keep(c, s.keys, any);
            if (f.kinds & kBreakable) Keep(c, s.breakables, [](const ObjectCanDamage* o) { return !o->IsBroken(); });
        }
        return false;
    });
    // Roots gone since the last survey are forgotten.
    std::erase_if(roots_, [&](const auto& entry) { return entry.second.seen != surveys_; });
    return s;
}
