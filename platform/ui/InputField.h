#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

// A one-line text entry (the player's name). A tap focuses it and asks the platform for text
// entry (the IME composes Chinese, shown underlined until committed); Return, or a tap
// elsewhere, ends the edit and runs onEndEdit with the text. The placeholder shows while the
// field is empty and not being edited. characterLimit counts characters, not bytes.
class InputField : public Behaviour, public IPointerClickHandler {
    RINGFALL_COMPONENT(InputField)
public:
    InputField() = default;
    InputField(const InputField&) = default;

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;

protected:
    void OnDisable() override;
    void Start() override;

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
};
