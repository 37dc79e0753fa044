// A windowed run of the desktop host, driven as the window drives it (keys, Esc, the mouse's
// touches, focus, resizes and full screen of a stand-in window), recorded, then replayed headless
// from its recording alone: the replay ends in the live run's tree dump.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "app/shell/LayoutShape.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GamePicker.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssetDir.h"

namespace {

using Key = GameSession::Key;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// What the window's size is: its drawable in pixels, changed by a resize or by full screen.
struct StandInWindow {
    float width = 720.0f;
    float height = 1280.0f;
};

class DesktopRunReplayTest : public EngineFixture {
protected:
    /// What happens before a frame of the live run, as the window would report it.
    using Action = std::function<void(DesktopHost& host, StandInWindow& window)>;
    using Script = std::multimap<int, Action>; // by frame

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        SoundManager::getInstance()->setMusicEnabled(true);
        SoundManager::getInstance()->setSoundEnabled(true);
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    std::string path(const std::string& name) const { return folder.path() + "/" + name; }

    static void freshEngine() {
        engine::Director::getInstance()->reset();
        engine::Settings::getInstance().reset();
        SoundManager::getInstance()->setMusicEnabled(true);
        SoundManager::getInstance()->setSoundEnabled(true);
    }

    /// The live run: a window on the picker (no --game), recorded, frames frames long; its tree dump.
    std::string liveRun(const Script& script, int frames) {
        freshEngine();
        DesktopOptions options;
        options.screenWidth = static_cast<int>(window.width);
        options.screenHeight = static_cast<int>(window.height);
        options.frames = frames;
        options.recordPath = path("run.recording");
        options.dumpTreePath = path("live.json");
        options.settingsPath = path("live.settings");
        options.adServer = "http://127.0.0.1:9";
        DesktopHost host(options);
        host.setWindowLayout([this] {
            const engine::Size frame = LayoutShape::frameFor(window.width, window.height);
            engine::Director::getInstance()->setFrameSize(frame.width, frame.height);
        });
        std::string error;
        EXPECT_TRUE(host.start(error)) << error;
        for (int frame = 0; frame < frames && !host.isQuitRequested(); ++frame) {
            auto [first, last] = script.equal_range(frame);
            for (auto it = first; it != last; ++it) {
                it->second(host, window);
            }
            host.stepFrame();
        }
        liveVisibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        EXPECT_TRUE(host.finish(error)) << error;
        return readFile(path("live.json"));
    }

    /// The recording played back headless, as --replay does; its tree dump.
    std::string replay(const std::string& recording) {
        freshEngine();
        DesktopOptions options;
        options.headless = true;
        options.replayPath = recording;
        options.dumpTreePath = path("replayed.json");
        options.settingsPath = path("replayed.settings");
        options.adServer = "http://127.0.0.1:9";
        DesktopHost host(options);
        std::string error;
        EXPECT_TRUE(host.start(error)) << error;
        host.runHeadless();
        EXPECT_TRUE(host.finish(error)) << error;
        return readFile(path("replayed.json"));
    }

    /// The recording without the lines that contain fragment.
    std::string recordingWithout(const std::string& fragment) {
        std::istringstream lines(readFile(path("run.recording")));
        std::ofstream out(path("cut.recording"), std::ios::binary);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(fragment) == std::string::npos) {
                out << line << '\n';
            }
        }
        return path("cut.recording");
    }

    static Action key(Key pressed) {
        return [pressed](DesktopHost& host, StandInWindow&) {
            host.pressKey(pressed);
        };
    }
    static Action back() {
        return [](DesktopHost& host, StandInWindow&) {
            host.pressBack();
        };
    }
    static Action resize(float width, float height) {
        return [width, height](DesktopHost&, StandInWindow& window) {
            window.width = width;
            window.height = height;
        };
    }
    /// A click on the button showing text, queued as the window queues the mouse.
    Action click(const std::string& text) {
        return [this, text](DesktopHost&, StandInWindow&) {
            engine::MenuItemSprite* button = buttonWithText(text);
            ASSERT_TRUE(button) << text;
            const engine::Vec2 at = centreOf(button);
            engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 0, at);
            engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, 0, at);
        };
    }
    static Action tapAt(float x, float y) {
        return [x, y](DesktopHost&, StandInWindow&) {
            engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 0, {x, y});
            engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, 0, {x, y});
        };
    }

    TempAssetDir folder;
    StandInWindow window;
    float liveVisibleWidth = 0.0f;
};

TEST_F(DesktopRunReplayTest, AGameChosenWithTheKeyboardReplaysToTheLiveDump) {
    const Script script = {
        {2, key(Key::Down)},
        {2, key(Key::Down)},
        {3, key(Key::Enter)}, // game 3
        {6, click("START GAME")},
        {10, tapAt(360, 100)},
        {20, tapAt(140, 100)}, // food buttons
        {30,
         [](DesktopHost& host, StandInWindow&) {
             host.enterBackground();
         }},
        {34,
         [](DesktopHost& host, StandInWindow&) {
             host.enterForeground();
         }},
        {36, click("CONTINUE")},
        {40, tapAt(580, 100)},
        {50, key(Key::M)}, // muted on
        {60, back()},
        {62, back()}, // pause, picker
        {64, key(Key::Down)},
        {64, key(Key::Down)},
        {64, key(Key::Down)},
        {65, key(Key::Space)}, // game 4
        {70, click("START GAME")},
        {75, key(Key::Space)},
        {90, key(Key::Enter)}, // jumps
    };
    const std::string live = liveRun(script, 120);
    ASSERT_FALSE(live.empty());
    const std::string recording = readFile(path("run.recording"));
    EXPECT_NE(recording.find("\ngame 0\n"), std::string::npos) << "a run that opened on the picker";
    EXPECT_NE(recording.find("3 key enter\n"), std::string::npos);
    EXPECT_NE(recording.find("3 scene 3 720x1280\n"), std::string::npos);
    EXPECT_NE(recording.find("65 key space\n"), std::string::npos);
    EXPECT_EQ(recording.find(" touch began 100 "), std::string::npos)
        << "a key's tap comes from its key line";
    EXPECT_NE(live.find("G4_MainGameView"), std::string::npos) << "the run ends in game 4";

    EXPECT_EQ(replay(path("run.recording")), live);
    // The keys are what chose the games: without them the replay stays on the picker.
    EXPECT_NE(replay(recordingWithout(" key ")), live);
}

TEST_F(DesktopRunReplayTest, AResizeThenALaunchReplaysInTheNewShape) {
    const Script script = {
        {3, resize(1080, 2400)}, // 9:20, laid out 9:19
        {5, key(Key::Enter)},    // game 1, in the new shape
        {8, click("Start")},     {12, tapAt(300, 500)},
        {20, resize(900, 1200)}, // 3:4, shown between bars until the next scene
        {30, tapAt(200, 700)},
    };
    const std::string live = liveRun(script, 50);
    ASSERT_FALSE(live.empty());
    EXPECT_FLOAT_EQ(liveVisibleWidth, 607.0f) << "game 1 laid out for the resized window (9:19)";
    EXPECT_NE(readFile(path("run.recording")).find("5 scene 1 1080x2280\n"), std::string::npos);

    EXPECT_EQ(replay(path("run.recording")), live);
    EXPECT_NE(replay(recordingWithout(" scene ")), live) << "the sizes are what laid the game out";
}

TEST_F(DesktopRunReplayTest, FullScreenThenEscReplaysThePickerInTheFullScreenShape) {
    const Script script = {
        {2, key(Key::Right)},
        {3, key(Key::Enter)},    // game 2
        {6, resize(1920, 1080)}, // F11 on a landscape display: 3:4
        {8, back()},             // from the start screen to the picker
        {10, key(Key::Down)},
        {11, key(Key::Down)},
        {11, key(Key::Down)},
        {12, key(Key::Enter)}, // game 4 at 3:4
        {16, click("START GAME")},
        {20, key(Key::Space)},
        {26, back()}, // its pause
    };
    const std::string live = liveRun(script, 40);
    ASSERT_FALSE(live.empty());
    EXPECT_FLOAT_EQ(liveVisibleWidth, 960.0f) << "the picker and game 4 laid out 3:4";
    const std::string recording = readFile(path("run.recording"));
    EXPECT_NE(recording.find("8 scene 0 810x1080\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("12 scene 4 810x1080\n"), std::string::npos) << recording;

    EXPECT_EQ(replay(path("run.recording")), live);
}

TEST_F(DesktopRunReplayTest, AReplayThatLeavesTheRecordedRunSaysSo) {
    const Script script = {{2, key(Key::Enter)}, {5, back()}, {7, key(Key::Down)}, {8, key(Key::Enter)}};
    liveRun(script, 12);
    testing::internal::CaptureStderr();
    replay(recordingWithout(" key down"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("the replay left the recorded run at frame 8: scene 1 where the recording made scene 2"),
        std::string::npos)
        << said;
}

} // namespace
