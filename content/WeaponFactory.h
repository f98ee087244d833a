#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shared/ItemType.h"

class GameObject;
class ItemSO;
class Material;
class Mesh;
class Rigidbody;
class Transform;
struct Sprite;

// The art of the items and of the ring: a model for every catalogue weapon, a mesh for every
// hat, the ring's hub, and item icons rendered from the models.
namespace WeaponFactory {

constexpr int kWeaponCount = 24;
constexpr int kHatCount = 20;
constexpr int kIconSize = 256;  // pixels per side
constexpr int kChainLinks = 7;  // links drawn between the hub and each weapon

// The template of catalogue weapon `level` (0-23), made on first use and kept while the engine
// lives (null for any other level). Layout: the root (layer 6) carries a kinematic Rigidbody and
// the ChainLink that draws its chain; "Model" draws it; "Head" holds the trigger BoxCollider
// sized to the striking head and the weapon's trail; staffs add a glowing "Orb" and their gun
// (StaffFactory: a PlayerGun and its "Muzzle"). The grip is
// the origin and the weapon reaches outward along -z, the way the ring turns it (its forward
// points at the hub).
GameObject* WeaponModel(int level);

// The mesh of hat `level` (0-19; the level-0 cap otherwise), built round a head of radius 0.42
// centred on the origin, face toward +z. Shared: do not edit.
std::shared_ptr<Mesh> HatMesh(int level);
// The material weapons and hats are drawn with (lit, colours from the meshes).
std::shared_ptr<Material> ItemMaterial();
std::shared_ptr<Material> HatMaterial();

// The ring's hub as an object of the running scene (under `parent` when given; part of the
// template when `parent` belongs to one): a kinematic
// Rigidbody with a rounded knob; its first child "Weapons" is where ChainControll puts the
// weapons. Returns the body, for ChainControll::ChainStart.
Rigidbody* CreateHub(const std::string& name = "ChainStart", Transform* parent = nullptr);

// The icon of a catalogue item, kept while the engine lives: rendered from its model when the
// screen first shows it, looking as the world looked when it was asked for (its sky's ambient,
// a lamp of its own when the world had no sun yet). Null for an unknown item and when nothing
// can draw (no renderer system).
std::shared_ptr<Sprite> ItemIcon(ItemType type, int level);

// The catalogue with its art filled in: weapons with their model and icon, hats with their mesh
// and icon.
std::vector<ItemSO> WeaponItems();
std::vector<ItemSO> HatItems();

}  // namespace WeaponFactory
