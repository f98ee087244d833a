/*
 * Edits a line of text while focused and mirrors it into the text component. Activation takes the
 * selection and turns platform text entry on; each frame Update then applies typed characters,
 * Backspace and Return in that order, passing changes through SetText so that the limit and the
 * change event apply to them all. Deactivation undoes the focus and reports the final text.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

void InputField::SetText(const std::string& t) {
    std::string v = characterLimit > 0 ? Utf8::Truncate(t, size_t(characterLimit)) : t;
    // Compared after truncation: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // raises no event.
    if (v == text_) {
        Refresh();
        return;
    }
    text_ = v;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Start() { Refresh(); }

void InputField::ActivateInputField() {
    if (!interactable || focused_) return;
    focused_ = true;
    EventSystem::Get().SetSelectedGameObject(gameObject());
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested deactivation from any of them returns at once
    // and onEndEdit runs once per edit.
    focused_ = false;
    Input::SetTextInputActive(false);
    // The selection is cleared only if it is still this object, so a control that has since taken
    // it keeps it.
    if (EventSystem::Get().currentSelectedGameObject() == gameObject())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        std::string t = text_;
        for (uint32_t cp : Utf8::Decode(typed)) {
            // Control characters are dropped here; Backspace and Return are handled as keys below.
            if (cp < 0x20) continue;
            if (characterLimit > 0 && Utf8::Length(t) >= size_t(characterLimit)) break;
            t += Utf8::Encode(cp);
        }
        SetText(t);
    }
    // While the IME is composing, Backspace and Return leave the committed text and the focus
    // alone.
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty() && Input::compositionString().empty()) {
        std::string t = text_;
        Utf8::PopBack(t);
        SetText(t);
    }
    if (Input::GetKeyDown(KeyCode::Return) && Input::compositionString().empty()) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        std::string shown = text_;
        if (focused_) {
            shown += Input::compositionString();
            // A caret that blinks on real time, so it also blinks while the game is paused.
            if (int(Time::unscaledTime() * 2) % 2 == 0) shown += "|";
        }
        t->text = shown;
    }
    if (Text* p = placeholder.get()) p->gameObject()->SetActive(text_.empty() && !focused_);
}
