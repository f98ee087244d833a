#pragma once

#include <memory>
#include <vector>

#include "game/enemies/Enemy.h"

class Material;
class Mesh;
class SkinnedMeshRenderer;

// A rival of the last-one-standing arena: an enemy built like the player that fights with the
// chain of its EnemyChainControl, wears a hat that sets its health, and picks its victims among
// every fighter. Level spawning numbers the rivals 1 to 8 and tints each with its own colour.
class EnemySpecial : public Enemy {
    RINGFALL_COMPONENT(EnemySpecial)
public:
    static constexpr float kBareHeadHP = 5;

    int Id = 0;                                        // 1 to 8, set by level spawning
    Ref<GameObject> Weapon;                            // the chain and its weapons; removed on death
    Ref<SkinnedMeshRenderer> bodyMesh;                 // the body level spawning tints
    std::vector<std::shared_ptr<Material>> materials;  // the palette: entry Id - 1 is this rival's

    // Shows `mesh` as the hat and sets health and maximum health to hp + 5, the bar full.
    // Whichever of the rival's first-frame steps runs last, the hat decides its health: the
    // level's health formula never overrides a hat once one is worn.
    void SetHat(std::shared_ptr<Mesh> mesh, int hp);
    // The colour of `materials[Id - 1]` on the body's own material (nothing for an Id outside
    // the palette).
    void ApplyTint();
    // The enemy's death, then the chain goes at once: the object in Weapon and the hub the
    // chain let go of at its first frame, with every weapon on it, while the body lies for its
    // last two seconds.
    void Die() override;
    // The hat's health + 5 once a hat is worn; -1 before.
    float HatHP() const { return hatHP_; }

    void Start() override;

private:
    float hatHP_ = -1;
};
