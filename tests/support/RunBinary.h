#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// Runs the game binary with arguments (a shell-quoted string) and collects its exit code and
// everything it printed.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

inline RunResult RunRingfall(const std::string& args) {
    RunResult r;
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + RINGFALL_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}
