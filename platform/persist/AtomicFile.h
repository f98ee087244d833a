#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file writes that never leave a half-written file: the data goes to a temporary file in
// the same folder, is flushed and synced, renamed over the old file, and the folder is synced.
// A crash at any point leaves either the old file or the new one. Every file the game writes
// goes through here.
namespace AtomicFile {

// Returns false (with a reason in *error) when any step fails; the old file is then untouched
// and the temporary file removed.
bool Write(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> Read(const std::filesystem::path& path);

// Test hook: called after the temporary file is complete and synced, just before the rename.
// Fault-injection tests make it end the process there.
void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temporary)> hook);

}  // namespace AtomicFile
