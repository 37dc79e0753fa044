/*
 * Checks that the integers kept by the Settings singleton survive relaunches, damaged files,
 * failed writes, kills and other processes. Each test works in a temporary folder of its own, and
 * launch() makes the store forget its memory and load a file, as a new process would. A changed
 * value is written at once: the version before it stays in ".bak", and a file that cannot be used
 * is put aside as ".corrupt". Tests then look at the values, the files and the collected log
 * lines. Forked children work on their own copy of the singleton and leave through _exit, so they
 * never run the fixture's teardown.
 */
#include "engine/runtime/Settings.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// A file that is missing or cannot be opened reads as an empty string, without an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The parent folder must exist; a failure to write goes unreported.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Counts lines, not occurrences: a line that holds the fragment twice counts once.
int linesWith(const std::vector<std::string>& lines, const std::string& fragment) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

/// The store's temporaries in folder.
int temporariesIn(const fs::path& folder) {
    // The name must also contain ".tmp.", so the backup, the lock and the corrupt copies beside
    // the settings do not count.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += Settings::isWorkingFile(entry.path().filename().string()) &&
                         entry.path().filename().string().find(".tmp.") != std::string::npos
                     ? 1
                     : 0;
    }
    return count;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the killed-writer test the same sequence of waits on each run.
        srand48(7);
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern needs a writable buffer and holds the real
        // folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "settings";
        // The sink captures this fixture, so TearDown has to take it away before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        settings().reset();
    }

    void TearDown() override {
        // The store is reset while the sink and the folder still exist, in case it logs or touches
        // its files.
        settings().reset();
        engine::setLogSink({});
        fs::remove_all(folder);
    }

    static Settings& settings() { return Settings::getInstance(); }

    // A new launch: the process starts with nothing in memory and loads the file.
    void launch(const fs::path& path) { settings().setFilePath(path.string()); }

    /// The folder empty again, for the next case of a table.
    void emptyFolder() {
        // This does not touch what the store has in memory; a case has to call launch()
        // afterwards.
        fs::remove_all(folder);
        fs::create_directory(folder);
    }

    fs::path folder;
    fs::path file;
    // What the store logged since the test began or since the last clear().
    std::vector<std::string> logLines;
};

TEST_F(SettingsTest, ValuesSurviveASecondLaunch) {
    launch(file);
    EXPECT_EQ(settings().getIntegerForKey("gold", 50), 50);
    EXPECT_FALSE(fs::exists(file)) << "reading a default writes nothing";
    settings().setIntegerForKey("gold", 50);
    // The second write makes the stored value differ from the default of 50, so the check after
    // the relaunch cannot pass on the default.
    settings().setIntegerForKey("gold", -3);
    settings().setIntegerForKey("best", 2147483647);

    launch(file);
    EXPECT_TRUE(settings().isPersistent());
    EXPECT_EQ(settings().getIntegerForKey("gold", 50), -3);
    EXPECT_EQ(settings().getIntegerForKey("best", 0), 2147483647);
    EXPECT_EQ(settings().getIntegerForKey("other", 9), 9);
    // rfind with position 0 is a test for a prefix. The entries are sorted by key, "best" before
    // "gold", although "gold" was set first; the checksum's own value is left open.
    EXPECT_EQ(readFile(file).rfind("minigames-settings 1\nbest=2147483647\ngold=-3\nchecksum ", 0), 0u);
    // gtest evaluates the streamed message only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(SettingsTest, BackupHoldsThePreviousVersion) {
    launch(file);
    settings().setIntegerForKey("gold", 50);
    settings().setIntegerForKey("gold", 40);

    // The backup has the same format as the file, so it can be loaded as a settings file itself.
    // It is one write behind: 50, not 40.
    launch(file.string() + ".bak");
    EXPECT_EQ(settings().getIntegerForKey("gold", 0), 50);
}

TEST_F(SettingsTest, CorruptFileFallsBackToTheBackupAndIsKeptAside) {
    struct Case {
        const char* name;
        // Gets the text of the good file and returns what to put in its place.
        std::string (*damage)(const std::string& good);
    };
    const Case cases[] = {
        {"truncated inside the checksum",
         [](const std::string& good) {
             return good.substr(0, good.size() - 5);
         }},
        {"truncated after the entries",
         [](const std::string& good) {
             // The entries are still complete here; only the missing checksum line shows that the
             // file was cut.
             return good.substr(0, good.find("checksum"));
         }},
        {"a changed digit",
         [](const std::string& good) {
             std::string bad = good;
             // Turns "=40" into "=90". The line stays well formed, so nothing but the checksum can
             // tell.
             bad[bad.find("=40") + 1] = '9';
             return bad;
         }},
        {"empty",
         [](const std::string&) {
             return std::string();
         }},
        {"another format",
         [](const std::string&) {
             return std::string("gold=40\n");
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        emptyFolder();
        launch(file);
        // Two writes, so that the backup holds 50 and the file 40; a result of 50 then proves that
        // the backup was used.
        settings().setIntegerForKey("gold", 50);
        settings().setIntegerForKey("gold", 40);
        std::string damaged = test.damage(readFile(file));
        writeFile(file, damaged);

        launch(file);
        EXPECT_TRUE(settings().isPersistent());
        EXPECT_EQ(settings().getIntegerForKey("gold", 0), 50);
        ASSERT_TRUE(fs::exists(file.string() + ".corrupt"));
        EXPECT_EQ(readFile(file.string() + ".corrupt"), damaged);

        // The restored file is whole again: the next launch needs no fallback.
        launch(file);
        EXPECT_EQ(settings().getIntegerForKey("gold", 0), 50);
        // Had this launch met a bad file again, a second copy would have been put beside the
        // first.
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt.1"));
    }
}

TEST_F(SettingsTest, CorruptFileWithoutBackupStartsFromDefaultsAndKeepsEveryBadCopy) {
    for (int round = 0; round < 2; ++round) {
        writeFile(file, "garbage " + std::to_string(round));
        // The write at the end of the first round may have left a backup, and the second round
        // must start without one.
        fs::remove(file.string() + ".bak");
        launch(file);
        EXPECT_TRUE(settings().isPersistent());
        EXPECT_EQ(settings().getIntegerForKey("gold", 50), 50);
        settings().setIntegerForKey("gold", 50);
    }
    // The second bad file takes the next free name instead of replacing the first copy.
    EXPECT_EQ(readFile(file.string() + ".corrupt"), "garbage 0");
    EXPECT_EQ(readFile(file.string() + ".corrupt.1"), "garbage 1");
    launch(file);
    // The default is 0 here, so 50 can only come from the file.
    EXPECT_EQ(settings().getIntegerForKey("gold", 0), 50);
}

/// Takes away this thread's power to read and search past file modes (root has it), for as long as
/// it lives, so that a file of mode 000 is unreadable to the test's own process.
class NoReadOverride {
public:
    NoReadOverride() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        // Version 3 of the interface splits the 64 capability bits over two structs, hence the
        // arrays of two. The header's pid of 0 means the calling thread. If the call fails nothing
        // was changed, and restore stays false.
        if (syscall(SYS_capget, &header, saved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        // Only the effective set is lowered. The permitted set keeps both capabilities, and that
        // is what lets the destructor raise them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        restore = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~NoReadOverride() {
        if (restore) {
            syscall(SYS_capset, &header, saved);
        }
    }
    NoReadOverride(const NoReadOverride&) = delete;
    NoReadOverride& operator=(const NoReadOverride&) = delete;

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    // True only if the capabilities were really lowered, so the destructor never applies a state
    // that was not read.
    bool restore = false;
};

bool canRead(const fs::path& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
    }
    return fd >= 0;
}

constexpr int kBackupGold = 40; // what a good backup holds
constexpr int kDefaultGold = 50;
// The copies are ".corrupt" and ".corrupt.1" to ".corrupt.99".
constexpr int kMaxCorruptCopies = 100;

// One thing that may stand where the settings file should be, and how to put it there.
struct HostileState {
    const char* name;
    // Puts the state in place of the file whose good contents are given.
    void (*make)(const fs::path& file, const std::string& good);
    bool unreadable; // needs NoReadOverride while the store loads
};

// Copy 0 has no number: "settings.corrupt", then "settings.corrupt.1" and so on.
std::string corruptCopy(const fs::path& file, int copy) {
    return file.string() + ".corrupt" + (copy == 0 ? "" : "." + std::to_string(copy));
}

const HostileState kHostileStates[] = {
    {"HundredCorruptCopies",
     [](const fs::path& file, const std::string&) {
         // Uses up all the names for copies, so one has to give way to the newest bad file. Copy 0
         // is written first and is the oldest.
         for (int copy = 0; copy < kMaxCorruptCopies; ++copy) {
             writeFile(corruptCopy(file, copy), "old copy " + std::to_string(copy));
         }
         writeFile(file, "newest garbage");
     },
     false},
    {"Folder",
     [](const fs::path& file, const std::string&) {
         fs::create_directory(file);
         // With something inside, the folder cannot be taken away by a plain rmdir.
         writeFile(file / "inside", "x");
     },
     false},
    {"Fifo", [](const fs::path& file, const std::string&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
     false},
    {"SymlinkToDevZero",
     [](const fs::path& file, const std::string&) { fs::create_symlink("/dev/zero", file); }, false},
    {"UnreadableFile",
     [](const fs::path& file, const std::string& good) {
         writeFile(file, good);
         // The contents are good, but nobody may read them, so the store has to treat the file as
         // lost.
         fs::permissions(file, fs::perms::none);
     },
     true},
    {"TruncatedFile",
     [](const fs::path& file, const std::string& good) { writeFile(file, good.substr(0, good.size() / 2)); },
     false},
    {"HugeFile",
     [](const fs::path& file, const std::string& good) {
         writeFile(file, good);
         fs::resize_file(file, std::uintmax_t{2} << 30); // sparse: 2 GiB that take no room
     },
     false},
};

// gtest finds this by the argument's namespace, so it must stay beside HostileState; without it a
// failing case would be printed as raw bytes.
void PrintTo(const HostileState& state, std::ostream* out) {
    *out << state.name;
}

class HostileSettingsTest : public SettingsTest,
                            public ::testing::WithParamInterface<std::tuple<HostileState, bool>> {};

// Whatever stands in the file's place, the balance is the backup's (or the default without one), and
// a later write reaches the file and is read back by the next launch.
TEST_P(HostileSettingsTest, BalanceIsRecoveredAndLaterWritesPersist) {
    const auto& [state, withBackup] = GetParam();
    launch(file);
    // Leaves 40 in the backup and 41 in the file. A later result of 41 would mean that the damaged
    // file had been believed.
    settings().setIntegerForKey("gold", kBackupGold);
    settings().setIntegerForKey("gold", kBackupGold + 1);
    const std::string good = readFile(file);
    // The path has to be free, since several states create a folder, a FIFO or a link there.
    fs::remove(file);
    if (!withBackup) {
        fs::remove(file.string() + ".bak");
    }
    state.make(file, good);
    {
        // Lives until the end of this block, so the capabilities are missing for the load alone
        // and are back for the checks and for cleaning up the folder.
        std::optional<NoReadOverride> noOverride;
        if (state.unreadable) {
            noOverride.emplace();
            // Where the file can be read in spite of its mode, the state cannot be produced, and
            // the case is skipped rather than failed.
            if (canRead(file)) {
                GTEST_SKIP() << "this process reads a file of mode 000 even without its capabilities";
            }
        }
        logLines.clear();
        launch(file);
    }
    EXPECT_EQ(settings().getIntegerForKey("gold", kDefaultGold), withBackup ? kBackupGold : kDefaultGold);
    EXPECT_FALSE(logLines.empty()) << "the store says what it met";
    // symlink_status does not follow links, so a link left in the file's place would fail here
    // even if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the recovered state is in the file";

    settings().setIntegerForKey("gold", 77);
    EXPECT_FALSE(settings().hasUnsavedChanges());
    logLines.clear();
    launch(file);
    EXPECT_EQ(settings().getIntegerForKey("gold", kDefaultGold), 77);
    EXPECT_TRUE(logLines.empty()) << "no fallback the second time: " << logLines.front();

    int copies = 0;
    bool newestKept = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("settings.corrupt", 0) == 0) {
            ++copies;
            // The type is checked before reading: a FIFO put aside would block the read, and a
            // link to /dev/zero would never end it.
            newestKept =
                newestKept || (entry.is_regular_file() && readFile(entry.path()) == "newest garbage");
        }
    }
    EXPECT_LE(copies, kMaxCorruptCopies);
    if (std::string(state.name) == "HundredCorruptCopies") {
        EXPECT_EQ(copies, kMaxCorruptCopies);
        EXPECT_TRUE(newestKept) << "the oldest copy makes room for the newest";
        // Passes if the first name is free or holds another text; either way the oldest copy is
        // gone.
        EXPECT_FALSE(fs::exists(corruptCopy(file, 0)) && readFile(corruptCopy(file, 0)) == "old copy 0");
    }
}

// Seven states, each with and without a backup, make 14 cases with names such as
// "FolderWithoutBackup". gtest wants these names unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(States, HostileSettingsTest,
                         ::testing::Combine(::testing::ValuesIn(kHostileStates), ::testing::Bool()),
                         [](const auto& paramInfo) {
                             return std::string(std::get<0>(paramInfo.param).name) +
                                    (std::get<1>(paramInfo.param) ? "WithBackup" : "WithoutBackup");
                         });

TEST_F(SettingsTest, UnreadableBackupOfACorruptFileIsKeptAsideAndWritesGoOn) {
    writeFile(file, "corrupt");
    // With a folder in the backup's place neither file can be loaded, and the folder would also
    // stop the next write from leaving a backup. It therefore has to be moved aside like a corrupt
    // file.
    fs::create_directory(file.string() + ".bak");
    launch(file);
    EXPECT_EQ(settings().getIntegerForKey("gold", kDefaultGold), kDefaultGold);
    settings().setIntegerForKey("gold", 12);
    launch(file);
    EXPECT_EQ(settings().getIntegerForKey("gold", kDefaultGold), 12);
    EXPECT_EQ(readFile(corruptCopy(file, 0)), "corrupt");
    EXPECT_TRUE(fs::is_directory(corruptCopy(file.string() + ".bak", 0)));
}

TEST_F(SettingsTest, FailedWriteKeepsTheValueAndIsRetriedOnTheNextWrite) {
    struct Case {
        const char* name;
        fs::path target;
        // Plain function pointers: the lambdas capture nothing, so they reach the store through
        // getInstance() and the path through their argument.
        void (*block)(const fs::path& target);
        void (*unblock)(const fs::path& target);
    };
    const Case cases[] = {
        {"parent is a regular file", folder / "blocker" / "settings",
         [](const fs::path& target) { writeFile(target.parent_path(), "x"); },
         [](const fs::path& target) {
             fs::remove(target.parent_path());
         }},
        {"a directory in the way of the backup", folder / "settings",
         [](const fs::path& target) {
             // The file is written first, so that the failing write has a previous version to
             // keep, and its place is taken by a folder that is not empty.
             Settings::getInstance().setFilePath(target.string());
             Settings::getInstance().setIntegerForKey("gold", 1);
             fs::create_directories(target.string() + ".bak/inside");
         },
         [](const fs::path& target) {
             fs::remove_all(target.string() + ".bak");
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        emptyFolder();
        test.block(test.target);
        launch(test.target);
        EXPECT_TRUE(settings().isPersistent());
        // Loading may have logged something of its own; the count below is about the failed writes
        // alone.
        logLines.clear();

        settings().setIntegerForKey("gold", 7);
        settings().setIntegerForKey("gold", 6);
        EXPECT_EQ(settings().getIntegerForKey("gold", 50), 6);
        EXPECT_TRUE(settings().hasUnsavedChanges());
        EXPECT_EQ(logLines.size(), 1u) << "one line per run of failures";

        test.unblock(test.target);
        // Setting another key writes the whole state, so the value of "gold" that failed to be
        // saved goes out with it.
        settings().setIntegerForKey("best", 1);
        EXPECT_FALSE(settings().hasUnsavedChanges());

        launch(test.target);
        EXPECT_EQ(settings().getIntegerForKey("gold", 50), 6);
        EXPECT_EQ(settings().getIntegerForKey("best", 0), 1);
    }
}

TEST_F(SettingsTest, SettingAnUnchangedValueAfterAFailureStillRetries) {
    fs::path target = folder / "blocker" / "settings";
    writeFile(target.parent_path(), "x");
    launch(target);
    settings().setIntegerForKey("gold", 50);
    fs::remove(target.parent_path());
    // An unchanged value normally writes nothing. Here the earlier write failed, so the same call
    // has to try again or the value would be lost at the next launch.
    settings().setIntegerForKey("gold", 50);
    launch(target);
    EXPECT_EQ(settings().getIntegerForKey("gold", 0), 50);
}

// A writer killed at any instant leaves a file that reads back one of the values it wrote: the last
// one it finished, or the one it was writing.
TEST_F(SettingsTest, KilledWriterAlwaysLeavesAWrittenValue) {
    constexpr int kRounds = 300;
    constexpr long kMaxSpin = 2000000; // busy-loop steps, about the length of one write
    // The value found in the file at the end of the last round; the next child goes on counting
    // from it.
    int confirmed = 0;
    for (int round = 0; round < kRounds; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            launch(file);
            int value = settings().getIntegerForKey("n", 0);
            for (;;) {
                ++value;
                settings().setIntegerForKey("n", value);
                // The value is reported after the write has returned, so what the parent reads was
                // already stored. An int is far below PIPE_BUF, so the pipe never holds half of
                // one.
                if (write(channel[1], &value, sizeof value) != sizeof value) {
                    _exit(1);
                }
            }
        }
        // The child must hold the last write end; otherwise the draining loop below would wait
        // forever instead of meeting the end of the pipe.
        close(channel[1]);
        int reported = confirmed;
        long writesBeforeKill = 1 + lrand48() % 3;
        for (long seen = 0; seen < writesBeforeKill; ++seen) {
            // Blocks until the child has finished one to three writes, so each round moves the
            // value on by at least one.
            ASSERT_EQ(read(channel[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        // Spread the kill over the whole write cycle, not only the slow fsyncs.
        volatile long spin = lrand48() % kMaxSpin;
        // spin is volatile so that the compiler cannot drop a loop without any effect.
        while (spin > 0) {
            spin = spin - 1;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child leaves by itself only through _exit(1); any such end means that it was not the
        // kill that stopped it.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own in round " << round;
        int value = 0;
        // Picks up reports sent between the last read and the kill, until the end of the pipe.
        while (read(channel[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            reported = value;
        }
        close(channel[0]);

        launch(file);
        int stored = settings().getIntegerForKey("n", -1);
        // If 7 was the last report, the child was killed while storing 8, or after storing it but
        // before saying so. The file may thus hold 7 or 8, and nothing else.
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "round " << round << ": stored " << stored << ", last confirmed " << reported;
        // A torn file could be hidden by falling back to the backup; the copy put aside would give
        // it away.
        ASSERT_FALSE(fs::exists(file.string() + ".corrupt")) << "round " << round;
        confirmed = stored;
    }
    // Each of the 300 rounds stores at least one new value.
    EXPECT_GE(confirmed, kRounds);
    settings().setIntegerForKey("n", confirmed + 1);
    EXPECT_EQ(temporariesIn(folder), 0) << "the temporaries of killed writers are cleared by the next write";
}

TEST_F(SettingsTest, AWriteOnAFullDiskIsTriedAgainOnATimerAtFlushAndAtTheNextChange) {
    struct Case {
        const char* name;
        void (*retry)();
    };
    const Case cases[] = {
        {"frames",
         [] {
             // Runs frames of 1/60 s for slightly more than one retry interval, so the timer is
             // sure to come due.
             for (int frame = 0; frame <= static_cast<int>(Settings::kRetryInterval * 60) + 1; ++frame) {
                 engine::Director::getInstance()->mainLoop(1.0f / 60);
             }
         }},
        {"flush",
         [] {
             Settings::getInstance().flush();
         }},
        {"next change",
         [] {
             Settings::getInstance().setIntegerForKey("best", 1);
         }},
    };
    // The retries are driven by the Director's main loop, so it starts and ends this test without
    // anything left over from another.
    engine::Director::getInstance()->reset();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        emptyFolder();
        launch(file);
        settings().setIntegerForKey("gold", 50);
        logLines.clear();
        {
            FullDisk full;
            settings().setIntegerForKey("gold", 40);
            EXPECT_TRUE(settings().hasUnsavedChanges());
            // A few seconds of a full disk: the tries fail, with one line for them all.
            for (int frame = 0; frame < 4 * 60; ++frame) {
                engine::Director::getInstance()->mainLoop(1.0f / 60);
            }
            settings().flush();
            EXPECT_TRUE(settings().hasUnsavedChanges());
            EXPECT_EQ(linesWith(logLines, "settings-9402: settings not saved"), 1);
            // The disk gets its room back before the retry, while the guard object itself still
            // lives.
            full.free();
            test.retry();
        }
        EXPECT_FALSE(settings().hasUnsavedChanges());
        // The end of the failures is logged once too, whichever way the retry came about.
        EXPECT_EQ(linesWith(logLines, "settings-9403: settings saved again"), 1);
        EXPECT_EQ(temporariesIn(folder), 0) << "a failed write leaves no temporary behind";
        launch(file);
        EXPECT_EQ(settings().getIntegerForKey("gold", 0), 40);
    }
    engine::Director::getInstance()->reset();
}

TEST_F(SettingsTest, AWriteOverTheFileSizeLimitFailsAsAWriteInsteadOfEndingTheProcess) {
    // The size limit and the signal's handling hold for the whole process, so they are changed in
    // a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. Setting it here makes the test
        // independent of what the child inherited.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit none{0, RLIM_INFINITY};
        ::getrlimit(RLIMIT_FSIZE, &none);
        // Only the soft limit drops to 0; from here on any write that would make a file grow
        // fails.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        launch(file);
        settings().setIntegerForKey("gold", 7);
        // The child reports through its exit status: 0 if the value is still in memory and marked
        // as unsaved.
        _exit(settings().hasUnsavedChanges() && settings().getIntegerForKey("gold", 0) == 7 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported as unsaved";
}

TEST_F(SettingsTest, TwoProcessesOnOneFileTakeTurnsAndAReaderNeverSeesItHalfWritten) {
    constexpr int kWriters = 2;
    constexpr int kWrites = 150;
    constexpr int kBase = 100000; // writer w writes w * kBase + 1 up to w * kBase + kWrites
    // A game writes when its balance changes, far apart. Writes back to back with no pause would let
    // one process take the lock again the moment it lets it go, for its whole run, which no lock
    // promises to share; a short pause leaves the other its turn, as play does, even under emulation.
    constexpr auto kPauseBetweenWrites = std::chrono::milliseconds(2);
    pid_t writers[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            launch(file);
            int failures = 0;
            for (int i = 1; i <= kWrites; ++i) {
                // The first child writes 100001 to 100150 and the second 200001 to 200150, so a
                // value tells who wrote it.
                settings().setIntegerForKey("gold", (w + 1) * kBase + i);
                failures += settings().hasUnsavedChanges() ? 1 : 0;
                std::this_thread::sleep_for(kPauseBetweenWrites);
            }
            // An exit status keeps just 8 bits; without the cap a count of 256 would look like 0.
            _exit(std::min(failures, 100));
        }
    }
    int reads = 0;
    int running = kWriters;
    int failures = 0;
    bool badReads = false;
    while (running > 0) {
        for (pid_t& writer : writers) {
            int status = 0;
            if (writer > 0 && waitpid(writer, &status, WNOHANG) == writer) {
                // A pid of 0 marks a child already collected. It must not reach waitpid, where 0
                // stands for any child of the process group.
                writer = 0;
                --running;
                // A child that did not exit normally counts as 100 failures.
                failures += WIFEXITED(status) ? WEXITSTATUS(status) : 100;
            }
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            continue; // not written yet
        }
        std::stringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        ++reads;
        // Whole means the header at the start, a checksum line and a final newline. The header
        // test comes first, so back() is never called on an empty text.
        const bool whole = text.starts_with("minigames-settings 1\n") &&
                           text.rfind("\nchecksum ") != std::string::npos && text.back() == '\n';
        if (!whole) {
            ADD_FAILURE() << "read " << reads << " saw \"" << text << "\"";
            badReads = true;
        }
    }
    EXPECT_EQ(failures, 0) << "writes failed while the other process wrote";
    EXPECT_FALSE(badReads);
    EXPECT_GT(reads, 0);
    launch(file);
    const int gold = settings().getIntegerForKey("gold", 0);
    // Each child ends on its own 150th value, and the file holds that of whichever wrote last.
    EXPECT_TRUE(gold == kBase + kWrites || gold == 2 * kBase + kWrites) << "the last writer wins: " << gold;
    EXPECT_EQ(linesWith(logLines, "corrupt"), 0);
    EXPECT_EQ(temporariesIn(folder), 0);
}

TEST_F(SettingsTest, ALockKeptByAnotherProcessFailsTheWriteUntilItIsLet) {
    launch(file);
    settings().setIntegerForKey("gold", 50);
    // Two pipes keep the processes in step: through locked the child says that it has the lock,
    // through release the parent lets it go.
    int release[2];
    int locked[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(locked), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        const bool told = write(locked[1], &byte, 1) == 1;
        (void)!read(release[0], &byte, 1);
        _exit(told ? 0 : 1);
    }
    // With this end closed here, a child that dies without a word gives an end of file below
    // instead of a read that never returns.
    close(locked[1]);
    close(release[0]);
    char byte = 0;
    EXPECT_EQ(read(locked[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y') << "the other process could not take the lock";
    settings().setIntegerForKey("gold", 40);
    EXPECT_TRUE(settings().hasUnsavedChanges());
    EXPECT_EQ(linesWith(logLines, "locked"), 1) << "the failure names the lock";
    // One byte ends the child's wait. The lock is not released by a call; it goes when the child
    // exits and its descriptor is closed.
    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = 0;
    // Waiting for the exit makes sure that the lock is free before flush() tries again.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    settings().flush();
    EXPECT_FALSE(settings().hasUnsavedChanges());
    launch(file);
    EXPECT_EQ(settings().getIntegerForKey("gold", 0), 40);
    close(locked[0]);
    close(release[1]);
}

TEST_F(SettingsTest, ALinkInThePlaceOfTheLockFileIsNeitherFollowedNorAStopToWrites) {
    const fs::path elsewhere = folder / "elsewhere";
    writeFile(elsewhere, "untouched");
    fs::create_symlink(elsewhere, file.string() + ".lock");
    launch(file);
    settings().setIntegerForKey("gold", 9);
    EXPECT_FALSE(settings().hasUnsavedChanges());
    EXPECT_EQ(readFile(elsewhere), "untouched");
    // The store refuses the link, goes on without a lock and says so once.
    EXPECT_EQ(linesWith(logLines, "writing without it"), 1);
    launch(file);
    EXPECT_EQ(settings().getIntegerForKey("gold", 0), 9);
}

TEST_F(SettingsTest, DesktopDefaultFollowsTheDataFolderVariables) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only as an absolute path; a relative or missing one gives way to
    // ".local/share" under HOME. Without either variable there is no path, and the result is
    // empty.
    const Case cases[] = {
        {"/data", "/home/p", "/data/minigames/settings"},
        {"relative", "/home/p", "/home/p/.local/share/minigames/settings"},
        {nullptr, "/home/p", "/home/p/.local/share/minigames/settings"},
        {nullptr, nullptr, ""},
    };
    std::string savedDataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& test : cases) {
        test.dataHome ? setenv("XDG_DATA_HOME", test.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        test.home ? setenv("HOME", test.home, 1) : unsetenv("HOME");
        EXPECT_EQ(Settings::defaultDesktopFilePath(), test.expected);
    }
    // Puts the real environment back for the tests that follow; an empty saved value is taken as a
    // variable that was not set.
    savedDataHome.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    savedHome.empty() ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsTest, WithoutAFileValuesLiveInMemory) {
    settings().setIntegerForKey("gold", 3);
    EXPECT_EQ(settings().getIntegerForKey("gold", 50), 3);
    EXPECT_FALSE(settings().isPersistent());
    // The store mentions once that there is no file to write to.
    EXPECT_EQ(logLines.size(), 1u);
}

} // namespace

TEST_F(SettingsTest, FilesChangedListenerHearsEveryWriteAndEveryCorruptFileMovedAside) {
    int changes = 0;
    settings().setFilesChangedListener([&changes] { ++changes; });
    writeFile(file, "garbage");
    launch(file);
    const int atLaunch = changes;
    EXPECT_GE(atLaunch, 1); // the corrupt file went aside (and the defaults may be written in its place)
    settings().setIntegerForKey("gold", 7);
    EXPECT_EQ(changes, atLaunch + 1);
    // The same value again with nothing unsaved, so no file changes and the listener stays silent.
    settings().setIntegerForKey("gold", 7);
    EXPECT_EQ(changes, atLaunch + 1); // nothing written
    // The listener refers to a local counter, so it is removed before the test returns; the write
    // after it must no longer be counted.
    settings().setFilesChangedListener({});
    settings().setIntegerForKey("gold", 8);
    EXPECT_EQ(changes, atLaunch + 1);
}
