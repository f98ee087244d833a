#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file writes that never leave a half-written file: the data goes to a temporary file in
// the same folder, is flushed and synced, renamed over the old file, and the folder is synced.
// A crash at any point leaves either the old file or the new one (and perhaps a temporary file,
// which RemoveLeftovers clears at the next start). Every file the game writes goes through here.
//
// Writes stay in their lane: a path that is a symbolic link is written through to the file at
// the end of the link (the link stays a link), and only a new or a writable regular file is
// ever replaced. A device, a pipe, a folder or a read-only file at the path is refused.
namespace AtomicFile {

// Files the game reads back (the save, the settings, input scripts) are a few kilobytes; a
// larger one is not the game's and is refused rather than read into memory.
constexpr std::size_t kReadLimit = std::size_t{4} << 20;

// Returns false (with a reason in *error) when any step fails or the path is refused; the old
// file is then untouched and the temporary file removed. A replaced file keeps its permissions.
bool Write(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// Reads a whole regular file of at most `limit` bytes. It never blocks: a pipe, a device or a
// folder at the path is refused without being read. nullopt (with a reason in *error) on failure.
std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr,
                                std::size_t limit = kReadLimit);

// Whether Write could put a file at `path` now.
enum class Target {
    Usable,      // absent, or a writable regular file (itself or at the end of its links)
    NotAFile,    // something other than a regular file stands there
    Unwritable,  // a read-only file, or a folder that is missing or does not take files
};
Target Check(const std::filesystem::path& path, std::string* error = nullptr);

// Removes the temporary files that writes of `file` killed before their rename left behind
// (`<name>.tmp-<pid>-<n>`), beside the file and beside the file its links end at. Only for a
// file no other process is writing (the data folder's lock guarantees it).
void RemoveLeftovers(const std::filesystem::path& file);

// Test hook: called after the temporary file is complete and synced, just before the rename.
// Fault-injection tests make it end the process there.
void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temporary)> hook);

}  // namespace AtomicFile
