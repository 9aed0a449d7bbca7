// The difficulty table of docs/levels.md, from the figures `kickvale --solve` measures and
// keeps in the solutions file: for each layout in its container's order (normal ball), the
// swipes of the best solution, the share of 200 random swipes from the kick-off that lose the
// ball or go out, the first pass's timing window, and one difficulty number made of them. Says
// whether the number rises through each container; exits 1 when it does not.
//   kickvale_bench_levels [--solutions FILE]
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/MatchRunner.h"
#include "autoplay/SolutionsFile.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

// "41/61" as a share; 0 when it is not a share.
double Share(const std::string& text) {
    int part = 0;
    int whole = 0;
    if (std::sscanf(text.c_str(), "%d/%d", &part, &whole) != 2 || whole <= 0) return 0.0;
    return static_cast<double>(part) / whole;
}

std::string Figure(const StoredSolution& solution, const std::string& name) {
    const auto it = solution.figures.find(name);
    return it == solution.figures.end() ? "?" : it->second;
}

std::string Moves(const MoveList& moves) {
    std::string text;
    char move[48];
    for (const SwipeMove& m : moves) {
        std::snprintf(move, sizeof move, "%s%.1f s, %.1f°", text.empty() ? "" : "; ",
                      static_cast<double>(m.wait), static_cast<double>(m.angle));
        text += move;
    }
    return text;
}

int Main(int argc, char** argv) {
    Log::SetEcho(false);
    std::string path = std::string(KICKVALE_ASSETS_DIR) + "/" + SolutionsFile::kRelativePath;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--solutions") path = argv[i + 1];
    }
    std::vector<StoredSolution> solutions;
    std::string error;
    if (!SolutionsFile::Load(path, solutions, error)) {
        std::fprintf(stderr, "kickvale_bench_levels: %s\n", error.c_str());
        return 1;
    }
    MatchRunner runner(KICKVALE_ASSETS_DIR);
    const std::vector<LayoutInfo> layouts = runner.Layouts(error);
    if (layouts.empty()) {
        std::fprintf(stderr, "kickvale_bench_levels: %s\n", error.c_str());
        return 1;
    }

    std::printf(
        "| | layout | swipes | best solution (wait, angle) | random swipes lost or out (lost + "
        "out) | first-pass window | difficulty | picture |\n|---|---|---|---|---|---|---|---|\n");
    bool rises = true;
    std::string falls;
    double previous = -1.0;
    bool previousKnockout = false;
    double sums[2] = {0.0, 0.0};
    int counts[2] = {0, 0};
    for (const LayoutInfo& layout : layouts) {
        const StoredSolution* solution =
            SolutionsFile::Find(solutions, layout.name, BallKind::Normal);
        if (!solution) {
            std::fprintf(stderr, "kickvale_bench_levels: %s has no solution\n",
                         layout.name.c_str());
            return 1;
        }
        const double lost = Share(Figure(*solution, "lost"));
        const double out = Share(Figure(*solution, "out"));
        const double window = Share(Figure(*solution, "window"));
        // Each swipe counts one; a kick-off where random swipes meet an opponent, and a first
        // pass that works at few of the waits, count up to four more each.
        const double difficulty =
            static_cast<double>(solution->moves.size()) + 4.0 * lost + 4.0 * (1.0 - window);
        if (layout.knockout != previousKnockout) previous = -1.0;
        if (difficulty < previous) {
            rises = false;
            falls += " " + layout.name;
        }
        previous = difficulty;
        previousKnockout = layout.knockout;
        sums[layout.knockout] += difficulty;
        ++counts[layout.knockout];
        std::printf(
            "| %s %d | **%s** %s: %s | %zu | %s | %.0f %% (%s + %s) | %s | %.2f | <img "
            "src=\"pictures/levels/%s.png\" width=\"60\"> |\n",
            layout.knockout ? "knockout" : "group", layout.position + 1, layout.name.c_str(),
            layout.title.c_str(), layout.idea.c_str(), solution->moves.size(),
            Moves(solution->moves).c_str(), 100.0 * (lost + out), Figure(*solution, "lost").c_str(),
            Figure(*solution, "out").c_str(), Figure(*solution, "window").c_str(), difficulty,
            layout.name.c_str());
    }
    std::printf("\nmean difficulty: group %.2f, knockout %.2f; %s\n",
                counts[0] ? sums[0] / counts[0] : 0.0, counts[1] ? sums[1] / counts[1] : 0.0,
                rises ? "it rises through each container" : ("it FALLS at" + falls).c_str());
    return rises ? 0 : 1;
}

}  // namespace
}  // namespace kickvale

int main(int argc, char** argv) {
    return kickvale::Main(argc, argv);
}
