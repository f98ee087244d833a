#pragma once

#include "game/world/ItemInGame.h"

// The diamond the diamond mission counts. Its first five children are alternative looks; one is
// shown, drawn when it appears.
class Key : public ItemInGame {
    RINGFALL_COMPONENT(Key)
public:
    static constexpr int kLooks = 5;

    void Effect() override;
    void OnEnable() override;
};
