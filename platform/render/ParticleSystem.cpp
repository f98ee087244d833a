/*
 * Emits, moves and draws particles on the CPU. Play starts a cycle and runs a zero-length Simulate
 * at once; after that, each Simulate with time to pass ages the live particles, drops the expired
 * ones, and then lets bursts and the steady rate add new ones through Emit and Spawn. playing_ can
 * outlast emitting_, so particles already in the air live out their time after emission ends. When
 * emission and particles have both run out, Simulate calls Finish for the stop action.
 * AppendGeometry reads the same particles without changing them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"

namespace {
// Each system gets its own generator, seeded in creation order, so effects never disturb the
// game's random sequence and a run repeats exactly.
uint32_t g_seedCounter = 0x9E3779B9u;

// Built on the first call and shared by the systems that have no texture of their own. Alpha is 1
// at the centre and reaches 0 at the circle touching the edges, so the quad's corners don't show.
const Texture* SoftDot() {
    static std::shared_ptr<Texture2D> dot = [] {
        const int n = 64;
        auto t = std::make_shared<Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.f - d, 0.f, 1.f);
                // Smoothstep flattens the fade at both ends: 0.5 stays 0.5, but 0.25 drops to
                // 0.16, which hides the rim.
                a = a * a * (3 - 2 * a);
                t->SetPixel(x, y, {1, 1, 1, a});
            }
        t->name = "particle dot";
        t->Apply();
        return t;
    }();
    return dot.get();
}
}  // namespace

ParticleSystem::ParticleSystem() : rng_(g_seedCounter += 0x6D2B79F5u) { frameCallbacks_ = false; }

// Copies the settings but not the running state: the copy starts stopped and empty, with a seed of
// its own, so it doesn't repeat the original's particles.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColorA(o.startColorA),
      startColorB(o.startColorB),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      simulationSpace(o.simulationSpace),
      stopAction(o.stopAction),
      maxParticles(o.maxParticles),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      shapeRadius(o.shapeRadius),
      coneAngle(o.coneAngle),
      colorOverLifetime(o.colorOverLifetime),
      colorStart(o.colorStart),
      colorEnd(o.colorEnd),
      sizeOverLifetime(o.sizeOverLifetime),
      sizeStart(o.sizeStart),
      sizeEnd(o.sizeEnd),
      additive(o.additive),
      texture(o.texture),
      rng_(g_seedCounter += 0x6D2B79F5u) {}

void ParticleSystem::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().particleSystems, this);
    stepped_ = true;
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderWorld::Remove(RenderWorld::Get().particleSystems, this);
    stepped_ = false;
    particles_.clear();
    playing_ = emitting_ = false;
}

// One xorshift step. The low 24 bits fit a float exactly, so the result covers 0 to 1 with both
// ends possible.
float ParticleSystem::Rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

namespace {
// Calls f on every particle system of the active objects from `go` down, except `skip`, without
// building a list.
template <class F>
void VisitActiveSystems(const GameObject* go, const ParticleSystem* skip, F& f) {
    // An inactive object ends the walk for its whole subtree.
    if (!go->activeInHierarchy()) return;
    for (const auto& c : Engine::ComponentsOf(go))
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && p != skip && !p->IsReleased()) f(p);
    for (const auto& ch : go->children()) VisitActiveSystems(ch.get(), skip, f);
}
}  // namespace

// Callers pass false on to the systems found here, because this walk already reaches every level;
// otherwise deeper systems would be handled repeatedly.
template <class F>
void ParticleSystem::ForEachOtherInChildren(F&& f) {
    if (GameObject* go = gameObject()) VisitActiveSystems(go, this, f);
}

void ParticleSystem::SetBurst(int count, FloatRange speed, FloatRange lifetime, FloatRange size, Color a, Color b) {
    loop = false;
    // The burst at time 0 comes out on Play. The short cycle then ends emission soon after, so the
    // effect can finish when its last particle dies.
    duration = 0.05f;
    rateOverTime = 0;
    bursts = {{0.f, count}};
    startSpeed = speed;
    startLifetime = lifetime;
    startSize = size;
    startColorA = a;
    startColorB = b;
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) ForEachOtherInChildren([](ParticleSystem* c) { c->Play(false); });
    // Pooled effects are played many times a second: sorting only when needed keeps a play
    // free of allocations (a stable sort takes a buffer).
    auto earlier = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
    if (!std::is_sorted(bursts.begin(), bursts.end(), earlier)) std::stable_sort(bursts.begin(), bursts.end(), earlier);
    // Playing a system that is still emitting leaves its cycle running. One that has stopped
    // emitting starts a new cycle and keeps any particles still alive.
    if (!playing_ || !emitting_) {
        time_ = 0;
        emitAccumulator_ = 0;
        nextBurst_ = 0;
    }
    playing_ = emitting_ = true;
    // Bursts at time 0 come out at once, so a pooled effect shows in the frame it is placed.
    Simulate(0.f);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) ForEachOtherInChildren([clear](ParticleSystem* c) { c->Stop(false, clear); });
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles left, playing_ stays true so that Simulate goes on ageing them and calls
    // Finish after the last.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) ForEachOtherInChildren([](ParticleSystem* c) { c->Clear(false); });
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not held back for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (!Camera::framesSeen()) {
        // Nobody sees where it flies, only how long it lives (that ends the effect). It makes the
        // same draws as a seen one, so the lifetimes of those after it are the same either way;
        // it has no size, so a frame drawn after all shows nothing of it.
        const int shapeDraws = shape == Shape::Circle ? 1 : shape == Shape::Cone ? 2 : 3;
        // These counts must match the Rand01 calls in the switch below, and the lifetime must stay
        // the next draw after them.
        for (int i = 0; i < shapeDraws; ++i) Rand01();
        Particle p{};
        p.lifetime = std::max(0.01f, RandRange(startLifetime));
        for (int i = 0; i < 3; ++i) Rand01();  // size, colour and speed
        particles_.push_back(p);
        return;
    }
    Vector3 pos, dir;
    switch (shape) {
        case Shape::Sphere:
        case Shape::Hemisphere: {
            // An even z and an even angle spread directions evenly over the sphere; z becomes the
            // upward axis.
            float z = Rand01() * 2 - 1, a = Rand01() * 2 * Mathf::PI, r = std::sqrt(std::max(0.f, 1 - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            if (shape == Shape::Hemisphere) dir.y = std::fabs(dir.y);
            // The cube root fills the volume evenly: a draw of 0.5 lands at 0.79 of the radius,
            // since half the volume lies inside that.
            pos = dir * (shapeRadius * std::cbrt(Rand01()));
            break;
        }
        case Shape::Cone: {
            float a = Rand01() * 2 * Mathf::PI, r = std::sqrt(Rand01());
            Vector3 disc{std::cos(a) * r, std::sin(a) * r, 0};
            pos = disc * shapeRadius;
            // The lean grows from the axis outwards. At 45 degrees a particle on the rim leans 45,
            // and one halfway out leans about 27 (tangent 0.5).
            float spread = std::tan(coneAngle * Mathf::Deg2Rad);
            dir = Vector3(disc.x * spread, disc.y * spread, 1).normalized();
            break;
        }
        case Shape::Circle: {
            float a = Rand01() * 2 * Mathf::PI;
            dir = {std::cos(a), 0, std::sin(a)};
            pos = dir * shapeRadius;
            break;
        }
    }
    Particle p;
    p.lifetime = std::max(0.01f, RandRange(startLifetime));
    p.age = 0;
    p.size = RandRange(startSize);
    p.color = Color::Lerp(startColorA, startColorB, Rand01());
    float speed = RandRange(startSpeed);
    const Transform* t = transform();
    // World particles leave the transform behind at birth. Local ones stay in the object's space
    // and follow it, as AppendGeometry transforms them at each draw.
    if (simulationSpace == SimulationSpace::World) {
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Finish() {
    playing_ = false;
    GameObject* go = gameObject();
    if (!go) return;
    if (stopAction == StopAction::Disable)
        go->SetActive(false);
    else if (stopAction == StopAction::Destroy)
        ::Destroy(go);
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_) return;
    if (dt > 0) {
        Vector3 g{0, -9.81f * gravityModifier, 0};
        if (simulationSpace == SimulationSpace::Local) g = transform()->InverseTransformDirection(g);
        // The clamp stops a long step from reversing the motion: drag 5 over 0.1 s keeps half the
        // speed, and over 0.3 s it would give -0.5.
        float keep = drag > 0 ? std::max(0.f, 1.f - drag * dt) : 1.f;
        // Where a particle flies is only ever drawn; its age, which ends it (and with the last
        // one the effect), is kept whether anybody sees the frames or not.
        if (Camera::framesSeen()) {
            for (auto& p : particles_) {
                p.age += dt;
                p.velocity = (p.velocity + g * dt) * keep;
                p.position += p.velocity * dt;
            }
        } else {
            for (auto& p : particles_) p.age += dt;
        }
        particles_.erase(
            std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
            particles_.end());
    }
    // Emission follows ageing, so new particles start at age 0 and aren't moved by the step that
    // made them.
    if (emitting_) {
        time_ += dt;
        for (;;) {
            // Bursts of this cycle, in time order.
            while (nextBurst_ < bursts.size()) {
                const ParticleBurst& b = bursts[nextBurst_];
                if (b.time > time_ || b.time > duration) break;
                Emit(b.count);
                ++nextBurst_;
            }
            if (time_ < duration) break;
            if (!loop) {
                emitting_ = false;
                break;
            }
            // The remainder carries over. With a 1 s cycle, reaching 2.5 s plays the bursts of two
            // full cycles and leaves 0.5 s in the third.
            time_ -= duration;
            nextBurst_ = 0;
            // A cycle of no length would never use up the time, so it gets one pass per step.
            if (duration <= 0) break;
        }
        if (emitting_ && rateOverTime > 0) {
            // Fractions carry over between steps: 30 per second at 1/60 s adds 0.5 a step, so one
            // particle comes every second step.
            emitAccumulator_ += rateOverTime * dt;
            int n = int(emitAccumulator_);
            emitAccumulator_ -= n;
            Emit(n);
        }
    }
    // Kept last because Finish may disable or destroy the object.
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::AppendGeometry(SpriteBatch& batch, const Camera& camera) const {
    if (particles_.empty()) return;
    batch.UseSprite(texture ? texture.get() : SoftDot());
    batch.SetAdditive(additive);
    Quaternion cr = camera.transform()->rotation();
    Vector3 right = cr * Vector3::right(), up = cr * Vector3::up();
    const Transform* t = transform();
    for (const auto& p : particles_) {
        // Stays below 1, as Simulate removes particles that reach their lifetime, and Spawn's
        // minimum of 0.01 rules out dividing by zero.
        float k = p.age / p.lifetime;
        Color c = p.color;
        if (colorOverLifetime) c = c * Color::Lerp(colorStart, colorEnd, k);
        // Half the side, since the corners are laid out from the centre.
        float s = p.size * (sizeOverLifetime ? sizeStart + (sizeEnd - sizeStart) * k : 1.f) * 0.5f;
        Vector3 pos = simulationSpace == SimulationSpace::World ? p.position : t->TransformPoint(p.position);
        uint32_t col = PackColor(c);
        Vector3 a = pos - right * s - up * s, b = pos + right * s - up * s, cc = pos + right * s + up * s,
                d = pos - right * s + up * s;
        batch.AddQuad({a.x, a.y, a.z, 0, 0, col, 0, 0, 0}, {b.x, b.y, b.z, 1, 0, col, 0, 0, 0},
                      {cc.x, cc.y, cc.z, 1, 1, col, 0, 0, 0}, {d.x, d.y, d.z, 0, 1, col, 0, 0, 0});
    }
    // The batch is shared with other drawing, so additive blending must not carry over.
    batch.SetAdditive(false);
}
