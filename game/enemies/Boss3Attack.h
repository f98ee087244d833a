#pragma once

#include <vector>

#include "game/enemies/EnemyAttack.h"

class EnemyDamage;

// The knife ring. From its first frame the ring (Parrent) spins 100° a second and grows four
// knives, one every 2 s, spreading them evenly round it each time one is added. Every attack
// then throws the knives one by one at the player, one leaving every 0.4 s, each flying 20
// units along the ground line and gone at the end of its flight; 5 s after the last one has left
// four more grow. Knives destroyed before their turn are dropped from the list as the throw
// reaches them. When the boss dies the ring and any knife not in flight go with it.
class Boss3Attack : public EnemyAttack {
    RINGFALL_COMPONENT(Boss3Attack)
public:
    Ref<Transform> Parrent;               // the spinning knife ring
    Ref<EnemyDamage> Knife;               // knife template
    std::vector<Ref<Transform>> weapons;  // every knife made, in creation order

    static constexpr int kKnivesPerPass = 4;
    static constexpr float kSpinStep = 10.f;      // degrees...
    static constexpr float kSpinStepTime = 0.1f;  // ...every this many seconds
    static constexpr float kGrowTime = 0.5f;      // a new knife's growth and the ring's spread
    static constexpr float kKnifeInterval = 2.f;  // between two new knives
    static constexpr float kAimTime = 0.1f;       // a knife is aimed, then sent
    static constexpr float kThrowGap = 0.3f;      // after each knife sent (or found gone)
    static constexpr float kRefillDelay = 5.f;    // after the last knife has left
    static constexpr float kThrowReach = 20.f;    // units a knife flies
    static constexpr float kFlightTime = 3.f;

    void StartAttackBox() override;
    void EndAttackBox() override {}
    void OnOwnerDied() override;
    // Children of the ring when the last knife was made.
    int KnifeCount() const { return count; }

    void Start() override;
    void OnDisable() override;

private:
    Routine IECreateKnife();
    Routine IEAttack();
    bool OwnerAlive() const;

    int count = 0;
};
