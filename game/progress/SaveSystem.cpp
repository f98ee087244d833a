#include "game/progress/SaveSystem.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataJson.h"
#include "platform/core/Log.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/Paths.h"

namespace {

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
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("The save file " + file.string() + " " + why + " and could not be kept aside as " + aside.string() +
                   ": " + ec.message());
        return;
    }
    Log::Warning("The save file " + file.string() + " " + why + "; it was kept as " + aside.string() +
                 " and a new player record was started");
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
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string err;
    if (ec) err = "cannot create " + path.parent_path().string() + ": " + ec.message();
    if (!ec && AtomicFile::Write(path, text, &err)) return true;
    Log::Error("Could not save the player record: " + err);
    return false;
}

PlayerData SaveSystem::LoadPlayer() {
    std::filesystem::path path = SavePath();
    std::error_code ec;
    bool present = std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec);
    if (!present) {
        PlayerData d = NewPlayer();
        Log::Warning("Save file not found in " + path.string());
        return d;
    }
    std::optional<std::string> text;
    if (std::filesystem::is_regular_file(path, ec)) text = AtomicFile::Read(path);
    if (!text) {
        KeepAside(path, "cannot be read");
        return NewPlayer();
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        KeepAside(path, "is not valid JSON");
        return NewPlayer();
    }
    if (!j.is_object()) {
        KeepAside(path, "does not hold a player record");
        return NewPlayer();
    }
    std::string completed;
    PlayerData d = PlayerDataJson::Read(j, &completed);
    std::string more = d.CompleteFromNewPlayer();
    if (!more.empty()) completed += (completed.empty() ? "" : ", ") + more;
    if (!completed.empty())
        Log::Warning("The save file " + path.string() +
                     " was incomplete; a new player's values were added for: " + completed);
    return d;
}

PlayerData SaveSystem::LoadEditorMap(const std::string& text) {
    return PlayerDataJson::Read(nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false));
}
