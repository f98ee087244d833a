#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Object.h"

// The --trace file: one JSON line per second of game time, {"t": seconds, "<owner>": {...}},
// with one member per registered owner. Behaviours register the fields they own; a field whose
// owner has gone is dropped. Positions are written as arrays of three numbers.
class Trace {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    static bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();

    // Registers (or replaces) the member `key`, produced by `provider` while `owner` exists.
    // A null owner means "for the life of the program".
    static void Register(const std::string& key, Object* owner, Provider provider);
    static void Unregister(const std::string& key);

    // Called by the engine once per frame: writes a line each time game time passes a whole second.
    static void Tick();
    // The line that would be written now (tests, bug reports).
    static nlohmann::ordered_json Snapshot();
};
