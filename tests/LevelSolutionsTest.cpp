#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "autoplay/LevelSolver.h"
#include "autoplay/MatchRunner.h"
#include "autoplay/SolutionsFile.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/files/FileSystem.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;
using Kind = FieldMatchPlayer::Outcome::Kind;

const std::string kSolutions =
    std::string(KICKVALE_ASSETS_DIR) + "/" + SolutionsFile::kRelativePath;

std::vector<StoredSolution> StoredSolutions() {
    std::vector<StoredSolution> solutions;
    std::string error;
    const std::optional<std::string> text = FileSystem::Disk().ReadFile(kSolutions);
    EXPECT_TRUE(text) << kSolutions;
    if (text) {
        EXPECT_TRUE(SolutionsFile::Parse(*text, solutions, error)) << error;
    }
    return solutions;
}

// Every layout with both balls: its stored moves, played from a seeded kick-off on the real
// match screen through the swipe, score with all five balls left.
TEST(LevelSolutions, EveryStoredSolutionScoresWithNoBallLost) {
    Log::SetEcho(false);
    const std::vector<StoredSolution> solutions = StoredSolutions();
    MatchRunner runner(KICKVALE_ASSETS_DIR);
    std::string error;
    const std::vector<LayoutInfo> layouts = runner.Layouts(error);
    ASSERT_EQ(layouts.size(), 24u) << error;
    for (const LayoutInfo& layout : layouts) {
        for (BallKind ball : {BallKind::Normal, BallKind::Fast}) {
            SCOPED_TRACE(layout.name + " with the " + BallKindName(ball) + " ball");
            const StoredSolution* solution = SolutionsFile::Find(solutions, layout.name, ball);
            ASSERT_NE(solution, nullptr);
            int played = 0;
            const FieldMatchPlayer::Outcome outcome =
                runner.Replay(layout, ball, solution->moves, nullptr, &played);
            EXPECT_EQ(outcome.kind, Kind::Goal);
            EXPECT_EQ(played, static_cast<int>(solution->moves.size()));
            ASSERT_NE(runner.Player().Manager(), nullptr);
            EXPECT_EQ(runner.Player().Manager()->numBallsLeft, 5);
            EXPECT_EQ(runner.Player().Manager()->numGoalScored, 1);
        }
    }
}

// The set as a whole: twelve of each, names and ideas written, and no more team-mates than the
// minimap has markers.
TEST(LevelSolutions, EachContainerHoldsTwelveNamedLayouts) {
    Log::SetEcho(false);
    MatchRunner runner(KICKVALE_ASSETS_DIR);
    std::string error;
    int knockout = 0;
    for (const LayoutInfo& layout : runner.Layouts(error)) {
        SCOPED_TRACE(layout.name);
        knockout += layout.knockout;
        EXPECT_FALSE(layout.title.empty());
        EXPECT_FALSE(layout.idea.empty());
        EXPECT_GE(layout.mates, 2);
        EXPECT_LE(layout.mates, 6);
        EXPECT_GE(layout.foes, 1);
    }
    EXPECT_EQ(knockout, 12);
}

TEST(LevelSolutions, TheFileReadsWhatItWritesAndRefusesDamage) {
    StoredSolution one;
    one.layout = "Group01";
    one.ball = BallKind::Fast;
    one.moves = {{0.3f, 79.25f, 1.5f}, {0.0f, 102.62f, 1.5f}};
    one.figures["time"] = "4.03";
    std::vector<StoredSolution> read;
    std::string error;
    ASSERT_TRUE(SolutionsFile::Parse(SolutionsFile::Write({one}), read, error)) << error;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].layout, "Group01");
    EXPECT_EQ(read[0].ball, BallKind::Fast);
    EXPECT_EQ(read[0].moves, one.moves);
    EXPECT_EQ(read[0].figures, one.figures);

    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"", "the file starts \"kickvale solutions 1\""},
        {"kickvale solutions 2\n", "line 1: the file starts"},
        {"kickvale solutions 1\nmove 0 90 1.5\n", "line 2: a move before any solution"},
        {"kickvale solutions 1\nsolution Group01 slow\n", "line 2: a solution is"},
        {"kickvale solutions 1\nsolution ../x normal\n", "line 2: a solution is"},
        {"kickvale solutions 1\nsolution Group01 normal time\n", "the figure time has no value"},
        {"kickvale solutions 1\nsolution Group01 normal\nmove 0 90\n", "line 3: a move is"},
        {"kickvale solutions 1\nsolution Group01 normal\nmove -1 90 1.5\n", "line 3: a move is"},
        {"kickvale solutions 1\nsolution Group01 normal\nmove 0 nan 1.5\n", "line 3: a move is"},
        {"kickvale solutions 1\nsolution Group01 normal\nmove 0 90 9\n", "line 3: a move is"},
        {"kickvale solutions 1\nsolution Group01 normal\n", "Group01 has no moves"},
        {"kickvale solutions 1\nsolution A normal\nmove 0 90 1.5\nsolution A normal\n",
         "line 4: a second solution for A"},
        {"kickvale solutions 1\nwhat\n", "line 2: unknown line \"what\""},
    };
    for (const Case& c : cases) {
        std::vector<StoredSolution> out;
        EXPECT_FALSE(SolutionsFile::Parse(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\nsaid: " << error;
    }
}

// A search on a coarse grid still finds the gentlest layout's two swipes, best first: no shot
// from the kick-off gets through, and the moves it keeps score when played again.
TEST(LevelSolver, FindsTheOpenLanesTwoSwipes) {
    Log::SetEcho(false);
    MatchRunner runner(KICKVALE_ASSETS_DIR);
    std::string error;
    std::optional<LayoutInfo> gentlest;
    for (const LayoutInfo& layout : runner.Layouts(error)) {
        if (layout.name == "Group01") gentlest = layout;
    }
    ASSERT_TRUE(gentlest) << error;
    LevelSolver::Limits limits;
    limits.firstWaitMax = 0.5f;
    limits.waitMax = 0.5f;
    limits.waitStep = 0.5f;
    limits.measure = false;
    const SolveResult found = LevelSolver(runner, *gentlest, BallKind::Normal, limits).Solve();
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.moves.size(), 2u);
    EXPECT_EQ(found.windowOf, 2);
    EXPECT_EQ(found.windowWorks, 2);
    EXPECT_GE(found.narrowestAim, 1.5f);
    std::int64_t frames = 0;
    EXPECT_EQ(runner.Replay(*gentlest, BallKind::Normal, found.moves, &frames).kind, Kind::Goal);
    EXPECT_EQ(frames, found.frames);
}

// --check plays every solution: it names a layout whose solution fails and one that has none.
TEST(LevelSolutions, CheckNamesABrokenAndAMissingSolution) {
    Log::SetEcho(false);
    std::vector<StoredSolution> solutions = StoredSolutions();
    std::erase_if(solutions, [](const StoredSolution& s) {
        return s.layout == "Knockout05" && s.ball == BallKind::Fast;
    });
    for (StoredSolution& solution : solutions) {
        if (solution.layout == "Group01" && solution.ball == BallKind::Normal) {
            solution.moves.front().angle = 270.0f;  // straight back into our own goal line
        }
    }
    std::string pattern = (fs::temp_directory_path() / "kickvale-solutions-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string file = pattern + "/solutions.txt";
    std::ofstream(file) << SolutionsFile::Write(solutions);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(App::Run({"--check", "--solutions", file}, out, err), 1);
    const std::string said = out.str();
    EXPECT_NE(said.find(file + ": Group01 (normal ball): the solution no longer scores: swipe 1 "
                               "of 2 went out"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(file + ": Knockout05 (fast ball): no solution"), std::string::npos) << said;
    EXPECT_NE(err.str().find("2 error(s)"), std::string::npos) << err.str();
    fs::remove_all(pattern);
}

// The tools' hook opens one match on the layout named, then play's own order comes back; an
// unknown name is logged and changes nothing.
TEST(OpeningLayout, OneMatchOpensOnTheNamedLayout) {
    Log::SetEcho(false);
    MatchRunner runner(KICKVALE_ASSETS_DIR);
    std::string error;
    std::vector<LayoutInfo> layouts = runner.Layouts(error);
    ASSERT_FALSE(layouts.empty()) << error;
    for (const char* name : {"Group07", "Group11", "Knockout12"}) {
        for (const LayoutInfo& layout : layouts) {
            if (layout.name != name) continue;
            ASSERT_TRUE(runner.Open(layout, BallKind::Normal, error)) << error;
            EXPECT_EQ(runner.Player().CurrentLayout()->name, name);
        }
    }
    EXPECT_TRUE(GameManager::openingLayoutForTools.empty());
    GameManager::openingLayoutForTools = "Group99";
    Engine& engine = runner.GetEngine();
    ASSERT_TRUE(engine.LoadScreenNow("PuzzleGameplay"));
    engine.Frame();
    const std::size_t last = Log::LineCount() - 1;
    bool logged = false;
    for (std::size_t i = last > 40 ? last - 40 : 0; i <= last; ++i) {
        const std::string* line = Log::LineAt(i);
        logged = logged || (line && line->find("no level layout Group99") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(GameManager::openingLayoutForTools.empty());
}

}  // namespace
}  // namespace kickvale
