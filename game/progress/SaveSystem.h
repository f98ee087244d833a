#pragma once

#include <filesystem>
#include <string>

class PlayerData;

// Reads and writes the player record as save/playerDM under the persistent data folder.
class SaveSystem {
public:
    // Writes the whole record, creating the save folder when needed. The write is atomic: a
    // crash leaves the old file or the new one. Returns false (and logs an error) on failure;
    // the record in memory is untouched and the next save writes it.
    static bool SavePlayer(const PlayerData& playerData);

    // The stored record, or a new player's record when there is none. A file that exists but
    // cannot be read, is not JSON or is not a JSON object is never lost: it is renamed to
    // save/playerDM.corrupt-<UTC time> and a warning names it; the game then starts as for a
    // new player. A stored record lacking achievements or daily offers is completed with a new
    // player's values (see PlayerData::CompleteFromNewPlayer).
    static PlayerData LoadPlayer();

    // Parses a record from text (authoring tools); unusable text gives constructor defaults.
    static PlayerData LoadEditorMap(const std::string& text);

    static std::filesystem::path SavePath();
};
