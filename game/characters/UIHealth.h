#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class Image;
class Text;
class Transform;

// The health bar and name over a character's head: follows `follow` 1.5 units higher and faces
// the main camera after every frame.
class UIHealth : public Behaviour {
    RINGFALL_COMPONENT(UIHealth)
public:
    Ref<Image> healthImg;
    Ref<Transform> follow;
    Ref<Text> nameTxt;

    // Fill = current / max (not clamped here; the image clamps its fill to 0..1).
    void UpdateUI(float current, float max);
    // Shows the name only in PvP levels.
    void SetName(const std::string& name);

    void LateUpdate() override;
};
