/*
 * Animates a set of line renderers as a flickering bolt. Awake records each line's look and sizes
 * the shared path, so it must run before OnEnable or Update. OnEnable resets the clock, and Update
 * moves the bolt through waiting, striking and hidden, with Reshape giving new points and
 * ApplyLook the brightness and width. ApplyLook scales the recorded look, not the current one, so
 * changes never build up over frames.
 */
#include "game/world/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/LineRenderer.h"

namespace {
// Bolts draw their shapes from their own generator, so effects never disturb the game's random
// sequence and a run still repeats exactly.
uint32_t g_boltSeed = 0x2545F491u;
}  // namespace

LightningBolt::LightningBolt() : rng_(g_boltSeed += 0x6D2B79F5u) {}

// Copies the settings only: lines_ and path_ stay empty until the copy's own Awake fills them from
// its own renderers, and stepping the shared seed gives it its own shapes.
LightningBolt::LightningBolt(const LightningBolt& o)
    : Behaviour(o),
      from(o.from),
      to(o.to),
      segments(o.segments),
      jitter(o.jitter),
      delay(o.delay),
      life(o.life),
      flickerInterval(o.flickerInterval),
      rng_(g_boltSeed += 0x6D2B79F5u) {}

float LightningBolt::Rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps 24 bits, which a float holds exactly; the result runs from 0 to 1, both ends included.
    return (rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

void LightningBolt::Awake() {
    // The look the content gave each line is the full-strength look the flicker scales.
    lines_.clear();
    for (LineRenderer* l : GetComponents<LineRenderer>()) {
        l->useWorldSpace = false;
        lines_.push_back({l, l->startWidth, l->endWidth, l->startColor, l->endColor});
    }
    // One more point than segments and at least two, so n in Reshape is never zero when it
    // divides.
    path_.assign(size_t(std::max(1, segments)) + 1, Vector3::zero());
    for (auto& l : lines_) l.line->SetPositionCount(int(path_.size()));
}

void LightningBolt::OnEnable() {
    age_ = 0.f;
    nextShape_ = 0.f;
    Show(delay <= 0.f);
    if (showing_) {
        Reshape();
        ApplyLook(1.f, 1.f);
    }
}

void LightningBolt::Update() {
    age_ += Time::deltaTime();
    float t = age_ - delay;
    if (t < 0.f) return;
    if (t >= life) {
        Show(false);
        return;
    }
    if (!showing_) Show(true);
    if (t >= nextShape_) {
        Reshape();
        bright_ = !bright_;
        nextShape_ = t + flickerInterval;
    }
    float k = life > 0 ? t / life : 1.f;
    // Width shrinks slowly at first: halfway through life it is 1 - 0.6 * 0.25 = 0.85 of the
    // recorded width, and near the end about 0.4.
    ApplyLook(bright_ ? 1.f : 0.6f, 1.f - 0.6f * k * k);
}

void LightningBolt::Show(bool on) {
    showing_ = on;
    for (auto& l : lines_)
        if (l.line) l.line->SetEnabled(on);
}

void LightningBolt::Reshape() {
    const size_t n = path_.size() - 1;
    Vector3 along = to - from;
    Vector3 side = Vector3::Cross(along, Vector3::forward());
    // A bolt running along the forward axis has a zero cross product with it, so another axis
    // supplies the sideways direction.
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(along, Vector3::right());
    side = side.normalized();
    Vector3 side2 = Vector3::Cross(along, side).normalized();
    for (size_t i = 0; i <= n; ++i) {
        float u = float(i) / float(n);
        // Kinks are widest in the middle, so the bolt starts and lands where it should.
        float reach = jitter * std::sin(u * Mathf::PI) * (i == 0 || i == n ? 0.f : 1.f);
        float a = (Rand01() * 2 - 1) * reach, b = (Rand01() * 2 - 1) * reach;
        path_[i] = from + along * u + side * a + side2 * b;
    }
    for (auto& l : lines_)
        if (l.line)
            for (size_t i = 0; i <= n; ++i) l.line->SetPosition(int(i), path_[i]);
}

void LightningBolt::ApplyLook(float brightness, float width) {
    for (auto& l : lines_) {
        if (!l.line) continue;
        l.line->startWidth = l.startWidth * width;
        l.line->endWidth = l.endWidth * width;
        l.line->startColor = l.startColor.WithAlpha(l.startColor.a * brightness);
        l.line->endColor = l.endColor.WithAlpha(l.endColor.a * brightness);
    }
}
