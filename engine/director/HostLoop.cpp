/*
 * Runs a host's turn: window input, then the allowed steps, then a single draw however many steps
 * ran. Hooks left unset are skipped.
 */
#include "engine/director/HostLoop.h"

#include "engine/director/Director.h"
#include "engine/runtime/RenderTarget.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

HostLoop::HostLoop(Director& frames) : director(frames) {}

void HostLoop::setTarget(RenderTarget* drawnOn) {
    target = drawnOn;
    if (target) {
        director.getTextureCache()->setRendererMaxSide(target->getMaxImageSide());
    }
}

void HostLoop::runTurn(int steps, float dt) {
    if (turnInput) {
        turnInput();
    }
    // Asked again before each step, so a run can end in the middle of a turn; the draw still
    // follows.
    for (int i = 0; i < steps && (!stepAllowed || stepAllowed()); ++i) {
        step(dt);
    }
    draw();
}

void HostLoop::step(float dt) {
    if (stepInput) {
        stepInput();
    }
    // While the Director is stopped its queue drops touches, so the bot is not asked.
    if (bot && director.isAnimating()) {
        bot(dt);
    }
    stepping = true;
    director.mainLoop(dt);
    stepping = false;
    ++stepsRun;
    if (afterStep) {
        afterStep();
    }
}

void HostLoop::draw() {
    if (!target) {
        return;
    }
    target->drawFrame(director.getDrawList(), director.getFrameViewport());
}

} // namespace engine
