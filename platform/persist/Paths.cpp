#include "platform/persist/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/persist/AtomicFile.h"

namespace Paths {
namespace {
std::filesystem::path g_data = ".";
std::filesystem::path g_cache = ".";

std::filesystem::path XdgDir(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "ringfall";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / fallback / "ringfall";
    return std::filesystem::current_path() / "ringfall-data";
}

bool Prepare(const std::filesystem::path& dir, const char* what, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error) *error = std::string("Cannot create the ") + what + " folder " + dir.string() + ": " +
                            (ec ? ec.message() : "not a folder");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        if (error) *error = std::string("The ") + what + " folder " + dir.string() + " is not writable";
        return false;
    }
    return true;
}
}  // namespace

std::filesystem::path DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path DefaultCacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

bool Init(const std::filesystem::path& dataDir, const std::filesystem::path& cacheDir, std::string* error) {
    std::filesystem::path d = dataDir.empty() ? DefaultDataDir() : dataDir;
    std::filesystem::path c = cacheDir.empty() ? DefaultCacheDir() : cacheDir;
    if (!Prepare(d, "data", error) || !Prepare(c, "cache", error)) return false;
    // access() can say yes on a read-only mount; one real write settles it.
    std::filesystem::path probe = d / ".write-probe";
    std::string werr;
    if (!AtomicFile::Write(probe, "ok", &werr)) {
        if (error) *error = "The data folder " + d.string() + " is not writable (" + werr + ")";
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    g_data = std::filesystem::absolute(d, ec);
    g_cache = std::filesystem::absolute(c, ec);
    return true;
}

const std::filesystem::path& PersistentDataPath() { return g_data; }
const std::filesystem::path& TemporaryCachePath() { return g_cache; }

}  // namespace Paths
