#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "autoplay/MatchRunner.h"
#include "autoplay/SwipeMove.h"

namespace kickvale {

// What the search found for one layout and one kind of ball, with the figures of its
// difficulty.
struct SolveResult {
    bool found = false;
    MoveList moves;
    std::int64_t frames = 0;  // from the kick-off to the goal
    int lostBalls = 0;
    // The first pass: how many waits of the first move's grid reach the same team-mate (or
    // score, for a single shot), of how many.
    int windowWorks = 0;
    int windowOf = 0;
    // Random swipes from the kick-off: how many lose the ball, how many go out, of how many.
    int randomLost = 0;
    int randomOut = 0;
    int randomOf = 0;
    // The narrowest gap the moves aim through, in degrees (how many degrees of aim around
    // each move's angle still reach the same end, in the probe run's recording).
    float narrowestAim = 0.0f;
    int matchesPlayed = 0;
};

// Searches the real match for the best way from a layout's kick-off to a goal: fewest lost
// balls, then fewest swipes, then least time. Breadth first over the team-mates who can hold
// the ball: each round tries every wait of a grid from every team-mate reached in the round
// before, aiming at the other team-mates and across the goal mouth. A probe run records where
// every figure walks; the aim goes through the gaps that recording shows, and every candidate
// is then played in the real match from the kick-off, where only its real outcome counts.
class LevelSolver {
public:
    struct Limits {
        int maxSwipes = 7;
        float firstWaitMax = 6.0f;  // seconds; the first move may wait for a patrol's cycle
        float waitMax = 4.0f;
        float waitStep = 0.1f;
        float length = 1.5f;  // of every swipe, in world units
        int randomSwipes = 200;
        bool measure = true;  // the difficulty figures (first-pass window, random swipes)
    };

    // A short search: a coarser grid of waits and no difficulty figures.
    static Limits QuickLimits();

    LevelSolver(MatchRunner& runner, const LayoutInfo& layout, BallKind ball);
    LevelSolver(MatchRunner& runner, const LayoutInfo& layout, BallKind ball, Limits limits);

    // Searches on from where these moves leave the layout (played whatever they end in), as
    // the bot does when a stored solution fails it mid-way; the moves found start with them.
    void StartAfter(MoveList prefix) { prefix_ = std::move(prefix); }

    SolveResult Solve();

private:
    struct Node {
        MoveList moves;
        int holder = 0;
        std::int64_t frame = 0;    // when the holder took the ball, from the kick-off
        int firstTarget = 0;       // whom the first move passed to
        float narrowest = 360.0f;  // the narrowest gap its moves aim through, in degrees
    };
    // A candidate's aim at one wait: the angle and whom the recording says it reaches
    // (a team-mate's index, or kGoal).
    struct Aim {
        float angle = 0.0f;
        int target = 0;
        float width = 0.0f;  // degrees of aim that end alike
    };
    static constexpr int kGoal = -1;
    static constexpr int kOut = -2;
    static constexpr int kFoe = -3;

    std::vector<FieldMatchPlayer::Snapshot> Probe(const Node& node, std::int64_t frames);
    std::vector<Aim> AimsAt(const std::vector<FieldMatchPlayer::Snapshot>& probe,
                            std::int64_t waitFrames, float speed) const;
    int Trace(const std::vector<FieldMatchPlayer::Snapshot>& probe, std::int64_t shotFrame,
              float angle, float speed) const;
    std::vector<float> Waits(bool first) const;
    void MeasureRandomSwipes(SolveResult& result);

    FieldMatchPlayer::Outcome Replay(const MoveList& moves, std::int64_t* frames);

    MatchRunner& runner_;
    MoveList prefix_;
    LayoutInfo layout_;
    BallKind ball_;
    Limits limits_;
    int matches_ = 0;
    // At the kick-off: for each wait of the grid (in frames), whom some candidate reached.
    std::map<std::int64_t, std::set<int>> firstMoveReached_;
};

}  // namespace kickvale
