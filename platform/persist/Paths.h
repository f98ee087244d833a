#pragma once

#include <filesystem>
#include <string>

// The persistent data folder (save, settings, log) and the temporary cache folder.
// Defaults follow XDG: $XDG_DATA_HOME/ringfall (~/.local/share/ringfall) and
// $XDG_CACHE_HOME/ringfall (~/.cache/ringfall); --data-dir and --cache-dir override them.
namespace Paths {

// Creates both folders and checks that the data folder takes files. On failure returns false
// with a message naming the folder in *error and changes nothing.
bool Init(const std::filesystem::path& dataDir, const std::filesystem::path& cacheDir, std::string* error);

std::filesystem::path DefaultDataDir();
std::filesystem::path DefaultCacheDir();

const std::filesystem::path& PersistentDataPath();
const std::filesystem::path& TemporaryCachePath();

}  // namespace Paths
