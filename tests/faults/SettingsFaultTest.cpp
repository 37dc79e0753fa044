// The settings store meeting a folder it can no longer write and a process killed mid-write: what
// was stored stays stored, the game plays on, and a failed write is logged and redone later.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FaultFixture.h"

namespace {

constexpr int kStartGame = 8;
constexpr int kKillIterations = 30;
constexpr int kMostWritesBeforeKill = 20;

std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Takes away the right to write in a folder for as long as it lives. A folder's mode does not
/// bind root, so for root the folder is moved aside and a plain file takes its place: writes below
/// it then fail the same way.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder) : path(std::move(folder)) {
        ::chmod(this->path.c_str(), 0555);
        const std::string probe = this->path + "/probe";
        int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            ::chmod(this->path.c_str(), 0755);
            std::filesystem::rename(this->path, aside());
            std::ofstream(this->path) << "not a folder\n";
            movedAside = true;
        }
    }
    ~UnwritableFolder() {
        if (movedAside) {
            std::filesystem::remove(path);
            std::filesystem::rename(aside(), path);
        } else {
            ::chmod(path.c_str(), 0755);
        }
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    /// Where the file at the folder's path lies meanwhile.
    std::string fileNow(const std::string& name) const { return (movedAside ? aside() : path) + "/" + name; }

private:
    std::string aside() const { return path + ".away"; }

    std::string path;
    bool movedAside = false;
};

class SettingsFaultTest : public FaultFixture {};

TEST_F(SettingsFaultTest, FolderTurningReadOnlyMidRunLosesNothingAndTheWriteIsRedoneLater) {
    ASSERT_TRUE(launch(kStartGame));
    play(10 * 60);
    const int goldBefore = UserVO::getGold();
    const BotResult before = progress();
    {
        UnwritableFolder readOnly(settingsFolder());
        UserVO::updateGold(5);
        EXPECT_TRUE(logContains("settings-9402: settings not saved")) << "the failed write is not logged";
        EXPECT_TRUE(engine::Settings::getInstance().hasUnsavedChanges());
        EXPECT_EQ(UserVO::getGold(), goldBefore + 5);
        play(3 * 60 * 60);
        expectStillPlaying(before);
        // What was stored before the folder turned read-only is still there, whole.
        const std::string text = readText(readOnly.fileNow("settings"));
        EXPECT_NE(text.find("\ngold=" + std::to_string(goldBefore) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nchecksum "), std::string::npos) << text;
    }
    UserVO::updateGold(1);
    EXPECT_TRUE(logContains("settings-9403: settings saved again"));
    EXPECT_FALSE(engine::Settings::getInstance().hasUnsavedChanges());
    const int expected = UserVO::getGold();
    EXPECT_EQ(storedGold(), expected);
}

TEST_F(SettingsFaultTest, ProcessKilledAtAnyPointOfItsWritesKeepsEveryValueItWasToldWasStored) {
    const std::string path = settingsPath();
    for (int iteration = 0; iteration < kKillIterations; ++iteration) {
        int acknowledgements[2];
        ASSERT_EQ(::pipe(acknowledgements), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acknowledgements[0]);
            engine::Settings& settings = engine::Settings::getInstance();
            settings.setFilePath(path);
            for (int value = 1;; ++value) {
                settings.setIntegerForKey("n", value);
                if (::write(acknowledgements[1], &value, sizeof value) != sizeof value) {
                    ::_exit(1);
                }
            }
        }
        ::close(acknowledgements[1]);
        const int killAfter = 1 + static_cast<int>(lrand48() % kMostWritesBeforeKill);
        int acknowledged = 0;
        while (acknowledged < killAfter &&
               ::read(acknowledgements[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(acknowledgements[0]);
        ASSERT_EQ(acknowledged, killAfter) << "the writer died on its own";

        engine::Settings::getInstance().reset();
        engine::Settings::getInstance().setFilePath(path);
        EXPECT_GE(engine::Settings::getInstance().getIntegerForKey("n", 0), acknowledged)
            << "iteration " << iteration << ": a value reported stored was lost";
        EXPECT_EQ(engine::Settings::getInstance().getIntegerForKey(UserVO::kGoldKey, -1), kStoredGold);
        // The next run starts its count from a clean file.
        engine::Settings::getInstance().setIntegerForKey("n", 0);
    }
    EXPECT_FALSE(logContains("corrupt")) << "a kill left a broken settings file";
}

} // namespace
