/*
 * Recomputes the links from the two end positions on every LateUpdate, keeping nothing between
 * frames.
 */
#include "game/player/ChainLink.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

void ChainLink::LateUpdate() {
    Transform* self = transform();
    Transform* centre = self->parent();
    if (!centre || links.empty()) return;
    const Vector3 from = centre->position();
    const Vector3 to = self->position();
    const Vector3 along = to - from;
    // At near-zero length there is no direction to look along, so this object's own rotation
    // stands in.
    const Quaternion facing = along.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(along) : self->rotation();
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::forward());
    const float n = static_cast<float>(links.size());
    for (size_t i = 0; i < links.size(); ++i) {
        Transform* link = links[i].get();
        if (!link) continue;
        // The half centres each link in its share: four links sit at 1/8, 3/8, 5/8 and 7/8.
        link->SetPosition(from + along * ((static_cast<float>(i) + 0.5f) / n));
        link->SetRotation(i % 2 ? facing * quarter : facing);
    }
}
