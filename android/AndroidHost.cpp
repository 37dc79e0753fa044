/*
 * Connects a Java host to the engine on Android. Loading the library creates the application
 * object, nativeConfigure gives it paths and an ad server, and the first surface size above zero
 * launches it. From then on each frame call advances the Director and draws its list, while touch
 * calls queue input for it. The entry points share the globals below without a lock, so the host
 * must not run two of them at the same time. Configuration has to precede the launch, which reads
 * the options.
 */
#include <jni.h>

#include <memory>
#include <string>

#include "app/UserVO.h"
#include "app/shell/AppShell.h"
#include "app/shell/SceneTreeDump.h"
#include "engine/backend/egl/EglContext.h"
#include "engine/backend/gles2/Gles2Renderer.h"
#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/host/Utf16.h"
#include "engine/runtime/Director.h"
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

// The one application object, created at load and kept until the process ends.
AppShell* appShell = nullptr;
// Set by the first usable surface size and never cleared, so a later surface resizes the running
// game and does not start it again.
bool launched = false;
// Draws each frame onto the host's GL surface; made when the first surface comes and kept until the
// process ends, like the application object (at exit no GL context is current to delete its objects).
engine::Gles2Renderer* renderer = nullptr;
int surfaceWidth = 0; // pixels
int surfaceHeight = 0;

// GetStringUTFChars would give modified UTF-8, which mangles characters outside the BMP.
std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) {
        // Null and empty text both come out empty, so a caller that must tell them apart tests the
        // jstring itself, as nativeConfigure does for adServer.
        return {};
    }
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        return {};
    }
    // The characters need not be null-terminated, so the length comes from the string. The
    // conversion must finish before the release below, because the view points into the buffer the
    // JVM lent.
    std::string result = engine::utf16ToUtf8(std::u16string_view(
        reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(env->GetStringLength(text))));
    env->ReleaseStringChars(text, chars);
    return result;
}

} // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved) {
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_DEBUG, kLoadLogTag, "JNI_OnLoad");
#else
    engine::logLine(kLoadLogTag, kLogSiteLoad, "JNI_OnLoad");
#endif
    engine::HostBridge::attachJavaVM(vm);
    appShell = new AppShell();
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeConfigure(JNIEnv* env, jclass,
                                                                                       jstring settingsPath,
                                                                                       jstring assetRoot,
                                                                                       jstring adServer) {
    // An empty path leaves the settings store with the file path it already has.
    if (const std::string path = toUtf8(env, settingsPath); !path.empty()) {
        engine::Settings::getInstance().setFilePath(path);
    }
    engine::FileUtils::getInstance()->setAssetRoot(toUtf8(env, assetRoot));
    if (adServer) {
        // Starts from default options, so the game, seed and first scene go back to their defaults
        // and only the ad server differs. With a null adServer the options stay untouched.
        AppShell::Options options;
        options.adServer = toUtf8(env, adServer);
        appShell->setOptions(options);
    }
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
    if (gl.load(&engine::EglContext::procAddress)) {
        created = engine::Gles2Renderer::create(gl);
    }
    if (!created) {
        engine::logf(kLogSiteRenderer, "no OpenGL ES 2.0 renderer on this surface; nothing is drawn");
    }
    // Null when creation failed: nativeFrame then still advances the game but draws nothing, and
    // the next surface comes through this path and tries again.
    renderer = created.release();
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                            jint width,
                                                                                            jint height) {
    // A surface of no size (as some devices report before the real one) would give a view of NaN size.
    if (width <= 0 || height <= 0) {
        return;
    }
    surfaceWidth = width;
    surfaceHeight = height;
    // The frame size goes in before launch(), which expects it to be set; on later calls only the
    // size changes.
    engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!launched) {
        launched = true;
        appShell->launch();
    }
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_NativeBridge_nativeFrame(JNIEnv*, jclass,
                                                                                   jfloat dt) {
    if (!launched) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(dt);
    if (renderer) {
        // The viewport is built anew for each frame from the latest surface size and frame scale,
        // so a resize reaches the renderer with the next frame.
        renderer->beginFrame(
            engine::Gles2Viewport{surfaceWidth, surfaceHeight, 0.0f, 0.0f, director->getFrameScale()});
        renderer->draw(director->getDrawList());
        renderer->endFrame();
    }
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

extern "C" JNIEXPORT jstring JNICALL Java_org_minigames_host_NativeBridge_nativeDumpTree(JNIEnv* env,
                                                                                         jclass) {
    const std::string json =
        SceneTreeDump::dump(engine::Director::getInstance()->getRunningScene(),
                            engine::Director::getInstance()->getTotalFrames(), UserVO::getGold());
    // NewStringUTF expects modified UTF-8; real UTF-16 keeps every character of the labels intact.
    const std::u16string text = engine::utf8ToUtf16(json);
    // The length counts UTF-16 units, not characters: an emoji outside the BMP counts as 2. If the
    // JVM cannot allocate the string, the result is null with an exception pending.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}
