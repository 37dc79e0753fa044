#pragma once

namespace engine {

/// The headless frame clock: every frame lasts exactly dt, whatever the wall clock says, so runs
/// repeat exactly.
class HeadlessClock {
public:
    /// dt in seconds, greater than 0.
    explicit HeadlessClock(float dt = 1.0f / 60);

    /// Runs frames through Director::mainLoop.
    void runFrames(int frames);
    float getDt() const { return dt; }
    /// Frames run by this clock, and the seconds they lasted in all.
    int getFramesRun() const { return framesRun; }
    double getElapsed() const { return elapsed; }

private:
    float dt;
    int framesRun = 0;
    double elapsed = 0.0;
};

} // namespace engine
