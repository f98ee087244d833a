#include "game/enemies/EnemySpecial.h"

#include "game/characters/UIHealth.h"
#include "game/enemies/EnemyChainControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void EnemySpecial::Start() {
    Enemy::Start();
    // The chain may have put the hat on first; the level's formula does not take it off.
    if (hatHP_ >= 0) {
        HP = maxHP = hatHP_;
        if (uIHealth) uIHealth->UpdateUI(HP, HP);
    }
}

void EnemySpecial::SetHat(std::shared_ptr<Mesh> mesh, int hp) {
    if (skinnedMeshHat) skinnedMeshHat->mesh = std::move(mesh);
    hatHP_ = static_cast<float>(hp) + kBareHeadHP;
    HP = maxHP = hatHP_;
    if (uIHealth) uIHealth->UpdateUI(HP, HP);
}

void EnemySpecial::ApplyTint() {
    if (!bodyMesh || Id < 1 || Id > static_cast<int>(materials.size())) return;
    const std::shared_ptr<Material>& colour = materials[static_cast<size_t>(Id - 1)];
    if (colour) bodyMesh->material()->SetColor(colour->color());
}

void EnemySpecial::Die() {
    if (!isAlive) return;
    Enemy::Die();
    // The hub left the body at the chain's first frame, so destroying Weapon alone would leave
    // the ring spinning in the arena: both go, with every weapon on the hub.
    auto drop = [](GameObject* go) {
        if (!go || go->IsDestroying()) return;
        go->SetActive(false);
        Destroy(go);
    };
    if (auto* chain = GetComponent<EnemyChainControl>(); chain && chain->ChainStart)
        drop(chain->ChainStart->gameObject());
    drop(Weapon.get());
}
