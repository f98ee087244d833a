#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

class Material;

// A bomb about to go off: its material blinks red and white, three tenths of a second each way,
// for as long as the bomb is there. The material is shared, so every bomb drawn with it blinks
// in step while any of them is active.
class BoomExploreAnim : public Behaviour {
    RINGFALL_COMPONENT(BoomExploreAnim)
public:
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDestroy() override;
};
