#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/SwipeMove.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Engine;
class GameManager;
class ScriptDriver;
class SceneObject;

// Plays the field match on the screen as a player does: waits, presses in the aiming circle,
// drags and lets go, through the driver's input, then follows the ball until the move is
// decided. Shared by the solver, the solution checks and the bot; it never calls the match's
// operations.
class FieldMatchPlayer {
public:
    struct Outcome {
        enum class Kind { Received, Goal, Lost, Out, NoShot, TimedOut, Waited };
        Kind kind = Kind::TimedOut;
        int receiver = -1;        // Received: the team-mate who took the ball
        std::int64_t frames = 0;  // from the move's start until it was decided
    };

    // Where everything stands in one frame, for aiming.
    struct Snapshot {
        Vec2 ball;
        int holder = 0;
        std::vector<Vec2> mates;
        std::vector<Vec2> foes;
    };

    // A match's first layout has walked this many frames by its kick-off ("Match Start!"): a
    // layout that comes after a goal stands where the first one did at the kick-off this many
    // frames after its swipe comes on. Frames from a match screen's load to its kick-off,
    // without the tutorial, are one more.
    static constexpr std::int64_t kLayoutAlignFrames = 180;
    static constexpr std::int64_t kKickOffFrames = kLayoutAlignFrames + 1;

    // Frames the swipe takes from its press to its release, the frame of the shot.
    static constexpr std::int64_t kSwipeFrames = 17;
    static constexpr float kSwipeSeconds = 0.25f;

    FieldMatchPlayer(Engine& engine, ScriptDriver& driver);

    // The match on the screen, or null on another screen.
    GameManager* Manager() const;
    // The swipe takes a press now: the match runs and the ball rests at the active team-mate.
    bool SwipeOn() const;
    // Runs frames until the swipe is on, at most limit; false when it never came.
    bool AwaitSwipe(std::int64_t limit);
    // The layout being played (the shown child of the container in use).
    const SceneObject* CurrentLayout() const;
    Snapshot Look() const;
    float ShotSpeed() const;

    // Where the finger presses and lets go for a move, in reference pixels; false when the
    // end would be off the screen.
    bool SwipePoints(const SwipeMove& move, Vec2& from, Vec2& to) const;
    // Plays one move. A lost ball is decided at the contact; the ball comes back 0.75 s later
    // (AwaitSwipe). A move without a swipe (length 0) only waits.
    Outcome Play(const SwipeMove& move);
    // Runs frames; false when the ball was lost meanwhile (an opponent walked into it).
    bool Wait(std::int64_t frames);

private:
    Outcome FollowShot(int holder, int goals, std::int64_t startFrame);

    Engine& engine_;
    ScriptDriver& driver_;
};

}  // namespace kickvale
