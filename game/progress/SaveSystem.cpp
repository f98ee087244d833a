/*
 * Keeps the player record on disk as JSON and turns a damaged save into a usable record plus a log
 * line. LoadPlayer passes the file through a chain of checks, from readable to parsed to JSON
 * object; a file that fails one is renamed out of the way and a new player's record is returned. A
 * record that passes is read value by value, reported on, then completed in memory, and the file
 * itself is rewritten only by SavePlayer. The sole state shared between calls is the flag with the
 * outcome of the last save.
 */
#include "game/progress/SaveSystem.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataJson.h"
#include "platform/core/Log.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/JsonText.h"
#include "platform/persist/Paths.h"

namespace {

// Written only by SavePlayer, so it is false until a save has failed, and a later successful save
// clears it.
bool g_lastSaveFailed = false;

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// save/playerDM.corrupt-<stamp>, or with -2, -3 ... when an earlier one of the same second exists.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::string name = base;
    std::error_code ec;
    // exists() follows links and reports a dangling one as absent, so is_symlink() is needed to
    // see that its name is taken. An error makes both tests false and ends the search.
    for (int i = 2; std::filesystem::exists(name, ec) || std::filesystem::is_symlink(name, ec); ++i) {
        name = base;
        name += '-';
        name += std::to_string(i);
    }
    return name;
}

void KeepAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path aside = FreeAsideName(file);
    std::error_code ec;
    // Renaming needs no read of the contents, so it also works on a file that could not be read.
    // For a link it moves the link, not its target.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("The save file " + file.string() + " " + why + " and could not be kept aside as " + aside.string() +
                   ": " + ec.message());
        return;
    }
    Log::Warning("The save file " + file.string() + " " + why + "; it was kept as " + aside.string() +
                 " and a new player record was started");
}

// One warning naming every value the record could not keep as it stood. When the record holds
// less than the file, the next save would shrink it for good: the file as it was loaded is kept
// first under the name an unreadable file gets.
void ReportUnusable(const std::filesystem::path& file, const std::string& text,
                    const PlayerDataJson::ReadNotes& notes) {
    // Caps the length of the log line: 23 notes give the first 20 and then "; and 3 more".
    constexpr size_t kListed = 20;
    std::string list;
    for (size_t i = 0; i < notes.unusable.size() && i < kListed; ++i) list += (i ? "; " : "") + notes.unusable[i];
    if (notes.unusable.size() > kListed) list += "; and " + std::to_string(notes.unusable.size() - kListed) + " more";
    std::string kept;
    // The copy is written from the text already in memory, so it matches what was parsed. If
    // writing it fails, the warning below still goes out, without the part about a kept copy.
    if (notes.lossy) {
        std::filesystem::path copy = FreeAsideName(file);
        std::string err;
        if (AtomicFile::Write(copy, text, &err))
            kept = "; the file as it was is kept as " + copy.string();
        else
            Log::Error("The save file " + file.string() + " could not be copied to " + copy.string() + ": " + err);
    }
    Log::Warning("The save file " + file.string() + " holds values the game cannot use as they stand: " + list + kept);
}

PlayerData NewPlayer() {
    PlayerData d;
    d.Init();
    return d;
}

}  // namespace

std::filesystem::path SaveSystem::SavePath() { return Paths::PersistentDataPath() / "save" / "playerDM"; }

bool SaveSystem::SavePlayer(const PlayerData& playerData) {
    std::string text = PlayerDataJson::Dump(playerData);
    std::filesystem::path path = SavePath();
    std::error_code ec;
    // Success is judged by ec, because the return value is also false when the folder already
    // exists.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string err;
    if (ec) err = "cannot create " + path.parent_path().string() + ": " + ec.message();
    // The write is tried only when the folder step succeeded; otherwise err keeps the folder
    // message for the log.
    g_lastSaveFailed = !(!ec && AtomicFile::Write(path, text, &err));
    if (!g_lastSaveFailed) return true;
    Log::Error("Could not save the player record: " + err);
    return false;
}

bool SaveSystem::LastSaveFailed() { return g_lastSaveFailed; }

PlayerData SaveSystem::LoadPlayer() {
    std::filesystem::path path = SavePath();
    AtomicFile::RemoveLeftovers(path);
    std::error_code ec;
    // A dangling link counts as present, so it goes on to the read below instead of passing for a
    // first start.
    bool present = std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec);
    if (!present) {
        PlayerData d = NewPlayer();
        Log::Warning("Save file not found in " + path.string());
        return d;
    }
    std::string why;
    std::optional<std::string> text = AtomicFile::Read(path, &why);
    if (!text) {
        KeepAside(path, "cannot be read (" + why + ")");
        return NewPlayer();
    }
    JsonText::Report parsed;
    nlohmann::json j = JsonText::Parse(*text, &parsed);
    // Tested before the general JSON check so that the log gives nesting as the reason, whatever
    // value Parse returned.
    if (parsed.tooDeep) {
        KeepAside(path, "is nested deeper than any player record (" + std::to_string(JsonText::kMaxDepth) + " levels)");
        return NewPlayer();
    }
    if (j.is_discarded()) {
        KeepAside(path, "is not valid JSON");
        return NewPlayer();
    }
    // Text such as [] or 5 is valid JSON and gets this far, but has no named values to read.
    if (!j.is_object()) {
        KeepAside(path, "does not hold a player record");
        return NewPlayer();
    }
    PlayerDataJson::ReadNotes notes;
    PlayerData d = PlayerDataJson::Read(j, &notes);
    if (!notes.unusable.empty()) ReportUnusable(path, *text, notes);

    // Collects the names from two steps, the values Read added and those CompleteFromNewPlayer
    // filled in, so that one warning covers both.
    std::string completed;
    for (const std::string& a : notes.added) completed += (completed.empty() ? "" : ", ") + a;
    std::string more = d.CompleteFromNewPlayer();
    if (!more.empty()) completed += (completed.empty() ? "" : ", ") + more;
    if (!completed.empty())
        Log::Warning("The save file " + path.string() +
                     " was incomplete; a new player's values were added for: " + completed);
    return d;
}

PlayerData SaveSystem::LoadEditorMap(const std::string& text) { return PlayerDataJson::Read(JsonText::Parse(text)); }
