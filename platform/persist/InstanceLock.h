#pragma once

#include <filesystem>
#include <string>

// One running game per data folder: an advisory lock (flock) on a file in the folder, held for
// the life of this object. The system drops it when the process ends in any way, a kill
// included, so a crash never leaves the folder locked.
class InstanceLock {
public:
    enum class Result { Held, HeldElsewhere, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `file` (created when missing) without waiting. HeldElsewhere when
    // another process holds it; Failed (with the reason in *error) when the file cannot be used.
    Result Acquire(const std::filesystem::path& file, std::string* error = nullptr);
    void Release();

private:
    int fd_ = -1;
};
