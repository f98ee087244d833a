#pragma once

#include <nlohmann/json.hpp>
#include <string>

class PlayerData;

// The save-file form of the player record: one JSON object whose members are the record's
// fields in declaration order; enumerations as integers, booleans as true/false, lists and the
// weapon array as arrays, nested records as objects, and the three asset references of an item
// as {"instanceID": 0} (they mean nothing outside a running program).
//
// Reading is forgiving: an absent member keeps its constructor default, an unknown member is
// ignored, and a member of the wrong type (a string for a number, an enumeration value the game
// does not know, a number beyond 32 bits, an array holding something else) counts as absent.
class PlayerDataJson {
public:
    static nlohmann::ordered_json Write(const PlayerData& data);
    // `json` should be an object; anything else reads as a record of constructor defaults.
    // A stored weapon array of another length than four is fitted to four entries; when that
    // happens and `fitted` is given, a note is appended to it.
    static PlayerData Read(const nlohmann::json& json, std::string* fitted = nullptr);
    // The file's text: 4-space indentation, UTF-8, a final newline.
    static std::string Dump(const PlayerData& data);
};
