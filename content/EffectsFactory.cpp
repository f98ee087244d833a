#include "content/EffectsFactory.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "content/Palette.h"
#include "game/enemies/DamageTxt.h"
#include "game/shared/PoolTags.h"
#include "game/world/LightningBolt.h"
#include "game/world/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

namespace EffectsFactory {
namespace {

using Shape = ParticleSystem::Shape;

// A four-pointed twinkle with a soft core: sparkles of the death puff, sparks of the lightning.
std::shared_ptr<Texture2D> SparkleTexture() {
    static std::shared_ptr<Texture2D> tex = [] {
        const int n = 64;
        auto t = std::make_shared<Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = std::fabs((x + 0.5f) / n * 2 - 1), dy = std::fabs((y + 0.5f) / n * 2 - 1);
                float d = std::sqrt(dx * dx + dy * dy);
                // Two thin rays that taper to the edge, over a round glow.
                float rays = std::max(std::clamp(1.f - dx * 1.05f, 0.f, 1.f) * std::clamp(1.f - dy * 9.f, 0.f, 1.f),
                                      std::clamp(1.f - dy * 1.05f, 0.f, 1.f) * std::clamp(1.f - dx * 9.f, 0.f, 1.f));
                float core = std::clamp(1.f - d * 2.6f, 0.f, 1.f);
                float a = std::clamp(rays * rays + core * core * (3 - 2 * core), 0.f, 1.f);
                t->SetPixel(x, y, {1, 1, 1, a});
            }
        t->name = "particle sparkle";
        t->Apply();
        return t;
    }();
    return tex;
}

// The root of an effect: a particle system that emits nothing and only keeps time. When its
// `life` is over it switches the copy off (the pool's copies must switch themselves off), so
// `life` covers the longest-lived part.
GameObject* EffectRoot(const std::string& tag, float life) {
    GameObject* root = GameObject::CreateTemplate(tag);
    auto* keeper = root->AddComponent<ParticleSystem>();
    keeper->duration = life;
    keeper->loop = false;
    keeper->stopAction = ParticleSystem::StopAction::Disable;
    return root;
}

// A visible part: a one-shot system under the root, at `local` (the root stays unrotated, since
// the pool sets its rotation; parts that aim somewhere turn their own object).
ParticleSystem* Part(GameObject* root, const std::string& name, const Vector3& local = Vector3::zero(),
                     const Quaternion& rotation = Quaternion::identity()) {
    GameObject* go = GameObject::CreateTemplate(name, root->transform());
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(rotation);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.05f;
    ps->bursts.clear();
    ps->rateOverTime = 0.f;
    ps->colorStart = Color::White();
    ps->colorEnd = Color::White().WithAlpha(0.f);
    return ps;
}

// A single bright, quickly fading glow: the punch under a hit or a strike.
void Flash(GameObject* root, Color color, float size, float lifetime, const Vector3& local = Vector3::zero()) {
    ParticleSystem* f = Part(root, "Flash", local);
    f->bursts = {{0.f, 1}};
    f->startSpeed = 0.f;
    f->startLifetime = lifetime;
    f->startSize = size;
    f->startColorA = f->startColorB = color;
    f->sizeOverLifetime = true;
    f->sizeStart = 0.7f;
    f->sizeEnd = 1.25f;
    f->additive = true;
}

using namespace Palette;

GameObject* BuildSplash() {
    GameObject* root = EffectRoot(PoolTag::FxMauToe, 0.85f);
    Flash(root, Color::Bytes(255, 236, 210, 230), 1.5f, 0.12f);
    // A few big blobs right at the hit: the splash reads at once, before the droplets fly.
    ParticleSystem* splat = Part(root, "Splat");
    splat->bursts = {{0.f, 5}};
    splat->shapeRadius = 0.15f;
    splat->startSpeed = {0.6f, 1.6f};
    splat->startLifetime = {0.22f, 0.32f};
    splat->startSize = {0.6f, 0.85f};
    splat->startColorA = kBloodDark;
    splat->startColorB = kBloodBright;
    splat->sizeOverLifetime = true;
    splat->sizeStart = 0.8f;
    splat->sizeEnd = 1.2f;
    splat->colorEnd = Color(0.8f, 0.8f, 0.8f, 0.f);
    ParticleSystem* drops = Part(root, "Droplets");
    drops->bursts = {{0.f, 28}};
    drops->shape = Shape::Sphere;
    drops->shapeRadius = 0.15f;
    drops->startSpeed = {3.f, 7.f};
    drops->startLifetime = {0.45f, 0.75f};
    drops->startSize = {0.22f, 0.4f};
    drops->startColorA = kBloodDark;
    drops->startColorB = kBloodBright;
    drops->gravityModifier = 1.6f;
    drops->drag = 1.f;
    drops->sizeOverLifetime = true;
    drops->sizeStart = 1.f;
    drops->sizeEnd = 0.45f;
    drops->colorEnd = Color(0.85f, 0.85f, 0.85f, 0.3f);
    ParticleSystem* chunks = Part(root, "Chunks");
    chunks->bursts = {{0.f, 7}};
    chunks->shape = Shape::Hemisphere;
    chunks->shapeRadius = 0.1f;
    chunks->startSpeed = {2.5f, 4.5f};
    chunks->startLifetime = {0.55f, 0.8f};
    chunks->startSize = {0.4f, 0.55f};
    chunks->startColorA = kBloodDark;
    chunks->startColorB = Color::Bytes(210, 22, 36);
    chunks->gravityModifier = 2.2f;
    chunks->sizeOverLifetime = true;
    chunks->sizeStart = 1.f;
    chunks->sizeEnd = 0.5f;
    chunks->colorEnd = Color(0.85f, 0.85f, 0.85f, 0.3f);
    return root;
}

GameObject* BuildSpurt() {
    GameObject* root = EffectRoot(PoolTag::FxMauPhun, 1.45f);
    ParticleSystem* base = Part(root, "Base");
    base->bursts = {{0.f, 10}};
    base->shape = Shape::Hemisphere;
    base->shapeRadius = 0.1f;
    base->startSpeed = {1.5f, 3.f};
    base->startLifetime = {0.4f, 0.6f};
    base->startSize = {0.2f, 0.34f};
    base->startColorA = kBloodDark;
    base->startColorB = kBloodBright;
    base->gravityModifier = 1.5f;
    base->sizeOverLifetime = true;
    base->sizeStart = 1.f;
    base->sizeEnd = 0.5f;
    base->colorEnd = Color(0.8f, 0.8f, 0.8f, 0.f);
    // The jet: a narrow cone turned up and a little aside, pumping for half a second, so it
    // arcs over like a fountain (a straight-up jet all but vanishes seen from above).
    Quaternion aim = Quaternion::FromToRotation(Vector3::forward(), Vector3(0.45f, 1.f, 0.1f).normalized());
    ParticleSystem* jet = Part(root, "Jet", Vector3::zero(), aim);
    jet->duration = 0.5f;
    jet->rateOverTime = 180.f;
    jet->bursts = {{0.f, 10}};
    jet->shape = Shape::Cone;
    jet->coneAngle = 7.f;
    jet->shapeRadius = 0.08f;
    jet->startSpeed = {7.f, 9.f};
    jet->startLifetime = {0.6f, 0.9f};
    jet->startSize = {0.26f, 0.42f};
    jet->startColorA = kBloodDark;
    jet->startColorB = kBloodBright;
    jet->gravityModifier = 1.6f;
    jet->sizeOverLifetime = true;
    jet->sizeStart = 1.1f;
    jet->sizeEnd = 0.45f;
    jet->colorEnd = Color(0.75f, 0.75f, 0.75f, 0.1f);
    return root;
}

GameObject* BuildBurn() {
    const float burning = 1.4f;
    GameObject* root = EffectRoot(PoolTag::FxBurn, burning + 1.f);
    // Flames: big soft licks that rise, shrink and go from orange to red. Blended, not added,
    // so they keep their colour over the bright grass; the added core on top makes them glow.
    const Quaternion up = Quaternion::FromToRotation(Vector3::forward(), Vector3::up());
    ParticleSystem* flames = Part(root, "Flames", {0, -0.5f, 0}, up);
    flames->duration = burning;
    flames->rateOverTime = 60.f;
    flames->bursts = {{0.f, 10}};
    flames->shape = Shape::Cone;
    flames->coneAngle = 18.f;
    flames->shapeRadius = 0.45f;
    flames->startSpeed = {1.6f, 3.f};
    flames->startLifetime = {0.5f, 0.85f};
    flames->startSize = {0.8f, 1.2f};
    flames->startColorA = Color::Bytes(255, 160, 30, 235);
    flames->startColorB = Color::Bytes(255, 96, 20, 235);
    flames->gravityModifier = -0.45f;
    flames->sizeOverLifetime = true;
    flames->sizeStart = 1.f;
    flames->sizeEnd = 0.2f;
    flames->colorEnd = Color(0.85f, 0.2f, 0.1f, 0.f);
    ParticleSystem* core = Part(root, "Core", {0, -0.45f, 0}, up);
    core->duration = burning;
    core->rateOverTime = 36.f;
    core->bursts = {{0.f, 5}};
    core->shape = Shape::Cone;
    core->coneAngle = 12.f;
    core->shapeRadius = 0.2f;
    core->startSpeed = {0.9f, 1.6f};
    core->startLifetime = {0.3f, 0.5f};
    core->startSize = {0.45f, 0.65f};
    core->startColorA = Color::Bytes(255, 250, 190);
    core->startColorB = Color::Bytes(255, 215, 90);
    core->gravityModifier = -0.5f;
    core->sizeOverLifetime = true;
    core->sizeStart = 1.f;
    core->sizeEnd = 0.3f;
    core->colorEnd = Color(1.f, 0.55f, 0.15f, 0.f);
    core->additive = true;
    ParticleSystem* embers = Part(root, "Embers");
    embers->duration = burning;
    embers->rateOverTime = 16.f;
    embers->shapeRadius = 0.45f;
    embers->startSpeed = {0.6f, 1.6f};
    embers->startLifetime = {0.6f, 1.f};
    embers->startSize = {0.1f, 0.16f};
    embers->startColorA = Color::Bytes(255, 235, 140);
    embers->startColorB = Color::Bytes(255, 170, 60);
    embers->gravityModifier = -0.45f;
    embers->drag = 0.6f;
    embers->additive = true;
    ParticleSystem* smoke = Part(root, "Smoke", {0, 0.9f, 0});
    smoke->duration = burning;
    smoke->rateOverTime = 8.f;
    smoke->shapeRadius = 0.25f;
    smoke->startSpeed = {0.1f, 0.3f};
    smoke->startLifetime = {0.7f, 1.f};
    smoke->startSize = {0.55f, 0.85f};
    smoke->startColorA = smoke->startColorB = Color::Bytes(70, 60, 64, 120);
    smoke->gravityModifier = -0.15f;
    smoke->sizeOverLifetime = true;
    smoke->sizeStart = 0.6f;
    smoke->sizeEnd = 1.6f;
    return root;
}

GameObject* BuildDeath() {
    GameObject* root = EffectRoot(PoolTag::FxDie, 1.25f);
    Flash(root, Color::Bytes(255, 255, 255, 200), 1.9f, 0.16f);
    ParticleSystem* puff = Part(root, "Puff");
    puff->bursts = {{0.f, 16}};
    puff->shape = Shape::Sphere;
    puff->shapeRadius = 0.4f;
    puff->startSpeed = {2.f, 4.f};
    puff->startLifetime = {0.7f, 1.1f};
    puff->startSize = {0.9f, 1.4f};
    puff->startColorA = Color::Bytes(255, 255, 255, 245);
    puff->startColorB = Color::Bytes(212, 216, 228, 235);
    puff->drag = 4.f;
    puff->gravityModifier = -0.05f;
    puff->sizeOverLifetime = true;
    puff->sizeStart = 0.5f;
    puff->sizeEnd = 1.5f;
    puff->colorEnd = Color(0.86f, 0.86f, 0.9f, 0.f);
    ParticleSystem* core = Part(root, "Core");
    core->bursts = {{0.f, 6}};
    core->shapeRadius = 0.2f;
    core->startSpeed = {0.4f, 1.f};
    core->startLifetime = {0.5f, 0.7f};
    core->startSize = {1.2f, 1.7f};
    core->startColorA = core->startColorB = Color::White();
    core->drag = 2.f;
    core->sizeOverLifetime = true;
    core->sizeStart = 0.6f;
    core->sizeEnd = 1.3f;
    // A ring of dust pushed out along the ground.
    ParticleSystem* dust = Part(root, "Dust", {0, -0.3f, 0});
    dust->bursts = {{0.f, 14}};
    dust->shape = Shape::Circle;
    dust->shapeRadius = 0.3f;
    dust->startSpeed = {4.f, 5.f};
    dust->startLifetime = {0.45f, 0.6f};
    dust->startSize = {0.5f, 0.7f};
    dust->startColorA = dust->startColorB = Color::Bytes(235, 232, 225, 210);
    dust->drag = 5.f;
    dust->sizeOverLifetime = true;
    dust->sizeStart = 0.7f;
    dust->sizeEnd = 1.3f;
    ParticleSystem* sparkles = Part(root, "Sparkles");
    sparkles->bursts = {{0.f, 10}, {0.12f, 4}};
    sparkles->shapeRadius = 0.3f;
    sparkles->startSpeed = {3.5f, 6.f};
    sparkles->startLifetime = {0.45f, 0.8f};
    sparkles->startSize = {0.3f, 0.45f};
    sparkles->startColorA = Color::Bytes(255, 214, 90);
    sparkles->startColorB = Color::Bytes(255, 250, 200);
    sparkles->drag = 2.5f;
    sparkles->sizeOverLifetime = true;
    sparkles->sizeStart = 1.f;
    sparkles->sizeEnd = 0.f;
    sparkles->colorEnd = Color::White();
    sparkles->additive = true;
    sparkles->texture = SparkleTexture();
    sparkles->duration = 0.15f;
    return root;
}

// One bolt path with a wide blue glow under a thin white core.
void Bolt(GameObject* root, const std::string& name, Vector3 from, Vector3 to, float width, float delay, float life) {
    GameObject* go = GameObject::CreateTemplate(name, root->transform());
    auto* glow = go->AddComponent<LineRenderer>();
    glow->startWidth = width * 3.5f;
    glow->endWidth = width * 2.5f;
    glow->startColor = Color::Bytes(70, 120, 255, 90);
    glow->endColor = Color::Bytes(100, 150, 255, 130);
    glow->additive = true;
    auto* core = go->AddComponent<LineRenderer>();
    core->startWidth = width;
    core->endWidth = width * 0.6f;
    core->startColor = Color::Bytes(225, 238, 255);
    core->endColor = Color::Bytes(255, 255, 255);
    core->additive = true;
    auto* bolt = go->AddComponent<LightningBolt>();
    bolt->from = from;
    bolt->to = to;
    bolt->segments = 11;
    bolt->jitter = 0.6f;
    bolt->delay = delay;
    bolt->life = life;
}

GameObject* BuildThunder() {
    GameObject* root = EffectRoot(PoolTag::FxThunder, 0.8f);
    Bolt(root, "Bolt", {0.6f, 10.f, 0.3f}, {0, 0.2f, 0}, 0.13f, 0.f, 0.3f);
    Bolt(root, "Fork", {0.25f, 5.5f, 0.1f}, {1.3f, 2.4f, 0.6f}, 0.08f, 0.04f, 0.2f);
    // Raised so its sprite clears the ground it lights.
    Flash(root, Color::Bytes(150, 190, 255, 200), 2.2f, 0.2f, {0, 1.1f, 0});
    ParticleSystem* sparks = Part(root, "Sparks", {0, 0.2f, 0});
    sparks->bursts = {{0.f, 26}};
    sparks->shape = Shape::Hemisphere;
    sparks->shapeRadius = 0.15f;
    sparks->startSpeed = {4.f, 9.f};
    sparks->startLifetime = {0.3f, 0.6f};
    sparks->startSize = {0.18f, 0.32f};
    sparks->startColorA = Color::Bytes(200, 230, 255);
    sparks->startColorB = Color::Bytes(255, 255, 255);
    sparks->gravityModifier = 1.2f;
    sparks->drag = 1.f;
    sparks->sizeOverLifetime = true;
    sparks->sizeStart = 1.f;
    sparks->sizeEnd = 0.2f;
    sparks->colorEnd = Color(0.5f, 0.65f, 1.f, 0.f);
    sparks->additive = true;
    sparks->texture = SparkleTexture();
    ParticleSystem* shock = Part(root, "Shock", {0, 0.22f, 0});
    shock->bursts = {{0.f, 30}};
    shock->shape = Shape::Circle;
    shock->shapeRadius = 0.2f;
    shock->startSpeed = 4.f;
    shock->startLifetime = 0.35f;
    shock->startSize = 0.4f;
    shock->startColorA = shock->startColorB = Color::Bytes(150, 200, 255);
    shock->drag = 3.f;
    shock->colorEnd = Color(0.6f, 0.7f, 1.f, 0.f);
    shock->additive = true;
    return root;
}

GameObject* BuildGate() {
    // The pool places the gate one unit above the spawn point. Its sprites always face the
    // camera, so the ring floats a little above the ground instead of half sinking into it.
    const Vector3 ground{0, -0.75f, 0};
    const float open = 1.1f;
    const float radius = 1.15f;
    GameObject* root = EffectRoot(PoolTag::FxGate, open + 0.9f);
    // The ring: saturated blended dots with bright added ones over them, so it stays blue-violet
    // on any ground and still glows.
    ParticleSystem* ring = Part(root, "Ring", ground);
    ring->duration = open;
    ring->rateOverTime = 150.f;
    ring->bursts = {{0.f, 36}};
    ring->shape = Shape::Circle;
    ring->shapeRadius = radius;
    ring->startSpeed = 0.f;
    ring->startLifetime = {0.35f, 0.45f};
    ring->startSize = {0.36f, 0.46f};
    ring->startColorA = Color::Bytes(40, 150, 255, 230);
    ring->startColorB = Color::Bytes(150, 80, 255, 230);
    ring->sizeOverLifetime = true;
    ring->sizeStart = 1.f;
    ring->sizeEnd = 0.6f;
    ParticleSystem* shine = Part(root, "Shine", ground);
    shine->duration = open;
    shine->rateOverTime = 120.f;
    shine->bursts = {{0.f, 30}};
    shine->shape = Shape::Circle;
    shine->shapeRadius = radius;
    shine->startSpeed = 0.f;
    shine->startLifetime = {0.25f, 0.35f};
    shine->startSize = {0.2f, 0.28f};
    shine->startColorA = shine->startColorB = Color::Bytes(210, 240, 255);
    shine->additive = true;
    // Light rising off the ring like a curtain, with twinkles in it.
    ParticleSystem* rise = Part(root, "Rise", ground);
    rise->duration = open;
    rise->rateOverTime = 80.f;
    rise->shape = Shape::Circle;
    rise->shapeRadius = radius * 0.95f;
    rise->startSpeed = 0.f;
    rise->startLifetime = {0.7f, 1.f};
    rise->startSize = {0.3f, 0.45f};
    rise->startColorA = Color::Bytes(80, 170, 255, 150);
    rise->startColorB = Color::Bytes(160, 110, 255, 150);
    rise->gravityModifier = -0.5f;
    rise->sizeOverLifetime = true;
    rise->sizeStart = 1.f;
    rise->sizeEnd = 0.3f;
    rise->additive = true;
    ParticleSystem* twinkles = Part(root, "Twinkles", ground);
    twinkles->duration = open;
    twinkles->rateOverTime = 40.f;
    twinkles->shape = Shape::Circle;
    twinkles->shapeRadius = radius;
    twinkles->startSpeed = 0.f;
    twinkles->startLifetime = {0.6f, 0.9f};
    twinkles->startSize = {0.25f, 0.38f};
    twinkles->startColorA = Color::Bytes(190, 240, 255);
    twinkles->startColorB = Color::Bytes(225, 195, 255);
    twinkles->gravityModifier = -0.6f;
    twinkles->additive = true;
    twinkles->texture = SparkleTexture();
    // Closing: the ring bursts outward once as the gate shuts.
    ParticleSystem* close = Part(root, "Close", ground);
    close->duration = open + 0.05f;
    close->bursts = {{open, 36}};
    close->shape = Shape::Circle;
    close->shapeRadius = radius;
    close->startSpeed = 3.f;
    close->startLifetime = 0.4f;
    close->startSize = 0.35f;
    close->startColorA = close->startColorB = Color::Bytes(120, 200, 255);
    close->drag = 3.f;
    close->additive = true;
    return root;
}

// A floating number: an outlined label the DamageTxt behaviour pops up and shrinks. Its
// em is 0.42 units at scale 1, so the pop (scale 1.5 to 3) reads from the follow camera.
GameObject* BuildNumber(const std::string& tag, Color color) {
    GameObject* root = GameObject::CreateTemplate(tag);
    root->transform()->SetLocalScale({2, 2, 2});
    auto* label = root->AddComponent<TextMesh>();
    label->fontSize = 50;
    label->characterSize = 0.84f;
    label->color = color;
    // The number sits on its point rather than round it, so at the label's height of 2 it
    // stands over a character's head instead of inside it.
    label->anchor = TextAnchor::LowerCenter;
    label->outlineColor = Color::Bytes(28, 20, 36);
    label->outlineWidth = 0.24f;
    root->AddComponent<DamageTxt>();
    return root;
}

struct Entry {
    std::string tag;
    int size;
    GameObject* (*build)();
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        // One per hit per second at least: every weapon of a full ring can land a hit on
        // each of a crowd of enemies, and bleed and burn ticks come every 0.5 s.
        {PoolTag::DamageTxt, 32, [] { return BuildNumber(PoolTag::DamageTxt, Color::White()); }},
        {PoolTag::HealingTxt, 6, [] { return BuildNumber(PoolTag::HealingTxt, Color::Bytes(110, 240, 90)); }},
        {PoolTag::CashText, 12, [] { return BuildNumber(PoolTag::CashText, Color::Bytes(255, 206, 40)); }},
        {PoolTag::FxMauToe, 24, BuildSplash},
        {PoolTag::FxMauPhun, 10, BuildSpurt},
        {PoolTag::FxBurn, 10, BuildBurn},
        {PoolTag::FxDie, 12, BuildDeath},
        {PoolTag::FxThunder, 10, BuildThunder},
        // A whole wave (up to 21 enemies) arrives at once.
        {PoolTag::FxGate, 24, BuildGate},
    };
    return entries;
}

const Entry* Find(const std::string& tag) {
    for (const Entry& e : Entries())
        if (e.tag == tag) return &e;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& Tags() {
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> out;
        for (const Entry& e : Entries()) out.push_back(e.tag);
        return out;
    }();
    return tags;
}

GameObject* Template(const std::string& tag) {
    const Entry* e = Find(tag);
    if (!e) return nullptr;
    // Templates live until the engine shuts down, so every load of a level reuses them; the
    // handles read null under a new engine and the templates are made again.
    static std::unordered_map<std::string, Ref<GameObject>> made;
    Ref<GameObject>& slot = made[tag];
    if (!slot) slot = e->build();
    return slot.get();
}

int PoolSize(const std::string& tag) {
    const Entry* e = Find(tag);
    return e ? e->size : 0;
}

GameObject* AddObjectPool(Transform* parent) {
    GameObject* go = GameObject::Create("ObjectPool", parent);
    go->transform()->SetLocalPosition(Vector3::zero());
    auto* pool = go->AddComponent<ObjectPool>();
    pool->poolParent = go->transform();
    for (const Entry& e : Entries()) pool->AddPool(e.tag, Template(e.tag), e.size);
    return go;
}

}  // namespace EffectsFactory
