#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Camera;
class SpriteBatch;
class Texture;

// A range to draw from uniformly (min == max gives a constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
};

// A burst of particles at a time into each cycle.
struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// CPU particles drawn as camera-facing soft sprites: hit splashes, puffs, flames, sparks.
// Simulates on game time (it stands still at time scale 0), with or without a screen, since
// effects switch themselves off when done (stop action) and the game relies on that.
class ParticleSystem : public Behaviour {
    RINGFALL_COMPONENT(ParticleSystem)
public:
    enum class SimulationSpace { Local, World };
    enum class StopAction { None, Disable, Destroy };
    enum class Shape { Sphere, Hemisphere, Cone, Circle };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    // Main.
    float duration = 1.f;  // seconds per cycle
    bool loop = false;
    bool playOnAwake = true;                                           // plays each time the object becomes active
    FloatRange startLifetime{0.5f, 1.f};                               // seconds
    FloatRange startSpeed{2.f, 4.f};                                   // units per second
    FloatRange startSize{0.2f, 0.4f};                                  // units
    Color startColorA = Color::White(), startColorB = Color::White();  // drawn between the two
    float gravityModifier = 0.f;                                       // times 9.81 units/s² downward
    float drag = 0.f;                                                  // fraction of speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::World;
    StopAction stopAction = StopAction::None;
    int maxParticles = 500;
    // Emission.
    float rateOverTime = 0.f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Shape (in the object's local space; cones open along +z, circles lie in the x-z plane).
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.2f;
    float coneAngle = 25.f;  // degrees
    // Over lifetime: colour multiplied from the start tint to the end tint; size scaled likewise.
    bool colorOverLifetime = true;
    Color colorStart = Color::White(), colorEnd = Color::White().WithAlpha(0.f);
    bool sizeOverLifetime = false;
    float sizeStart = 1.f, sizeEnd = 0.f;
    // Look.
    bool additive = false;
    std::shared_ptr<Texture> texture;  // null: the soft round dot

    // Makes this a one-off puff: `count` particles at once, no looping, no steady emission, with
    // the given start values. The other settings keep theirs.
    void SetBurst(int count, FloatRange speed, FloatRange lifetime, FloatRange size, Color a, Color b);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    // One step of dt seconds (RenderWorld calls it every frame with the game's delta time).
    void Simulate(float dt);
    // Whether RenderWorld steps it: it is enabled on an active object.
    bool stepped() const { return stepped_; }
    void AppendGeometry(SpriteBatch& batch, const Camera& camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
        Color color;
    };
    float Rand01();
    float RandRange(const FloatRange& r) { return r.min + (r.max - r.min) * Rand01(); }
    void Spawn();
    void Finish();
    // The particle systems below this one (and beside it on its object), for Play/Stop/Clear.
    template <class F>
    void ForEachOtherInChildren(F&& f);

    std::vector<Particle> particles_;
    float time_ = 0, emitAccumulator_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false, emitting_ = false;
    bool stepped_ = false;  // listed in RenderWorld::particleSystems
    uint32_t rng_;
};
