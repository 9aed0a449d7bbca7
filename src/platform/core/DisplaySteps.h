#pragma once

namespace kickvale {

// Turns the display's frames into fixed game steps: each frame owes the time since the last
// one, and as many whole steps as that covers are run. A frame that comes a little early
// still gets its step (display clocks jitter), so a 60 Hz display steps once a frame and a
// 120 Hz one every other frame. After a stall (a hidden tab, a debugger) the game goes on
// from where it stood instead of racing to catch up.
class DisplaySteps {
public:
    static constexpr double kStallSeconds = 0.25;
    static constexpr int kMaxStepsPerFrame = 4;

    explicit DisplaySteps(double stepSeconds) : step_(stepSeconds) {}

    // Steps to run at a display frame at now seconds (any clock that only goes forward).
    int StepsAt(double now);

private:
    double step_;
    double last_ = 0.0;
    bool started_ = false;
    double owed_ = 0.0;
};

}  // namespace kickvale
