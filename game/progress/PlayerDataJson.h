#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class PlayerData;

// The save-file form of the player record: one JSON object whose members are the record's
// fields in declaration order; enumerations as integers, booleans as true/false, lists and the
// weapon array as arrays, nested records as objects, and the three asset references of an item
// as {"instanceID": 0} (they mean nothing outside a running program).
//
// Reading never lets one bad value cost more than itself. Member by member and entry by entry:
//  - an absent member takes a new player's value (LevelMap 1, weapons [0, 99, 99, 99]; the
//    mode bag stays empty, which the next draw refills); unknown members are ignored;
//  - a number beyond 32 bits is clamped, a fraction truncated, a number written as text read
//    as that number; a value of no usable type, or an enumeration value the game does not know,
//    leaves the member as a new player has it;
//  - an entry of a list is replaced or dropped alone: an achievement by a new player's one of
//    its place, a daily offer by a freshly drawn one, an owned item without a usable kind and
//    level is dropped, as is a mode in the bag other than the three ordinary ones (0-2); a bad
//    field inside an entry takes the entry's default;
//  - a list longer than the game can use is cut to its size (8 achievements, 3 offers, 4
//    weapon slots, 3 modes, 1000 owned items).
// Every such value is named in the notes.
class PlayerDataJson {
public:
    struct ReadNotes {
        // "path (what was wrong and what is used)", one per value that could not be used as it stood.
        std::vector<std::string> unusable;
        // Parts a shorter file lacks that were filled in from a new player ("weapon slots 1-3").
        std::vector<std::string> added;
        // The record holds less than the file did (a value dropped, replaced, clamped or cut);
        // a number written as text alone does not count.
        bool lossy = false;
    };

    static nlohmann::ordered_json Write(const PlayerData& data);
    // `json` should be an object; anything else reads as a new player's values (without the
    // achievements and offers that PlayerData::CompleteFromNewPlayer adds).
    static PlayerData Read(const nlohmann::json& json, ReadNotes* notes = nullptr);
    // The file's text: 4-space indentation, UTF-8, a final newline.
    static std::string Dump(const PlayerData& data);
    // What a new player wears: the starting weapon in slot 0, the others empty.
    static std::array<int, 4> NewPlayerWeapons();
};
