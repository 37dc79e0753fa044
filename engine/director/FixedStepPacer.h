#pragma once

namespace engine {

/// Paces fixed steps by a real clock: the time that passed is put into an account, and every whole
/// step in it is a step to run, so game time follows the clock whatever the display's rate, and every
/// step lasts exactly the same (recordings stay valid). A time above Director::kMaxFrameInterval (a
/// hitch, a debugger, a sleeping laptop) counts as one step, as a frame that long does in the
/// Director, so a slow step can never make the next turn run more. A frame time within kSnapShare of
/// a whole number of steps counts as that number, so a display at the step's rate runs one step a
/// frame however its frames jitter; such a display's game time follows it, at most that share off
/// the clock.
class FixedStepPacer {
public:
    static constexpr double kSnapShare = 0.03; // of a step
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
