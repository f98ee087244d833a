#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

class GameObject;
class Material;
class Transform;

// The moving parts of the maps' scenery: decorations scattered anew each time a map is laid, a
// wind zone that shoves the player, and bombs that blink. Each is put on a map by its builder.
namespace MapDecor {

// A DecoMap under `map` whose centre is the map's origin, scattering `decorations` (templates).
void Scatter(GameObject* map, const std::vector<Transform*>& decorations);
// The meadow's decorations: little flower clumps and mushrooms without colliders, so they
// never stand in anyone's way wherever they fall.
std::vector<Transform*> MeadowDecorations();

// A wind zone of `size` (x, z) at `at` on `map`: a Push trigger over a pale pad with chevrons
// and streaks of wind blowing toward -x, the way it shoves a player who faces +z.
GameObject* WindZone(GameObject* map, const Vector3& at, const Vector2& size);

// The material every blinking bomb shares (one per engine).
std::shared_ptr<Material> BombMaterial();
// A bomb at `at` on `map`: a round body drawn with BombMaterial, blinking red and white, an
// iron cap and a fuse; it blocks walking.
GameObject* Bomb(GameObject* map, const Vector3& at, float yaw);

}  // namespace MapDecor
