#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"

// Timed input commands fed through the real input path, one per line ('#' starts a comment):
//   wait S              wait S seconds (real time of the frames)
//   tap NAME            press and release at the centre of the active UI object NAME
//   drag NAME NAME      press on the first, move over a few frames to the second, release
//   stick X Y S         hold the on-screen stick at (X, Y) (each -1..1) for S seconds
//   key K               press and release a key (W, Escape, Space, ...)
//   screenshot FILE     save what the screen shows as PNG
//   quit                end the run
// A line that cannot be parsed, or a name that does not exist when its command runs, is an
// error naming the line; the run then stops (the app exits with 2).
class InputScript : public InputFeeder {
public:
    struct Command {
        enum class Kind { Wait, Tap, Drag, Stick, Key, Screenshot, Quit } kind;
        int line = 0;
        std::string a, b;
        float x = 0, y = 0, seconds = 0;
    };

    // On failure returns null with "FILE:LINE: what is wrong" in *error.
    static std::unique_ptr<InputScript> Parse(const std::string& text, const std::string& sourceName,
                                              std::string* error);
    static std::unique_ptr<InputScript> Load(const std::filesystem::path& file, std::string* error);

    void Feed() override;
    bool finished() const { return index_ >= commands_.size(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<Command>& commands() const { return commands_; }

    // Saves a screenshot; the default uses the renderer.
    std::function<bool(const std::string& file)> screenshot;

private:
    void Fail(const Command& c, const std::string& what);
    bool ObjectCenter(const Command& c, const std::string& name, Vector2* out);
    std::string source_;
    std::vector<Command> commands_;
    size_t index_ = 0;
    int step_ = 0;
    float elapsed_ = 0;
    Vector2 from_, to_;
    std::string error_;
};
