#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "autoplay/CupBot.h"
#include "autoplay/SolutionsFile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

std::vector<StoredSolution> Solutions() {
    std::vector<StoredSolution> solutions;
    std::string error;
    EXPECT_TRUE(SolutionsFile::Load(
        std::string(KICKVALE_ASSETS_DIR) + "/" + SolutionsFile::kRelativePath, solutions, error))
        << error;
    return solutions;
}

// A game of the bot's own: headless, its career in memory, the menu loaded.
class BotGame {
public:
    explicit BotGame(std::uint32_t seed, std::vector<StoredSolution> solutions)
        : backend_(""), engine_(backend_, Config(seed)) {
        GameSetup::Prepare(engine_);
        engine_.LoadScreenNow(GameSetup::kFirstScreen);
        CupBot::Settings settings;
        settings.seed = seed;
        settings.solutions = std::move(solutions);
        settings.workerProgram = KICKVALE_PROGRAM;
        settings.assetsDir = KICKVALE_ASSETS_DIR;
        bot_ = std::make_unique<CupBot>(engine_, backend_, settings);
    }
    CupBot& Bot() { return *bot_; }

private:
    static EngineConfig Config(std::uint32_t seed) {
        EngineConfig config;
        config.assetsDir = KICKVALE_ASSETS_DIR;
        config.seed = seed;
        return config;
    }
    HeadlessBackend backend_;
    Engine engine_;
    std::unique_ptr<CupBot> bot_;
};

// The short soak: ten seeded cups one after another in one game, through every screen, with no
// stuck screen and only careers a player could reach; the same seed plays the same cups.
TEST(CupBot, TenSeededCupsPlayThroughAndRepeat) {
    Log::SetEcho(false);
    const std::vector<StoredSolution> solutions = Solutions();
    ASSERT_FALSE(solutions.empty());
    std::vector<std::string> lines;
    bool won = false;
    {
        BotGame game(11, solutions);
        for (int cup = 1; cup <= 10; ++cup) {
            const CupBot::Cup played = game.Bot().PlayCup();
            lines.push_back(CupBot::Line(cup, played));
            EXPECT_TRUE(played.problem.empty()) << lines.back();
            EXPECT_GE(played.matches, 3) << lines.back();
            EXPECT_GE(played.goals, 1) << lines.back();
            won = won || played.reached == "champion";
        }
    }
    EXPECT_TRUE(won) << "no cup of the ten was won; the special teams stayed locked";
    BotGame again(11, solutions);
    for (int cup = 1; cup <= 3; ++cup) {
        EXPECT_EQ(CupBot::Line(cup, again.Bot().PlayCup()),
                  lines[static_cast<std::size_t>(cup - 1)]);
    }
}

// A whole career by the bot, seed 34's: seven field matches to the podium, two of them level
// and settled by shoot-outs played on the real screen, every kick a swipe at the goal or a drag
// of the keeper. (Should a change of the match or the shoot-out take this seed's cup elsewhere,
// pick a seed whose first cup has a shoot-out: kickvale_bench_soak --cups 1 --seed N.)
TEST(CupBot, PlaysAWholeCareerThroughRealShootouts) {
    Log::SetEcho(false);
    BotGame game(34, Solutions());
    const CupBot::Cup played = game.Bot().PlayCup();
    const std::string line = CupBot::Line(1, played);
    ASSERT_TRUE(played.problem.empty()) << line;
    EXPECT_EQ(played.matches, 7) << line;
    ASSERT_GE(played.shootouts, 1) << line;

    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < Log::LineCount(); ++i) {
        if (const std::string* logged = Log::LineAt(i)) ++seen[*logged];
    }
    const int goals = seen["Player Scored!"] + seen["Enemy Scored"];
    const int saves = seen["Player Saved Goal"] + seen["Goal Saved by Enemy"];
    const int kicks = goals + saves + seen["Out of Bounds"];
    EXPECT_EQ(seen["Player Won"] + seen["Enemy Won"], played.shootouts) << line;
    EXPECT_GE(kicks, 10 * played.shootouts) << line;
    // The seeded aims and guesses give both: kicks that go in and kicks that are kept out.
    EXPECT_GT(goals, 0) << line;
    EXPECT_GT(saves, 0) << line;
}

// Where the stored moves fail (here: none of them scores), the bot searches in a worker and
// still scores its goals. Seed 14's cup is short (three group matches, four goals), so that its
// searches stay within the sanitizer build's time.
TEST(CupBot, SearchesWhereTheStoredMovesFail) {
    Log::SetEcho(false);
    std::vector<StoredSolution> solutions = Solutions();
    for (StoredSolution& solution : solutions) solution.moves.front().angle = 270.0f;
    BotGame game(14, solutions);
    const CupBot::Cup played = game.Bot().PlayCup();
    EXPECT_TRUE(played.problem.empty()) << CupBot::Line(1, played);
    EXPECT_GE(played.searches, played.goals) << CupBot::Line(1, played);
    EXPECT_GE(played.goals, 3) << CupBot::Line(1, played);
}

}  // namespace
}  // namespace kickvale
