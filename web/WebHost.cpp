/*
 * Drives the game engine inside a browser page, from service setup to launching, leaving and
 * timing games. Startup installs the web services and the first-scene callback, launches the
 * shell, then hands the frame loop a callback that runs one engine step per call. Launching and
 * leaving a game swap the scene, the root pointer, the game number and the drawing target
 * together, and the input calls reach the current game through that root. With no root they pass a
 * null view to the game controls.
 */
#include "web/WebHost.h"

#include <algorithm>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <memory>

#include "app/InterfaceJNI.h"
#include "app/SoundManager.h"
#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/GameControls.h"
#include "app/shell/HelloWorld.h"
#include "app/shell/LayoutShape.h"
#include "app/shell/SceneTreeDump.h"
#include "engine/audio/Audio.h"
#include "engine/backend/web/WebAudioEngine.h"
#include "engine/backend/web/WebFrameLoop.h"
#include "engine/backend/web/WebPointerInput.h"
#include "engine/backend/web/WebSettingsMirror.h"
#include "engine/backend/web/WebVisibility.h"
#include "engine/director/Director.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

// The page's own origin, where the ad endpoint is unless the build names another server.
EM_JS(char*, pageOrigin, (), { return allocateUTF8(window.location.origin); });

// A hook that throws is the embedding page's fault; the game plays on.
EM_JS(void, callPageHost, (int id, const char* json), {
    var host = window.minigamesHost;
    if (host && typeof host.callOut == "function") {
        try {
            host.callOut(id, UTF8ToString(json));
        } catch (error) {
            console.error("minigamesHost.callOut(" + id + ") failed:", error);
        }
    }
});

// A server name set at build time wins; an empty one falls back to the page's origin. The origin
// arrives as a heap copy made by allocateUTF8, so it is copied into a string before being freed
// here.
std::string pageAdServer() {
    if (std::string(MINIGAMES_AD_SERVER).empty()) {
        char* origin = pageOrigin();
        std::string value = origin;
        free(origin);
        return value;
    }
    return MINIGAMES_AD_SERVER;
}

} // namespace

void WebHost::start() {
    adServer = pageAdServer();
    AppShell::Options options;
    options.adServer = adServer;
    // The page's picker is its own; until a game launches the engine runs an empty scene.
    options.firstScene = [this] {
        // The member keeps a reference, so the raw pointer handed back stays valid after the
        // callback returns.
        scene = engine::Scene::create();
        return scene.get();
    };
    appShell.setOptions(options);

    engine::FileUtils::getInstance()->setAssetRoot(kAssetRoot);
    engine::WebSettingsMirror::start(kSettingsFolder);
    engine::Audio::set(std::make_unique<engine::WebAudioEngine>());
    engine::HostBridge::setDesktopHandler(
        InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
        [](int id, const std::string& json) { callPageHost(id, json.c_str()); });

    const ContextAttributes attributes = appShell.getContextAttributes();
    // Without WebGL the game still runs (and the test hook still reads it); the log says why it is dark.
    engine::Director* director = engine::Director::getInstance();
    (void)canvas.open(director->getFrameSize(), attributes.depthBits > 0, attributes.stencilBits > 0);
    engine::WebPointerInput::attach(engine::WebCanvas::kSelector, *director);
    engine::WebVisibility::listen([this](bool hidden) {
        if (hidden) {
            // As the desktop's focus loss: coming back shows the pause screen, not a game running on.
            GameControls::pauseIfPlayed(gameView());
            appShell.enterBackground();
        } else {
            appShell.enterForeground();
        }
    });
    appShell.launch();
    engine::WebFrameLoop::start([this](float dt) { frame(dt); }, director->getAnimationInterval());
}

bool WebHost::launchGame(int number) {
    // Checked before anything changes, so an unknown number leaves the current scene, root and
    // drawing target as they were.
    if (!GameCatalog::find(number)) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size stage = canvas.getStagePixelSize();
    const engine::Size frame = LayoutShape::frameFor(stage.width, stage.height);
    // A shape without a positive width leaves the director's frame size alone, and the canvas is
    // then fitted to that earlier size.
    if (frame.width > 0) {
        director->setFrameSize(frame.width, frame.height);
    }
    canvas.fit(director->getFrameSize());
    // Before the game loads its images, so that the canvas's renderer refuses what it cannot hold.
    loop.setTarget(&canvas);
    scene = HelloWorld::createScene(number, adServer, &root);
    game = number;
    director->replaceScene(scene.get());
    return true;
}

// The root pointer does not own its object, so it is cleared before the scene reference that keeps
// the game alive is replaced. From then on gameView() gives null.
void WebHost::leaveGame() {
    SoundManager::getInstance()->stopMusic();
    root = nullptr;
    game = 0;
    loop.setTarget(nullptr);
    scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene.get());
}

BaseMainGame* WebHost::gameView() const {
    return root ? root->getGameView() : nullptr;
}

bool WebHost::back() {
    return GameControls::back(gameView());
}

void WebHost::pauseGame() {
    GameControls::pauseIfPlayed(gameView());
}

bool WebHost::toggleSound() {
    GameControls::toggleSound();
    return isSoundOn();
}

// Either switch being on counts as sound on; the result is false only when music and effects are
// both off.
bool WebHost::isSoundOn() const {
    SoundManager* sound = SoundManager::getInstance();
    return sound->getMusicEnabled() || sound->getSoundEnabled();
}

void WebHost::activate() {
    GameControls::pressMainAction(gameView(), game);
}

// Loads the balance before reading it, and needs no running game, so the picker can ask at any
// time.
int WebHost::gold() {
    HelloWorld::loadGold();
    return UserVO::getGold();
}

void WebHost::frame(float dt) {
    const double start = emscripten_get_now();
    loop.runFrame(dt);
    // The array is a ring: once it is full, each new time overwrites the oldest. The time covers
    // the whole runFrame call, not the gap between frames.
    frameMs[framesTimed % kFrameSamples] = static_cast<float>(emscripten_get_now() - start);
    ++framesTimed;
}

std::string WebHost::frameTimes() const {
    std::string text;
    const size_t count = std::min(framesTimed, kFrameSamples);
    // After 750 frames, count is 600 and i runs from 150 to 749, reading slots 150 to 599 and then
    // 0 to 149, which is oldest first. Before the first frame count is 0 and the text stays empty.
    for (size_t i = framesTimed - count; i < framesTimed; ++i) {
        text += (text.empty() ? "" : ",") + std::to_string(frameMs[i % kFrameSamples]);
    }
    return text;
}

std::string WebHost::dumpTree() {
    engine::Director* director = engine::Director::getInstance();
    return SceneTreeDump::dump(director->getRunningScene(), director->getTotalFrames(), UserVO::getGold());
}
