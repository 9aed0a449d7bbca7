#pragma once

#include <map>
#include <string>
#include <vector>

#include "autoplay/SwipeMove.h"

namespace kickvale {

// The best way found through one layout for one kind of ball, and the figures measured with
// it (docs/levels.md names them).
struct StoredSolution {
    std::string layout;
    BallKind ball = BallKind::Normal;
    MoveList moves;
    std::map<std::string, std::string> figures;  // "time" -> "3.45", "window" -> "41/61", ...
};

// The solutions of the level layouts, kept beside them (assets/prefabs/levels/solutions.txt).
// Plain text, not JSON: every JSON file under prefabs/ is a prefab to `kickvale --check`.
//
//   kickvale solutions 1
//   # a comment
//   solution Group01 normal time 2.35 window 61/61 random 172/200
//   move 0.00 88.50 1.50
//   move 0.30 91.25 1.50
//
// A solution line names the layout, the ball and any figures as name-value pairs; its moves
// follow, one a line: the wait in seconds, the angle in degrees, the length in world units.
class SolutionsFile {
public:
    static constexpr const char* kRelativePath = "prefabs/levels/solutions.txt";

    static bool Parse(const std::string& text, std::vector<StoredSolution>& out,
                      std::string& error);
    // Reads and parses the file at path; on failure error says why, the file named.
    static bool Load(const std::string& path, std::vector<StoredSolution>& out,
                     std::string& error);
    static std::string Write(const std::vector<StoredSolution>& solutions);

    // Every layout's solutions in the order of the layouts given, then the ball's.
    static void Sort(std::vector<StoredSolution>& solutions,
                     const std::vector<std::string>& layoutOrder);
    static const StoredSolution* Find(const std::vector<StoredSolution>& solutions,
                                      const std::string& layout, BallKind ball);
};

}  // namespace kickvale
