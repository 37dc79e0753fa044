/*
 * Tests the desktop host from outside: each test starts the built program as a child process,
 * waits for it and judges the exit status, the two output streams and the files left behind. The
 * fixture gives a test its own folder, and the runs within one test share that folder, so a later
 * run finds what an earlier one stored. Ad requests go to a loopback server, or to an address
 * where nothing answers, which keeps the runs independent of any network. Runs that should repeat
 * are compared through their printed scene tree or score line, while refused arguments are
 * recognised by status 2 and a message starting with the program's name.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LoopbackAdServer.h"
#include "app/shell/GameCatalog.h"
#include "engine/runtime/Settings.h"
#include "tests/support/MemoryCap.h"
#include "tests/support/TempAssetDir.h"

extern char** environ;

namespace {

// The status is the exit code, or -1 when the program did not exit by itself.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text, so a test that expects text fails on its
// comparison and one that expects none passes.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs the desktop host as a user would, in a fresh data folder, and waits for it to exit.
class MinigamesCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = workspace.path();
        std::filesystem::create_directories(folder / "data");
    }

    // Starts the program with the given arguments and blocks until it ends. Output goes to files
    // and not to pipes, so the parent can wait first and read later; a full pipe would stall a
    // child that nobody reads. The next run truncates the same two files, hence the copies in the
    // result.
    RunResult run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
        const std::filesystem::path outPath = folder / "stdout";
        const std::filesystem::path errPath = folder / "stderr";
        std::vector<std::string> argvText = {MINIGAMES_BINARY};
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of argvText, which must neither change nor go away
        // before the fork. The environment below is built the same way.
        for (std::string& arg : argvText) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // Prepared before fork: the child of a threaded process may only make async-signal-safe calls.
        std::vector<std::string> envText = {"XDG_DATA_HOME=" + (folder / "data").string()};
        envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
        // The caller's own data folder and log setting are dropped, so they cannot sway a run.
        // Only these two names are filtered: any other variable passed in extraEnv that is also
        // inherited would appear twice.
        for (char** entry = environ; *entry; ++entry) {
            if (std::string(*entry).rfind("XDG_DATA_HOME=", 0) != 0 &&
                std::string(*entry).rfind("MINIGAMES_LOG=", 0) != 0) {
                envText.emplace_back(*entry);
            }
        }
        std::vector<char*> envp;
        for (std::string& entry : envText) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);

        const pid_t child = fork();
        if (child == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            // The limit comes after the two output files are opened, so they exist but stay empty.
            // Only the soft limit drops to 0; the hard one keeps the value just read. A write
            // beyond the limit raises SIGXFSZ, which by default ends the process.
            if (noFileSpace) {
                rlimit none{0, RLIM_INFINITY};
                ::getrlimit(RLIMIT_FSIZE, &none);
                none.rlim_cur = 0;
                ::setrlimit(RLIMIT_FSIZE, &none);
            }
            // Soft and hard limit are both set, so an unprivileged program cannot raise the cap
            // again, and the limit stays in force across execve.
            if (capMemory) {
                const rlimit cap{kMemoryCap, kMemoryCap};
                ::setrlimit(RLIMIT_AS, &cap);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        RunResult result;
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // 127 means that execve could not start the program. An end by a signal becomes -1, which
        // matches neither the 0 nor the 2 that tests expect.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(outPath);
        result.err = readFile(errPath);
        return result;
    }

    // Replaces a file of that name in the test's folder and returns its full path. The stream is a
    // temporary, closed at the end of its statement, so the content is on disk before a run opens
    // it.
    std::string write(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    /// An address where nothing listens, so launch goes on without an ad reply.
    static std::string deadServer() {
        // The address is taken while the server lives; the server itself is destroyed on return.
        LoopbackAdServer gone;
        return gone.url();
    }

    TempAssetDir workspace;
    std::filesystem::path folder;
    /// The run's files cannot grow (ulimit -f 0): its standard output and error stay empty.
    bool noFileSpace = false;
    /// The run's address space is capped at kMemoryCap (set it only where memoryCapApplies()).
    bool capMemory = false;
    // 1 GiB of address space, which counts mappings as well as memory in use. A file of 8 GiB can
    // therefore be neither mapped nor loaded whole.
    static constexpr rlim_t kMemoryCap = rlim_t{1} << 30;
};

// A newline at the end adds no empty last line, and an empty text gives no lines, so the size of
// the result is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

TEST_F(MinigamesCliTest, AFileSizeLimitOfZeroFailsTheSettingsWritesButNotTheRun) {
    noFileSpace = true;
    // Standard error cannot grow in this run, so the failure message explains the status instead
    // of quoting the program.
    RunResult result = run({"--headless", "--frames", "60", "--ad-server", deadServer()});
    EXPECT_EQ(result.status, 0) << "ended by a signal (status -1) or refused";
    // The limit forbids growth but not creation, so an empty settings file left under the final
    // name would fail here.
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "minigames" / "settings"));
}

TEST_F(MinigamesCliTest, PrintsTheInitCallOutOfTheAdReply) {
    LoopbackAdServer server;
    // The reply's fields come back in another order, as key, type and placement. The call-out is
    // JSON that carries JSON as a string, hence the backslashes in the expected line.
    server.setReply(200, R"({"placement":"p","type":2,"key":"k"})");
    RunResult result = run({"--headless", "--frames", "120", "--ad-server", server.url(), "--callouts", "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(lines(result.out),
              std::vector<std::string>{R"({"id":0,"json":"{\"params\":[\"k\",2,\"p\"]}"})"});
    // No --game is given, so the query shows the default game's code, g8.
    EXPECT_EQ(server.queries(), std::vector<std::string>{"g=g8&os=0"});
}

TEST_F(MinigamesCliTest, CallOutsGoToAFile) {
    LoopbackAdServer server;
    // The quote in the key is escaped twice: K"1 becomes K\"1 in the inner JSON and K\\\"1 once
    // that text is a string in the outer one.
    server.setReply(200, R"({"placement":"top","type":5,"key":"K\"1"})");
    const std::string callouts = (folder / "callouts.jsonl").string();
    RunResult result =
        run({"--headless", "--frames", "2", "--ad-server", server.url(), "--callouts", callouts});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(callouts),
              "{\"id\":0,\"json\":\"{\\\"params\\\":[\\\"K\\\\\\\"1\\\",5,\\\"top\\\"]}\"}\n");
}

TEST_F(MinigamesCliTest, BadArgumentsAndUnusableFilesExitWithStatusTwo) {
    // Games count from 1, so 0 and count() + 1 are the nearest numbers outside the range. The bad
    // input file has a tap with only one coordinate.
    const std::vector<std::vector<std::string>> cases = {
        {"--game", "0"},
        {"--game", std::to_string(GameCatalog::count() + 1)},
        {"--frames", "-5"},
        {"--record", "/nonexistent/folder/run.recording"},
        {"--replay", "/nonexistent/run.recording"},
        {"--input", "/nonexistent/input.txt"},
        {"--input", write("bad-input.txt", "0 tap 1\n")},
        {"--callouts", "/nonexistent/folder/callouts"},
        {"--dump-tree", "/nonexistent/folder/tree.json"},
        {"--assets", "/nonexistent/assets"},
        {"--wat"},
    };
    for (std::vector<std::string> args : cases) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        // The rest of the command line is valid, so the case's own argument is the one thing left
        // to refuse.
        args.insert(args.end(), {"--headless", "--frames", "1", "--ad-server", deadServer()});
        RunResult result = run(args);
        EXPECT_EQ(result.status, 2);
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(result.err.rfind("minigames: ", 0), 0u) << result.err;
    }
    // Beyond any screen: refused before the off-screen surface of the screenshot is tried.
    for (const char* size : {"30000x30000", "100000x100000", "1x100000"}) {
        RunResult huge = run({"--headless", "--frames", "1", "--size", size, "--screenshot",
                              (folder / "shot.png").string(), "--ad-server", deadServer()});
        EXPECT_EQ(huge.status, 2) << size;
        EXPECT_EQ(huge.err.rfind("minigames: --size: bad value", 0), 0u) << huge.err;
    }
    // A headless run must be told its length. The replay tests pass no --frames, because there the
    // recording supplies it.
    RunResult noFrames = run({"--headless"});
    EXPECT_EQ(noFrames.status, 2);
    EXPECT_NE(noFrames.err.find("needs --frames"), std::string::npos) << noFrames.err;
}

TEST_F(MinigamesCliTest, FilesOfTheWrongKindAreRefusedAtOnceWithOneLineNamingTheFlag) {
    const std::string fifo = (folder / "fifo").string();
    // A plain open of a FIFO waits until the other end is opened, which nobody does here. A
    // program that opened one before looking at its kind would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sparse = (folder / "sparse.recording").string();
    std::filesystem::resize_file(write("sparse.recording", ""), std::uintmax_t{8} << 30); // 8 GiB of holes
    const std::string settings = (folder / "settings").string();
    const std::string recording = write("run.recording", "minigames-recording 1\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The last three rows name one file twice. The settings path with .bak added counts as the
    // settings file too, and the path through "." is the same file spelled differently, which a
    // comparison of the raw strings would miss.
    const Case cases[] = {
        {{"--replay", "/dev/zero"}, "--replay: \"/dev/zero\" is not a regular file"},
        {{"--input", "/dev/zero"}, "--input: \"/dev/zero\" is not a regular file"},
        {{"--replay", sparse}, "larger than 67108864 bytes"},
        {{"--input", sparse}, "larger than 67108864 bytes"},
        {{"--replay", fifo}, "--replay: \"" + fifo + "\" is not a regular file"},
        {{"--input", fifo}, "--input: \"" + fifo + "\" is not a regular file"},
        {{"--dump-tree", fifo}, "--dump-tree: \"" + fifo + "\" is not a regular file"},
        {{"--callouts", fifo}, "--callouts: \"" + fifo + "\" is not a regular file"},
        {{"--record", fifo}, "--record: \"" + fifo + "\" is not a regular file"},
        {{"--screenshot", fifo}, "--screenshot: \"" + fifo + "\" is not a regular file"},
        {{"--dump-tree", folder.string()}, "--dump-tree: \"" + folder.string() + "\" is not a regular file"},
        {{"--dump-tree", "/dev/null"}, "--dump-tree: \"/dev/null\" is not a regular file"},
        {{"--replay", recording, "--settings", recording}, "--settings and --replay name one file"},
        {{"--record", settings + ".bak", "--settings", settings}, "--settings and --record name one file"},
        {{"--dump-tree", recording, "--callouts", (folder / "." / "run.recording").string()},
         "--dump-tree and --callouts name one file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--frames", "1", "--ad-server", deadServer()});
        // Under the cap, reading /dev/zero or the sparse file without a bound ends in a failed run
        // and does not exhaust the machine.
        capMemory = memoryCapApplies();
        RunResult result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(lines(result.err).size(), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("minigames: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // The recording was also offered as the settings file and as an output. Unchanged text and no
    // .corrupt copy show that the refusal came before either use.
    EXPECT_EQ(readFile(recording), "minigames-recording 1\n") << "the recording was not kept aside";
    EXPECT_FALSE(std::filesystem::exists(recording + ".corrupt"));
}

TEST_F(MinigamesCliTest, ARecordingIsReadALineAtATimeAndABadLineEchoesOnlyItsStart) {
    const std::string header = "minigames-recording 1\ngame 8\nseed 1\ndt 0.02\nsize 720x1280\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"a line of 50 MB", header + "3 " + std::string(50 * 1000 * 1000, 'x') + "\nframes 9\n",
         "recording:6: a line longer than 4096 bytes"},
        {"a long word", header + "3 " + std::string(1000, 'j') + "\nframes 9\n",
         "recording:6: unknown event \"jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj\"... (touch"},
        {"control bytes", header + "3 \x1b[2J\nframes 9\n", "unknown event \"\\x1b[2J\""},
        {"a screen beyond any", header.substr(0, header.find("size")) + "size 100000x100000\nframes 9\n",
         "recording:5: bad value for \"size\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write("bad.recording", c.text);
        capMemory = memoryCapApplies();
        RunResult result = run({"--headless", "--replay", path, "--renderer", "gl", "--screenshot",
                                (folder / "shot.png").string(), "--ad-server", deadServer()});
        EXPECT_EQ(result.status, 2);
        // Well under the 1000 bytes of the long word, so echoing that line whole would fail.
        EXPECT_LT(result.err.size(), 400u) << "the message echoes more than the start of the line";
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST_F(MinigamesCliTest, ARecordingWithWindowsLineEndingsReplaysAsItsOwnLines) {
    const std::string recording = (folder / "run.recording").string();
    RunResult recorded = run({"--headless", "--autoplay", "--frames", "240", "--seed", "3", "--record",
                              recording, "--ad-server", deadServer()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::string crlf;
    // Each newline gains a carriage return and every other byte is kept, so both files hold the
    // same lines.
    for (char byte : readFile(recording)) {
        crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    }
    const std::string windows = write("windows.recording", crlf);
    // The game, seed and frame count are left out here and come from the recording. Equal trees at
    // the end mean that both files were read alike.
    RunResult unix =
        run({"--headless", "--replay", recording, "--dump-tree", "-", "--ad-server", deadServer()});
    RunResult dos = run({"--headless", "--replay", windows, "--dump-tree", "-", "--ad-server", deadServer()});
    ASSERT_EQ(unix.status, 0) << unix.err;
    ASSERT_EQ(dos.status, 0) << dos.err;
    EXPECT_EQ(dos.out, unix.out);
}

TEST_F(MinigamesCliTest, AbsurdScreenShapesPlayWithinAMemoryCap) {
    // None of these has more than 122880 pixels (96x1280), so memory use near the cap would come
    // from the shape of the screen and not from its area.
    for (const char* size : {"96x1280", "60x1280", "1x8192", "8192x1"}) {
        SCOPED_TRACE(size);
        capMemory = memoryCapApplies();
        RunResult result = run({"--headless", "--autoplay", "--frames", "600", "--size", size, "--seed", "2",
                                "--screenshot", (folder / "shot.png").string(), "--ad-server", deadServer()});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("score "), std::string::npos) << result.out;
    }
}

TEST_F(MinigamesCliTest, HelpPrintsTheUsage) {
    RunResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: minigames"), std::string::npos);
}

TEST_F(MinigamesCliTest, ListGamesPrintsTheCatalogue) {
    RunResult list = run({"--list-games"});
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::string> games = lines(list.out);
    ASSERT_EQ(games.size(), GameCatalog::entries().size());
    for (size_t i = 0; i < games.size(); ++i) {
        const GameCatalogEntry& game = GameCatalog::entries()[i];
        const std::string number = std::to_string(i + 1);
        // The pattern checks the catalogue itself: position and code agree, as in 6 and g6, and
        // the three other fields are neither empty nor split by a tab. The comparison after it
        // checks the printing.
        EXPECT_TRUE(std::regex_match(games[i], std::regex(number + "\tg" + number + "(\t[^\t]+){3}")))
            << games[i];
        EXPECT_EQ(games[i],
                  number + "\t" + game.code + "\t" + game.name + "\t" + game.goal + "\t" + game.controls);
    }
}

TEST_F(MinigamesCliTest, PickerOpensHeadlessOnRequestAndAloneOnly) {
    RunResult picker =
        run({"--headless", "--picker", "--frames", "2", "--dump-tree", "-", "--ad-server", deadServer()});
    ASSERT_EQ(picker.status, 0) << picker.err;
    rapidjson::Document dump;
    // The picker takes the place that the game's root node has in other runs, as first child of
    // the scene.
    dump.Parse(picker.out.c_str());
    EXPECT_STREQ(dump["scene"]["children"][0]["type"].GetString(), "GamePicker");

    RunResult both = run({"--headless", "--picker", "--game", "3", "--frames", "2"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--picker opens the game picker"), std::string::npos) << both.err;
}

TEST_F(MinigamesCliTest, DumpTreeDescribesEveryNode) {
    RunResult result =
        run({"--headless", "--frames", "3", "--seed", "1", "--dump-tree", "-", "--ad-server", deadServer()});
    ASSERT_EQ(result.status, 0) << result.err;
    rapidjson::Document dump;
    ASSERT_FALSE(dump.Parse(result.out.c_str()).HasParseError()) << result.out;
    EXPECT_EQ(dump["frame"].GetInt(), 3);
    // The data folder is new and holds no stored gold, so this is the starting balance.
    EXPECT_EQ(dump["gold"].GetInt(), 50);
    const rapidjson::Value& scene = dump["scene"];
    EXPECT_STREQ(scene["type"].GetString(), "Scene");
    ASSERT_EQ(scene["children"].Size(), 1u);
    const rapidjson::Value& root = scene["children"][0];
    EXPECT_STREQ(root["type"].GetString(), "HelloWorld");
    ASSERT_EQ(root["children"].Size(), 1u);
    EXPECT_STREQ(root["children"][0]["type"].GetString(), "H4_MainGameView");

    int labels = 0;
    int sprites = 0;
    // Walks the tree with an explicit stack, in no particular order among siblings. The pointers
    // stay valid because the document is not changed meanwhile.
    std::vector<const rapidjson::Value*> pending = {&scene};
    while (!pending.empty()) {
        const rapidjson::Value& node = *pending.back();
        pending.pop_back();
        // Presence is tested first because rapidjson asserts when operator[] is given a missing
        // member, which would end the test program instead of failing one test.
        for (const char* key :
             {"type", "name", "tag", "x", "y", "worldX", "worldY", "worldBox", "anchorX", "anchorY", "scaleX",
              "scaleY", "rotation", "z", "visible", "opacity", "width", "height", "children"}) {
            ASSERT_TRUE(node.HasMember(key)) << key << " missing in a " << node["type"].GetString();
        }
        ASSERT_EQ(node["worldBox"].Size(), 4u);
        const std::string type = node["type"].GetString();
        EXPECT_EQ(type.find("::"), std::string::npos);
        if (type == "Label") {
            EXPECT_TRUE(node["text"].IsString());
            ++labels;
        }
        if (type == "Sprite") {
            EXPECT_TRUE(node["image"].IsString());
            ++sprites;
        }
        for (const auto& child : node["children"].GetArray()) {
            pending.push_back(&child);
        }
    }
    // Without these counts, a tree with no labels or sprites would pass the checks inside the loop
    // unseen.
    EXPECT_GT(labels, 0);
    EXPECT_GT(sprites, 0);
}

TEST_F(MinigamesCliTest, TheSameSeedAndInputRepeatTheRun) {
    const std::string input =
        write("input.txt", "30 tap 360 640\n40 tap 100 900\n41 tap 600 900\n90 tap 360 300\n");
    const std::vector<std::string> args = {"--headless", "--frames",    "150",       "--seed",
                                           "7",          "--input",     input,       "--dump-tree",
                                           "-",          "--ad-server", deadServer()};
    RunResult first = run(args);
    // This run finds the data folder as the first one left it, so the equality also covers
    // whatever was stored there.
    RunResult second = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(MinigamesCliTest, NoFrameRunsInTheBackground) {
    const std::string server = deadServer();
    // Frames count from 0: frame 0 runs, 1 to 4 are skipped and 5 to 9 run, which makes 6 of the
    // 10.
    const std::string input = write("input.txt", "0 background\n5 foreground\n");
    RunResult paused = run({"--headless", "--frames", "10", "--seed", "3", "--input", input, "--dump-tree",
                            "-", "--ad-server", server});
    // The frame that goes to the background still runs (it draws the pause screen); the four after
    // it do not.
    RunResult shorter =
        run({"--headless", "--frames", "6", "--seed", "3", "--dump-tree", "-", "--ad-server", server});
    ASSERT_EQ(paused.status, 0) << paused.err;
    ASSERT_EQ(shorter.status, 0) << shorter.err;
    rapidjson::Document a;
    rapidjson::Document b;
    a.Parse(paused.out.c_str());
    b.Parse(shorter.out.c_str());
    // The frame counter includes the skipped frames, so the dumps differ there and only their
    // scenes are compared.
    EXPECT_EQ(a["frame"].GetInt(), 10);
    EXPECT_TRUE(a["scene"] == b["scene"]) << "ten frames with four in the background look like six";
}

TEST_F(MinigamesCliTest, TheStoredBalanceIsUsedAsItIs) {
    const std::string settings = (folder / "settings").string();
    // The file is written with the host's own Settings class, so its format is the one the program
    // reads. The instance is shared by the whole test process, hence a reset before and after.
    engine::Settings::getInstance().reset();
    engine::Settings::getInstance().setFilePath(settings);
    engine::Settings::getInstance().setIntegerForKey("gold", -5);
    engine::Settings::getInstance().reset();

    RunResult result = run({"--headless", "--frames", "1", "--settings", settings, "--dump-tree", "-",
                            "--ad-server", deadServer()});
    ASSERT_EQ(result.status, 0) << result.err;
    rapidjson::Document dump;
    dump.Parse(result.out.c_str());
    // A negative balance is neither raised to 0 nor replaced by the starting 50.
    EXPECT_EQ(dump["gold"].GetInt(), -5);
}

TEST_F(MinigamesCliTest, TheGameOptionPicksTheGame) {
    // A live server, though no reply is set, because the test reads the query it received.
    LoopbackAdServer server;
    RunResult result =
        run({"--headless", "--game", "6", "--frames", "1", "--dump-tree", "-", "--ad-server", server.url()});
    ASSERT_EQ(result.status, 0) << result.err;
    rapidjson::Document dump;
    dump.Parse(result.out.c_str());
    const rapidjson::Value& views = dump["scene"]["children"][0]["children"];
    ASSERT_EQ(views.Size(), 1u);
    // The digit in a view's type is not the game's number: --game 6 shows H2_MainGameView, while
    // the default g8 shows H4_MainGameView.
    EXPECT_STREQ(views[0]["type"].GetString(), "H2_MainGameView");
    EXPECT_EQ(server.queries(), std::vector<std::string>{"g=g6&os=0"});
}

TEST_F(MinigamesCliTest, AutoplayPrintsTheBotsResultAndRepeats) {
    const std::vector<std::string> args = {"--headless", "--autoplay", "--frames",    "1200",
                                           "--seed",     "11",         "--ad-server", deadServer()};
    RunResult first = run(args);
    RunResult second = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Coins may be negative, scores and deaths may not. The pattern accepts a score of 0, so the
    // last check of this test rules that out separately.
    EXPECT_TRUE(std::regex_match(first.out, std::regex("score [0-9]+ coins -?[0-9]+ deaths [0-9]+\n")))
        << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.rfind("score 0 ", 0), 0u) << "the bot started the game and climbed";
}

TEST_F(MinigamesCliTest, AutoplayPlaysEveryGame) {
    // The bot has started a game and scored in it; game 8 tells its coins and deaths instead.
    const std::regex scoreAndGames("score [1-9][0-9]* games [1-9][0-9]*\n");
    const std::regex scoreCoinsAndDeaths("score [1-9][0-9]* coins -?[0-9]+ deaths [0-9]+\n");
    const std::string server = deadServer();
    // The patterns want a first digit from 1 to 9, so a score of 0 fails. All the games share one
    // data folder, and each starts with what the games before it stored.
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        RunResult result = run({"--headless", "--autoplay", "--game", std::to_string(game), "--frames", "400",
                                "--seed", "5", "--ad-server", server});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::regex_match(result.out, game == 8 ? scoreCoinsAndDeaths : scoreAndGames))
            << result.out;
    }
}

TEST_F(MinigamesCliTest, TheDefaultSettingsFileIsInTheDataFolder) {
    RunResult result = run({"--headless", "--frames", "1", "--ad-server", deadServer()});
    ASSERT_EQ(result.status, 0) << result.err;
    // This also gives weight to the test with the file size limit: one frame is enough for the
    // file to appear normally, so its absence there is the limit's doing.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "minigames" / "settings"));
}

} // namespace

// Warnings reach standard error in every build; debug lines (here the ad request's URL) in debug
// builds and with MINIGAMES_LOG=1.
TEST_F(MinigamesCliTest, TheLogHasAWarningTierAndADebugTierThatTheEnvironmentTurnsOn) {
    // Content that is no settings file provokes the warning looked for below.
    const std::string settings = write("settings", "not a settings file");
    const std::vector<std::string> args = {"--headless", "--frames",    "2",         "--settings",
                                           settings,     "--ad-server", deadServer()};
    // An inherited MINIGAMES_LOG is removed by run(), so this run is without it even when the
    // developer's shell sets it.
    RunResult plain = run(args);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.err.find("settings-9400: "), std::string::npos) << plain.err;
#ifdef NDEBUG
    // The branch follows the NDEBUG of the test's own build, so the test and the program must be
    // built in the same mode.
    EXPECT_EQ(plain.err.find("-111: url "), std::string::npos) << plain.err;
#else
    EXPECT_NE(plain.err.find("-111: url "), std::string::npos) << plain.err;
#endif
    // The earlier run used the same settings path and may have changed that file, but the debug
    // line checked here does not depend on it.
    RunResult asked = run(args, {"MINIGAMES_LOG=1"});
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_NE(asked.err.find("-111: url "), std::string::npos) << asked.err;
}
