#pragma once

#include <cstdint>

namespace kickvale {

// Turns the wall time between display frames into whole game steps: a display that draws
// faster than the game steps gets no step on some frames, a slower one gets several. After a
// stall (a dragged window, a debugger, a phone waking up) at most maxSteps run at once and the
// rest of the backlog is dropped, so the game slows down for a moment instead of spending
// ever more time catching up.
class StepPacer {
public:
    StepPacer(int stepsPerSecond, int maxSteps)
        : step_(1.0 / stepsPerSecond), maxSteps_(maxSteps) {}

    // The steps to run now, after wallSeconds more of real time.
    int Advance(double wallSeconds);

    // Time waiting for the next step.
    double Backlog() const { return backlog_; }
    // Steps given up after stalls.
    std::uint64_t Dropped() const { return dropped_; }

private:
    double step_;
    int maxSteps_;
    double backlog_ = 0.0;
    std::uint64_t dropped_ = 0;
};

}  // namespace kickvale
