/*
 * Rebuilds the collision matrix from a clean start: the reset drops earlier exclusions, then the
 * unwanted pairs are switched off one by one.
 */
#include "content/Layers.h"

#include "platform/physics/Physics.h"

void ConfigureLayers() {
    using namespace Layers;
    Physics::ResetLayerCollisions();
    const int noneOfThese[] = {kPlayerBody, kPlayerWeapon, kRivalWeapon, kGround};
    for (int other : noneOfThese) Physics::IgnoreLayerCollision(kPlayerWeapon, other);
    Physics::IgnoreLayerCollision(kRivalWeapon, kRivalWeapon);
    Physics::IgnoreLayerCollision(kRivalWeapon, kGround);
    // Covers all 32 layer indices, these two included.
    for (int layer = 0; layer < 32; ++layer) {
        Physics::IgnoreLayerCollision(kUI, layer);
        Physics::IgnoreLayerCollision(kIconStage, layer);
    }
}
