#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"

// Timed input commands fed through the real input path, one per line ('#' starts a comment;
// a name or file with blanks is written in double quotes, tap "Main Camera"; a UTF-8 byte-order
// mark at the start is skipped):
//   wait S              wait S seconds (real time of the frames)
//   tap NAME            press and release at the centre of the active UI object NAME
//   drag NAME NAME      press on the first, move over a few frames to the second, release
//   stick X Y S         hold the on-screen stick at (X, Y) (each -1..1) for S seconds
//   key K               press and release a key (W, Escape, Space, ...)
//   screenshot FILE     save what the screen shows as PNG (only a new or a regular file is
//                       replaced; anything else is an error and the app exits with 1)
//   quit                end the run
// Numbers must be finite. A line that cannot be parsed, or a name that does not exist when its
// command runs, is an error naming the line; the run then stops (the app exits with 2). Text
// from the script is shown in errors with bytes that are not text escaped (\xNN).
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
    // Reads a regular file of at most 1 MiB without blocking (a folder or a pipe is an error).
    static std::unique_ptr<InputScript> Load(const std::filesystem::path& file, std::string* error);

    void Feed() override;
    bool finished() const { return index_ >= commands_.size(); }
    bool failed() const { return !error_.empty(); }
    // A screenshot command was refused or could not be written.
    bool screenshotFailed() const { return screenshotFailed_; }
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
    bool screenshotFailed_ = false;
};
