/*
 * Places copies of random templates around a centre point on every enable, doing nothing without
 * templates or a centre.
 */
#include "game/world/DecoMap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace {
constexpr int kCopies = 5;
constexpr float kSpread = 10.f;
constexpr float kOffset = 1.f;
}  // namespace

void DecoMap::OnEnable() {
    if (Objects.empty() || !CenterPos) return;
    const Vector3 centre = CenterPos->position();
    for (int i = 0; i < kCopies; ++i) {
        const Transform* pick = Objects[static_cast<size_t>(Random::Range(0, static_cast<int>(Objects.size())))].get();
        // Only x and z are used, so x runs from 9 below the centre to 11 above it. An empty
        // template entry is skipped, leaving fewer copies.
        const Vector3 v = Random::onUnitSphere();
        if (!pick) continue;
        const Vector3 at{centre.x + kSpread * v.x + kOffset, centre.y, centre.z + kSpread * v.z + kOffset};
        if (GameObject* copy = Instantiate(pick->gameObject(), at, Quaternion::identity()))
            copy->transform()->SetLocalRotation(Quaternion::identity());
    }
}
