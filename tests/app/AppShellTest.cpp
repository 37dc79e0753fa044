/*
 * Drives AppShell the way a host does: launch, go to the background, come back. The tests read the
 * outcome from shared objects, namely the Director's running scene and frame count, the recording
 * audio engine and the queries that reached the local ad server. As these outlive a single shell,
 * SetUp resets the Director and TearDown waits for an open reply and turns the music back on. A
 * test that launches more than once resets the Director itself between launches.
 */
#include "app/shell/AppShell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestSupport.h"
#include "app/SoundManager.h"
#include "app/UserVO.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/scene/Scene.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "gui/h4/mainGame/H4_MainGameView.h"

namespace {

using Kind = engine::NullAudioEngine::Call::Kind;

class AppShellTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The host launches into an engine that runs no scene yet.
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        // Waits while the root and the fixture's server still exist, so that no reply is left open
        // when the fixture is taken down.
        if (HelloWorld* root = rootLayer()) {
            awaitReplies(root);
        }
        // SoundManager is shared by all tests, and one of them switches the music off.
        SoundManager::getInstance()->setMusicEnabled(true);
        ShellFixture::TearDown();
    }

    AppShell::Options options() const {
        AppShell::Options result;
        result.adServer = server.url();
        // A fixed seed, so that runs draw the same numbers.
        result.seed = 1;
        return result;
    }

    static HelloWorld* rootLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Anything but exactly one child gives null, so a scene with a second layer fails the
        // tests too.
        if (!scene || scene->getChildrenCount() != 1) {
            return nullptr;
        }
        return dynamic_cast<HelloWorld*>(scene->getChildren()[0].get());
    }

    static engine::NullAudioEngine* recorder() {
        // Null if another kind of audio engine is installed.
        return dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    }
};

TEST_F(AppShellTest, LaunchRunsTheRootSceneWithGameEight) {
    AppShell shell(options());
    EXPECT_TRUE(shell.launch());
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(director->getDesignResolutionSize().width, 720.0f);
    EXPECT_EQ(director->getDesignResolutionSize().height, 1280.0f);
    HelloWorld* root = rootLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(shell.getRoot(), root) << "the shell hands over the root it launched";
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<H4_MainGameView*>(root->getChildren()[0].get()), nullptr);
    EXPECT_EQ(UserVO::getGold(), 50);
    awaitReplies(root);
    // The whole list is compared, so a second request would fail the test as well.
    EXPECT_EQ(server.queries(), std::vector<std::string>{"g=g8&os=0"});
}

TEST_F(AppShellTest, TheGameOptionPicksTheGame) {
    AppShell::Options picked = options();
    picked.game = 3;
    AppShell shell(picked);
    EXPECT_TRUE(shell.launch());
    HelloWorld* root = rootLayer();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<G3_MainGameView*>(root->getChildren()[0].get()), nullptr);
    awaitReplies(root);
    // The picked game shows in both the view and the query, which now asks for g3.
    EXPECT_EQ(server.queries(), std::vector<std::string>{"g=g3&os=0"});
}

TEST_F(AppShellTest, VisibleWidthFollowsTheScreenAndTheHeightIsFixed) {
    struct Case {
        float width;
        float height;
        float visibleWidth;
    };
    // The expected width is width * 1280 / height, rounded up to a whole point: 1080 x 2400 gives
    // 576, and 1536 x 2048 gives 960.
    const Case cases[] = {
        {720, 1280, 720},                      // 9:16
        {1080, 2400, 576},                     // taller than 9:16: narrower
        {1440, 2560, 720},  {1536, 2048, 960}, // wider: broader
        {1000, 1280, 1000}, {1001, 2000, 641}, // 1001 / 1.5625 = 640.64, rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Clears the scene of the case before, then sets the frame size ahead of launch, which
        // works out the visible size from it.
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setFrameSize(c.width, c.height);
        AppShell shell(options());
        shell.launch();
        EXPECT_EQ(engine::Director::getInstance()->getVisibleSize().width, c.visibleWidth);
        EXPECT_EQ(engine::Director::getInstance()->getVisibleSize().height, 1280.0f);
        // Each case waits for its own root, because TearDown would see only the last one.
        awaitReplies(rootLayer());
    }
}

TEST_F(AppShellTest, BackgroundAndForegroundGoStraightToTheAudioPlayer) {
    AppShell shell(options());
    shell.launch();
    // Switched off before clearCalls, so that calls caused by the switch itself are not counted
    // below.
    SoundManager::getInstance()->setMusicEnabled(false);
    recorder()->clearCalls();

    shell.enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    shell.enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());

    std::vector<Kind> kinds;
    for (const auto& call : recorder()->getCalls()) {
        kinds.push_back(call.kind);
    }
    // Compares the whole sequence, so an extra call or the reverse order fails too.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PauseBackgroundMusic, Kind::ResumeBackgroundMusic}))
        << "resuming ignores the music switch";
}

TEST_F(AppShellTest, TheGameKeepsItsStateWhileInTheBackground) {
    AppShell shell(options());
    shell.launch();
    step(3);
    // Taken as the base for the comparisons, so the test does not depend on how many frames the
    // launch itself ran.
    const unsigned frames = engine::Director::getInstance()->getTotalFrames();
    shell.enterBackground();
    step(10);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames) << "no frame runs in the background";
    shell.enterForeground();
    // One step adds exactly one frame: the ten steps made in the background are not caught up.
    step(1);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 1);
    EXPECT_NE(rootLayer(), nullptr);
}

TEST_F(AppShellTest, ContextAttributes) {
    // Asked of a shell that was never launched, so the attributes must be known before any scene
    // runs.
    const ContextAttributes attributes = AppShell().getContextAttributes();
    EXPECT_EQ(attributes.redBits, 8);
    EXPECT_EQ(attributes.greenBits, 8);
    EXPECT_EQ(attributes.blueBits, 8);
    EXPECT_EQ(attributes.alphaBits, 8);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
}

} // namespace
