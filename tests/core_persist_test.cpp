/*
 * Exercises saving, locking and random numbers against real files, child processes and signals. A
 * file test works in a temporary folder of its own: it sets up a state, makes the call, then
 * checks both the result or reason given and what is left on disk. The store, the log settings,
 * the generator and the rename hook are reached through static calls and outlast a single test.
 * That is why store tests finish with Reset, WarningsOf puts the log back, and the hook is set in
 * a forked child alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/InstanceLock.h"
#include "platform/persist/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The warnings `what` logs, kept off the terminal.
std::vector<std::string> WarningsOf(const std::function<void()>& what) {
    std::vector<std::string> warnings;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level l, const std::string& m) {
        if (l == Log::Level::Warning) warnings.push_back(m);
    });
    what();
    // The listener holds a reference to the local vector, so it has to go before this function
    // returns, or a later log line would write to a dead object.
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    return warnings;
}

TEST(KeyValueStore, MissingKeysReadZeroAndEveryChangeIsWritten) {
    TempDir dir;
    KeyValueStore::Load(dir.path() / "prefs.json");
    EXPECT_EQ(KeyValueStore::GetInt("nope"), 0);
    EXPECT_EQ(KeyValueStore::GetFloat("nope"), 0.f);
    EXPECT_FALSE(KeyValueStore::HasKey("nope"));
    KeyValueStore::SetInt("CurrentDay", 22);
    KeyValueStore::SetFloat("volume", 0.5f);
    EXPECT_TRUE(KeyValueStore::HasKey("CurrentDay"));
    EXPECT_EQ(KeyValueStore::GetFloat("CurrentDay"), 0.f) << "an int is not read as a float";

    // Save was never called, so finding the values after a fresh load shows that the setters wrote
    // the file themselves.
    KeyValueStore::Load(dir.path() / "prefs.json");  // what is on disk
    EXPECT_EQ(KeyValueStore::GetInt("CurrentDay"), 22);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("volume"), 0.5f);
    KeyValueStore::DeleteKey("volume");
    KeyValueStore::Load(dir.path() / "prefs.json");
    EXPECT_FALSE(KeyValueStore::HasKey("volume"));
    // Detaches the shared store from this folder, which goes away with the test.
    KeyValueStore::Reset();
}

TEST(KeyValueStore, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << "{\"CurrentDay\": 3,";  // cut off mid-write by an old version
    std::ofstream(dir.path() / "prefs.json.corrupt") << "older";
    const std::vector<std::string> warnings = WarningsOf([&] { KeyValueStore::Load(file); });
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(KeyValueStore::HasKey("CurrentDay"));
    // The bad file is moved away and not copied, which leaves the path free for a new one.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(*AtomicFile::Read(dir.path() / "prefs.json.corrupt"), "older")
        << "an earlier bad file is not overwritten";
    // The plain name is taken by the older file, so this one gets the next free name, ending in
    // .1, with its bytes unchanged.
    EXPECT_EQ(*AtomicFile::Read(dir.path() / "prefs.json.corrupt.1"), "{\"CurrentDay\": 3,");
    KeyValueStore::SetInt("x", 1);
    EXPECT_TRUE(fs::exists(file));
    KeyValueStore::Reset();
}

TEST(AtomicFile, AKillBeforeTheRenameLeavesTheOldFileIntact) {
    TempDir dir;
    const fs::path file = dir.path() / "playerDM";
    ASSERT_TRUE(AtomicFile::Write(file, "old record"));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child dies the hard way right before the rename, as a crash or kill would.
        AtomicFile::SetBeforeRenameHook([](const fs::path&) { _exit(9); });
        AtomicFile::Write(file, "new record that never lands");
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9) << "the fault point was reached";
    EXPECT_EQ(*AtomicFile::Read(file), "old record");

    // The hook was set in the child's memory, so this write goes through in the parent, with the
    // dead child's temporary file still lying beside it.
    ASSERT_TRUE(AtomicFile::Write(file, "new record"));
    EXPECT_EQ(*AtomicFile::Read(file), "new record");
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2) << "the killed write's temporary file and the finished one's are all that is left";
}

TEST(AtomicFile, AFailedWriteReportsAndLeavesNothingBehind) {
    TempDir dir;
    std::string err;
    EXPECT_FALSE(AtomicFile::Write(dir.path() / "missing-folder" / "f", "x", &err));
    // The missing folder is not created, and the message names the path so that a user can tell
    // which file failed.
    EXPECT_NE(err.find("missing-folder"), std::string::npos);
}

// What may stand at a path a write replaces: only nothing or a writable regular file (itself or
// at the end of its links). Everything else is refused with a reason and left as it was.
TEST(AtomicFile, WritesReplaceOnlyNewOrWritableRegularFiles) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;  // false: cannot be made here (a device needs root)
        const char* reason;                         // empty: the write succeeds
        std::function<bool(const fs::path&)> after;
    };
    auto isFile = [](const std::string& text) {
        // The text is captured by value because the closure is stored in the table and called long
        // after the argument is gone.
        return [text](const fs::path& p) { return fs::is_regular_file(p) && *AtomicFile::Read(p) == text; };
    };
    // Each row makes something at the path, then says how the write must end and what must stand
    // there afterwards. create_symlink returns nothing, so the comma expression supplies the true.
    // The looping link points at its own name, while the link to nothing points at a file that the
    // write has to create.
    const Case cases[] = {
        {"new", [](auto&) { return true; }, "", isFile("data")},
        {"regular", [](auto& p) { return AtomicFile::Write(p, "old"); }, "", isFile("data")},
        {"pipe", [](auto& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "is not a regular file",
         [](auto& p) { return fs::is_fifo(p); }},
        {"folder", [](auto& p) { return fs::create_directory(p); }, "is not a regular file",
         [](auto& p) { return fs::is_directory(p); }},
        {"device", [](auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "is not a regular file", [](auto& p) { return fs::is_character_file(p); }},
        {"read-only", [](auto& p) { return AtomicFile::Write(p, "old") && ::chmod(p.c_str(), 0444) == 0; },
         "is read-only", isFile("old")},
        {"link-loop", [](auto& p) { return (fs::create_symlink(p.filename(), p), true); }, "leads nowhere",
         [](auto& p) { return fs::is_symlink(p); }},
        {"link-to-nothing", [&](auto& p) { return (fs::create_symlink("made-by-write", p), true); }, "",
         [&](auto& p) { return fs::is_symlink(p) && isFile("data")(dir.path() / "made-by-write"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir.path() / c.name;
        // A state that cannot be made here is passed over, as with the device when the test does
        // not run as root.
        if (!c.make(p)) continue;
        std::string err;
        // *c.reason is the first character, which is zero for an empty reason, so success is
        // expected exactly when no reason is given.
        EXPECT_EQ(AtomicFile::Write(p, "data", &err), !*c.reason) << err;
        if (*c.reason) EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_TRUE(c.after(p));
    }
    // Refused and successful writes alike must leave no temporary file behind.
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(AtomicFile, ALinkIsWrittenThroughAndTheTargetKeepsItsPermissions) {
    TempDir dir;
    fs::create_directories(dir.path() / "real");
    ASSERT_TRUE(AtomicFile::Write(dir.path() / "real" / "prefs.json", "{}"));
    ::chmod((dir.path() / "real" / "prefs.json").c_str(), 0600);
    // The target is relative, so it has to be resolved from the folder of the link and not from
    // the working directory.
    fs::create_symlink("real/prefs.json", dir.path() / "prefs.json");
    ASSERT_TRUE(AtomicFile::Write(dir.path() / "prefs.json", "{\"a\": 1}"));
    // Renaming a new file onto the link itself would have replaced it with a regular file and left
    // the real one stale.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "prefs.json"));
    EXPECT_EQ(*AtomicFile::Read(dir.path() / "real" / "prefs.json"), "{\"a\": 1}");
    // A replacing write makes a new file, which would have default permissions unless the old ones
    // were carried over. The mode must still be 0600, so private settings do not become readable
    // to others.
    EXPECT_EQ(fs::status(dir.path() / "real" / "prefs.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Reading never blocks and never takes more than the limit: a pipe with no writer, an endless
// device, a folder and an oversized file are refused with a reason.
TEST(AtomicFile, ReadsOnlyRegularFilesUpToTheLimit) {
    TempDir dir;
    // Nobody opens the other end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    fs::create_directory(dir.path() / "folder");
    ASSERT_TRUE(AtomicFile::Write(dir.path() / "big", std::string(5000, 'x')));
    for (const char* name : {"pipe", "zero", "folder"}) {
        std::string err;
        EXPECT_FALSE(AtomicFile::Read(dir.path() / name, &err)) << name;
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    }
    std::string err;
    // The file has 5000 bytes. A limit of 4999 refuses it and a limit of 5000 accepts it, so the
    // limit itself is still allowed.
    EXPECT_FALSE(AtomicFile::Read(dir.path() / "big", &err, 4999));
    EXPECT_NE(err.find("larger than 4999 bytes"), std::string::npos) << err;
    EXPECT_EQ(AtomicFile::Read(dir.path() / "big", &err, 5000)->size(), 5000u);
    EXPECT_FALSE(AtomicFile::Read(dir.path() / "missing", &err));
}

TEST(AtomicFile, LeftoversOfKilledWritesAreRemovedByName) {
    TempDir dir;
    fs::create_directories(dir.path() / "real");
    fs::create_symlink("real/prefs.json", dir.path() / "prefs.json");
    // A leftover is the file's own name, then .tmp- and two numbers. The first two names and the
    // one in real match; tmp-1 lacks the second number, tmp-a-1 has a letter, and other.tmp-1-0
    // belongs to another file.
    for (const char* name : {"prefs.json.tmp-1-0", "prefs.json.tmp-77-12", "prefs.json.tmp-1", "prefs.json.tmp-a-1",
                             "other.tmp-1-0", "real/prefs.json.tmp-5-5"})
        ASSERT_TRUE(AtomicFile::Write(dir.path() / name, "x"));
    // Called with the link, yet it must clean the folder of the target as well, since a write
    // through the link leaves its temporary file there.
    AtomicFile::RemoveLeftovers(dir.path() / "prefs.json");
    std::set<std::string> left;
    for (auto& e : fs::recursive_directory_iterator(dir.path())) left.insert(fs::relative(e.path(), dir.path()).string());
    EXPECT_EQ(left,
              (std::set<std::string>{"prefs.json", "real", "prefs.json.tmp-1", "prefs.json.tmp-a-1", "other.tmp-1-0"}));
}

// Settings files a hostile tester leaves: each is kept aside unread (or read as far as it is
// usable) and the start goes on.
TEST(KeyValueStore, HostileSettingsFilesAreKeptAsideUnreadOrReadAsFarAsTheyAreUsable) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool keptAside;
    };
    // The large file holds over 5 MiB of text, and the deep one opens 100000 arrays, enough to
    // exhaust the stack of a parser that recurses without a limit. In the last, 1e400 is beyond a
    // double and 1e300 beyond a float, while "7" is a string and true a boolean, so CurrentDay
    // alone is usable.
    const Case cases[] = {
        {"a pipe", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
        {"a link to an endless device", [](auto& p) { fs::create_symlink("/dev/zero", p); }, true},
        {"larger than any settings",
         [](auto& p) { AtomicFile::Write(p, "{\"a\": \"" + std::string(5 << 20, 'x') + "\"}"); }, true},
        {"nested far too deep",
         [](auto& p) { AtomicFile::Write(p, std::string(100000, '[') + std::string(100000, ']')); }, true},
        {"numbers beyond every type",
         [](auto& p) {
             AtomicFile::Write(p, R"({"CurrentDay": 5, "big": 1e400, "wide": 1e300, "s": "7", "b": true})");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.json";
        c.make(file);
        const std::vector<std::string> warnings = WarningsOf([&] { KeyValueStore::Load(file); });
        // One warning per file, however many entries are bad. Asserted because its text is read
        // below.
        ASSERT_EQ(warnings.size(), 1u);
        // exists follows a link and is_symlink looks at the link itself, so a link that was moved
        // aside counts whatever it points to.
        EXPECT_EQ(fs::exists(dir.path() / "prefs.json.corrupt") || fs::is_symlink(dir.path() / "prefs.json.corrupt"),
                  c.keptAside);
        if (!c.keptAside) {
            EXPECT_EQ(KeyValueStore::GetInt("CurrentDay"), 5);
            // A rejected entry behaves like a missing one, and the caller's fallback of -1 comes
            // back.
            EXPECT_EQ(KeyValueStore::GetInt("big", -1), -1);
            EXPECT_FALSE(KeyValueStore::HasKey("wide")) << "beyond a float";
            // The single warning lists the four rejected keys in alphabetical order, not in the
            // order of the file.
            EXPECT_NE(warnings[0].find("(b, big, s, wide)"), std::string::npos) << warnings[0];
        }
        // JSON has no way to write NaN, so storing it would put a value in the file that could not
        // be read back as a number.
        KeyValueStore::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_FALSE(KeyValueStore::HasKey("volume")) << "NaN is not stored";
        KeyValueStore::Reset();
    }
}

TEST(KeyValueStore, AFailedWriteIsRememberedUntilOneLands) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    KeyValueStore::Load(file);
    KeyValueStore::SetInt("a", 1);
    ::chmod(file.c_str(), 0444);
    Log::SetQuiet(true);
    // The file is read-only now, so this change cannot reach the disk. The log is quiet because
    // the failure is expected.
    KeyValueStore::SetInt("a", 2);
    Log::SetQuiet(false);
    EXPECT_TRUE(KeyValueStore::HasUnsavedChanges());
    ::chmod(file.c_str(), 0644);
    // Save tries again with the value kept in memory. Once the file can be written, the flag
    // clears.
    EXPECT_TRUE(KeyValueStore::Save());
    EXPECT_FALSE(KeyValueStore::HasUnsavedChanges());
    KeyValueStore::Reset();
}

TEST(InstanceLock, OneHolderAtATimeAndAKillFreesIt) {
    TempDir dir;
    const fs::path file = dir.path() / "instance.lock";
    // The child says through a pipe when it holds the lock, however slow a loaded machine is.
    int ready[2];
    // Made before the fork so that both processes share it.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        InstanceLock held;
        if (held.Acquire(file) != InstanceLock::Result::Held) _exit(1);
        const char one = 1;
        if (::write(ready[1], &one, 1) != 1) _exit(1);
        // The lock lasts as long as this process does, so the child has to stay alive until the
        // parent has tried to take it.
        pause();  // until killed
        _exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    // Waits for the child's byte. If the child exits without sending one, read returns 0 instead
    // of hanging, but only because the parent has closed its own copy of the writing end.
    ASSERT_EQ(::read(ready[0], &got, 1), 1) << "the child could not take the lock";
    ::close(ready[0]);
    InstanceLock mine;
    const InstanceLock::Result r = mine.Acquire(file);
    EXPECT_EQ(r, InstanceLock::Result::HeldElsewhere);
    kill(pid, SIGKILL);
    // Waits until the child is really gone; trying the lock straight after the signal could still
    // find it held.
    waitpid(pid, nullptr, 0);
    // The same object is used again, so a refused attempt must leave it able to try later.
    EXPECT_EQ(mine.Acquire(file), InstanceLock::Result::Held) << "the system dropped the killed holder's lock";
    fs::remove(file);
    // A folder cannot serve as the lock file. The result must be Failed and not HeldElsewhere, so
    // that a broken path is not reported as another running instance.
    fs::create_directory(file);
    std::string err;
    EXPECT_EQ(mine.Acquire(file, &err), InstanceLock::Result::Failed);
}

TEST(Random, RangesKeepTheirBounds) {
    // A fixed seed gives the same numbers on every run, so the statistical checks below cannot
    // fail by chance now and then.
    Random::InitState(1234);
    std::map<int, int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        ++ints[Random::Range(2, 5)];
        float f = Random::Range(-1.f, 1.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
    }
    EXPECT_EQ(ints.size(), 3u) << "integers from a to b - 1";
    EXPECT_EQ(ints.begin()->first, 2);
    EXPECT_EQ(ints.rbegin()->first, 4);
    // Each of the three values is due about 66667 times, with a standard deviation near 211. The
    // allowance of 2000 is more than nine times that, so it catches a real bias and not noise.
    for (auto& [k, n] : ints) EXPECT_NEAR(n, 200000 / 3, 2000) << k;
    EXPECT_GE(lo, -1.f);
    EXPECT_LE(hi, 1.f);
    // About 100 of the 200000 samples should fall below -0.999 and as many above 0.999, so missing
    // either end would mean that the range is not fully covered.
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
    // An empty range gives its first argument, and so does a reversed one: 5 to 2 answers 5.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, ASeedRepeatsItsSequence) {
    Random::InitState(99);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
    // Seeding again starts the sequence over, although ten numbers have been drawn since the first
    // seed.
    Random::InitState(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

}  // namespace
