/*
 * Converts balls, moves and lists of moves to text and back for the command line and the solutions
 * file. The parsers leave the caller's value alone unless the whole text is good. MoveText fixes
 * the precision at two decimals, and Rounded goes through that text to give the move a later read
 * will give.
 */
#include "autoplay/SwipeMove.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Format.h"

namespace kickvale {

const char* BallKindName(BallKind kind) {
    return kind == BallKind::Fast ? "fast" : "normal";
}

bool ParseBallKind(const std::string& text, BallKind& kind) {
    if (text == "normal") {
        kind = BallKind::Normal;
    } else if (text == "fast") {
        kind = BallKind::Fast;
    } else {
        return false;
    }
    return true;
}

std::string MoveText(const SwipeMove& move) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", static_cast<double>(move.wait),
                  static_cast<double>(move.angle), static_cast<double>(move.length));
    return text;
}

bool ParseMove(const std::string& text, SwipeMove& move) {
    std::istringstream in(text);
    std::string wait, angle, length, extra;
    // Exactly three words are wanted; reading a fourth with success is an error.
    if (!(in >> wait >> angle >> length) || (in >> extra)) return false;
    SwipeMove parsed;
    if (!ParseFloat(wait, parsed.wait) || !ParseFloat(angle, parsed.angle) ||
        !ParseFloat(length, parsed.length)) {
        return false;
    }
    // The finite test is needed beside the ranges because NaN compares false with every bound and
    // would pass them. The angle has no range, so 450 is accepted as it is.
    if (!std::isfinite(parsed.wait) || !std::isfinite(parsed.angle) ||
        !std::isfinite(parsed.length) || parsed.wait < 0.0f || parsed.wait > 60.0f ||
        parsed.length < 0.0f || parsed.length > 3.0f) {
        return false;
    }
    move = parsed;
    return true;
}

std::string MoveListText(const MoveList& moves) {
    std::string text;
    for (const SwipeMove& move : moves) text += (text.empty() ? "" : ", ") + MoveText(move);
    return text;
}

bool ParseMoveList(const std::string& text, MoveList& moves) {
    MoveList parsed;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        SwipeMove move;
        if (!ParseMove(text.substr(start, end - start), move)) return false;
        parsed.push_back(move);
        // Steps over the comma: in "0.4 87.25 1.5, 0 91 1.5" the first piece ends at 13 and the
        // next starts at 14. A comma at the very end is accepted, while an empty piece between two
        // commas fails in ParseMove.
        start = end + 1;
        if (end == text.size()) break;
    }
    if (parsed.size() > 64) return false;
    moves = std::move(parsed);
    return true;
}

// An angle of 87.254 becomes "87.25" and comes back as 87.25. The move must lie within ParseMove's
// ranges, since a refused text leaves the default move.
SwipeMove Rounded(const SwipeMove& move) {
    SwipeMove out;
    ParseMove(MoveText(move), out);
    return out;
}

}  // namespace kickvale
