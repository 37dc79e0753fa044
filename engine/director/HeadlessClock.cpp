/*
 * Calls the Director's main loop with one constant dt, counting frames and seconds even while the
 * animation is stopped and mainLoop returns early.
 */
#include "engine/director/HeadlessClock.h"

#include <cassert>

#include "engine/director/Director.h"

namespace engine {

HeadlessClock::HeadlessClock(float step) : dt(step) {
    assert(step > 0 && "HeadlessClock: dt must be positive");
}

void HeadlessClock::runFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(dt);
        ++framesRun;
        elapsed += dt;
    }
}

} // namespace engine
