/*
 * Builds one rival template on first request and hands out the same one while the engine runs.
 * Build takes a rig made from RivalLook, adds the enemy's components and points them at the rig's
 * parts, then hangs a chain hub at the hand. The template is kept in an engine system, while the
 * state machine is a static that outlives the engine.
 */
#include "content/RivalFactory.h"

#include <memory>
#include <string>

#include "content/CharacterClips.h"
#include "content/CharacterFactory.h"
#include "content/Palette.h"
#include "content/WeaponFactory.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/EnemyChainControl.h"
#include "game/enemies/EnemySpecial.h"
#include "game/enemies/EnemySpecialAnimator.h"
#include "game/enemies/TakeDamageChangeMaterial.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorStateMachine.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace RivalFactory {
namespace {

// The template of the running engine (a new engine builds it again).
class RivalShelf : public EngineSystem {
public:
    Ref<EnemySpecial> rival;
};

// The player's states and clips, with the enemy's attack parameters declared: a rival never
// attacks, but the enemy's ragdoll cycle clears them like any enemy's.
std::shared_ptr<const AnimatorStateMachine> RivalStates() {
    static const std::shared_ptr<const AnimatorStateMachine> machine = [] {
        // Works on a copy, so the added parameters do not appear in the machine that
        // CharacterClips hands out for others.
        auto m = std::make_shared<AnimatorStateMachine>(*CharacterClips::StateMachine());
        m->AddBool("IsAttacking");
        m->AddTrigger("Attack");
        return m;
    }();
    return machine;
}

CharacterLook RivalLook() {
    CharacterLook look;
    look.name = "Rival";
    // Greys under a white tint multiply into the rival's colour, the belly lightest.
    look.body = Color::Bytes(236, 236, 236);
    look.belly = Color::Bytes(255, 255, 255);
    // With a tint whose red is 200, the legs come out at 200 x 186 / 255, about 146, while the
    // white belly keeps 200.
    look.legs = Color::Bytes(186, 186, 190);
    look.shoes = Color::Bytes(96, 96, 104);
    look.cheeks = Color::Bytes(255, 200, 200);
    look.bar = Palette::kIconRed;
    look.bodyLayer = CharacterFactory::kCharacterBodyLayer;
    look.hp = EnemySpecial::kBareHeadHP;
    look.characterType = CharacterType::Minion;
    return look;
}

EnemySpecial* Build() {
    const CharacterLook look = RivalLook();
    CharacterFactory::Rig rig = CharacterFactory::BuildRig(look);
    GameObject* root = rig.root;
    root->AddComponent<TakeDamageChangeMaterial>();

    auto* rival = root->AddComponent<EnemySpecial>();
    rival->characterType = CharacterType::Minion;
    // HP and maxHP start from the same look value the rig was built with, so the rival begins at
    // full health.
    rival->HP = rival->maxHP = look.hp;
    rival->FootPos = rig.footPos;
    rival->uIHealth = rig.health;
    rival->skinnedMeshHat = rig.hat;
    rival->bodyMesh = rig.body;
    // One material per palette colour, in palette order, so an index means the same colour in both
    // lists.
    for (const Color& c : Palette::kRivalColors) {
        auto m = std::make_shared<Material>(ShaderKind::Lit, c);
        m->name = "Rival colour";
        rival->materials.push_back(std::move(m));
    }

    auto* movement = root->AddComponent<CharacterMovement>();
    movement->IsSpecialCharacter = true;
    movement->speedMax = kSpeed;
    movement->RangeAttack = kReach;

    rig.animator->SetStateMachine(RivalStates());
    auto* animation = root->AddComponent<EnemySpecialAnimator>();
    animation->RootBone = rig.hips;
    animation->animator = rig.animator;

    GameObject* weapon = GameObject::CreateTemplate("Weapon", root->transform());
    rival->Weapon = weapon;
    Rigidbody* hub = WeaponFactory::CreateHub("ChainStart", weapon->transform());
    // The hand's position is in scene coordinates and is converted to the root's space. That also
    // suits the hub, because its parent "Weapon" is given no offset from the root.
    hub->transform()->SetLocalPosition(root->transform()->InverseTransformPoint(rig.weaponPos->position()));

    auto* chain = root->AddComponent<EnemyChainControl>();
    chain->body = rival;
    chain->ChainStart = hub;
    chain->WeaponPos = rig.weaponPos;
    return rival;
}

}  // namespace

// Returns the template itself, so a change made to it stays for later callers.
EnemySpecial* Rival() {
    RivalShelf& shelf = Engine::Get().GetOrCreateSystem<RivalShelf>();
    if (!shelf.rival) shelf.rival = Build();
    return shelf.rival.get();
}

}  // namespace RivalFactory
