/*
 * Feeds injected keys, text and pointer events to the input system, runs frames, and checks what
 * an input field, the key state and an immediate-mode button make of them. Injected events are
 * checked after a following frame, so the order of injections and frames is part of what is
 * tested. Pointer positions count pixels from the bottom left, while the immediate-mode rectangle
 * counts from the top.
 */
#include <gtest/gtest.h>

#include "platform/input/KeyCode.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/UiFixture.h"

namespace {

TEST(InputField, TypesChineseWithinTheLimitAndEndsOnReturn) {
    UiFixture f;
    InputField* field =
        UIFactory::CreateInputField(f.canvas->transform(), "inputField", "输入名字", {0.5f, 0.5f}, {0, 0}, {600, 110});
    // The limit counts characters, not bytes: "张三丰a" fills it with 4 although it takes 10 bytes in
    // UTF-8.
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    f.Frame();
    EXPECT_TRUE(field->placeholder->gameObject()->activeSelf());
    f.Down({270, 480});
    f.Up({270, 480});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());

    Input::InjectComposition("zhang");  // the IME composes; nothing is committed yet
    f.Frame();
    EXPECT_EQ(field->text(), "");
    // Composed text is displayed but stays out of text() until it is committed.
    EXPECT_NE(field->textComponent->text.find("zhang"), std::string::npos);
    Input::InjectText("张三");
    f.Frame();
    Input::InjectText("丰abc");  // only two more characters fit
    f.Frame();
    EXPECT_EQ(field->text(), "张三丰a");
    Input::InjectKeyDown(KeyCode::Backspace);
    f.Frame();
    Input::InjectKeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "张三丰");
    Input::InjectKeyDown(KeyCode::Return);
    f.Frame();
    Input::InjectKeyUp(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"张三丰"}));

    // A tap elsewhere also ends an edit.
    f.Down({270, 480});
    f.Up({270, 480});
    ASSERT_TRUE(field->isFocused());
    // The press alone ends the edit, before any release, and onEndEdit runs a second time, after
    // the call that Return caused.
    f.Down({20, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST(Input, KeyDownAndUpLastOneFrame) {
    UiFixture f;
    Input::InjectKeyDown(KeyCode::Escape);
    f.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::InjectKeyDown(KeyCode::Escape);  // a repeat is not a new press
    f.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::InjectKeyUp(KeyCode::Escape);
    f.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    f.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // A tap inside one frame is still a press and a release.
    Input::InjectPointerDown(0, {10, 10});
    // Both events arrive before the same frame, so both flags are true in it, and the transition
    // list keeps two entries.
    Input::InjectPointerUp(0, {10, 10});
    f.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::pointerTransitions().size(), 2u);
    EXPECT_EQ(KeyCodeFromName("esc"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("w"), KeyCode::W);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_FALSE(KeyCodeFromName("nope"));
}

TEST(ImmediateGui, ButtonReportsAClickInsideItsRectangle) {
    UiFixture f;
    int clicks = 0;
    // Top-left pixels: (10, 10) 100 x 50, i.e. screen y 900..950 from the bottom.
    int id = ImmediateGui::AddPass([&] {
        if (ImmediateGui::Button(Rect(10, 10, 100, 50), nullptr)) ++clicks;
    });
    f.Down({50, 930});
    f.Up({60, 925});
    // The press and release points differ but both lie inside the rectangle, and the click is
    // counted once although several frames may run the pass.
    EXPECT_EQ(clicks, 1);
    f.Down({50, 930});
    f.Up({50, 500});  // released outside
    f.Down({50, 500});
    f.Up({50, 930});  // pressed outside
    EXPECT_EQ(clicks, 1);
    // The pass holds a reference to the local clicks, so it must be removed before the test
    // returns.
    ImmediateGui::RemovePass(id);
    f.Down({50, 930});
    f.Up({50, 930});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
