/*
 * Replaces and reads whole files by path. Write and Check share two steps: FinalTarget follows
 * links to the real destination, and CheckTarget decides whether a file may be put there. Write
 * then builds a uniquely named sibling of that destination, fills and syncs it, and renames it
 * into place. Read tests the path by name and again through the open descriptor, then reads up to
 * a size limit. RemoveLeftovers recognises Write's temporary names by their pattern, so the naming
 * in Write and the test in IsLeftoverOf must change together.
 */
#include "platform/persist/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace AtomicFile {
namespace {
std::function<void(const std::filesystem::path&)> g_hook;
// Goes into each temporary name, so two writes in one process, even on different threads, do not
// try the same one.
std::atomic<unsigned> g_counter{0};
constexpr int kMaxLinkHops = 40;

// Reads errno, so it has to run before any cleanup call that could overwrite it.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// For refusals decided here and not by a system call, where errno would hold something unrelated.
bool Refuse(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// The file a write of `path` lands in: `path` itself, or the end of its chain of links (which
// need not exist yet). Empty when the chain loops or cannot be read.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    // The limit ends a loop of links. A chain of 39 links still resolves; one of 40 uses up the
    // hops and gives the empty path.
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code ec;
        std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return {};
        // A relative link counts from the folder that holds it: /a/b/save pointing to ../c/save
        // continues at /a/b/../c/save.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return {};
}

bool IsReadOnly(const std::filesystem::path& file, const struct stat& st) {
    // Root passes access() for any file, but a file nobody may write is still read-only to us.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// `path` serves only for the messages; the tests are made on `target`. On Usable,
// existing->st_mode is non-zero for a file that is there and 0 for one to be created.
Target CheckTarget(const std::filesystem::path& path, const std::filesystem::path& target, struct stat* existing,
                   std::string* error) {
    if (target.empty()) {
        Refuse(error, path.string() + " is a link that leads nowhere (a loop, or one that cannot be read)");
        return Target::NotAFile;
    }
    if (::stat(target.c_str(), existing) == 0) {
        if (!S_ISREG(existing->st_mode)) {
            Refuse(error, path.string() + " is not a regular file");
            return Target::NotAFile;
        }
        // A rename needs write permission on the folder, not on the file it replaces, so without
        // this test a read-only file would be replaced.
        if (IsReadOnly(target, *existing)) {
            Refuse(error, path.string() + " is read-only");
            return Target::Unwritable;
        }
        return Target::Usable;
    }
    // Marks the file as new; Write tests this before it copies permissions.
    existing->st_mode = 0;
    std::filesystem::path dir = target.parent_path();
    // A bare name such as prefs.json has an empty parent, which stands for the current folder.
    if (dir.empty()) dir = ".";
    struct stat ds {};
    if (::stat(dir.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode)) {
        Refuse(error, "the folder " + dir.string() + " of " + path.string() + " does not exist");
        return Target::Unwritable;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        Fail(error, "the folder " + dir.string() + " of " + path.string() + " does not take files");
        return Target::Unwritable;
    }
    return Target::Usable;
}

// `<name>.tmp-<digits>-<digits>`, as Write names its temporary files.
bool IsLeftoverOf(const std::string& candidate, const std::string& name) {
    // For save.json, `save.json.tmp-812-3` matches. `save.json.tmp-812-` fails because the second
    // run of digits is empty, and `save.json.tmp-812-3.bak` because text follows it.
    const std::string prefix = name + ".tmp-";
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0) return false;
    size_t i = prefix.size();
    auto digits = [&] {
        size_t from = i;
        while (i < candidate.size() && std::isdigit(static_cast<unsigned char>(candidate[i]))) ++i;
        return i > from;
    };
    if (!digits() || i >= candidate.size() || candidate[i] != '-') return false;
    ++i;
    return digits() && i == candidate.size();
}

void RemoveLeftoversBeside(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const std::string name = file.filename().string();
    std::error_code ec;
    // An error ends the scan quietly: leftovers that cannot be listed simply stay.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!IsLeftoverOf(it->path().filename().string(), name)) continue;
        struct stat st {};
        // lstat looks at the entry itself, so a link or folder that happens to have a matching
        // name is left alone.
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
    }
}
}  // namespace

void SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook) { g_hook = std::move(hook); }

Target Check(const std::filesystem::path& path, std::string* error) {
    struct stat st {};
    return CheckTarget(path, FinalTarget(path), &st, error);
}

bool Write(const std::filesystem::path& path, std::string_view data, std::string* error) {
    // Resolved once and used for every later step. Renaming onto `path` itself would replace the
    // link instead of the file it leads to.
    const std::filesystem::path target = FinalTarget(path);
    struct stat existing {};
    if (CheckTarget(path, target, &existing, error) != Target::Usable) return false;
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";

    std::filesystem::path tmp;
    int fd = -1;
    // O_EXCL makes open fail with EEXIST when the name is taken, for example by a leftover of an
    // earlier process with the same id; the next counter value is then tried. Other errors end the
    // loop at once.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = target;
        tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(error, "cannot create " + tmp.string());
    // Fail comes first, while errno still belongs to the failed step. A descriptor of -1 means it
    // is already closed, so only the file is removed.
    auto abandon = [&](const std::string& what) {
        bool r = Fail(error, what);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return r;
    };
    // fchmod is not subject to the umask, unlike the 0644 given to open. The mask 07777 drops the
    // file type bits from the old mode.
    if (existing.st_mode != 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return abandon("cannot give " + tmp.string() + " the permissions of " + path.string());
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // One call may take only part of the data: if 4096 of 10000 bytes go out, the loop
        // continues with the remaining 5904.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write " + tmp.string());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must precede the rename; otherwise a crash could leave the final name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot sync " + tmp.string());
    int closed = ::close(fd);
    // Cleared before the result is looked at, so abandon does not close a number that may already
    // belong to another file.
    fd = -1;
    if (closed != 0) return abandon("cannot close " + tmp.string());
    if (g_hook) g_hook(tmp);
    if (::rename(tmp.c_str(), target.c_str()) != 0)
        return abandon("cannot rename " + tmp.string() + " to " + target.string());
    // The rename is durable only once the folder entry is on disk.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> Read(const std::filesystem::path& path, std::string* error, std::size_t limit) {
    // Looked at before opening: opening a device or a pipe can block or have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        Fail(error, "cannot open " + path.string());
        return std::nullopt;
    }
    // Despite its name it returns true for a file that may be read, and false after giving the
    // reason.
    auto refuse = [&](const struct stat& s) -> bool {
        if (!S_ISREG(s.st_mode)) return Refuse(error, path.string() + " is not a regular file");
        if (static_cast<std::size_t>(s.st_size) > limit)
            return Refuse(error, path.string() + " is larger than " + std::to_string(limit) + " bytes");
        return true;
    };
    if (!refuse(st)) return std::nullopt;
    // Non-blocking, in case something else was put there since.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open " + path.string());
        return std::nullopt;
    }
    // Repeats the test on the opened file itself, since the path may have been given to another
    // file after the first look.
    if (::fstat(fd, &st) != 0 || !refuse(st)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a first guess. For 10 bytes and a limit of 100, the first read fills the
    // buffer, it grows to 101, and the next read returns 0 and ends the loop.
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew while being read.
        if (got == out.size()) out.resize(std::min(limit + 1, std::max<std::size_t>(out.size() * 2, 4096)));
        // No growth is left, so `got` is limit + 1 and the file is too long.
        if (got == out.size()) break;
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot read " + path.string());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > limit) {
        Refuse(error, path.string() + " is larger than " + std::to_string(limit) + " bytes");
        return std::nullopt;
    }
    out.resize(got);
    return out;
}

void RemoveLeftovers(const std::filesystem::path& file) {
    RemoveLeftoversBeside(file);
    const std::filesystem::path target = FinalTarget(file);
    // Write names its temporary files after the end of the links, so a link needs a second scan
    // under that name.
    if (!target.empty() && target != file) RemoveLeftoversBeside(target);
}

}  // namespace AtomicFile
