/*
 * Drives real buttons and a joystick from short text scripts, and checks the messages given when a
 * script is refused. A script is parsed, attached to Input as a feeder, and then advances as the
 * fixture runs frames, so it has to be attached before the frames that should obey it. A text that
 * does not parse yields null and a message with file and line; a failure during the run is kept on
 * the script and ends the run.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "support/UiFixture.h"

namespace {

// Input gets a raw pointer while the caller ends up owning the script, so the feeder is removed
// before returning. A text that does not parse records a failure and returns null.
std::unique_ptr<InputScript> RunScript(UiFixture& f, const std::string& text, int frames) {
    std::string error;
    auto s = InputScript::Parse(text, "test.txt", &error);
    EXPECT_TRUE(s) << error;
    if (!s) return s;
    Input::AddFeeder(s.get());
    for (int i = 0; i < frames && !f.engine.quitRequested(); ++i) f.Frame();
    Input::RemoveFeeder(s.get());
    return s;
}

TEST(InputScript, TapRunsTheButtonsAction) {
    UiFixture f;
    Button* b = UIFactory::CreateButton(f.canvas->transform(), "PlayBtn", "开始", UIFactory::kOrange, {0.5f, 0},
                                        {0, 300}, {400, 140});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Comments and the blank line yield no command, and two taps in a row on one button must give
    // two clicks.
    auto s = RunScript(f, "# start the level\nwait 0.1\ntap PlayBtn\n\ntap PlayBtn  # again\n", 30);
    EXPECT_TRUE(s->finished());
    EXPECT_FALSE(s->failed());
    EXPECT_EQ(clicks, 2);
}

TEST(InputScript, StickAndQuit) {
    UiFixture f;
    auto* stick = UIFactory::CreateJoystick(f.canvas->transform(), "Joystick", {0, -250});
    f.Frame();
    std::string error;
    auto s = InputScript::Parse("stick 0.5 -0.5 0.2\nquit\n", "t", &error);
    ASSERT_TRUE(s);
    Input::AddFeeder(s.get());
    // The stick is read after two frames, while the script still holds it for its 0.2 s.
    f.Frame();
    f.Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-3f);
    for (int i = 0; i < 30 && !f.engine.quitRequested(); ++i) f.Frame();
    EXPECT_TRUE(f.engine.quitRequested());
    // By the time quit is reached the hold has ended, so the stick must be back at its centre.
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    Input::RemoveFeeder(s.get());
}

TEST(InputScript, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"wait soon", "s.txt:1: usage: wait SECONDS"},
        {"# c\n\ntap\n", "s.txt:3: usage: tap NAME"},
        {"drag A\n", "s.txt:1: usage: drag NAME NAME"},
        {"stick 2 0 1\n", "s.txt:1: usage: stick X Y SECONDS (X and Y in -1..1)"},
        {"key Hyper\n", "s.txt:1: unknown key 'Hyper'"},
        {"quit now\n", "s.txt:1: usage: quit"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, "s.txt", &error), nullptr) << c.text;
        EXPECT_EQ(error, c.want);
    }
}

// Scripts as people write them: saved with a byte-order mark, with Windows line ends, with names
// that hold blanks (quoted) and with Chinese names.
TEST(InputScript, ReadsScriptsAsPeopleWriteThem) {
    UiFixture f;
    int main = 0, start = 0;
    UIFactory::CreateButton(f.canvas->transform(), "Main Camera", "相机", UIFactory::kOrange, {0.5f, 0.5f}, {0, 300},
                            {300, 100})
        ->onClick.AddListener([&] { ++main; });
    UIFactory::CreateButton(f.canvas->transform(), "开始", "开始", UIFactory::kOrange, {0.5f, 0.5f}, {0, -300},
                            {300, 100})
        ->onClick.AddListener([&] { ++start; });
    // The last tap writes the blank as a backslash escape inside the quotes and must find the same
    // button, hence two clicks on it.
    auto s = RunScript(f,
                       "\xEF\xBB\xBFwait 0.1\r\ntap \"Main Camera\"  # the quoted name\r\ntap 开始\r\n"
                       "tap \"Main\\ Camera\"\n",
                       30);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->failed()) << s->error();
    EXPECT_EQ(main, 2);
    EXPECT_EQ(start, 1);
}

TEST(InputScript, NumbersMustBeFiniteAndBadBytesAreShownEscaped) {
    struct Case {
        const char* text;
        const char* want;
    };
    // 1e39 is beyond the largest float, about 3.4e38, so it is refused like inf. Only one leading
    // byte-order mark is skipped; a second becomes part of the command. Valid Chinese text is
    // shown as it is, control and broken bytes as hex.
    const Case cases[] = {
        {"wait 1\nwait nan\n", "s.txt:2: usage: wait SECONDS"},
        {"wait inf\n", "s.txt:1: usage: wait SECONDS"},
        {"wait 1e39\n", "s.txt:1: usage: wait SECONDS"},
        {"stick nan nan 2\n", "s.txt:1: usage: stick X Y SECONDS (X and Y in -1..1)"},
        {"stick 0 0 infinity\n", "s.txt:1: usage: stick X Y SECONDS (X and Y in -1..1)"},
        {"tap \"Main Camera\n", "s.txt:1: a quote is not closed"},
        {"ju\x01mp\xff\xfe 3\n", "s.txt:1: unknown command 'ju\\x01mp\\xFF\\xFE'"},
        {"跳 3\n", "s.txt:1: unknown command '跳'"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFquit\n", "s.txt:1: unknown command '\\xEF\\xBB\\xBFquit'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, "s.txt", &error), nullptr) << c.text;
        EXPECT_EQ(error, c.want);
    }
}

TEST(InputScript, MissingObjectStopsTheRunNamingTheLine) {
    UiFixture f;
    UIFactory::CreateButton(f.canvas->transform(), "PlayBtn", "开始", UIFactory::kOrange, {0.5f, 0.5f}, {0, 0},
                            {300, 100});
    Log::SetQuiet(true);
    auto s = RunScript(f, "tap PlayBtn\nwait 0\ntap GhostBtn\ntap PlayBtn\n", 20);
    Log::SetQuiet(false);
    EXPECT_TRUE(s->failed());
    EXPECT_EQ(s->error(), "test.txt:3: no active object named 'GhostBtn'");
    EXPECT_TRUE(f.engine.quitRequested());
}

}  // namespace
