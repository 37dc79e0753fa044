/*
 * Tests the SDL mixer engine on the dummy audio driver, so no sound card is needed. The fixture
 * writes small sound files to a temporary directory and gives the engine a loader that counts the
 * reads of each path. Together with the captured log lines, those counts show what is cached, what
 * is refused and how often a failure is reported. Two tests work without the fixture: one plays
 * the real game assets, the other asks for a driver that does not exist.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"
#include "tests/support/MemoryCap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using engine::SdlMixerAudioEngine;

namespace {

// Appends the lowest bytes of value, least significant first, as RIFF fields need whatever the
// byte order of the machine: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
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
    // The RIFF size counts everything after this field: 36 bytes of headers and 11025 samples of 2
    // bytes, 22086 in all.
    putLittleEndian(out, 36 + kSamples * 2, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // each other: 22050 * 2, 2 and 16.
    putLittleEndian(out, kRate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, kSamples * 2, 4);
    for (uint32_t i = 0; i < kSamples; ++i) {
        auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kRate));
        // Going through uint16_t keeps the two's complement bits of a negative sample: -2 is
        // written as FE FF.
        putLittleEndian(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

// An MPEG-1 layer III stream of silent frames (32 kbit/s, 44.1 kHz, mono; 104 bytes and 1152 samples
// each) of bytes in all: a tiny file plays for 0.22 ms a byte, a few megabytes for hours.
std::string silentMp3(size_t bytes) {
    std::string frame(104, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x10';
    frame[3] = '\xc0';
    std::string out;
    out.reserve(bytes);
    // Only whole frames are added, so the result can be a little shorter than asked: 1000000 bytes
    // give 9615 frames, or 999960 bytes.
    while (out.size() + frame.size() <= bytes) {
        out += frame;
    }
    return out;
}

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "audio-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's in pattern, so root may be set only after it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "sound");
        write("sound/tone.mp3", toneWav());
        write("sound/garbage.mp3", std::string(4096, '\x5a'));
        write("sound/empty.wav", "");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // Set before the engine is created, because SDL picks its driver when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlMixerAudioEngine::tryCreate([this](const std::string& path) {
            ++resolved[path];
            // A missing file gives a stream that yields nothing, so the engine receives an empty
            // vector for it, just as for an empty file.
            std::ifstream in(root / path, std::ios::binary);
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        });
        ASSERT_NE(audio, nullptr) << "the dummy audio driver opens without a sound card";
    }

    void TearDown() override {
        // The engine goes first, because its loader uses root and resolved. The sink is removed
        // next, as it writes to logLines.
        audio.reset();
        engine::setLogSink({});
        fs::remove_all(root);
    }

    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    fs::path root;
    // Number of reads for each path. A path that was never asked for reads as 0.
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
    // Two plays with different pitch, pan and gain share one load of the data.
    EXPECT_EQ(resolved["sound/tone.mp3"], 1);
    // front() is evaluated only when the check fails, that is when there is a line, so an empty
    // log is no problem here.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(SdlMixerAudioEngineTest, UnplayableFilesAreReportedOnceAndPlayNothing) {
    const char* paths[] = {"sound/missing.mp3", "sound/garbage.mp3", "sound/empty.wav"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        logLines.clear();
        EXPECT_EQ(audio->playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u);
        // The second try must fail from memory: still 0, but with no new read and no new log line.
        EXPECT_EQ(audio->playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u);
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(resolved[path], 1) << "a bad effect is not read again";
    }
    logLines.clear();
    audio->playBackgroundMusic("sound/missing-music.mp3", true);
    audio->playBackgroundMusic("sound/missing-music.mp3", true);
    // A track that failed to load must not count as one that can be resumed.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(SdlMixerAudioEngineTest, EffectsThatWouldDecodeToHoursAreRefusedWithinAMemoryCap) {
    struct Case {
        const char* path;
        std::string bytes;
        const char* reason; // null: it plays
    };
    const Case cases[] = {
        {"sound/hours.mp3", silentMp3(20 * 1024 * 1024), "larger than 1048576 bytes"},
        {"sound/minutes.mp3", silentMp3(1000 * 1000), "longer than 30 s"},
        {"sound/blip.mp3", silentMp3(20 * 104), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        write(c.path, c.bytes);
        logLines.clear();
        // Under a gigabyte, which decoding the longest of them whole would pass many times over.
        const CappedRun run = runWithMemoryCap(size_t{1} << 30, [&] {
            // True when the outcome is the expected one: id 0 exactly for the cases that have a
            // reason.
            return (audio->playEffect(c.path, false, 1.0f, 0.0f, 1.0f) == 0) == (c.reason != nullptr);
        });
        EXPECT_TRUE(run.ok) << run.how;
        // Asked again outside the cap. The two calls together must leave no more than one log line
        // in logLines.
        EXPECT_EQ(audio->playEffect(c.path, false, 1.0f, 0.0f, 1.0f) == 0, c.reason != nullptr);
        if (c.reason) {
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_NE(logLines.front().find(c.reason), std::string::npos) << logLines.front();
        } else {
            EXPECT_TRUE(logLines.empty()) << logLines.front();
        }
    }
}

TEST(SdlMixerAudioEngineAssetsTest, EveryEffectOfTheGamesPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> logLines;
    engine::setLogSink([&](const std::string& line) { logLines.push_back(line); });
    {
        // The engine made below is given no loader, so the asset root has to be set before
        // anything is played.
        engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_TEST_ASSET_DIR);
        auto audio = SdlMixerAudioEngine::tryCreate();
        ASSERT_NE(audio, nullptr);
        int effects = 0;
        for (const auto& entry : fs::recursive_directory_iterator(MINIGAMES_TEST_ASSET_DIR)) {
            const std::string extension = entry.path().extension().string();
            const std::string name = entry.path().filename().string();
            // The tracks (music.mp3, bg_*.mp3) are streamed, not effects.
            if ((extension == ".mp3" || extension == ".wav") && name != "music.mp3" &&
                !name.starts_with("bg_")) {
                // The path is given relative to the asset root, as a game would give it. The
                // returned id is not looked at: a refused file shows up as a log line.
                audio->playEffect(fs::relative(entry.path(), MINIGAMES_TEST_ASSET_DIR).string(), false, 1.0f,
                                  0.0f, 1.0f);
                ++effects;
            }
        }
        // Guards against a wrong or nearly empty directory, with which the test would pass without
        // trying anything.
        EXPECT_GT(effects, 10);
    }
    engine::FileUtils::getInstance()->setAssetRoot("");
    engine::setLogSink({});
    EXPECT_TRUE(logLines.empty()) << "refused: " << logLines.front();
}

TEST_F(SdlMixerAudioEngineTest, BackgroundMusicPausesResumesAndStops) {
    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "resume after stop starts nothing";

    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The stop above passed false, so the data stayed loaded. The stop below passes true, and the
    // next play has to read the file a second time.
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
    auto audio = SdlMixerAudioEngine::tryCreate({});
    // The environment belongs to the whole process, so the bad driver name is removed before
    // another test can open audio.
    unsetenv("SDL_AUDIODRIVER");
    engine::setLogSink({});
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

} // namespace
