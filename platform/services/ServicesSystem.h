#pragma once

#include "platform/core/EngineSystem.h"

// The services' place in the frame: at input time, the results the workers handed over run on
// the main thread and the ad network advances its loads.
class ServicesSystem : public EngineSystem {
public:
    void Input() override;
};
