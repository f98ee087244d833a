#include "game/enemies/DamageTxt.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"

namespace {
// Within this of the end a run counts as done, as for the engine's tweens.
constexpr double kTimeTolerance = 1e-6;

float Eased(double elapsed, double duration) {
    const float t = static_cast<float>(std::min(1.0, std::max(0.0, elapsed / duration)));
    return Easing::Evaluate(Ease::OutQuad, t, 1.f, 0.f);
}
}  // namespace

void DamageTxt::OnEnable() {
    Transform* t = transform();
    float s = Random::Range(1.5f, 3.f);
    t->SetLocalScale({s, s, s});
    Vector3 p = t->position();
    p.x += Random::Range(-0.5f, 0.5f);
    p.y = 2.f;
    t->SetPosition(p);
    // The held height is the world height taken now; the pool's parent sits at the origin, so
    // the label stays at that height and the hold only times the label's life.
    height_ = t->position().y;
    animating_ = true;
    begun_ = false;
    enabledFrame_ = Time::frameCount();
    elapsed_ = 0;
}

void DamageTxt::LateUpdate() {
    if (!animating_) return;
    Transform* t = transform();
    if (!begun_) {
        // Read where the label is when it first steps, as a tween reads its start.
        begun_ = true;
        startScale_ = t->localScale();
        startHeight_ = t->localPosition().y;
    }
    if (Time::frameCount() != enabledFrame_) elapsed_ += static_cast<double>(Time::deltaTime());
    const bool shrunk = (elapsed_ + kTimeTolerance) / kShrinkTime >= 1.0;
    const bool over = (elapsed_ + kTimeTolerance) / kLifeTime >= 1.0;
    const Vector3 shrink = Vector3::zero() - startScale_;
    t->SetLocalScale(startScale_ + shrink * (shrunk ? 1.f : Eased(elapsed_, kShrinkTime)));
    Vector3 local = t->localPosition();
    local.y = startHeight_ + (height_ - startHeight_) * (over ? 1.f : Eased(elapsed_, kLifeTime));
    t->SetLocalPosition(local);
    if (over) Finish();
}

void DamageTxt::Finish() {
    animating_ = false;
    transform()->SetLocalScale({2, 2, 2});
    gameObject()->SetActive(false);
}

void DamageTxt::OnDisable() { animating_ = false; }

void DamageTxt::OnApplicationQuit() { animating_ = false; }
