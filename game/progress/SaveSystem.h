#pragma once

#include <filesystem>
#include <string>

class PlayerData;

// Reads and writes the player record as save/playerDM under the persistent data folder.
class SaveSystem {
public:
    // Writes the whole record, creating the save folder when needed. The write is atomic: a
    // crash leaves the old file or the new one. Returns false (and logs an error) on failure;
    // the record in memory is untouched and the next save writes it. A save file that is a
    // link is written through to its target; a read-only one is reported and left alone.
    static bool SavePlayer(const PlayerData& playerData);
    // Whether the most recent SavePlayer failed, so the file lacks the latest record (the app
    // exits with an error when the save at quitting fails).
    static bool LastSaveFailed();

    // The stored record, or a new player's record when there is none. Temporary files of
    // killed saves are removed first. A file that exists but cannot be read (not a regular
    // file, larger than AtomicFile::kReadLimit), is not JSON or is not a JSON object is never
    // lost: it is renamed to save/playerDM.corrupt-<UTC time> and a warning names it; the game
    // then starts as for a new player. A record is read value by value (PlayerDataJson::Read):
    // one warning names every value that could not be used as it stood, and when the record
    // holds less than the file did, a copy of the file as loaded is kept under the same kind of
    // name before anything can overwrite it. A stored record lacking achievements or daily
    // offers is completed with a new player's values (see PlayerData::CompleteFromNewPlayer).
    static PlayerData LoadPlayer();

    // Parses a record from text (authoring tools); unusable text gives constructor defaults.
    static PlayerData LoadEditorMap(const std::string& text);

    static std::filesystem::path SavePath();
};
