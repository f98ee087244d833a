/*
 * Reads a text script of player actions, one command per line, and plays it back as injected
 * input, screenshots and a quit request. Load reads the file and hands its text to Parse, which
 * gives back either the whole command list or the first error with its file and line, so playback
 * starts only from well-formed commands. Feed then walks that list over many calls: index_ is the
 * running command, step_ how far into it playback is, and elapsed_ how long it has lasted. Object
 * names are looked up only when their command starts, so a missing one surfaces during playback
 * and goes through Fail, which ends the script.
 */
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/persist/AtomicFile.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kPointer = 0;       // taps and drags: the mouse finger
constexpr int kStickPointer = 7;  // the stick holds a finger of its own
constexpr int kDragFrames = 12;

constexpr size_t kScriptLimit = size_t{1} << 20;  // far beyond any script a person writes

// A finite number and nothing else: NaN would never end a wait and passes every range check.
bool ParseFloat(const std::string& s, float* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    // strtof stops at the first character it cannot use: for "1.5s" end points at the s, not at
    // the end of the string, and the word is refused.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// The carriage return counts as a blank so that lines ending in CR LF split like any other;
// getline has already taken the line feed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The length of the well-formed UTF-8 sequence at s[i], or 0.
size_t Utf8Sequence(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // A sequence cut off by the end of the string counts as malformed, and this is settled before
    // its later bytes are read.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;
    // F4 8F BF BF is U+10FFFF, the last code point, so F4 with a second byte of 90 or more lies
    // past the end. F0 with one below 90 spells a value that fits in three bytes.
    if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}

// Text from the script as an error shows it: printable text as it is (Chinese included), every
// other byte as \xNN, so an error line never carries raw control or broken bytes.
std::string Shown(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += s[i++];
            continue;
        }
        size_t n = c >= 0x80 ? Utf8Sequence(s, i) : 0;
        // Invisible ones are no text to a reader either: C1 controls and the byte-order mark.
        const bool invisible = (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) ||
                               s.compare(i, 3, "\xEF\xBB\xBF") == 0;
        if (n && !invisible) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        // Room for the backslash, the x, two digits and the closing zero. Only one byte is
        // consumed per round, so the rest of a refused sequence is escaped in the rounds that
        // follow: C2 85 becomes \xC2\x85.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
        ++i;
    }
    return out;
}

// The words of a line. Blanks separate words; double quotes keep blanks and '#' inside one word
// (tap "Main Camera"), and inside them a backslash takes the next character as it is. A '#'
// outside quotes starts a comment. False with *what on a quote left open.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* what) {
    std::string word;
    // inWord is kept apart from the word's text because a quoted word may be empty: "" must still
    // count as an argument.
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash that ends the line has nothing to escape and is kept as text; the quote
            // is then still open and the line is refused below.
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                // Closing the quote does not end the word, only a blank, a '#' or the line's end
                // does: a"b c"d is the single word ab cd.
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == '#') break;
        if (IsBlank(c)) {
            if (inWord) words->push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"')
            quoted = true;
        else
            word += c;
    }
    if (quoted) {
        *what = "a quote is not closed";
        return false;
    }
    if (inWord) words->push_back(std::move(word));
    return true;
}
}  // namespace

std::unique_ptr<InputScript> InputScript::Parse(const std::string& source, const std::string& sourceName,
                                                std::string* error) {
    auto script = std::make_unique<InputScript>();
    script->source_ = sourceName;
    // Editors that save "UTF-8 with BOM" put these three bytes in front of the first command.
    std::string_view text = source;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    // Captures number by reference, so the message carries the line being read at the time. The
    // nullptr it returns drops the commands gathered so far.
    auto fail = [&](const std::string& what) {
        if (error) *error = sourceName + ":" + std::to_string(number) + ": " + what;
        return nullptr;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        std::vector<std::string> w;
        std::string what;
        if (!SplitWords(line, &w, &what)) return fail(what);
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
            // The name is checked here but stored as text; Feed looks it up again and relies on
            // this check.
            if (!KeyCodeFromName(w[1])) return fail("unknown key '" + Shown(w[1]) + "'");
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
            return fail("unknown command '" + Shown(cmd) + "'");
        }
        script->commands_.push_back(std::move(c));
    }
    return script;
}

std::unique_ptr<InputScript> InputScript::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    auto text = AtomicFile::Read(file, &why, kScriptLimit);
    if (!text) {
        if (error) *error = "cannot read the input script: " + why;
        return nullptr;
    }
    return Parse(*text, file.string(), error);
}

// Moving index_ to the end makes later Feed calls do nothing. Callers must return at once. They
// fail before pressing anything for their command, so no pointer is left down.
void InputScript::Fail(const Command& c, const std::string& what) {
    error_ = source_ + ":" + std::to_string(c.line) + ": " + what;
    Log::Error(error_);
    index_ = commands_.size();
    Engine::Get().RequestQuit();
}

// Reports its own failure through Fail, so a caller only has to return on false. The world x and y
// of the centre serve directly as the pointer position.
bool InputScript::ObjectCenter(const Command& c, const std::string& name, Vector2* out) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        Fail(c, "no active object named '" + Shown(name) + "'");
        return false;
    }
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        Fail(c, "'" + Shown(name) + "' is not a UI object");
        return false;
    }
    Vector3 p = rt->WorldCenter();
    *out = {p.x, p.y};
    return true;
}

void InputScript::Feed() {
    // In the cases below, return leaves the rest to a later call, while continue starts the next
    // command within this one.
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
                // The small tolerance lets a sum of rounded frame times that lands just short of
                // the target count as reached. With frames of 0.02, "wait 0.05" sees 0, 0.02, 0.04
                // and 0.06 and ends on the fourth call; "wait 0" ends on its first.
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
                // The release uses the point stored at the press, so it does not matter if the
                // object has moved or gone since.
                Input::InjectPointerUp(kPointer, from_);
                next();
                return;
            case Command::Kind::Drag:
                if (step_ == 0) {
                    // Both ends are measured before the press, so a target that moves during the
                    // drag is not followed. If the first lookup fails the second is skipped, which
                    // leaves one error.
                    if (!ObjectCenter(c, c.a, &from_) || !ObjectCenter(c, c.b, &to_)) return;
                    Input::InjectPointerMove(kPointer, from_);
                    Input::InjectPointerDown(kPointer, from_);
                    step_ = 1;
                    return;
                }
                // Steps 1 to 12 move the pointer by twelfths, the last with t = 1 exactly on the
                // target. From x 100 to x 220 that is 110, 120 and so on to 220; the release comes
                // one call later.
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
                    // Full deflection is half the edge between corners 1 and 2, scaled by
                    // handleRange. An edge of 200 with a handleRange of 1 gives 100, so an X of
                    // 0.5 puts the finger 50 from the centre.
                    float radius = (corners[2] - corners[1]).magnitude() * 0.5f * stick->handleRange;
                    from_ = {ctr.x, ctr.y};
                    to_ = from_ + Vector2{c.x, c.y} * radius;
                    Input::InjectPointerDown(kStickPointer, from_);
                    Input::InjectPointerMove(kStickPointer, to_);
                    step_ = 1;
                    elapsed_ = 0;
                    return;
                }
                // Time counts from the call after the press, so even a stick command of 0 seconds
                // is held from one call to the next.
                elapsed_ += Time::unscaledDeltaTime();
                if (elapsed_ + 1e-6f < c.seconds) return;
                Input::InjectPointerUp(kStickPointer, to_);
                next();
                return;
            }
            case Command::Kind::Key: {
                // Dereferenced without a check because Parse turns away names that give no key.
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
                // Only a new or a regular file is replaced; anything else at the path is one
                // error, and the run ends with exit code 1.
                std::string why;
                const std::string where = source_ + ":" + std::to_string(c.line) + ": ";
                if (AtomicFile::Check(c.a, &why) != AtomicFile::Target::Usable) {
                    Log::Error(where + "cannot write the screenshot: " + Shown(why));
                    screenshotFailed_ = true;
                } else if (!(screenshot ? screenshot(c.a) : ScreenCapture::CaptureScreenshot(c.a))) {
                    Log::Error(where + "the screenshot " + Shown(c.a) + " was not written");
                    screenshotFailed_ = true;
                }
                // A failed screenshot does not go through Fail: the flag stays set and the script
                // carries on with its next command.
                next();
                continue;
            }
            case Command::Kind::Quit:
                // A script without this command simply runs out: Feed then injects nothing more
                // and does not ask the engine to quit.
                Engine::Get().RequestQuit();
                next();
                return;
        }
    }
}
