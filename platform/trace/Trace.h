#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Object.h"

// What the --trace file holds: one JSON line per second of game time, {"t": seconds,
// "<owner>": {...}}, with one member per registered owner. Behaviours register the fields they
// own; a field whose owner has gone is dropped. Positions are written as arrays of three
// numbers. TraceSystem writes the lines.
class Trace {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    // Registers (or replaces) the member `key`, produced by `provider` while `owner` exists.
    // A null owner means "for the life of the program".
    static void Register(const std::string& key, Object* owner, Provider provider);
    static void Unregister(const std::string& key);

    // The line as it stands now.
    static nlohmann::ordered_json Snapshot();
};
