/*
 * Reads and writes the text form of the stored solutions, one line at a time. Parse builds a list
 * of its own and hands it over only when the whole text is good, so a caller's list survives a
 * failed read; Load adds the disk and the file's path to the error. Write produces what Parse
 * accepts, which also makes it the format a worker process reports its result in. Find treats
 * layout and ball together as the key, and Parse uses it to keep that key unique.
 */
#include "autoplay/SolutionsFile.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/files/FileSystem.h"

namespace kickvale {
namespace {

constexpr const char* kHeader = "kickvale solutions 1";

// Layout names are limited to 1 to 64 ASCII letters, digits, underscores and hyphens. With no
// blank in it a name stays one word on its line, which is how Parse splits it off.
bool ValidName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

bool SolutionsFile::Parse(const std::string& text, std::vector<StoredSolution>& out,
                          std::string& error) {
    std::vector<StoredSolution> solutions;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false;
    // Returns false so that a caller can set the error and leave Parse in one statement; number is
    // captured by reference and so names the line being read.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline strips only the line feed, so a file with Windows line ends would otherwise fail
        // the exact comparison with the header.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#') continue;
        if (!header) {
            // The first line that is neither blank nor a comment must be the header, character for
            // character; a trailing space is enough to refuse it.
            if (line != kHeader) return fail(std::string("the file starts \"") + kHeader + "\"");
            header = true;
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "solution") {
            StoredSolution solution;
            std::string ball;
            if (!(words >> solution.layout >> ball) || !ValidName(solution.layout) ||
                !ParseBallKind(ball, solution.ball)) {
                return fail("a solution is: solution LAYOUT normal|fast [NAME VALUE]...");
            }
            if (Find(solutions, solution.layout, solution.ball)) {
                return fail("a second solution for " + solution.layout + " with the " + ball +
                            " ball");
            }
            std::string name, value;
            // Figures are read in pairs to the end of the line and kept as text, unchecked. A name
            // given twice keeps its last value.
            while (words >> name) {
                if (!(words >> value)) return fail("the figure " + name + " has no value");
                solution.figures[name] = value;
            }
            solutions.push_back(std::move(solution));
        } else if (word == "move") {
            SwipeMove move;
            std::string rest;
            std::getline(words, rest);
            // A move has no key of its own: it belongs to the solution line last read, so there
            // must be one.
            if (solutions.empty()) return fail("a move before any solution");
            if (!ParseMove(rest, move)) {
                return fail(
                    "a move is: move WAIT ANGLE LENGTH (seconds 0 to 60, degrees, "
                    "world units 0 to 3, 0 for a move that only waits)");
            }
            // Tested before the move is added, so the 32nd is taken and the 33rd refused.
            if (solutions.back().moves.size() >= 32) return fail("more than 32 moves");
            solutions.back().moves.push_back(move);
        } else {
            return fail("unknown line \"" + word + "\"");
        }
    }
    if (!header) {
        error = std::string("empty: the file starts \"") + kHeader + "\"";
        return false;
    }
    // Only at the end of the text is it certain that no moves follow a solution line, so this
    // error carries the layout's name and no line number.
    for (const StoredSolution& solution : solutions) {
        if (solution.moves.empty()) {
            error = "the solution for " + solution.layout + " has no moves";
            return false;
        }
    }
    out = std::move(solutions);
    return true;
}

bool SolutionsFile::Load(const std::string& path, std::vector<StoredSolution>& out,
                         std::string& error) {
    const std::optional<std::string> text = FileSystem::Disk().ReadFile(path);
    if (!text) {
        error = path + ": cannot be read";
        return false;
    }
    if (!Parse(*text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string SolutionsFile::Write(const std::vector<StoredSolution>& solutions) {
    std::ostringstream out;
    out << kHeader << "\n"
        << "# Written by `kickvale --solve` (docs/levels.md): for each layout and ball, the moves\n"
        << "# from the kick-off to a goal, each a wait (s), an angle (degrees) and a length.\n";
    for (const StoredSolution& solution : solutions) {
        out << "solution " << solution.layout << " " << BallKindName(solution.ball);
        // The map yields its figures in name order ("aim" before "lost"), so equal solutions give
        // equal text whatever order the figures were set in.
        for (const auto& [name, value] : solution.figures) out << " " << name << " " << value;
        out << "\n";
        for (const SwipeMove& move : solution.moves) out << "move " << MoveText(move) << "\n";
    }
    return out.str();
}

// Sorts by the pair of the layout's index and the ball. With the order Group01, Group02, a fast
// Group01 ranks (0, 1) and goes before a normal Group02 at (1, 0). A layout missing from the order
// gets the index past the end and so goes last; the stable sort leaves equal ranks as they stood.
void SolutionsFile::Sort(std::vector<StoredSolution>& solutions,
                         const std::vector<std::string>& layoutOrder) {
    auto rank = [&](const StoredSolution& s) {
        const auto at = std::find(layoutOrder.begin(), layoutOrder.end(), s.layout);
        return std::make_pair(at - layoutOrder.begin(), static_cast<int>(s.ball));
    };
    std::stable_sort(
        solutions.begin(), solutions.end(),
        [&](const StoredSolution& a, const StoredSolution& b) { return rank(a) < rank(b); });
}

// The result points into the vector passed in, so it holds only until that vector is changed; null
// means there is no such solution.
const StoredSolution* SolutionsFile::Find(const std::vector<StoredSolution>& solutions,
                                          const std::string& layout, BallKind ball) {
    for (const StoredSolution& solution : solutions) {
        if (solution.layout == layout && solution.ball == ball) return &solution;
    }
    return nullptr;
}

}  // namespace kickvale
