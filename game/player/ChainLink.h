#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class Transform;

// The visible chain of one weapon on a ring: spreads its link objects evenly between the ring's
// centre (the origin of the weapon's parent) and the weapon's grip (its own origin) after every
// frame's movement, so the chain stretches and shortens as the ring extends and pulls in.
// Alternate links are turned a quarter round the chain's axis, as real links hang.
class ChainLink : public Behaviour {
    RINGFALL_COMPONENT(ChainLink)
public:
    std::vector<Ref<Transform>> links;  // nearest the centre first

    void LateUpdate() override;
};
