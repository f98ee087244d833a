#include "platform/persist/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace AtomicFile {
namespace {
std::function<void(const std::filesystem::path&)> g_hook;
std::atomic<unsigned> g_counter{0};

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

void SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook) { g_hook = std::move(hook); }

bool Write(const std::filesystem::path& path, std::string_view data, std::string* error) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::filesystem::path tmp = path;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp.string());
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            bool r = Fail(error, "cannot write " + tmp.string());
            ::close(fd);
            ::unlink(tmp.c_str());
            return r;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        bool r = Fail(error, "cannot sync " + tmp.string());
        ::close(fd);
        ::unlink(tmp.c_str());
        return r;
    }
    if (::close(fd) != 0) {
        bool r = Fail(error, "cannot close " + tmp.string());
        ::unlink(tmp.c_str());
        return r;
    }
    if (g_hook) g_hook(tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        bool r = Fail(error, "cannot rename " + tmp.string() + " to " + path.string());
        ::unlink(tmp.c_str());
        return r;
    }
    // The rename is durable only once the folder entry is on disk.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace AtomicFile
