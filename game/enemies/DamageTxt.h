#pragma once

#include "platform/core/Behaviour.h"

// The floating number a pooled label shows for damage, healing and coins: it pops up at a
// random size, shrinks, and switches itself off after one second at world height 2, ready for
// the pool to hand out again.
class DamageTxt : public Behaviour {
    RINGFALL_COMPONENT(DamageTxt)
public:
    void Finish();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
};
