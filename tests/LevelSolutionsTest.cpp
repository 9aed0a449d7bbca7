/*
 * Plays stored swipes on the real match screen through MatchRunner and checks that they score,
 * then checks the text format they are kept in, the search that finds them and the --check command
 * that reports on them. The replay, check and after-goal tests begin with StoredSolutions, while
 * layouts come from the runner, whose Replay and Open both take a LayoutInfo. Replay covers a
 * whole attempt in one call; the last test instead drives Open, Play and Wait itself, to look at
 * the field between frames. GameManager::openingLayoutForTools is static, so a name left in it
 * would carry over into later matches.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

namespace kickvale {
namespace {

namespace fs = std::filesystem;
using Kind = FieldMatchPlayer::Outcome::Kind;

const std::string kSolutions =
    std::string(KICKVALE_ASSETS_DIR) + "/" + SolutionsFile::kRelativePath;

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. A failed load therefore marks the test failed but still hands back
// whatever was read, and callers go on to look up their solutions in that.
std::vector<StoredSolution> StoredSolutions() {
    std::vector<StoredSolution> solutions;
    std::string error;
    EXPECT_TRUE(SolutionsFile::Load(kSolutions, solutions, error)) << error;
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
    // Stops here if the count is wrong, so an empty list cannot pass by never entering the loop.
    // 24 layouts with two balls each make 48 replays.
    ASSERT_EQ(layouts.size(), 24u) << error;
    for (const LayoutInfo& layout : layouts) {
        for (BallKind ball : {BallKind::Normal, BallKind::Fast}) {
            SCOPED_TRACE(layout.name + " with the " + BallKindName(ball) + " ball");
            const StoredSolution* solution = SolutionsFile::Find(solutions, layout.name, ball);
            // ASSERT leaves the whole test, so the first pair without a solution also ends the
            // checking of the pairs after it.
            ASSERT_NE(solution, nullptr);
            int played = 0;
            const FieldMatchPlayer::Outcome outcome =
                runner.Replay(layout, ball, solution->moves, nullptr, &played);
            EXPECT_EQ(outcome.kind, Kind::Goal);
            // The goal has to take the full list: a solution of two moves must report two played,
            // so one with a swipe to spare does not pass.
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
        // Adds 1 for a knockout layout and 0 for another. An empty list fails at the end too,
        // because the sum would stay at 0 instead of 12.
        knockout += layout.knockout;
        EXPECT_FALSE(layout.title.empty());
        EXPECT_FALSE(layout.idea.empty());
        EXPECT_GE(layout.mates, 2);
        EXPECT_LE(layout.mates, 6);
        EXPECT_GE(layout.foes, 1);
    }
    EXPECT_EQ(knockout, 12);
}

// Writes one solution and reads it back field by field, then feeds the parser one damaged text
// after another and looks for the expected part of its message.
TEST(LevelSolutions, TheFileReadsWhatItWritesAndRefusesDamage) {
    StoredSolution one;
    one.layout = "Group01";
    one.ball = BallKind::Fast;
    // The moves are compared with == after the trip through text. Neither 0.3f nor 102.62f is
    // exact in binary, so Write has to print enough digits for the same floats to come back.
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
        {"kickvale solutions 1\nsolution Group01 normal\nmove 0 90 -1\n", "line 3: a move is"},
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
    // Picked by name, so the order in which the runner lists its layouts does not matter. It stays
    // empty if the listing fails, and the assertion below keeps it from being dereferenced then.
    std::optional<LayoutInfo> gentlest;
    for (const LayoutInfo& layout : runner.Layouts(error)) {
        if (layout.name == "Group01") gentlest = layout;
    }
    ASSERT_TRUE(gentlest) << error;
    LevelSolver::Limits limits;
    // With the step as large as the maximum, a wait counted from 0 can only be 0 or 0.5, which
    // keeps the search small enough for a test.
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
    // Replayed on the runner that did the search. Equal frame counts, and not just another goal,
    // show that nothing left over from the search changes how the same moves play out.
    EXPECT_EQ(runner.Replay(*gentlest, BallKind::Normal, found.moves, &frames).kind, Kind::Goal);
    EXPECT_EQ(frames, found.frames);
}

// --check plays every solution: it names a layout whose solution fails and one that has none.
TEST(LevelSolutions, CheckNamesABrokenAndAMissingSolution) {
    Log::SetEcho(false);
    std::vector<StoredSolution> solutions = StoredSolutions();
    // Takes out one solution and spoils another, so the check has one of each kind to report: a
    // missing one for Knockout05 and a failing one for Group01.
    std::erase_if(solutions, [](const StoredSolution& s) {
        return s.layout == "Knockout05" && s.ball == BallKind::Fast;
    });
    for (StoredSolution& solution : solutions) {
        if (solution.layout == "Group01" && solution.ball == BallKind::Normal) {
            // Only the first move is turned, so the attempt must end at swipe 1. The "of 2"
            // expected below rests on this stored solution having two moves.
            solution.moves.front().angle = 270.0f;  // straight back into our own goal line
        }
    }
    std::string pattern = (fs::temp_directory_path() / "kickvale-solutions-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so from here on pattern holds
    // the name of the directory that was made. It needs those X characters at the very end of the
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string file = pattern + "/solutions.txt";
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the file before App::Run reads it. A named stream would have to be closed first.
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
    // The checks after the directory is made use EXPECT, so a failed one still reaches this line
    // and the directory is removed.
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
            // The runner is shared by all three names and its frame count keeps growing, so the
            // cost of one Open is the difference across the call.
            const std::uint64_t before = runner.FramesRun();
            ASSERT_TRUE(runner.Open(layout, BallKind::Normal, error)) << error;
            EXPECT_EQ(runner.Player().CurrentLayout()->name, name);
            // From the screen's load to the kick-off, as the bot counts it.
            EXPECT_EQ(static_cast<std::int64_t>(runner.FramesRun() - before),
                      FieldMatchPlayer::kKickOffFrames);
        }
    }
    EXPECT_TRUE(GameManager::openingLayoutForTools.empty());
    // Set by hand because Open takes a LayoutInfo, and no layout of this name exists to give it.
    // The screen is then loaded straight through the engine.
    GameManager::openingLayoutForTools = "Group99";
    Engine& engine = runner.GetEngine();
    ASSERT_TRUE(engine.LoadScreenNow("PuzzleGameplay"));
    engine.Frame();
    const std::size_t last = Log::LineCount() - 1;
    bool logged = false;
    // Looks through the end of the log only, since earlier tests may have filled it. The sizes are
    // unsigned, so with last at 25 the subtraction would wrap to a huge number; the test for more
    // than 40 makes it start from 0 instead. With last at 100 it reads 60 to 100.
    for (std::size_t i = last > 40 ? last - 40 : 0; i <= last; ++i) {
        const std::string* line = Log::LineAt(i);
        logged = logged || (line && line->find("no level layout Group99") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(GameManager::openingLayoutForTools.empty());
}

// The stored moves hold for a layout reached after a goal too: waiting out the first layout's
// "Match Start!" after its swipe comes on, every figure stands where it stands at a match's
// kick-off on that layout. Checked on a layout where a team-mate walks and an opponent patrols.
TEST(OpeningLayout, ALayoutAfterAGoalStandsAsAtAKickOffOnceAligned) {
    Log::SetEcho(false);
    const std::vector<StoredSolution> solutions = StoredSolutions();
    MatchRunner runner(KICKVALE_ASSETS_DIR);
    std::string error;
    const std::vector<LayoutInfo> layouts = runner.Layouts(error);
    const LayoutInfo& first = layouts.front();
    const StoredSolution* scoring = SolutionsFile::Find(solutions, first.name, BallKind::Normal);
    ASSERT_NE(scoring, nullptr);
    FieldMatchPlayer& player = runner.Player();
    // True when at least one figure on each side has a "Path" child. Figures in the group named
    // "Players" count as team-mates and those in any other group as opponents.
    auto walks = [](const SceneObject& layout) {
        bool mate = false, foe = false;
        for (const auto& group : layout.Children()) {
            for (const auto& figure : group->Children()) {
                const bool routed = figure->Find("Path") != nullptr;
                (group->name == "Players" ? mate : foe) |= routed;
            }
        }
        return mate && foe;
    };
    {
        ASSERT_TRUE(runner.Open(first, BallKind::Normal, error)) << error;
        const GameManager& manager = *player.Manager();
        // levelsOrder holds child indexes in playing order, so entry 1 is the layout that follows
        // the first goal.
        const SceneObject& next = *manager.GroupGameLevels->Object().Child(
            static_cast<std::size_t>(manager.levelsOrder[1]));
        // Guards the test's own ground: on a layout where nobody walks, the positions would agree
        // even if the timing were off. A change of seed or of the layouts can trip this without
        // the match being wrong.
        ASSERT_TRUE(walks(next)) << next.name << ": the match's seed brings another layout";
        for (const SwipeMove& move : scoring->moves) player.Play(move);
        ASSERT_EQ(manager.numGoalScored, 1);
        // 480 frames, which is eight seconds at 60 frames a second, is the longest the next swipe
        // may take to come on.
        ASSERT_TRUE(player.AwaitSwipe(8 * 60));
        ASSERT_EQ(player.CurrentLayout(), &next);
        ASSERT_TRUE(player.Wait(FieldMatchPlayer::kLayoutAlignFrames));
        // Two seconds of it, so that a figure resting at a node cannot hide a frame's slip.
        std::vector<FieldMatchPlayer::Snapshot> afterGoal;
        // Steps a frame before each look, just as the second pass does, so entry i is compared
        // with the same frame after the kick-off. If Wait fails the loop ends early, and the size
        // check of 120 below reports it.
        for (int i = 0; i < 120 && player.Wait(1); ++i) afterGoal.push_back(player.Look());

        const auto at = std::find_if(layouts.begin(), layouts.end(),
                                     [&](const LayoutInfo& l) { return l.name == next.name; });
        ASSERT_TRUE(runner.Open(*at, BallKind::Normal, error)) << error;
        ASSERT_EQ(afterGoal.size(), 120u);
        auto near = [](Vec2 a, Vec2 b) { return (a - b).Length() < 1e-4f; };
        int slips = 0;
        for (const FieldMatchPlayer::Snapshot& then : afterGoal) {
            ASSERT_TRUE(player.Wait(1));
            const FieldMatchPlayer::Snapshot now = player.Look();
            // The counts are matched first because the loops below index both snapshots with the
            // same i.
            ASSERT_EQ(now.mates.size(), then.mates.size());
            ASSERT_EQ(now.foes.size(), then.foes.size());
            // Each figure out of place adds 1. With three team-mates and two opponents a frame
            // could add up to 6, the ball included, and the total is judged once at the end in
            // place of hundreds of separate failures.
            slips += !near(now.ball, then.ball);
            for (std::size_t i = 0; i < now.mates.size(); ++i)
                slips += !near(now.mates[i], then.mates[i]);
            for (std::size_t i = 0; i < now.foes.size(); ++i)
                slips += !near(now.foes[i], then.foes[i]);
        }
        EXPECT_EQ(slips, 0) << next.name;
    }
}

}  // namespace
}  // namespace kickvale
