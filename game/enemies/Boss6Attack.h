#pragma once

#include "game/enemies/EnemyAttack.h"

class GameObject;

// The barrage. The casting circle shows from the clip's "StartAnim" event to the end of the
// attack; at the blow one to nine shells leave the muzzle, one every 0.5 s, each of its own
// size, and drop in 0.7 s onto a point on the ground up to 7 units from the player, where they
// burst (or are simply gone, for a shell with no burst). A shell harms only by touching the
// player on its way, unless it is a bomb.
class Boss6Attack : public EnemyAttack {
    RINGFALL_COMPONENT(Boss6Attack)
public:
    Ref<Transform> Bullet;       // shell template carrying an EnemyDamage
    Ref<Transform> ShotPos;      // the muzzle
    Ref<GameObject> fxExplore;   // declared; the shells bring their own bursts
    Ref<GameObject> fxVongPhep;  // the casting circle

    static constexpr int kMinShells = 1;
    static constexpr int kMaxShells = 9;
    static constexpr float kShellGap = 0.5f;
    static constexpr float kScatter = 7.f;  // units round the player
    static constexpr float kFlightTime = 0.7f;

    void StartAnim();
    void StartAttackBox() override;
    void EndAttackBox() override;
    void OnOwnerDied() override;

    // Animation events: those of the base and "StartAnim".
    bool ReceiveMessage(const std::string& method) override;

private:
    Routine IEAttack();
};
