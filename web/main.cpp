#include <emscripten/emscripten.h>
#include <string>

#include "engine/director/Director.h"
#include "web/WebHost.h"

namespace {

WebHost host;
// What the last call below returned, alive until the next one.
std::string lastDump;
std::string lastFrameTimes;

} // namespace

// The page (page.js) calls these.
extern "C" {

/// 1 when game n launched, 0 when there is no such game.
EMSCRIPTEN_KEEPALIVE int minigames_web_launch(int game) {
    return host.launchGame(game) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void minigames_web_leave() {
    host.leaveGame();
}

/// 1 when the game took the back key (a dialog closed, a round paused), 0 when the page goes back
/// to its picker.
EMSCRIPTEN_KEEPALIVE int minigames_web_back() {
    return host.back() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void minigames_web_pause() {
    host.pauseGame();
}

/// 1 when the sound is on after the switch.
EMSCRIPTEN_KEEPALIVE int minigames_web_toggle_sound() {
    return host.toggleSound() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int minigames_web_sound_on() {
    return host.isSoundOn() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void minigames_web_activate() {
    host.activate();
}

EMSCRIPTEN_KEEPALIVE int minigames_web_gold() {
    return WebHost::gold();
}

// The test hook (window.minigames).
EMSCRIPTEN_KEEPALIVE const char* minigames_web_dump_tree() {
    lastDump = WebHost::dumpTree();
    return lastDump.c_str();
}

/// A tap at a design point: a touch that begins and ends in the next frame.
EMSCRIPTEN_KEEPALIVE void minigames_web_tap(float x, float y) {
    engine::Director* director = engine::Director::getInstance();
    director->queueTouch(engine::TouchPhase::Began, 0, engine::Vec2(x, y));
    director->queueTouch(engine::TouchPhase::Ended, 0, engine::Vec2(x, y));
}

EMSCRIPTEN_KEEPALIVE unsigned minigames_web_frames() {
    return engine::Director::getInstance()->getTotalFrames();
}

EMSCRIPTEN_KEEPALIVE const char* minigames_web_frame_times() {
    lastFrameTimes = host.frameTimes();
    return lastFrameTimes.c_str();
}

} // extern "C"

int main() {
    host.start();
    return 0;
}
