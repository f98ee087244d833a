#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

// The per-device store of integers and floats (sound switches, ad pacing, the daily-reset day).
// Kept as prefs.json in the data folder and written, atomically, after every change. Reading a
// missing key (or one of the other type) gives the default, 0 unless given.
class KeyValueStore {
public:
    // Loads `file` (a regular file of at most AtomicFile::kReadLimit bytes, opened without
    // blocking; a link is followed). A file that cannot be read or parsed is kept beside it as
    // prefs.json.corrupt (or .corrupt.N when that exists), one warning is logged and the store
    // starts empty. A value that is no usable number (a string, a float beyond float range) is
    // left out with one warning naming every such key. Temporary files of killed writes are
    // removed first.
    static void Load(const std::filesystem::path& file);
    // Forgets everything and stops writing (tests, shutdown).
    static void Reset();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);  // NaN and infinity are not stored
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now; returns false (and logs) when the write fails.
    static bool Save();
    // True while the last write failed: the file lacks changes the store holds.
    static bool HasUnsavedChanges();

private:
    using Value = std::variant<int, float>;
    static std::map<std::string, Value>& Values();
};
