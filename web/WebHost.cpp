/*
 * Connects the application shell and the engine to a browser page and times the frames it runs
 * there. Setup gathers the options from the page, installs the engine services and opens the
 * canvas before it launches the shell and hands over to the frame loop. After that, control
 * arrives through callbacks: a frame advances the Director and draws its draw list, and a
 * visibility change goes to the shell. The reading methods turn the recorded durations and the
 * Director's running scene into text.
 */
#include "web/WebHost.h"

#include <algorithm>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <memory>

#include "app/InterfaceJNI.h"
#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/SceneTreeDump.h"
#include "engine/audio/Audio.h"
#include "engine/backend/web/WebAudioEngine.h"
#include "engine/backend/web/WebFrameLoop.h"
#include "engine/backend/web/WebPointerInput.h"
#include "engine/backend/web/WebSettingsMirror.h"
#include "engine/backend/web/WebVisibility.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

// The number N of ?game=N, else 0.
EM_JS(int, pageGameNumber, (), {
    var game = parseInt(new URLSearchParams(window.location.search).get("game"), 10);
    return game >= 1 && game <= 0x7fffffff ? game : 0; // NaN and numbers below 1 give 0
});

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

std::string adServer() {
    if (std::string(MINIGAMES_AD_SERVER).empty()) {
        // allocateUTF8 puts the text on the C heap, so it is copied into a string and the buffer
        // freed here; skipping the free would leak it.
        char* origin = pageOrigin();
        std::string value = origin;
        free(origin);
        return value;
    }
    return MINIGAMES_AD_SERVER;
}

} // namespace

void WebHost::start() {
    AppShell::Options options;
    // When find gives null, options.game keeps its default.
    if (const GameCatalogEntry* game = GameCatalog::find(pageGameNumber())) {
        options.game = game->number;
    }
    options.adServer = adServer();
    appShell.setOptions(options);

    engine::FileUtils::getInstance()->setAssetRoot(kAssetRoot);
    engine::WebSettingsMirror::start(kSettingsFolder);
    engine::Audio::set(std::make_unique<engine::WebAudioEngine>());
    // The json pointer is good only during the call, which is enough because callPageHost turns it
    // into a JavaScript string at once.
    engine::HostBridge::setDesktopHandler(
        InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
        [](int id, const std::string& json) { callPageHost(id, json.c_str()); });

    const ContextAttributes attributes = appShell.getContextAttributes();
    // Without WebGL the game still runs (and the test hook still reads it); the log says why it is dark.
    (void)canvas.open(attributes.depthBits > 0, attributes.stencilBits > 0);
    engine::WebPointerInput::attach(engine::WebCanvas::kSelector);
    // The callbacks here and in the frame loop keep this, so the WebHost must outlive them.
    engine::WebVisibility::listen([this](bool hidden) {
        if (hidden) {
            appShell.enterBackground();
        } else {
            appShell.enterForeground();
        }
    });
    appShell.launch();
    engine::WebFrameLoop::start([this](float dt) { frame(dt); });
}

void WebHost::frame(float dt) {
    const double start = emscripten_get_now();
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(dt);
    canvas.drawFrame(director->getDrawList());
    // The array is a ring: with 600 slots, frame index 600 overwrites slot 0.
    frameMs[framesTimed % kFrameSamples] = static_cast<float>(emscripten_get_now() - start);
    ++framesTimed;
}

std::string WebHost::frameTimes() const {
    std::string text;
    const size_t count = std::min(framesTimed, kFrameSamples);
    // After 650 frames, count is 600 and i runs from 50 to 649, reading slots 50 to 599 and then 0
    // to 49. Before the first frame the result is empty.
    for (size_t i = framesTimed - count; i < framesTimed; ++i) {
        text += (text.empty() ? "" : ",") + std::to_string(frameMs[i % kFrameSamples]);
    }
    return text;
}

std::string WebHost::dumpTree() {
    engine::Director* director = engine::Director::getInstance();
    return SceneTreeDump::dump(director->getRunningScene(), director->getTotalFrames(), UserVO::getGold());
}
