/*
 * Holds an exclusive flock through one open descriptor. Acquire drops any earlier lock first and
 * stores the new descriptor in fd_ only once the lock is taken, so fd_ is -1 whenever nothing is
 * held. Release and the destructor rely on that.
 */
#include "platform/persist/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& file, std::string* error) {
    Release();
    // Non-blocking and not through a link: whatever stands at the name must be our own file.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "the lock file " + file.string() + " is not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        // Leaves *error alone; the result itself is the answer.
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        if (error) *error = "cannot lock " + file.string() + ": " + std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

// May be called repeatedly. The file stays on disk: deleting it would let two processes lock
// different files under the same name.
void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}
