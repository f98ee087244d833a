#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class Transform;

// Scatters decoration round a map each time the map is switched on: five copies of templates
// picked at random, within ten units of the centre (plus one in x and z) at its height. The
// copies are the scene's; switching the map on again adds five more.
class DecoMap : public Behaviour {
    RINGFALL_COMPONENT(DecoMap)
public:
    std::vector<Ref<Transform>> Objects;  // decoration templates
    Ref<Transform> CenterPos;             // centre of the scatter

    void OnEnable() override;
};
