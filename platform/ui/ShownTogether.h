#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Keeps the pieces drawn round a control (its drop shadow, its caption) shown exactly while the
// control is: a game that hides a button by deactivating it would otherwise leave the shadow and
// caption on screen as an empty disc with a label. The pieces are siblings, not children, so
// they draw beneath the control and keep their own place in the layout.
class ShownTogether : public Behaviour {
    RINGFALL_COMPONENT(ShownTogether)
public:
    ShownTogether() { frameCallbacks_ = false; }
    ShownTogether(const ShownTogether&) = default;

    std::vector<Ref<GameObject>> pieces;

    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown) {
        for (auto& piece : pieces)
            if (piece) piece->SetActive(shown);
    }
};
