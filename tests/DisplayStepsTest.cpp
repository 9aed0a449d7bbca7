/*
 * Feeds made-up display times to DisplaySteps and checks how many fixed game steps of 1/60 s each
 * frame is told to run. StepsOver plays a regular or jittery run of frames into a fresh counter
 * and returns the step counts in order. The stall test instead keeps one counter through a chain
 * of times, so its later checks depend on the calls before them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/DisplaySteps.h"

namespace kickvale {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Steps run at each of the display frames, which come every `every` seconds with a jitter
// that alternates early and late.
std::vector<int> StepsOver(double every, double jitter, int frames) {
    DisplaySteps steps(kStep);
    std::vector<int> out;
    double now = 100.0;
    for (int i = 0; i < frames; ++i) {
        // Neighbouring frames shift in opposite ways, so a 1.5 ms jitter makes gaps at 60 Hz swing
        // between about 13.7 and 19.7 ms.
        out.push_back(steps.StepsAt(now + (i % 2 == 0 ? jitter : -jitter)));
        now += every;
    }
    return out;
}

int Total(const std::vector<int>& steps) {
    int total = 0;
    for (int n : steps) total += n;
    return total;
}

TEST(DisplaySteps, GameTimeKeepsToTheWallClockOnAnyDisplay) {
    struct Case {
        const char* display;
        double every;
        double jitter;
    };
    const Case cases[] = {{"60 Hz", 1.0 / 60.0, 0.0},
                          {"60 Hz, frames 1.5 ms early and late", 1.0 / 60.0, 0.0015},
                          {"120 Hz", 1.0 / 120.0, 0.0},
                          {"90 Hz", 1.0 / 90.0, 0.0003},
                          {"30 Hz", 1.0 / 30.0, 0.0}};
    for (const Case& c : cases) {
        const std::vector<int> steps = StepsOver(c.every, c.jitter, 600);
        const double seconds = 599 * c.every;
        // The first frame runs one step with no time behind it, hence the minus one, and 600
        // frames span 599 gaps. At 120 Hz that is 4.99 s, or 299.5 steps.
        EXPECT_NEAR(Total(steps) - 1, seconds / kStep, 2.0) << c.display;
    }
}

TEST(DisplaySteps, A60HzDisplayStepsOnceEveryFrameDespiteJitter) {
    const std::vector<int> steps = StepsOver(1.0 / 60.0, 0.0015, 300);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], 1) << "frame " << i;
}

TEST(DisplaySteps, AfterAStallTheGameGoesOnWithoutCatchingUp) {
    DisplaySteps steps(kStep);
    EXPECT_EQ(steps.StepsAt(10.0), 1);
    EXPECT_EQ(steps.StepsAt(10.0 + kStep), 1);
    EXPECT_EQ(steps.StepsAt(40.0), 1) << "a hidden tab for half a minute";
    EXPECT_EQ(steps.StepsAt(40.0 + kStep), 1);
    // A slow stretch below the stall limit runs a few steps, never more than the cap.
    EXPECT_EQ(steps.StepsAt(40.0 + kStep + 0.2), DisplaySteps::kMaxStepsPerFrame);
    EXPECT_LE(steps.StepsAt(40.0 + 2 * kStep + 0.2), 1) << "what was dropped is not owed";
    EXPECT_EQ(steps.StepsAt(5.0), 1) << "a clock that went back";
}

}  // namespace
}  // namespace kickvale
