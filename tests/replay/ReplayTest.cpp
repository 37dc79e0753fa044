// --record and --replay through the real binary: a bot session of every game, played back from its
// recording alone, ends in the same tree dump byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/GameCatalog.h"
#include "tests/support/EveryGame.h"
#include "tests/support/TempAssetDir.h"

// POSIX leaves this declaration to the program; run() hands it to posix_spawn so that the binary
// sees the same environment as the test.
extern char** environ;

namespace {

constexpr const char* kDeadServer = "http://127.0.0.1:1"; // refused at once: no ad reply
constexpr const char* kSeed = "11";
constexpr const char* kFrames = "3600"; // a minute of play
constexpr int kExitOk = 0;
// A game without a bot and an unusable recording both end with this status, so the tests read the
// error text as well to tell the causes apart.
constexpr int kExitBadArgument = 2;

// A file that cannot be opened reads as an empty string, so whoever compares two files must first
// make sure that one of them is not empty.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every run() truncates the same two output files, so errors() tells of the latest run only and
// must be read before the next one starts.
class ReplayTest : public ::testing::Test {
protected:
    /// Runs the binary with args, its standard output and error in files of the folder; its exit
    /// status.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), MINIGAMES_BINARY);
        // The pointers lead into the strings of args, so args must not change from here until the
        // child has been spawned.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        // The argument list has no length of its own: the null pointer ends it.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t child = 0;
        // The return value is the error number itself, 0 for success, and argv[0] is taken as a
        // path without a search through PATH.
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit status; -1 matches neither of the expected ones,
        // so a crash fails the calling test.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string path(const std::string& name) const { return folder.path() + "/" + name; }
    std::string errors() const { return readFile(path("stderr")); }

    TempAssetDir folder;
};

// Adds a game number to the fixture, while the plain ReplayTest stays usable for tests that do not
// run once per game.
class GameReplayTest : public ReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameReplayTest, ReplayOfABotSessionEndsInTheSameTreeDump) {
    const std::string game = std::to_string(GetParam());
    const int recorded = run({"--headless", "--game", game, "--autoplay", "--seed", kSeed, "--frames",
                              kFrames, "--ad-server", kDeadServer, "--settings", path("recorded.settings"),
                              "--record", path("run.recording"), "--dump-tree", path("recorded.json")});
    // The status alone is not enough to skip: a bad argument for another reason has to fail at the
    // assertion below.
    if (recorded == kExitBadArgument && errors().find("has no bot") != std::string::npos) {
        GTEST_SKIP() << "game " << game << " has no bot in this build";
    }
    ASSERT_EQ(recorded, kExitOk) << errors();
    const std::string recording = readFile(path("run.recording"));
    // Without a touch in the recording, the comparison of the dumps would say nothing about
    // played-back input.
    EXPECT_NE(recording.find(" touch began "), std::string::npos) << "the bot's touches were not recorded";

    // No game, seed or frame count is passed, so all three have to come from the recording. The
    // settings file is a different one, so the replay does not start from the file the recorded
    // run used.
    ASSERT_EQ(run({"--headless", "--replay", path("run.recording"), "--ad-server", kDeadServer, "--settings",
                   path("replayed.settings"), "--dump-tree", path("replayed.json")}),
              kExitOk)
        << errors();
    const std::string dump = readFile(path("recorded.json"));
    // Two dumps that were never written would both read as empty and compare equal.
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(readFile(path("replayed.json")), dump);

    // The same seed without the recorded input ends elsewhere: the replay owes its end to the input.
    ASSERT_EQ(run({"--headless", "--game", game, "--seed", kSeed, "--frames", kFrames, "--ad-server",
                   kDeadServer, "--settings", path("idle.settings"), "--dump-tree", path("idle.json")}),
              kExitOk)
        << errors();
    EXPECT_NE(readFile(path("idle.json")), dump);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameReplayTest, everyGame(), gameTestName);

// A run that opens on the picker, chooses a game there and plays it replays from the picker too.
TEST_F(ReplayTest, APickerRunReplaysToTheSameTreeDump) {
    // The third entry of the picker, then the start button of its game, then two food buttons.
    std::ofstream(path("taps.txt")) << "2 tap 360 795\n6 tap 360 710\n10 tap 360 60\n30 tap 216 60\n";
    // Neither a game nor a bot is named: the taps in the file, each led by its frame number, make
    // the choice.
    ASSERT_EQ(run({"--headless", "--picker", "--seed", kSeed, "--frames", "90", "--input", path("taps.txt"),
                   "--ad-server", kDeadServer, "--settings", path("recorded.settings"), "--record",
                   path("run.recording"), "--dump-tree", path("recorded.json")}),
              kExitOk)
        << errors();
    const std::string recording = readFile(path("run.recording"));
    EXPECT_NE(recording.find("\ngame 0\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\n0 scene 0 720x1280\n"), std::string::npos) << recording;
    // The tap at frame 2 picks the third entry, so the change to scene 3 is recorded at that same
    // frame, after scene 0 at frame 0.
    EXPECT_NE(recording.find("\n2 scene 3 720x1280\n"), std::string::npos) << recording;
    const std::string dump = readFile(path("recorded.json"));
    EXPECT_NE(dump.find("G3_MainGameView"), std::string::npos);

    ASSERT_EQ(run({"--headless", "--replay", path("run.recording"), "--ad-server", kDeadServer, "--settings",
                   path("replayed.settings"), "--dump-tree", path("replayed.json")}),
              kExitOk)
        << errors();
    EXPECT_EQ(readFile(path("replayed.json")), dump);
}

TEST_F(ReplayTest, UnusableRecordingsAreBadArgumentsNamingTheLine) {
    // One more than the number of games: with 8 games the recording below would ask for scene 9.
    const std::string pastTheTable = std::to_string(GameCatalog::count() + 1);
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"not a recording", "0 tap 1 2\n", "bad.recording:1: not a recording"},
        {"unknown event", "minigames-recording 1\ngame 8\nseed 1\ndt 0.02\nsize 720x1280\n3 jump\nframes 9\n",
         "bad.recording:6: unknown event \"jump\""},
        {"events out of order",
         "minigames-recording 1\ngame 8\nseed 1\ndt 0.02\nsize 720x1280\n5 background\n4 foreground\nframes "
         "9\n",
         "bad.recording:7: events must come in frame order"},
        {"cut short", "minigames-recording 1\ngame 8\nseed 1\n", "incomplete recording"},
        {"unknown key",
         "minigames-recording 1\ngame 0\nseed 1\ndt 0.02\nsize 720x1280\n3 key f11\nframes 9\n",
         "bad.recording:6: expected enter, space, up, down, left, right or m after \"key\""},
        {"scene of no game",
         "minigames-recording 1\ngame 0\nseed 1\ndt 0.02\nsize 720x1280\n0 scene " + pastTheTable +
             " 720x1280\nframes 9\n",
         "bad.recording:6: expected a scene number"},
        {"scene without a size",
         "minigames-recording 1\ngame 0\nseed 1\ndt 0.02\nsize 720x1280\n0 scene 3 720\nframes 9\n",
         "bad.recording:6: expected a scene number"},
        {"a scene before the last event",
         "minigames-recording 1\ngame 0\nseed 1\ndt 0.02\nsize 720x1280\n5 back\n4 scene 3 720x1280\nframes "
         "9\n",
         "bad.recording:7: events must come in frame order"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before the binary reads it.
        std::ofstream(path("bad.recording"), std::ios::binary) << c.text;
        EXPECT_EQ(run({"--headless", "--replay", path("bad.recording")}), kExitBadArgument) << c.name;
        EXPECT_NE(errors().find(c.message), std::string::npos) << c.name << ": " << errors();
    }
    // A recording that does not exist ends with the same status as a malformed one.
    EXPECT_EQ(run({"--headless", "--replay", path("missing.recording")}), kExitBadArgument);
    EXPECT_EQ(run({"--headless", "--autoplay", "--replay", path("bad.recording")}), kExitBadArgument);
}

} // namespace
