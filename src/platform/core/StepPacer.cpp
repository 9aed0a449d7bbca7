#include "platform/core/StepPacer.h"

#include <algorithm>
#include <cmath>

namespace kickvale {

int StepPacer::Advance(double wallSeconds) {
    // A clock that stepped back, or no time at all, gives nothing; nor does garbage.
    if (!(wallSeconds > 0.0) || !std::isfinite(wallSeconds)) return 0;
    backlog_ += wallSeconds;
    // Display frames come in rounded nanoseconds: two 120 Hz frames must make one 60 Hz step.
    constexpr double kSlack = 1e-7;
    const double whole = std::floor((backlog_ + kSlack) / step_);
    if (whole <= static_cast<double>(maxSteps_)) {
        backlog_ = std::max(0.0, backlog_ - whole * step_);
        return static_cast<int>(whole);
    }
    dropped_ += static_cast<std::uint64_t>(whole) - static_cast<std::uint64_t>(maxSteps_);
    backlog_ = std::max(0.0, backlog_ - whole * step_);  // keeps the part of a step
    return maxSteps_;
}

}  // namespace kickvale
