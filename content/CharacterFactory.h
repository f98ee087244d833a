#pragma once

#include <memory>
#include <string>

#include "game/shared/CharacterType.h"
#include "platform/math/Color.h"

class Animator;
class CharacterController;
class GameObject;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
class UIHealth;

// How a character looks: a small palette on the shared body. The player is blue; ordinary
// enemies take warm reds and purples; rivals each their own colour.
struct CharacterLook {
    std::string name = "Character";
    Color body = Color::Bytes(236, 88, 80);     // head, torso and arms
    Color belly = Color::Bytes(255, 196, 170);  // belly, face and hands
    Color legs = Color::Bytes(190, 56, 70);     // hips and legs
    Color shoes = Color::Bytes(70, 40, 60);
    Color cheeks = Color::Bytes(255, 140, 150);
    Color bar = Color::Bytes(240, 72, 72);  // health bar fill
    int bodyLayer = 9;                      // physics layer of every body part
    float hp = 100;
    CharacterType characterType = CharacterType::Minion;
};

// Builds the characters' templates (copied into scenes with Instantiate). Every character is a
// rounded low-poly body on one skeleton:
//
//   root (CharacterController, Animator, controller behaviours, TakeDamageChangeMaterial)
//   ├─ Hips (root bone) ─ Spine ─ Head ─ HatSlot (the hat's SkinnedMeshRenderer)
//   │                    │      ├─ UpperArm.L ─ LowerArm.L ─ Hand.L
//   │                    │      └─ UpperArm.R ─ LowerArm.R ─ Hand.R ─ WeaponPos
//   │                    ├─ UpperLeg.L ─ LowerLeg.L (with the foot)
//   │                    └─ UpperLeg.R ─ LowerLeg.R
//   ├─ Body (SkinnedMeshRenderer drawing one part per bone; the hit flash swaps its material)
//   ├─ FootPos (just above the ground between the feet)
//   └─ UIHealth (world-space bar, name label hidden unless PvP)
//
// Every bone has a collider, a rigid body (kinematic while animated) and, below the hips, a
// character joint to its parent with projection on. Bones and the root are on the look's body
// layer. The hat slot sits at the centre of the head, scaled so that a hat made round a head of
// radius kHatHeadRadius centred on its origin (y up, the face toward +z) fits this head.
namespace CharacterFactory {

inline constexpr int kPlayerBodyLayer = 8;
inline constexpr int kCharacterBodyLayer = 9;
inline constexpr float kHatHeadRadius = 0.42f;

// What a built body hands to the behaviours that drive it.
struct Rig {
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* footPos = nullptr;
    Transform* weaponPos = nullptr;  // the palm of the right hand, where the ring's hub sits
    Rigidbody* hand = nullptr;       // the right hand
    SkinnedMeshRenderer* body = nullptr;
    SkinnedMeshRenderer* hat = nullptr;
    UIHealth* health = nullptr;
    Animator* animator = nullptr;
    CharacterController* controller = nullptr;
};

// A template with the body and its physics, animation and bar, but no behaviours that drive
// it: enemies add their own on top.
Rig BuildRig(const CharacterLook& look);

// The player: PlayerController (joystick set by the scene) and PlayerAnimator with the victory
// states, blue, on layer 8.
GameObject* BuildPlayerTemplate();
// A plain character (a training target): MyCharacterController and AnimatorController, with
// a 0.3 s window after each hit.
GameObject* BuildCharacterTemplate(const CharacterLook& look);

CharacterLook PlayerLook();
// The material every body part shares: white, so its vertex colours show and a tint multiplies
// them.
std::shared_ptr<Material> BodyMaterial(const std::string& name);
// The world-space health bar (with the name label, hidden unless PvP) as a child of `root`.
UIHealth* BuildHealthBar(GameObject* root, const CharacterLook& look);
// The bright flash every body shows for the frame it is hit (InGameManager::mTakeDamage).
std::shared_ptr<Material> CreateFlashMaterial();

}  // namespace CharacterFactory
