#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The engine log: every line goes to stderr and, once a data folder is known, to its log.txt,
// prefixed with its level.
namespace Log {

enum class Level { Info, Warning, Error };

void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
void Write(Level level, const std::string& message);

// Appends from now on to `file` (the data folder's log.txt). Returns false (with the reason in
// *error) when it cannot be opened or is not a regular file; the log then goes to stderr only.
bool OpenFile(const std::filesystem::path& file, std::string* error = nullptr);
void CloseFile();
// Silences stderr (tests that provoke errors on purpose); the file and listeners still get lines.
void SetQuiet(bool quiet);
// Every line is also passed to the listener (tests, the in-game console). One at a time.
void SetListener(std::function<void(Level, const std::string&)> listener);

const char* LevelName(Level level);

}  // namespace Log
