// The setup that ./play and ./test share waits, saying so, while another installation holds the
// package manager's lock, and gives up with a message when it is held too long. The lock here
// is a file of the test's own, held the way the package manager holds its own (fcntl); the
// script runs under the same shell options as ./play and ./test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "support/TempDir.h"

namespace {

struct Shell {
    int exitCode;
    std::string output;
};

Shell WaitForLock(const std::filesystem::path& lock, int seconds) {
    std::string cmd = "RINGFALL_PACKAGE_LOCKS='" + lock.string() +
                      "' RINGFALL_PACKAGE_LOCK_WAIT=" + std::to_string(seconds) +
                      " bash -c 'set -euo pipefail; source \"" RINGFALL_SOURCE_DIR
                      "/scripts/setup.sh\" && wait_for_package_lock' 2>&1";
    Shell s{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) s.output.append(buf, n);
    int status = pclose(p);
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

int HoldLock(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    EXPECT_EQ(::fcntl(fd, F_SETLK, &fl), 0);
    return fd;
}

TEST(SetupScript, WaitsWhileAnotherInstallationHoldsThePackageLock) {
    TempDir dir;
    const auto lock = dir.path() / "lock-frontend";
    Shell free = WaitForLock(lock, 5);
    EXPECT_EQ(free.exitCode, 0);
    EXPECT_EQ(free.output, "") << "no word when nothing holds it";

    int fd = HoldLock(lock);
    std::thread release([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ::close(fd);  // the other installation ends
    });
    Shell waited = WaitForLock(lock, 60);
    release.join();
    EXPECT_EQ(waited.exitCode, 0) << waited.output;
    EXPECT_NE(waited.output.find("(process " + std::to_string(::getpid()) + ") holds the package manager's lock"),
              std::string::npos)
        << waited.output;
    EXPECT_NE(waited.output.find("waiting up to a minute"), std::string::npos) << waited.output;
    EXPECT_NE(waited.output.find("free again"), std::string::npos) << waited.output;

    fd = HoldLock(lock);
    Shell gaveUp = WaitForLock(lock, 2);
    ::close(fd);
    EXPECT_EQ(gaveUp.exitCode, 1) << gaveUp.output;
    EXPECT_NE(gaveUp.output.find("still busy"), std::string::npos) << gaveUp.output;
}

}  // namespace
