/*
 * Tests an audio engine that makes no sound but records its calls and tracks whether music would
 * be playing, and the Audio holder that hands out the current engine. The recording tests read the
 * calls back by position, so the order of the calls in a test fixes the indexes it checks.
 */
#include "engine/audio/NullAudioEngine.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

using engine::Audio;
using engine::AudioEngine;
using engine::NullAudioEngine;
using Kind = NullAudioEngine::Call::Kind;

TEST(NullAudioEngineTest, RecordsEveryCallInOrderWithItsArguments) {
    NullAudioEngine audio;
    audio.playBackgroundMusic("sound/music.mp3", true);
    // The id must not be 0, so that callers can tell a started effect from one that failed.
    EXPECT_NE(audio.playEffect("sound/jump.mp3", false, 1.0f, -0.5f, 0.25f), 0u);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic(false);

    const auto& calls = audio.getCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::PlayBackgroundMusic);
    EXPECT_EQ(calls[0].path, "sound/music.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].kind, Kind::PlayEffect);
    EXPECT_EQ(calls[1].path, "sound/jump.mp3");
    EXPECT_FALSE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[2].kind, Kind::PauseBackgroundMusic);
    EXPECT_EQ(calls[3].kind, Kind::ResumeBackgroundMusic);
    EXPECT_EQ(calls[4].kind, Kind::StopBackgroundMusic);
    EXPECT_FALSE(calls[4].releaseData);
}

TEST(NullAudioEngineTest, PlayStateFollowsTheCalls) {
    NullAudioEngine audio;
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resuming with no music started plays nothing";
    audio.playBackgroundMusic("sound/music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // After a stop there is nothing left to resume, unlike after a pause.
    audio.stopBackgroundMusic(false);
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(AudioTest, DefaultsToANullEngineAndSetNullRestoresOne) {
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(Audio::get()), nullptr);
    auto installed = std::make_unique<NullAudioEngine>();
    // Taken before the move, which leaves installed empty.
    AudioEngine* expected = installed.get();
    Audio::set(std::move(installed));
    EXPECT_EQ(Audio::get(), expected);
    // Passing null does not leave the holder empty: get() returns a null engine again, which
    // callers can use without a check.
    Audio::set(nullptr);
    ASSERT_NE(Audio::get(), nullptr);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(Audio::get()), nullptr);
}

TEST(NullAudioEngineTest, KeepsOnlyTheLatestCalls) {
    NullAudioEngine audio;
    // Ten more than are kept, so effects 0 to 9 fall out and number 10 becomes the oldest.
    const size_t played = NullAudioEngine::kMaxRecordedCalls + 10;
    for (size_t i = 0; i < played; ++i) {
        audio.playEffect("sound/" + std::to_string(i) + ".mp3", false, 1.0f, 0.0f, 1.0f);
    }
    const auto& calls = audio.getCalls();
    ASSERT_EQ(calls.size(), NullAudioEngine::kMaxRecordedCalls);
    EXPECT_EQ(calls.front().path, "sound/10.mp3") << "the oldest calls go first";
    EXPECT_EQ(calls.back().path, "sound/" + std::to_string(played - 1) + ".mp3");
}
