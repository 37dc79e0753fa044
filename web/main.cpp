#include <emscripten/emscripten.h>
#include <string>

#include "engine/runtime/Director.h"
#include "web/WebHost.h"

namespace {

WebHost host;
// What the last call below returned, alive until the next one.
std::string lastDump;
std::string lastFrameTimes;

} // namespace

// The page's test hook (window.minigames) calls these.
extern "C" {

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
