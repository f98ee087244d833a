#pragma once

#include <string>
#include <vector>

class GameObject;
class Transform;

// The pooled effects and floating numbers of every level: one template per pool tag, and the
// object pool that keeps copies of them.
//
// Numbers ("DamageTxt" white, "HealingTxt" green, "CashText" gold) are outlined labels that pop
// up and shrink (DamageTxt). Effects are particle systems under a root system that only keeps
// time: it outlives every visible part and then switches the copy off, ready for reuse.
// "FxMauToe" blood splash, "FxMauPhun" blood spurt, "FxBurn" flames, "FxDie" death puff,
// "FxThunder" lightning strike, "FxGate" spawn gate (placed one unit above the ground).
namespace EffectsFactory {

// Every tag, in the order the pool lists them.
const std::vector<std::string>& Tags();
// The template of a tag, made on first use and kept for the life of the engine; null for a tag
// that is not one of Tags().
GameObject* Template(const std::string& tag);
// Copies kept of a tag: enough to cover what can show at once (0 for an unknown tag).
int PoolSize(const std::string& tag);
// Creates the object "ObjectPool" with a pool for every tag, under `parent` or as a root. The
// numbers keep their height in their parent's space, so the pool sits at the world origin and
// `parent` must be unrotated and unscaled at the origin too.
GameObject* AddObjectPool(Transform* parent = nullptr);

}  // namespace EffectsFactory
