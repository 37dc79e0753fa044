/*
 * Checks the sound manager by the calls it makes on the recording audio engine. The manager is a
 * singleton whose switches and requested music outlive a test, so SetUp turns both switches on and
 * empties the record, and TearDown turns them on again. Most checks compare the kinds of the
 * recorded calls in order, since starting a music must first stop the one before.
 */
#include "app/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "tests/support/EngineFixture.h"

namespace {

using Kind = engine::NullAudioEngine::Call::Kind;

class SoundManagerTest : public EngineFixture {
protected:
    // The base goes first because it installs the engine that recorder() looks up. The record is
    // cleared last, so each test starts from an empty one.
    void SetUp() override {
        EngineFixture::SetUp();
        sound()->setSoundEnabled(true);
        sound()->setMusicEnabled(true);
        recorder()->clearCalls();
    }
    void TearDown() override {
        sound()->setSoundEnabled(true);
        sound()->setMusicEnabled(true);
        EngineFixture::TearDown();
    }

    static SoundManager* sound() { return SoundManager::getInstance(); }
    static engine::NullAudioEngine* recorder() {
        auto* null = dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
        EXPECT_NE(null, nullptr) << "the fixture installs the recording audio engine";
        return null;
    }
    // Reduces the record to the kind of each call, in call order. Paths, loop flags and effect
    // values are checked by the tests that read getCalls() themselves.
    static std::vector<Kind> kinds() {
        std::vector<Kind> result;
        for (const auto& call : recorder()->getCalls()) {
            result.push_back(call.kind);
        }
        return result;
    }
};

TEST_F(SoundManagerTest, SwitchesStartOnAndAreOnlyAccessors) {
    EXPECT_TRUE(sound()->getSoundEnabled());
    EXPECT_TRUE(sound()->getMusicEnabled());
    sound()->setSoundEnabled(false);
    EXPECT_FALSE(sound()->getSoundEnabled());
    EXPECT_TRUE(sound()->getMusicEnabled());
    sound()->setMusicEnabled(false);
    EXPECT_FALSE(sound()->getMusicEnabled());
    // No switch made an engine call, so turning the music off does not by itself silence a music
    // that is playing.
    EXPECT_TRUE(recorder()->getCalls().empty());
}

TEST_F(SoundManagerTest, EachCallFollowsTheSwitches) {
    struct Case {
        const char* name;
        bool soundOn;
        bool musicOn;
        // Takes the manager as its argument and runs later, once the row's switches are set.
        std::function<void(SoundManager*)> act;
        std::vector<Kind> expected;
    };
    // The music switch decides only whether something starts: playMusic records its stop either
    // way, and the play is added with music on. Pausing and stopping go through whatever the
    // switches say, while resuming needs music on, as it would make sound again. The sound switch
    // touches effects alone, which the two "does not silence" rows check in both directions.
    const Case cases[] = {
        {"music on: stop, then play",
         true,
         true,
         [](SoundManager* s) { s->playMusic("sound/music.mp3", true); },
         {Kind::StopBackgroundMusic, Kind::PlayBackgroundMusic}},
        {"music off: the old music stops, nothing starts",
         true,
         false,
         [](SoundManager* s) { s->playMusic("sound/music.mp3", true); },
         {Kind::StopBackgroundMusic}},
        {"sound on: one effect",
         true,
         true,
         [](SoundManager* s) { s->playSound("sound/jump.mp3"); },
         {Kind::PlayEffect}},
        {"sound off: no effect", false, true, [](SoundManager* s) { s->playSound("sound/jump.mp3"); }, {}},
        {"music off does not silence effects",
         true,
         false,
         [](SoundManager* s) { s->playSound("a.mp3"); },
         {Kind::PlayEffect}},
        {"sound off does not silence music",
         false,
         true,
         [](SoundManager* s) { s->playMusic("m.mp3", true); },
         {Kind::StopBackgroundMusic, Kind::PlayBackgroundMusic}},
        {"pause ignores the music switch",
         true,
         false,
         [](SoundManager* s) { s->pauseMusic(); },
         {Kind::PauseBackgroundMusic}},
        {"resume with music on",
         true,
         true,
         [](SoundManager* s) { s->resumeMusic(); },
         {Kind::ResumeBackgroundMusic}},
        {"resume with music off does nothing", true, false, [](SoundManager* s) { s->resumeMusic(); }, {}},
        {"stop ignores the switches",
         false,
         false,
         [](SoundManager* s) { s->stopMusic(); },
         {Kind::StopBackgroundMusic}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one recorder, so the calls of the row before are dropped here. Setting
        // the switches afterwards adds none.
        recorder()->clearCalls();
        sound()->setSoundEnabled(c.soundOn);
        sound()->setMusicEnabled(c.musicOn);
        c.act(sound());
        EXPECT_EQ(kinds(), c.expected);
    }
}

TEST_F(SoundManagerTest, PassesPathLoopAndEffectParameters) {
    sound()->playMusic("h4/bg_country.mp3", true);
    sound()->playSound("sound/coin.mp3");
    const auto& calls = recorder()->getCalls();
    // playMusic makes two calls and playSound one: index 0 is the stop, 1 the music and 2 the
    // effect.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].releaseData) << "stopping keeps the music's data";
    EXPECT_EQ(calls[1].path, "h4/bg_country.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].path, "sound/coin.mp3");
    EXPECT_FALSE(calls[2].loop);
    // playSound was given a path only, so these are the values an effect gets by itself: pitch
    // unchanged, centred, full gain.
    EXPECT_FLOAT_EQ(calls[2].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[2].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[2].gain, 1.0f);

    recorder()->clearCalls();
    sound()->playMusic("once.mp3", false);
    // Again a stop and a play, so index 1 is the call that must carry the false.
    ASSERT_EQ(recorder()->getCalls().size(), 2u);
    EXPECT_FALSE(recorder()->getCalls()[1].loop);
}

TEST_F(SoundManagerTest, TheRequestedMusicIsKeptWhileHeldOrOffAndForgottenWhenStopped) {
    struct Case {
        const char* name;
        std::function<void(SoundManager*)> act;
        std::vector<Kind> expected; // after the act, playRequestedMusic with music on
        const char* requested;
    };
    const Case cases[] = {
        {"asked for with music off",
         [](SoundManager* s) {
             s->setMusicEnabled(false);
             s->playMusic("h4/bg_country.mp3", true);
         },
         {Kind::StopBackgroundMusic, Kind::PlayBackgroundMusic},
         "h4/bg_country.mp3"},
        {"held",
         [](SoundManager* s) {
             s->playMusic("sound/music.mp3", true);
             s->holdMusic();
         },
         {Kind::StopBackgroundMusic, Kind::PlayBackgroundMusic, Kind::StopBackgroundMusic,
          Kind::PlayBackgroundMusic},
         "sound/music.mp3"},
        {"stopped",
         [](SoundManager* s) {
             s->playMusic("sound/music.mp3", true);
             s->stopMusic();
         },
         {Kind::StopBackgroundMusic, Kind::PlayBackgroundMusic, Kind::StopBackgroundMusic},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // stopMusic forgets the music requested by the row before. It records a stop of its own,
        // which is cleared before the row acts.
        sound()->setMusicEnabled(true);
        sound()->stopMusic();
        recorder()->clearCalls();
        c.act(sound());
        EXPECT_EQ(sound()->getRequestedMusic(), c.requested);
        sound()->setMusicEnabled(false);
        sound()->playRequestedMusic();
        // expected lists the whole run, including the play that the second playRequestedMusic adds
        // below. Where a music is still requested, that play must be missing here: the "held" row
        // ends with four calls and has three now. The "stopped" row has three both times, as
        // nothing is left to start.
        EXPECT_TRUE(recorder()->getCalls().size() == c.expected.size() - (c.requested[0] ? 1 : 0))
            << "nothing starts while music is off";
        sound()->setMusicEnabled(true);
        // Adds a single play with no stop before it, unlike playMusic.
        sound()->playRequestedMusic();
        EXPECT_EQ(kinds(), c.expected);
        if (c.requested[0]) {
            EXPECT_EQ(recorder()->getCalls().back().path, c.requested);
            // Both rows with a music asked for it looped, so the loop flag must have been kept
            // along with the path.
            EXPECT_TRUE(recorder()->getCalls().back().loop);
        }
    }
    // TearDown restores the switches but not the requested music, so it is dropped here before the
    // next test uses the same manager.
    sound()->stopMusic();
}

} // namespace
