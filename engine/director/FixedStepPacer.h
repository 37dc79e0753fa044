#pragma once

namespace engine {

/// Paces fixed steps by a real clock: the time that passed is put into an account, and every whole
/// step in it is a step to run, so game time follows the clock whatever the display's rate, and every
/// step lasts exactly the same (recordings stay valid). A time above Director::kMaxFrameInterval (a
/// hitch, a debugger, a sleeping laptop) counts as one step, as a frame that long does in the
/// Director, so a slow step can never make the next turn run more.
class FixedStepPacer {
public:
    /// step in seconds, greater than 0.
    explicit FixedStepPacer(float step);

    /// elapsed: the seconds since the previous call (a negative time counts as none). The steps to
    /// run now.
    int advance(double elapsed);
    /// The seconds until the account holds the next step.
    double untilNextStep() const { return step - account; }

private:
    double step;
    double account = 0.0;
};

} // namespace engine
