#pragma once

#include <functional>

namespace engine {

class Director;
class RenderTarget;

/// The frame every host runs, whatever drives it (a window, a page, a phone, a headless run, a
/// bot's session): the platform's input once a turn, then each step its scripted input, the bot's
/// taps and one Director frame, then the draw into the render target and its present. A turn takes
/// one step of a measured frame time (the Director counts one above kMaxFrameInterval as one
/// interval), one fixed step (headless runs, recordings and replays, which repeat exactly), or the
/// steps a FixedStepPacer gives for the time that passed (a window, whatever its display's rate).
/// Main thread only.
class HostLoop {
public:
    explicit HostLoop(Director& director);
    HostLoop(const HostLoop&) = delete;
    HostLoop& operator=(const HostLoop&) = delete;

    /// Once a turn, before its steps: the events of a window.
    void setInput(std::function<void()> input) { turnInput = std::move(input); }
    /// Before each step: the input scripted for it (--input, a replay).
    void setStepInput(std::function<void()> input) { stepInput = std::move(input); }
    /// Before each step while the Director animates: the bot's look at the scene and its taps, for
    /// a step of dt seconds.
    void setBot(std::function<void(float dt)> play) { bot = std::move(play); }
    /// After each step.
    void setAfterStep(std::function<void()> after) { afterStep = std::move(after); }
    /// Whether another step may run now (false once a run's frames are done or it quits); every
    /// step may by default.
    void setCanStep(std::function<bool()> canStep) { stepAllowed = std::move(canStep); }
    /// Where each turn draws its last frame; null (the default) draws nothing. The Director's
    /// texture cache refuses images larger than the target's renderer holds.
    void setTarget(RenderTarget* target);
    RenderTarget* getTarget() const { return target; }

    /// One turn of one step of dt seconds.
    void runFrame(float dt) { runTurn(1, dt); }
    /// One turn of steps steps of dt seconds each (none: the display ran ahead of the clock, and the
    /// last frame is drawn again).
    void runTurn(int steps, float dt);
    /// Draws the Director's last frame into the target and presents it, with no step.
    void draw();

    /// Whether a Director frame runs now: a touch handed over now came from its queue.
    bool isStepping() const { return stepping; }
    /// The steps run so far.
    int getStepsRun() const { return stepsRun; }

private:
    void step(float dt);

    Director& director;
    RenderTarget* target = nullptr;
    std::function<void()> turnInput;
    std::function<void()> stepInput;
    std::function<void(float)> bot;
    std::function<void()> afterStep;
    std::function<bool()> stepAllowed;
    bool stepping = false;
    int stepsRun = 0;
};

} // namespace engine
