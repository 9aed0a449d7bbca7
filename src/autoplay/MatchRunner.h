#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/FieldMatchPlayer.h"
#include "autoplay/SwipeMove.h"

namespace kickvale {

class Engine;
class HeadlessBackend;
class ScriptDriver;

// A level layout of the field match, as its container holds it.
struct LayoutInfo {
    std::string name;
    bool knockout = false;
    int position = 0;  // child index in its container
    std::string title;
    std::string idea;
    int mates = 0;
    int foes = 0;
};

// A headless game of its own for playing field matches from their kick-off: the real
// PuzzleGameplay screen on an engine with a career in memory, opened on a chosen layout
// through GameManager::openingLayoutForTools. Uses the process-wide state of the game (the
// current engine, the hand-over values, the sound manager), so one at a time per process.
class MatchRunner {
public:
    explicit MatchRunner(const std::string& assetsDir);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Every layout of both containers, group first, in container order; empty with the reason
    // when the match screen cannot be loaded.
    std::vector<LayoutInfo> Layouts(std::string& error);

    // A new match on the layout, with the ball of the kind, run up to its kick-off (the swipe
    // takes its first press). The team-mates, opponents and clock start as in any match.
    bool Open(const LayoutInfo& layout, BallKind ball, std::string& error);
    // Opens the match and plays the moves; the outcome of the last one played. The first
    // playThrough moves are played whatever they end in (after a lost ball, once it is back);
    // the rest stop at the first that does not pass to a team-mate. frames: from the kick-off
    // to the end of the last move.
    FieldMatchPlayer::Outcome Replay(const LayoutInfo& layout, BallKind ball, const MoveList& moves,
                                     std::int64_t* frames = nullptr, int* played = nullptr,
                                     std::size_t playThrough = 0);
    // Plays moves as the first playThrough of Replay does, on the match that is open.
    FieldMatchPlayer::Outcome PlayThrough(const MoveList& moves);

    FieldMatchPlayer& Player() { return *player_; }
    Engine& GetEngine() { return *engine_; }
    std::uint64_t FramesRun() const;

private:
    void LayCareer(bool knockout, BallKind ball);

    std::ostringstream quiet_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptDriver> driver_;
    std::unique_ptr<FieldMatchPlayer> player_;
};

}  // namespace kickvale
