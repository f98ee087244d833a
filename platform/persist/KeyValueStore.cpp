/*
 * Keeps typed numbers in one in-memory map and mirrors them to a JSON file. Load replaces the map
 * and remembers the path; the getters read only the map; the setters and deletes change it and
 * then call Save, which writes the whole map through AtomicFile. The map, the path and the unsaved
 * flag are shared by the whole process, with no locking here. Until Load names a file, changes
 * stay in memory.
 */
#include "platform/persist/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/JsonText.h"

namespace {
std::filesystem::path g_file;
bool g_unsaved = false;

// Finds an unused name so that an earlier kept copy is not overwritten: .corrupt, then .corrupt.1,
// .corrupt.2 and so on. exists() follows links and misses one that leads nowhere, hence the second
// test.
std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
    std::filesystem::path c = file;
    c += ".corrupt";
    std::error_code ec;
    for (int i = 1; std::filesystem::exists(c, ec) || std::filesystem::is_symlink(c, ec); ++i) {
        c = file;
        c += ".corrupt." + std::to_string(i);
    }
    return c;
}
}  // namespace

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<std::string, KeyValueStore::Value>& KeyValueStore::Values() {
    static std::map<std::string, Value> values;
    return values;
}

void KeyValueStore::Reset() {
    Values().clear();
    g_file.clear();
    g_unsaved = false;
}

void KeyValueStore::Load(const std::filesystem::path& file) {
    Values().clear();
    g_file = file;
    g_unsaved = false;
    // Runs before the existence test, so the remains of a very first write are cleared even when
    // the file itself was never made.
    AtomicFile::RemoveLeftovers(file);
    std::error_code ec;
    // A missing file is an ordinary first start and gives no warning. A link that leads nowhere
    // goes on and is handled as unreadable.
    if (!std::filesystem::exists(file, ec) && !std::filesystem::is_symlink(file, ec)) return;
    std::string why;
    auto text = AtomicFile::Read(file, &why);
    bool ok = false;
    std::vector<std::string> unusable;
    if (text) {
        JsonText::Report report;
        nlohmann::json j = JsonText::Parse(*text, &report);
        if (j.is_discarded()) why = report.tooDeep ? "it is nested far too deep" : "it is not valid JSON";
        if (!j.is_discarded() && !j.is_object()) why = "it does not hold an object";
        if (j.is_object()) {
            ok = true;
            for (auto& [k, v] : j.items()) {
                if (v.is_number_integer()) {
                    // Out-of-range integers are clamped rather than wrapped.
                    long long n = v.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                               v.get<unsigned long long>(), INT32_MAX))
                                                         : v.get<long long>();
                    // 3000000000 becomes 2147483647. Non-negative integers arrive as unsigned and
                    // are limited before the cast, so 18446744073709551615 does not turn into -1.
                    Values()[k] = static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
                } else if (v.is_number_float() && std::isfinite(v.get<double>()) &&
                           std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
                    Values()[k] = v.get<float>();
                } else {
                    unusable.push_back(k);
                }
            }
        }
    }
    if (!ok) {
        std::filesystem::path aside = FreeCorruptName(file);
        // Moved out of the way because the next Save would otherwise replace its contents.
        std::filesystem::rename(file, aside, ec);
        Log::Warning("The settings file " + file.string() + " could not be read (" + why + "); it was kept as " +
                     aside.string() + " and the settings start empty");
        Values().clear();
        return;
    }
    if (!unusable.empty()) {
        std::string names;
        for (const std::string& k : unusable) names += (names.empty() ? "" : ", ") + k;
        Log::Warning("The settings file " + file.string() + " holds values that are not numbers the game can use (" +
                     names + "); they take their defaults");
    }
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

// The types are not converted: a file that holds 2 instead of 2.0 loads an int, and this returns
// the default for it.
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

// The new value stays in the map even if the write fails; a later successful Save carries it
// along, as the whole map is written each time.
void KeyValueStore::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Save();
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; one would come back as null and lose the key.
    if (!std::isfinite(value)) return;
    Values()[key] = value;
    Save();
}

bool KeyValueStore::HasKey(const std::string& key) { return Values().count(key) != 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
    // Deleting a key that is not there causes no write.
    if (Values().erase(key)) Save();
}

void KeyValueStore::DeleteAll() {
    Values().clear();
    Save();
}

bool KeyValueStore::Save() {
    // Without a file there is nothing to write, which counts as success.
    if (g_file.empty()) return true;
    nlohmann::json j = nlohmann::json::object();
    // The variant's type survives the file: 2.f is written as 2.0 and read back as a float, while
    // an int has no decimal point.
    for (auto& [k, v] : Values()) {
        if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else
            j[k] = std::get<float>(v);
    }
    std::string err;
    if (!AtomicFile::Write(g_file, j.dump(4) + "\n", &err)) {
        Log::Error("Could not write the settings: " + err);
        g_unsaved = true;
        return false;
    }
    g_unsaved = false;
    return true;
}

bool KeyValueStore::HasUnsavedChanges() { return g_unsaved; }
