/*
 * Searches for scoring moves by predicting passes cheaply and then proving them in real matches.
 * For each holder in the frontier, Probe records a match in which nobody swipes, AimsAt casts rays
 * through that recording with Trace, and Replay plays each promising aim from the kick-off. Solve
 * keeps the earliest real arrival at each team-mate and stops after the first round with a goal.
 * Predictions only choose candidates; holders, times and goals come from Replay. Every node's
 * moves begin with the prefix, which Probe and Replay play in the same way.
 */
#include "autoplay/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/core/Engine.h"

namespace kickvale {
namespace {

using Kind = FieldMatchPlayer::Outcome::Kind;
using Snapshot = FieldMatchPlayer::Snapshot;

constexpr float kPi = 3.14159265f;
// The rays the recording is searched with, a quarter degree apart.
constexpr int kRays = 1440;
// With 1440 rays this is 0.25 degrees, so ray 360 points at 90 degrees, straight up the pitch.
constexpr float kRayStep = 360.0f / kRays;
// A gap narrower than this (1.5 degrees) is left alone: no player aims that finely.
constexpr int kNarrowestRays = 6;
// The ball's trigger circle and a figure's touch at this distance between centres.
constexpr float kTouch = 0.14f + 0.32f;
// Where the ball leaves the pitch or enters the goal (the bounds and the goal's trigger
// areas, widened by the ball's radius).
constexpr float kTouchline = 3.41f;
constexpr float kBottomLine = -10.01f;
constexpr float kGoalLine = 9.91f;
constexpr float kGoalHalfWidth = 1.05f;
// The longest flight the recording follows: the length of the pitch at the slower speed.
constexpr float kFlightSeconds = 4.5f;

float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

}  // namespace

// The grid shrinks to 16 waits a round (0 to 3 s in steps of 0.2), against 61 for the first move
// and 41 for later ones with the default limits.
LevelSolver::Limits LevelSolver::QuickLimits() {
    Limits limits;
    limits.maxSwipes = 6;
    limits.firstWaitMax = 3.0f;
    limits.waitMax = 3.0f;
    limits.waitStep = 0.2f;
    limits.measure = false;
    return limits;
}

LevelSolver::LevelSolver(MatchRunner& runner, const LayoutInfo& layout, BallKind ball)
    : LevelSolver(runner, layout, ball, Limits{}) {}

LevelSolver::LevelSolver(MatchRunner& runner, const LayoutInfo& layout, BallKind ball,
                         Limits limits)
    : runner_(runner), layout_(layout), ball_(ball), limits_(limits) {}

std::vector<float> LevelSolver::Waits(bool first) const {
    std::vector<float> waits;
    const float most = first ? limits_.firstWaitMax : limits_.waitMax;
    // Rounding guards against a quotient such as 59.999 losing the last wait. Both ends belong to
    // the grid: 6 s in steps of 0.1 gives 60 steps and 61 waits.
    const int steps = static_cast<int>(std::lround(most / limits_.waitStep));
    for (int i = 0; i <= steps; ++i) waits.push_back(static_cast<float>(i) * limits_.waitStep);
    return waits;
}

// Entry 0 is the moment the node's holder has the ball, and entry n is n frames later. The
// recording is empty when the node can't be reached again, and stops early when an opponent walks
// into the waiting holder, which rules out longer waits.
std::vector<Snapshot> LevelSolver::Probe(const Node& node, std::int64_t frames) {
    std::vector<Snapshot> probe;
    std::string error;
    ++matches_;
    if (!runner_.Open(layout_, ball_, error)) return probe;
    FieldMatchPlayer& player = runner_.Player();
    const Kind start = runner_.PlayThrough(prefix_).kind;
    if (start != Kind::Received && start != Kind::Lost && start != Kind::Out) return probe;
    // These are played as MatchRunner::Replay plays them, with no extra frames between moves;
    // otherwise the recorded walks would be shifted against the candidate's real match.
    for (std::size_t i = prefix_.size(); i < node.moves.size(); ++i) {
        if (player.Play(node.moves[i]).kind != Kind::Received) return probe;
    }
    probe.reserve(static_cast<std::size_t>(frames) + 1);
    probe.push_back(player.Look());
    for (std::int64_t i = 0; i < frames; ++i) {
        if (!player.Wait(1)) break;
        probe.push_back(player.Look());
    }
    return probe;
}

// Returns the index of the team-mate the ray meets first, or kGoal, kFoe or kOut. The ball moves
// in a straight line while the figures are read from the recording frame by frame, so a pass is
// tested against where each one will be at that moment. A recording that ends before the ball
// arrives counts as kOut.
int LevelSolver::Trace(const std::vector<Snapshot>& probe, std::int64_t shotFrame, float angle,
                       float speed) const {
    const auto size = static_cast<std::int64_t>(probe.size());
    if (shotFrame < 1 || shotFrame >= size) return kOut;
    // The shot starts from where the ball lay one frame before the release, hence the need for a
    // shotFrame of at least 1.
    const Snapshot& shot = probe[static_cast<std::size_t>(shotFrame - 1)];
    const float a = angle * kPi / 180.0f;
    const Vec2 direction{std::cos(a), std::sin(a)};
    const float step = speed * Engine::kStepSeconds;
    const int holder = shot.holder;
    for (std::int64_t k = 0; shotFrame + k < size; ++k) {
        const Vec2 p = shot.ball + direction * (step * static_cast<float>(k + 1));
        const Snapshot& now = probe[static_cast<std::size_t>(shotFrame + k)];
        for (std::size_t j = 0; j < now.mates.size(); ++j) {
            // The holder is left out because the ball starts within reach of him and the ray would
            // end at once. Team-mates are tested before opponents, so a point within reach of both
            // counts as a pass.
            if (static_cast<int>(j) != holder && Distance(p, now.mates[j]) < kTouch) {
                return static_cast<int>(j);
            }
        }
        for (const Vec2& foe : now.foes) {
            if (Distance(p, foe) < kTouch) return kFoe;
        }
        if (p.y > kGoalLine) return std::fabs(p.x) < kGoalHalfWidth ? kGoal : kOut;
        if (std::fabs(p.x) > kTouchline || p.y < kBottomLine) return kOut;
    }
    return kOut;
}

std::vector<LevelSolver::Aim> LevelSolver::AimsAt(const std::vector<Snapshot>& probe,
                                                  std::int64_t waitFrames, float speed) const {
    // The ball leaves at the release, not at the press, so the swipe's own frames are added to the
    // wait.
    const std::int64_t shotFrame = waitFrames + FieldMatchPlayer::kSwipeFrames;
    std::vector<int> label(kRays);
    for (int i = 0; i < kRays; ++i) {
        label[static_cast<std::size_t>(i)] =
            Trace(probe, shotFrame, static_cast<float>(i) * kRayStep, speed);
    }
    // Runs of rays that end alike; started at a change so that none wraps round.
    int start = 0;
    while (start < kRays && label[static_cast<std::size_t>(start)] ==
                                label[static_cast<std::size_t>((start + kRays - 1) % kRays)]) {
        ++start;
    }
    std::vector<Aim> aims;
    // All rays end alike, so there is no gap with edges to aim between.
    if (start == kRays) return aims;
    for (int i = 0; i < kRays;) {
        const int first = (start + i) % kRays;
        const int target = label[static_cast<std::size_t>(first)];
        int length = 1;
        while (i + length < kRays &&
               label[static_cast<std::size_t>((start + i + length) % kRays)] == target) {
            ++length;
        }
        // Only runs that reach a team-mate or the goal are worth playing; those that end at an
        // opponent or out are dropped.
        if ((target >= 0 || target == kGoal) && length >= kNarrowestRays) {
            // The aim is the middle of the run, furthest from both edges. A run of 8 rays from ray
            // 1438 gives (1438 + 3.5) * 0.25 = 360.375, brought back to 0.375 degrees, with a
            // width of 2 degrees.
            float middle =
                (static_cast<float>(first) + static_cast<float>(length - 1) * 0.5f) * kRayStep;
            if (middle >= 360.0f) middle -= 360.0f;
            aims.push_back({middle, target, static_cast<float>(length) * kRayStep});
        }
        i += length;
    }
    return aims;
}

void LevelSolver::MeasureRandomSwipes(SolveResult& result) {
    // The same swipes for every layout, so that their figures compare.
    std::mt19937 generator(20240601u);
    auto unit = [&generator] { return static_cast<float>(generator()) / 4294967296.0f; };
    for (int i = 0; i < limits_.randomSwipes; ++i) {
        // Waits go up to 4 s and angles cover only the half circle up the pitch. Goals and passes
        // add to randomOf alone.
        const SwipeMove move = Rounded({unit() * 4.0f, unit() * 180.0f, limits_.length});
        const FieldMatchPlayer::Outcome outcome = Replay({move}, nullptr);
        if (outcome.kind == Kind::Lost) ++result.randomLost;
        if (outcome.kind == Kind::Out) ++result.randomOut;
        ++result.randomOf;
    }
}

FieldMatchPlayer::Outcome LevelSolver::Replay(const MoveList& moves, std::int64_t* frames) {
    ++matches_;
    // Passing the prefix length lets those first moves end in a lost ball or out without ending
    // the replay; the moves after them get no such allowance.
    return runner_.Replay(layout_, ball_, moves, frames, nullptr, prefix_.size());
}

SolveResult LevelSolver::Solve() {
    SolveResult result;
    // Where the search starts: the kick-off, or where the moves it starts after leave it.
    Node root;
    root.moves = prefix_;
    float speed = 0.0f;
    {
        std::string error;
        ++matches_;
        if (!runner_.Open(layout_, ball_, error)) return result;
        const std::uint64_t kickOff = runner_.FramesRun();
        const Kind start = runner_.PlayThrough(prefix_).kind;
        // A prefix that scores, fires no shot or times out leaves no position to search from.
        if (start == Kind::Goal || start == Kind::NoShot || start == Kind::TimedOut) {
            return result;
        }
        speed = runner_.Player().ShotSpeed();
        root.holder = runner_.Player().Look().holder;
        root.frame = static_cast<std::int64_t>(runner_.FramesRun() - kickOff);
    }
    if (speed <= 0.0f) return result;

    std::optional<Node> best;  // holds the moves that score and the goal's frame
    // The earliest frame at which each team-mate has held the ball in the rounds finished so far.
    // A later arrival at the same one is not followed.
    std::map<int, std::int64_t> seen{{root.holder, root.frame}};
    std::vector<Node> frontier{root};
    // The search ends with the round that finds a goal, so a solution with more swipes never
    // replaces one with fewer, even if it would be quicker.
    for (int depth = 0; depth < limits_.maxSwipes && !frontier.empty() && !best; ++depth) {
        const bool first = depth == 0;
        const std::vector<float> waits = Waits(first);
        // The recording must cover the longest wait, the swipe and a whole flight; with the
        // default first wait that is about (6 + 4.5) * 60 + 17 = 647 frames.
        const std::int64_t probeFrames =
            Engine::StepsIn(waits.back() + kFlightSeconds) + FieldMatchPlayer::kSwipeFrames;
        std::map<int, Node> next;
        for (const Node& node : frontier) {
            const std::vector<Snapshot> probe = Probe(node, probeFrames);
            if (probe.empty()) continue;
            for (const float wait : waits) {
                const std::int64_t waitFrames = Engine::StepsIn(wait);
                // A lower bound for the arrival, as it leaves out the flight. A candidate that is
                // no better even by this bound can be skipped without playing a match.
                const std::int64_t earliest =
                    node.frame + waitFrames + FieldMatchPlayer::kSwipeFrames;
                for (const Aim& aim : AimsAt(probe, waitFrames, speed)) {
                    // The first round plays every aim, since the window figure needs to know whom
                    // each wait really reaches; pruning there would make it too small.
                    if (!first) {
                        if (aim.target == kGoal && best && earliest >= best->frame) continue;
                        if (aim.target >= 0) {
                            // A pass needs one more swipe after it to score. With maxSwipes 7, the
                            // seventh swipe has depth 6, and 6 + 2 > 7 leaves only shots at goal.
                            if (depth + 2 > limits_.maxSwipes) continue;
                            const auto held = seen.find(aim.target);
                            if (held != seen.end() && held->second <= earliest) continue;
                            const auto coming = next.find(aim.target);
                            if (coming != next.end() && coming->second.frame <= earliest) continue;
                        }
                    }
                    MoveList moves = node.moves;
                    moves.push_back(Rounded({wait, aim.angle, limits_.length}));
                    std::int64_t frames = 0;
                    const FieldMatchPlayer::Outcome outcome = Replay(moves, &frames);
                    const int reached = outcome.kind == Kind::Goal       ? kGoal
                                        : outcome.kind == Kind::Received ? outcome.receiver
                                                                         : kOut;
                    if (first && reached != kOut) firstMoveReached_[waitFrames].insert(reached);
                    const float narrowest = std::min(node.narrowest, aim.width);
                    if (outcome.kind == Kind::Goal) {
                        if (!best || frames < best->frame) {
                            best = Node{moves, kGoal, frames, first ? kGoal : node.firstTarget,
                                        narrowest};
                        }
                    } else if (outcome.kind == Kind::Received) {
                        const int j = outcome.receiver;
                        const auto held = seen.find(j);
                        const auto coming = next.find(j);
                        // The real receiver counts, even if the aim was meant for another, and he
                        // is kept only if this beats both earlier rounds and this one.
                        if ((held == seen.end() || frames < held->second) &&
                            (coming == next.end() || frames < coming->second.frame)) {
                            next[j] =
                                Node{moves, j, frames, first ? j : node.firstTarget, narrowest};
                        }
                    }
                }
            }
        }
        frontier.clear();
        for (auto& [j, node] : next) {
            // Taken over only once the round is done, so that nodes of one round are compared with
            // each other through next.
            seen[j] = node.frame;
            frontier.push_back(std::move(node));
        }
    }

    if (best) {
        result.found = true;
        result.moves = best->moves;
        result.frames = best->frame;
        result.narrowestAim = best->narrowest;
        // Counts the waits at which some candidate reached the solution's first target, whatever
        // its angle.
        for (const auto& [wait, reached] : firstMoveReached_) {
            if (reached.count(best->firstTarget)) ++result.windowWorks;
        }
        result.windowOf = static_cast<int>(Waits(true).size());
    }
    if (limits_.measure && prefix_.empty()) MeasureRandomSwipes(result);
    result.matchesPlayed = matches_;
    return result;
}

}  // namespace kickvale
