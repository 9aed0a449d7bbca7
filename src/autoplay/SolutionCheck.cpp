/*
 * Turns the solutions file into a list of problems by playing it: the file is parsed, the layouts
 * are listed, and each layout is replayed with both balls on one MatchRunner. A file or a layout
 * list that cannot be had ends the run with that single problem. From there on problems pile up,
 * so one run reports every layout that needs a new search, and an empty result means nothing was
 * found wrong.
 */
#include "autoplay/SolutionCheck.h"

#include <algorithm>

#include "autoplay/MatchRunner.h"
#include "autoplay/SolutionsFile.h"
#include "match/GameManager.h"

namespace kickvale {
namespace {

using Kind = FieldMatchPlayer::Outcome::Kind;

// Completes the sentence "swipe N of M ..." for a replay that did not end as it should. Goal gets
// here only when the number of moves played differs from the number stored, hence its wording: a
// goal on move 2 of 3 reads "swipe 2 of 3 scored before the last swipe".
std::string What(Kind kind) {
    switch (kind) {
        case Kind::Received:
            return "passed to a team-mate instead of scoring";
        case Kind::Goal:
            return "scored before the last swipe";
        case Kind::Lost:
            return "lost the ball to an opponent";
        case Kind::Out:
            return "went out";
        case Kind::NoShot:
            return "did not shoot";
        case Kind::TimedOut:
            return "never came to rest";
        case Kind::Waited:
            return "only waited";
    }
    return "";
}

}  // namespace

std::vector<std::string> SolutionCheck::Run(const std::string& assetsDir,
                                            const std::string& solutionsPath) {
    std::vector<std::string> problems;
    std::vector<StoredSolution> solutions;
    std::string error;
    if (!SolutionsFile::Load(solutionsPath, solutions, error)) {
        problems.push_back(error + "; run kickvale --solve");
        return problems;
    }
    MatchRunner runner(assetsDir);
    const std::vector<LayoutInfo> layouts = runner.Layouts(error);
    if (layouts.empty()) {
        problems.push_back(solutionsPath + ": " + error);
        return problems;
    }
    // The replay loop below goes by layout and would not meet a solution whose layout is gone, so
    // those are looked for here.
    for (const StoredSolution& solution : solutions) {
        const bool known = std::any_of(layouts.begin(), layouts.end(), [&](const LayoutInfo& l) {
            return l.name == solution.layout;
        });
        if (!known) {
            problems.push_back(solutionsPath + ": " + solution.layout + " (" +
                               BallKindName(solution.ball) + " ball): no such layout");
        }
    }
    for (const LayoutInfo& layout : layouts) {
        for (BallKind ball : {BallKind::Normal, BallKind::Fast}) {
            const std::string where =
                solutionsPath + ": " + layout.name + " (" + BallKindName(ball) + " ball): ";
            const StoredSolution* solution = SolutionsFile::Find(solutions, layout.name, ball);
            if (!solution) {
                problems.push_back(where + "no solution; run kickvale --solve " + layout.name);
                continue;
            }
            int played = 0;
            const FieldMatchPlayer::Outcome outcome =
                runner.Replay(layout, ball, solution->moves, nullptr, &played);
            const GameManager* manager = runner.Player().Manager();
            const int count = static_cast<int>(solution->moves.size());
            // Parse refuses a solution without moves, so count is at least 1 and a played of 0
            // cannot come from an empty list.
            if (played == 0) {
                problems.push_back(where + "the match could not be opened on it");
            } else if (outcome.kind != Kind::Goal || played != count) {
                problems.push_back(where + "the solution no longer scores: swipe " +
                                   std::to_string(played) + " of " + std::to_string(count) + " " +
                                   What(outcome.kind) + "; run kickvale --solve " + layout.name);
            } else if (!manager || manager->numBallsLeft != 5) {
                problems.push_back(where + "the solution loses a ball on the way");
            }
        }
    }
    return problems;
}

}  // namespace kickvale
