// The phone's audio player against the host's audio class in a real Java VM in this process, with
// the stand-ins of SoundPool and MediaPlayer recording what reaches them.
#include "engine/audio/JniAudioEngine.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"
#include "tests/support/TempAssetDir.h"
#include "tests/support/TestJavaVm.h"

using engine::JniAudioEngine;

namespace {

// The last case of the effect table passes this for pitch, pan and gain at once and expects the
// neutral result: rate 1.0 and full volume on both sides.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every test notes how long a recording of plays or music events is before it acts and compares
// only what came after, so entries already there do not disturb it. Each test gets a fresh fixture
// with its own asset folder and log lines, while the VM is shared.
class JniAudioEngineJvmTest : public ::testing::Test {
protected:
    // One VM serves the whole suite, because a process cannot in practice create a second one. A
    // null result is not checked here; SetUp reports it for each test.
    static void SetUpTestSuite() { javaVM = testJavaVm(JVM_TEST_CLASS_PATH); }

    void SetUp() override {
        ASSERT_NE(javaVM, nullptr) << "JNI_CreateJavaVM failed";
        // GetEnv succeeds only on a thread attached to the VM, and the env it gives is valid on
        // that thread alone, so the helpers below must be called from the test's own thread.
        ASSERT_EQ(javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        engine::HostBridge::attachJavaVM(javaVM);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // A few bytes are enough, as the tests look at the paths and values recorded and not at
        // sound. No sound/none.wav or sound/none.mp3 is written, which the missing-file test
        // relies on.
        for (const char* effect : {"sound/a.wav", "sound/b.mp3", "sound/late.wav"}) {
            assets.write(effect, "RIFF");
        }
        assets.write("sound/music.mp3", "ID3");
        // The host's Context: its assets are the test's folder.
        jclass contextClass = env->FindClass("org/minigames/test/AssetContext");
        ASSERT_NE(contextClass, nullptr);
        jstring root = env->NewStringUTF(assets.path().c_str());
        jobject context = env->NewObject(
            contextClass, env->GetMethodID(contextClass, "<init>", "(Ljava/lang/String;)V"), root);
        jclass hostAudio = env->FindClass("org/minigames/host/HostAudio");
        ASSERT_NE(hostAudio, nullptr);
        // The context is set anew for every test, since each fixture has its own folder, and
        // before the test body builds its engine, which loads effects in its constructor.
        env->CallStaticVoidMethod(
            hostAudio, env->GetStaticMethodID(hostAudio, "setContext", "(Landroid/content/Context;)V"),
            context);
        // Most JNI functions must not be called while a Java exception is pending, so one left by
        // the calls above ends the test here.
        ASSERT_FALSE(env->ExceptionCheck());
    }

    void TearDown() override {
        // An engine that a test installed goes first, while the bridge still has the VM, so that
        // whatever its destruction calls in Java can still get through.
        engine::Audio::set(nullptr);
        // SoundManager is a single instance that outlives the test, so both switches are put back
        // on for the next one.
        SoundManager::getInstance()->setSoundEnabled(true);
        SoundManager::getInstance()->setMusicEnabled(true);
        engine::HostBridge::attachJavaVM(nullptr);
        engine::setLogSink({});
    }

    /// A static method's List result, one entry's toString a line.
    std::vector<std::string> recorded(const char* className, const char* method) {
        jclass recorder = env->FindClass(className);
        jobject list = env->CallStaticObjectMethod(
            recorder, env->GetStaticMethodID(recorder, method, "()Ljava/util/List;"));
        jclass listClass = env->FindClass("java/util/List");
        jmethodID size = env->GetMethodID(listClass, "size", "()I");
        jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
        jmethodID toString =
            env->GetMethodID(env->FindClass("java/lang/Object"), "toString", "()Ljava/lang/String;");
        std::vector<std::string> lines;
        for (jint i = 0; i < env->CallIntMethod(list, size); ++i) {
            auto text =
                static_cast<jstring>(env->CallObjectMethod(env->CallObjectMethod(list, get, i), toString));
            // The characters are valid only until they are released, so emplace_back copies them
            // first.
            const char* chars = env->GetStringUTFChars(text, nullptr);
            lines.emplace_back(chars);
            env->ReleaseStringUTFChars(text, chars);
        }
        return lines;
    }

    std::vector<std::string> plays() { return recorded("android/media/SoundPool", "plays"); }
    std::vector<std::string> loads() { return recorded("android/media/SoundPool", "loads"); }
    std::vector<std::string> musicEvents() { return recorded("android/media/MediaPlayer", "events"); }

    // The test decides when loading ends: an effect the engine has asked for cannot play until
    // this is called. A failed assertion here ends only this helper, not the test that called it.
    void completeLoads() {
        jclass pool = env->FindClass("android/media/SoundPool");
        env->CallStaticVoidMethod(pool, env->GetStaticMethodID(pool, "completeLoads", "(I)V"), 0);
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // The entries from index count on: of 4 lines with count 3, the last one. The count must not
    // exceed the size of lines, which holds when it was taken earlier from the same growing
    // recording.
    static std::vector<std::string> after(const std::vector<std::string>& lines, size_t count) {
        return {lines.begin() + static_cast<std::ptrdiff_t>(count), lines.end()};
    }

    static inline JavaVM* javaVM = nullptr;
    JNIEnv* env = nullptr;
    TempAssetDir assets;
    std::vector<std::string> logLines;
};

TEST_F(JniAudioEngineJvmTest, EffectsLoadAtOnceAndPlayWithRateAndVolumesFromPitchPanAndGain) {
    JniAudioEngine audio({"sound/a.wav", "sound/b.mp3"});
    // This recording is compared whole, not from a noted size, so it must hold these two loads and
    // nothing else, in the order of the constructor's list.
    EXPECT_EQ(loads(), (std::vector<std::string>{"sound/a.wav", "sound/b.mp3"})) << "loaded before any play";
    completeLoads();
    struct Case {
        const char* name;
        bool loop;
        float pitch, pan, gain;
        const char* played;
    };
    // Rate is held to 0.5 to 2.0, pan to -1 to 1 and gain to 0 to 1. Pan lowers only the side it
    // moves away from: with pan 0.5 and gain 0.5, left is 0.5 * (1 - 0.5) = 0.25 and right stays
    // 0.5. SoundPool takes loop -1 as repeating without end and 0 as playing once.
    const Case cases[] = {
        {"as recorded", false, 1.0f, 0.0f, 1.0f, "sound/a.wav left 1.0 right 1.0 loop 0 rate 1.0"},
        {"looping", true, 1.0f, 0.0f, 1.0f, "sound/a.wav left 1.0 right 1.0 loop -1 rate 1.0"},
        {"higher", false, 1.5f, 0.0f, 1.0f, "sound/a.wav left 1.0 right 1.0 loop 0 rate 1.5"},
        {"higher than SoundPool plays", false, 3.0f, 0.0f, 1.0f,
         "sound/a.wav left 1.0 right 1.0 loop 0 rate 2.0"},
        {"lower than SoundPool plays", false, 0.1f, 0.0f, 1.0f,
         "sound/a.wav left 1.0 right 1.0 loop 0 rate 0.5"},
        {"left", false, 1.0f, -1.0f, 1.0f, "sound/a.wav left 1.0 right 0.0 loop 0 rate 1.0"},
        {"half right, half gain", false, 1.0f, 0.5f, 0.5f, "sound/a.wav left 0.25 right 0.5 loop 0 rate 1.0"},
        {"pan past the right", false, 1.0f, 4.0f, 1.0f, "sound/a.wav left 0.0 right 1.0 loop 0 rate 1.0"},
        {"gain out of range", false, 1.0f, 0.0f, 7.0f, "sound/a.wav left 1.0 right 1.0 loop 0 rate 1.0"},
        {"silent", false, 1.0f, 0.0f, -1.0f, "sound/a.wav left 0.0 right 0.0 loop 0 rate 1.0"},
        {"not numbers", false, kNaN, kNaN, kNaN, "sound/a.wav left 1.0 right 1.0 loop 0 rate 1.0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const size_t before = plays().size();
        EXPECT_NE(audio.playEffect("sound/a.wav", test.loop, test.pitch, test.pan, test.gain), 0u);
        EXPECT_EQ(after(plays(), before), std::vector<std::string>{test.played});
    }
    // The streamed front() is evaluated only when the check fails, so it is not reached with an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(JniAudioEngineJvmTest, AnEffectPlayedBeforeItLoadedPlaysOnceItHas) {
    JniAudioEngine audio({});
    const size_t before = plays().size();
    // The effect was not in the constructor's list, so the play itself has to start the load. It
    // still returns a nonzero id, and the play is held until the load completes.
    EXPECT_NE(audio.playEffect("sound/late.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(plays().size(), before) << "SoundPool cannot play what has not loaded";
    completeLoads();
    EXPECT_EQ(after(plays(), before),
              std::vector<std::string>{"sound/late.wav left 1.0 right 1.0 loop 0 rate 1.0"});
}

TEST_F(JniAudioEngineJvmTest, AMissingFileIsLoggedOnceAndPlaysNothing) {
    JniAudioEngine audio({"sound/none.wav"});
    EXPECT_EQ(audio.playEffect("sound/none.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio.playEffect("sound/none.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    const size_t events = musicEvents().size();
    audio.playBackgroundMusic("sound/none.mp3", true);
    audio.playBackgroundMusic("sound/none.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Two tries leave a single release: the second one gives up without opening another player.
    EXPECT_EQ(after(musicEvents(), events), std::vector<std::string>{"release"})
        << "the player it opened is let go";
    // This must be an ASSERT, since the lines below index both entries. Three chances to load the
    // effect and two to play the music give one line for each file.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("audio-9441: cannot load the sound sound/none.wav"), std::string::npos)
        << logLines[0];
    EXPECT_NE(logLines[1].find("audio-9442: cannot play the music sound/none.mp3"), std::string::npos)
        << logLines[1];
}

TEST_F(JniAudioEngineJvmTest, TheMusicLoopsPausesResumesAndStops) {
    JniAudioEngine audio({});
    const size_t before = musicEvents().size();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resuming with no music started plays nothing";
    audio.playBackgroundMusic("sound/music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a stopped track does not come back";
    // Resuming shows as a bare start, with no second open or prepare, so the paused player is
    // reused. The resumes before the first track and after the stop leave no entry.
    EXPECT_EQ(after(musicEvents(), before),
              (std::vector<std::string>{"open sound/music.mp3", "looping true", "prepare", "start", "pause",
                                        "start", "stop", "release"}));
}

TEST_F(JniAudioEngineJvmTest, TheSoundSwitchesOffLetNothingReachThePlayers) {
    // The engine is installed with Audio::set because SoundManager plays through it. The effect is
    // loaded before the switches go off, so only the switches can explain the silence that
    // follows.
    engine::Audio::set(std::make_unique<JniAudioEngine>(std::vector<std::string>{"sound/b.mp3"}));
    completeLoads();
    SoundManager* sound = SoundManager::getInstance();
    sound->setSoundEnabled(false);
    sound->setMusicEnabled(false);
    const size_t playsBefore = plays().size();
    const size_t eventsBefore = musicEvents().size();
    sound->playSound("sound/b.mp3");
    sound->playMusic("sound/music.mp3", true);
    sound->resumeMusic();
    EXPECT_EQ(plays().size(), playsBefore);
    EXPECT_EQ(musicEvents().size(), eventsBefore);

    sound->setSoundEnabled(true);
    sound->setMusicEnabled(true);
    sound->playSound("sound/b.mp3");
    sound->playMusic("sound/music.mp3", true);
    // Both comparisons start from the counts taken while the switches were off. One play and one
    // start show that the requests refused then were dropped, not kept for later.
    EXPECT_EQ(after(plays(), playsBefore),
              std::vector<std::string>{"sound/b.mp3 left 1.0 right 1.0 loop 0 rate 1.0"});
    EXPECT_EQ(after(musicEvents(), eventsBefore),
              (std::vector<std::string>{"open sound/music.mp3", "looping true", "prepare", "start"}));
}

} // namespace
