#include "app/InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kPointer = 0;       // taps and drags: the mouse finger
constexpr int kStickPointer = 7;  // the stick holds a finger of its own
constexpr int kDragFrames = 12;

bool ParseFloat(const std::string& s, float* out) {
    try {
        size_t n = 0;
        float v = std::stof(s, &n);
        if (n != s.size()) return false;
        *out = v;
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

std::unique_ptr<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName,
                                                std::string* error) {
    auto script = std::make_unique<InputScript>();
    script->source_ = sourceName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = sourceName + ":" + std::to_string(number) + ": " + what;
        return nullptr;
    };
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        Command c;
        c.line = number;
        const std::string& cmd = w[0];
        auto want = [&](size_t n) { return w.size() == n + 1; };
        if (cmd == "wait") {
            if (!want(1) || !ParseFloat(w[1], &c.seconds) || c.seconds < 0) return fail("usage: wait SECONDS");
            c.kind = Command::Kind::Wait;
        } else if (cmd == "tap") {
            if (!want(1)) return fail("usage: tap NAME");
            c.kind = Command::Kind::Tap;
            c.a = w[1];
        } else if (cmd == "drag") {
            if (!want(2)) return fail("usage: drag NAME NAME");
            c.kind = Command::Kind::Drag;
            c.a = w[1];
            c.b = w[2];
        } else if (cmd == "stick") {
            if (!want(3) || !ParseFloat(w[1], &c.x) || !ParseFloat(w[2], &c.y) || !ParseFloat(w[3], &c.seconds) ||
                c.x < -1 || c.x > 1 || c.y < -1 || c.y > 1 || c.seconds < 0)
                return fail("usage: stick X Y SECONDS (X and Y in -1..1)");
            c.kind = Command::Kind::Stick;
        } else if (cmd == "key") {
            if (!want(1)) return fail("usage: key KEY");
            if (!KeyCodeFromName(w[1])) return fail("unknown key '" + w[1] + "'");
            c.kind = Command::Kind::Key;
            c.a = w[1];
        } else if (cmd == "screenshot") {
            if (!want(1)) return fail("usage: screenshot FILE");
            c.kind = Command::Kind::Screenshot;
            c.a = w[1];
        } else if (cmd == "quit") {
            if (!want(0)) return fail("usage: quit");
            c.kind = Command::Kind::Quit;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        script->commands_.push_back(std::move(c));
    }
    return script;
}

std::unique_ptr<InputScript> InputScript::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read the input script " + file.string();
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), error);
}

void InputScript::Fail(const Command& c, const std::string& what) {
    error_ = source_ + ":" + std::to_string(c.line) + ": " + what;
    Log::Error(error_);
    index_ = commands_.size();
    Engine::Get().RequestQuit();
}

bool InputScript::ObjectCenter(const Command& c, const std::string& name, Vector2* out) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        Fail(c, "no active object named '" + name + "'");
        return false;
    }
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        Fail(c, "'" + name + "' is not a UI object");
        return false;
    }
    Vector3 p = rt->WorldCenter();
    *out = {p.x, p.y};
    return true;
}

void InputScript::Feed() {
    while (index_ < commands_.size()) {
        const Command& c = commands_[index_];
        auto next = [&] {
            ++index_;
            step_ = 0;
            elapsed_ = 0;
        };
        switch (c.kind) {
            case Command::Kind::Wait:
                // The frame that starts the wait counts from zero; later frames add their time.
                if (step_++ > 0) elapsed_ += Time::unscaledDeltaTime();
                if (elapsed_ + 1e-6f < c.seconds) return;
                next();
                continue;
            case Command::Kind::Tap:
                if (step_ == 0) {
                    if (!ObjectCenter(c, c.a, &from_)) return;
                    Input::InjectPointerMove(kPointer, from_);
                    Input::InjectPointerDown(kPointer, from_);
                    step_ = 1;
                    return;
                }
                Input::InjectPointerUp(kPointer, from_);
                next();
                return;
            case Command::Kind::Drag:
                if (step_ == 0) {
                    if (!ObjectCenter(c, c.a, &from_) || !ObjectCenter(c, c.b, &to_)) return;
                    Input::InjectPointerMove(kPointer, from_);
                    Input::InjectPointerDown(kPointer, from_);
                    step_ = 1;
                    return;
                }
                if (step_ <= kDragFrames) {
                    float t = float(step_) / kDragFrames;
                    Input::InjectPointerMove(kPointer, from_ + (to_ - from_) * t);
                    ++step_;
                    return;
                }
                Input::InjectPointerUp(kPointer, to_);
                next();
                return;
            case Command::Kind::Stick: {
                if (step_ == 0) {
                    auto* stick = FindObjectOfType<FloatingJoystick>();
                    if (!stick || !stick->background) {
                        Fail(c, "there is no on-screen stick");
                        return;
                    }
                    Vector3 ctr = stick->background->WorldCenter();
                    Vector3 corners[4];
                    stick->background->GetWorldCorners(corners);
                    float radius = (corners[2] - corners[1]).magnitude() * 0.5f * stick->handleRange;
                    from_ = {ctr.x, ctr.y};
                    to_ = from_ + Vector2{c.x, c.y} * radius;
                    Input::InjectPointerDown(kStickPointer, from_);
                    Input::InjectPointerMove(kStickPointer, to_);
                    step_ = 1;
                    elapsed_ = 0;
                    return;
                }
                elapsed_ += Time::unscaledDeltaTime();
                if (elapsed_ + 1e-6f < c.seconds) return;
                Input::InjectPointerUp(kStickPointer, to_);
                next();
                return;
            }
            case Command::Kind::Key: {
                KeyCode k = *KeyCodeFromName(c.a);
                if (step_ == 0) {
                    Input::InjectKeyDown(k);
                    step_ = 1;
                    return;
                }
                Input::InjectKeyUp(k);
                next();
                return;
            }
            case Command::Kind::Screenshot: {
                bool ok = screenshot ? screenshot(c.a) : ScreenCapture::CaptureScreenshot(c.a);
                if (!ok)
                    Log::Warning(source_ + ":" + std::to_string(c.line) + ": the screenshot " + c.a +
                                 " was not written");
                next();
                continue;
            }
            case Command::Kind::Quit:
                Engine::Get().RequestQuit();
                next();
                return;
        }
    }
}
