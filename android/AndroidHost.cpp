#include <EGL/egl.h>
#include <dlfcn.h>
#include <jni.h>

#include <memory>
#include <string>

#include "android/SoundEffects.h"
#include "app/SoundManager.h"
#include "app/UserVO.h"
#include "app/shell/AppShell.h"
#include "app/shell/GameControls.h"
#include "app/shell/SceneTreeDump.h"
#include "engine/audio/Audio.h"
#include "engine/audio/JniAudioEngine.h"
#include "engine/backend/gles2/Gles2Renderer.h"
#include "engine/backend/gles2/Gles2Surface.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HostLoop.h"
#include "engine/host/HostBridge.h"
#include "engine/host/Jni.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

constexpr const char* kLoadLogTag = "main";
constexpr int kLogSiteLoad = 1;

// Phase codes as the Java caller passes them to nativeTouch; a change here needs the same change
// in the host.
constexpr jint kTouchBegan = 0;
constexpr jint kTouchMoved = 1;
constexpr jint kTouchEnded = 2;
constexpr jint kTouchCancelled = 3;

constexpr int kLogSiteRenderer = 2;
constexpr int kLogSiteAdServer = 3;

// The one application object and the frame loop that runs it, created at load and kept until the
// process ends.
AppShell* appShell = nullptr;
engine::HostLoop* loop = nullptr;
bool launched = false;       // the game runs: from the first real surface until a relaunch
bool audioInstalled = false; // the host's audio player, once a process: it loads every effect
// Draws each frame onto the host's GL surface; made when the first surface comes and kept until the
// process ends, like the application object (at exit no GL context is current to delete its objects).
engine::Gles2Renderer* renderer = nullptr;
engine::Gles2Surface* surface = nullptr; // what the loop draws on, with the renderer

// A GL entry point of the surface's context. Older Android EGLs hand out extensions only, so the
// core entry points come from the GLES 2 library first.
void* glEntryPoint(const char* name) {
    static void* gles = dlopen("libGLESv2.so", RTLD_NOW | RTLD_LOCAL);
    if (void* entry = gles ? dlsym(gles, name) : nullptr) {
        return entry;
    }
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// The main view of the game on screen, or null.
BaseMainGame* shownGame() {
    HelloWorld* root = appShell->getRoot();
    return root ? root->getGameView() : nullptr;
}

} // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved) {
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_DEBUG, kLoadLogTag, "JNI_OnLoad");
#else
    engine::logLine(kLoadLogTag, kLogSiteLoad, "JNI_OnLoad");
#endif
    // Here, where FindClass sees the app's classes, the host classes are cached for every thread.
    engine::HostBridge::attachJavaVM(vm);
    appShell = new AppShell();
    loop = new engine::HostLoop(*engine::Director::getInstance());
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeConfigure(JNIEnv* env, jclass,
                                                                                       jstring settingsPath,
                                                                                       jstring assetRoot,
                                                                                       jstring adServer) {
    if (const std::string path = engine::Jni::toUtf8(env, settingsPath); !path.empty()) {
        engine::Settings::getInstance().setFilePath(path);
    }
    engine::FileUtils::getInstance()->setAssetRoot(engine::Jni::toUtf8(env, assetRoot));
    AppShell::Options options = appShell->getOptions();
    if (adServer) {
        options.adServer = engine::Jni::toUtf8(env, adServer);
    }
    if (options.adServer.empty()) {
        engine::warnLine("", kLogSiteAdServer, "no ad-configuration server: the ad request will fail");
    }
    appShell->setOptions(options);
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeSurfaceCreated(JNIEnv*, jclass) {
    // A new surface comes with a new GL context: whatever the old one held is gone.
    if (renderer) {
        renderer->forgetContext();
        if (!renderer->restoreContext()) {
            engine::logf(kLogSiteRenderer, "the new GL context cannot draw");
        }
        return;
    }
    engine::GlFunctions gl;
    std::unique_ptr<engine::Gles2Renderer> created;
    if (gl.load(&glEntryPoint)) {
        created = engine::Gles2Renderer::create(gl);
    }
    if (!created) {
        engine::logf(kLogSiteRenderer, "no OpenGL ES 2.0 renderer on this surface; nothing is drawn");
        return;
    }
    renderer = created.release();
    surface = new engine::Gles2Surface(*renderer);
    loop->setTarget(surface);
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                            jint width,
                                                                                            jint height) {
    // A surface of no size (as some devices report before the real one) would give a view of NaN size.
    if (width <= 0 || height <= 0) {
        return;
    }
    if (surface) {
        surface->setSize(width, height);
    }
    engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!launched) {
        launched = true;
        if (!audioInstalled) {
            audioInstalled = true;
            engine::Audio::set(std::make_unique<engine::JniAudioEngine>(soundEffects()));
        }
        appShell->launch();
    }
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeFrame(JNIEnv*, jclass,
                                                                                   jfloat dt) {
    if (!launched) {
        return;
    }
    loop->runFrame(dt);
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeTouch(JNIEnv*, jclass,
                                                                                   jint phase, jint id,
                                                                                   jfloat x, jfloat y) {
    engine::Director* director = engine::Director::getInstance();
    // Touches arrive in surface coordinates, the units given to setFrameSize, and are converted
    // before queueing so that the game sees design coordinates.
    const engine::Vec2 point = director->convertFrameToDesign(engine::Vec2(x, y));
    switch (phase) {
    case kTouchBegan:
        director->queueTouch(engine::TouchPhase::Began, id, point);
        break;
    case kTouchMoved:
        director->queueTouch(engine::TouchPhase::Moved, id, point);
        break;
    case kTouchEnded:
        director->queueTouch(engine::TouchPhase::Ended, id, point);
        break;
    case kTouchCancelled:
        director->queueTouch(engine::TouchPhase::Cancelled, id, point);
        break;
    default:
        engine::logf(kLogSiteLoad, "touch phase %d ignored", static_cast<int>(phase));
        break;
    }
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativePause(JNIEnv*, jclass) {
    if (launched) {
        appShell->enterBackground();
    }
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeResume(JNIEnv*, jclass) {
    // Android resumes an activity before its first surface exists, so a resume can arrive ahead of
    // the launch; it is dropped then.
    if (launched) {
        appShell->enterForeground();
    }
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_minigames_host_NativeBridge_nativeBack(JNIEnv*, jclass) {
    return launched && GameControls::back(shownGame()) ? JNI_TRUE : JNI_FALSE;
}

// A new activity after the last one finished: the old game goes with its scene, its schedules, its
// input and its music, and the next surface launches the game afresh. What the process keeps for its
// whole run on every host stays: the sound switches, the ad configuration, the loaded effects.
extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeRelaunch(JNIEnv*, jclass) {
    if (!launched) {
        return;
    }
    launched = false;
    SoundManager::getInstance()->stopMusic();
    engine::Director::getInstance()->reset();
}

extern "C" JNIEXPORT jstring JNICALL Java_org_minigames_host_NativeBridge_nativeDumpTree(JNIEnv* env,
                                                                                         jclass) {
    const std::string json =
        SceneTreeDump::dump(engine::Director::getInstance()->getRunningScene(),
                            engine::Director::getInstance()->getTotalFrames(), UserVO::getGold());
    // Real UTF-16 keeps every character of the labels intact.
    return engine::Jni::newString(env, json);
}
