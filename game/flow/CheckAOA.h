#pragma once

#include "platform/core/Behaviour.h"

// Marks the splash scene's app-open ad check; it carries no behaviour of its own.
class CheckAOA : public Behaviour {
    RINGFALL_COMPONENT(CheckAOA)
};
