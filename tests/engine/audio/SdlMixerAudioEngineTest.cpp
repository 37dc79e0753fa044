/*
 * Runs the SDL mixer engine on SDL's dummy driver, with sound files written to a temporary folder
 * for each test. The engine finds files through a resolver passed to tryCreate; the fixture's
 * resolver counts requests per path, and a log sink collects the lines. Those two records show
 * what playback alone cannot: whether data was loaded again and whether a failure was reported
 * once or repeatedly. The driver variable and the sink are process-wide and must be set before the
 * engine is created.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using engine::SdlMixerAudioEngine;

namespace {

// Writes the lowest byte first, as WAVE headers need on any host: 22050 is 0x5622, so four bytes
// come out as 22 56 00 00.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// Half a second of a 440 Hz tone as 16-bit mono PCM in a RIFF/WAVE container.
std::string toneWav() {
    constexpr uint32_t kRate = 22050;
    constexpr uint32_t kSamples = kRate / 2;
    std::string out = "RIFF";
    // Size of everything after this field: 4 for the WAVE mark, 24 for the format chunk, 8 for the
    // data header, then two bytes per sample, here 36 + 22050 = 22086.
    putLittleEndian(out, 36 + kSamples * 2, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // 16-bit mono and must change together with the format.
    putLittleEndian(out, kRate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, kSamples * 2, 4);
    for (uint32_t i = 0; i < kSamples; ++i) {
        // The product is a double from the start, so dividing by kRate keeps the fraction. A peak
        // of 8000 fits easily in 16 bits.
        auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kRate));
        putLittleEndian(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "audio-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "sound");
        write("sound/tone.mp3", toneWav());
        // Bytes with no sound header, to be told apart from a missing file and from an empty one.
        write("sound/garbage.mp3", std::string(4096, '\x5a'));
        write("sound/empty.wav", "");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // SDL reads this when it opens the audio device, so it has to be set before tryCreate.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlMixerAudioEngine::tryCreate([this](const std::string& path) {
            ++resolved[path];
            return (root / path).string();
        });
        ASSERT_NE(audio, nullptr) << "the dummy audio driver opens without a sound card";
    }

    void TearDown() override {
        // The engine goes first, while the sink, the files and the members its resolver refers to
        // still exist.
        audio.reset();
        engine::setLogSink({});
        fs::remove_all(root);
    }

    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    fs::path root;
    std::map<std::string, int> resolved;
    std::vector<std::string> logLines;
    std::unique_ptr<SdlMixerAudioEngine> audio;
};

TEST_F(SdlMixerAudioEngineTest, WavDataUnderAnMp3NamePlaysAndIsLoadedOnce) {
    unsigned first = audio->playEffect("sound/tone.mp3", false, 1.0f, -1.0f, 0.5f);
    unsigned second = audio->playEffect("sound/tone.mp3", true, 1.5f, 1.0f, 1.0f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Both calls share one load, though they differ in loop, pitch and pan: those belong to the
    // playback and not to the loaded data.
    EXPECT_EQ(resolved["sound/tone.mp3"], 1);
    // The message is evaluated only on failure, when there is a line to read, so front() is not
    // called on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(SdlMixerAudioEngineTest, UnplayableFilesAreReportedOnceAndPlayNothing) {
    const char* paths[] = {"sound/missing.mp3", "sound/garbage.mp3", "sound/empty.wav"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        logLines.clear();
        EXPECT_EQ(audio->playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u);
        // The failure is remembered: the second try returns 0 again without a new log line or
        // another request to the resolver.
        EXPECT_EQ(audio->playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u);
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(resolved[path], 1) << "a bad effect is not read again";
    }
    logLines.clear();
    audio->playBackgroundMusic("sound/missing-music.mp3", true);
    audio->playBackgroundMusic("sound/missing-music.mp3", true);
    // A failed start leaves no track behind, so resuming has nothing to play.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(SdlMixerAudioEngineTest, BackgroundMusicPausesResumesAndStops) {
    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The argument says whether to release the loaded track. With false it is kept, which lets the
    // replay further down start without asking the resolver again.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "resume after stop starts nothing";

    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(resolved["sound/tone.mp3"], 1) << "a kept track is not loaded again";
    audio->stopBackgroundMusic(true);
    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_EQ(resolved["sound/tone.mp3"], 2) << "released data is loaded again";
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST(SdlMixerAudioEngineCreateTest, NoAudioDeviceGivesNullAndOneLogLine) {
    std::vector<std::string> logLines;
    engine::setLogSink([&](const std::string& line) { logLines.push_back(line); });
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // An empty resolver is enough, because no sound is requested before creation fails.
    auto audio = SdlMixerAudioEngine::tryCreate({});
    // Both settings outlive the test otherwise: the variable would affect later engines, and the
    // sink refers to a local list.
    unsetenv("SDL_AUDIODRIVER");
    engine::setLogSink({});
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

} // namespace
