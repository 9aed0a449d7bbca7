#pragma once

#include <string>
#include <vector>

namespace kickvale {

// One move of the field match as a player makes it: wait, then swipe from the aiming circle's
// centre. The angle is the shot's direction in degrees (0 along +x, 90 straight up the pitch);
// the length is how far the finger travels, in world units (a shot needs more than 0.5; the
// ball's speed does not depend on it). A length of 0 is no swipe: the move only waits.
struct SwipeMove {
    float wait = 0.0f;    // seconds after the ball came to rest at the team-mate
    float angle = 90.0f;  // degrees
    float length = 1.5f;  // world units

    friend bool operator==(const SwipeMove&, const SwipeMove&) = default;
};

using MoveList = std::vector<SwipeMove>;

// The ball of the team played: the special teams shoot faster, so their timing differs.
enum class BallKind { Normal, Fast };

const char* BallKindName(BallKind kind);  // "normal", "fast"
bool ParseBallKind(const std::string& text, BallKind& kind);

// Moves as text and back ("0.4 87.25 1.5"), rounded to what the solutions file keeps, so a
// move found by the solver is exactly the move stored.
std::string MoveText(const SwipeMove& move);
bool ParseMove(const std::string& text, SwipeMove& move);
SwipeMove Rounded(const SwipeMove& move);
// Moves separated by commas ("0.4 87.25 1.5, 0 91 1.5"); empty text is no moves.
std::string MoveListText(const MoveList& moves);
bool ParseMoveList(const std::string& text, MoveList& moves);

}  // namespace kickvale
