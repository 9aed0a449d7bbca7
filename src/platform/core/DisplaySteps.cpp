#include "platform/core/DisplaySteps.h"

#include <algorithm>
#include <cmath>

namespace kickvale {

int DisplaySteps::StepsAt(double now) {
    const double elapsed = now - last_;
    last_ = now;
    if (!started_ || elapsed < 0.0 || elapsed > kStallSeconds) {
        started_ = true;
        owed_ = 0.0;
        return 1;
    }
    owed_ += elapsed;
    const double early = step_ * 0.25;
    int steps = static_cast<int>(std::floor((owed_ + early) / step_));
    steps = std::clamp(steps, 0, kMaxStepsPerFrame);
    owed_ -= steps * step_;
    // What a slow stretch could not run is dropped, not carried into the next frames.
    if (steps == kMaxStepsPerFrame) owed_ = std::min(owed_, 0.0);
    owed_ = std::clamp(owed_, -early, step_);
    return steps;
}

}  // namespace kickvale
