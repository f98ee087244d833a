#include "game/enemies/DamageTxt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

void DamageTxt::OnEnable() {
    Transform* t = transform();
    float s = Random::Range(1.5f, 3.f);
    t->SetLocalScale({s, s, s});
    Tween::Scale(t, Vector3::zero(), 1.5f);
    Vector3 p = t->position();
    p.x += Random::Range(-0.5f, 0.5f);
    p.y = 2.f;
    t->SetPosition(p);
    // The end value is the world height taken now; the pool's parent sits at the origin, so the
    // label stays at that height and the tween only times the label's life.
    Tween::LocalMoveY(t, t->position().y, 1.f).OnComplete([this] { Finish(); });
}

void DamageTxt::Finish() {
    transform()->SetLocalScale({2, 2, 2});
    gameObject()->SetActive(false);
}

void DamageTxt::OnDisable() { Tween::Kill(transform()); }

void DamageTxt::OnApplicationQuit() { Tween::Kill(transform()); }
