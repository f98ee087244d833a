/*
 * Chooses, creates and checks the two folders, then publishes their paths. Init takes the given
 * folders or the defaults from XdgDir, runs Prepare on both and ProbeWrite on the data folder, and
 * sets the shared paths last. The accessors return references to those paths, so a later
 * successful Init changes what they show.
 */
#include "platform/persist/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/persist/AtomicFile.h"

namespace Paths {
namespace {
// Until Init succeeds, both paths stand for the current folder.
std::filesystem::path g_data = ".";
std::filesystem::path g_cache = ".";

std::filesystem::path XdgDir(const char* var, const char* fallback) {
    // An empty variable counts as unset. `fallback` is used only below HOME; with neither variable
    // set, data and cache share ringfall-data in the current folder.
    if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "ringfall";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / fallback / "ringfall";
    return std::filesystem::current_path() / "ringfall-data";
}

bool Prepare(const std::filesystem::path& dir, const char* what, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists is no error for create_directories.
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error)
            *error = std::string("Cannot create the ") + what + " folder " + dir.string() + ": " +
                     (ec ? ec.message() : "not a folder");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        if (error) *error = std::string("The ") + what + " folder " + dir.string() + " is not writable";
        return false;
    }
    return true;
}
// access() can say yes on a read-only mount; one real write settles it. The file has no name
// where the system allows it, so a kill during the probe leaves nothing behind.
bool ProbeWrite(const std::filesystem::path& dir, std::string* error) {
    int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The sync is part of the test, because some disk errors show up only when the data is
        // forced out.
        bool ok = ::write(fd, "ok", 2) == 2 && ::fsync(fd) == 0;
        if (!ok) *error = std::strerror(errno);
        ::close(fd);
        return ok;
    }
    // These codes can mean that files without a name are not supported here, so a named probe is
    // tried. Another code, such as EROFS, is the answer itself.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        *error = std::strerror(errno);
        return false;
    }
    const std::filesystem::path probe = dir / ".write-probe";
    // An earlier named probe may have been killed in the middle of its write.
    AtomicFile::RemoveLeftovers(probe);
    if (!AtomicFile::Write(probe, "ok", error)) return false;
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}
}  // namespace

std::filesystem::path DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path DefaultCacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

bool Init(const std::filesystem::path& dataDir, const std::filesystem::path& cacheDir, std::string* error) {
    std::filesystem::path d = dataDir.empty() ? DefaultDataDir() : dataDir;
    std::filesystem::path c = cacheDir.empty() ? DefaultCacheDir() : cacheDir;
    if (!Prepare(d, "data", error) || !Prepare(c, "cache", error)) return false;
    // ProbeWrite stores its reason without testing the pointer, so it gets a real string even when
    // `error` is null.
    std::string werr;
    if (!ProbeWrite(d, &werr)) {
        if (error) *error = "The data folder " + d.string() + " is not writable (" + werr + ")";
        return false;
    }
    std::error_code ec;
    // Made absolute so that a later change of the current folder does not move them.
    g_data = std::filesystem::absolute(d, ec);
    g_cache = std::filesystem::absolute(c, ec);
    return true;
}

const std::filesystem::path& PersistentDataPath() { return g_data; }
const std::filesystem::path& TemporaryCachePath() { return g_cache; }

}  // namespace Paths
