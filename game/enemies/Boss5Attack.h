#pragma once

#include "game/enemies/EnemyAttack.h"

class ParticleSystem;

// Slam and leap. The plain blow arms only the second of the boss's hit volumes (its weapon); the
// leap's landing ("AttackJump", an event of the "Attack2" clip) shows its dust and arms every
// volume, the shock ring round its feet included. The end of either disarms them all.
class Boss5Attack : public EnemyAttack {
    RINGFALL_COMPONENT(Boss5Attack)
public:
    Ref<ParticleSystem> fx;  // the landing's dust

    void StartAttackBox() override;
    void AttackJump();
    void EndAttackBox() override;

    // Animation events: those of the base and "AttackJump".
    bool ReceiveMessage(const std::string& method) override;
};
