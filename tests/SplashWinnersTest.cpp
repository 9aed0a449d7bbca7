/*
 * Drives the match splash and the winners screen in a test game and checks what they show and
 * where their buttons lead. A test stores the values a screen reads, opens the screen by name,
 * fetches its script with First and compares that script's public widgets with the expected text,
 * sprites and active state. The stored values go in before the screen opens. The share tests
 * follow one call further, from the hidden buttons through the picture file on disk to the request
 * recorded by the headless backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/MatchSplashScript.h"
#include "screens/WinnersScreen.h"
#include "support/GameScreens.h"

namespace kickvale {
namespace {

class SplashTest : public ::testing::Test {
protected:
    testing::GameScreens& t() { return *screens_; }
    // The old game is destroyed before the new one is built; assigning make_unique alone would
    // construct the second while the first still exists.
    void Reset() {
        screens_.reset();
        screens_ = std::make_unique<testing::GameScreens>();
    }
    std::unique_ptr<testing::GameScreens> screens_ = std::make_unique<testing::GameScreens>();
};

TEST_F(SplashTest, NamesTheStageTheMatchAndBothTeams) {
    struct Case {
        int played;
        const char* stage;  // nullptr: none stored
        const char* title;
        const char* subtitle;
    };
    // Below three matches played the count decides: 0 gives "Match 1", and the row with 2 played
    // expects the group title although "kosemi" is stored. From 3 on the stored stage picks the
    // title, and no stage reads the same as "ko16".
    const Case cases[] = {
        {0, nullptr, "Group Stage Match", "Match 1"},
        {1, nullptr, "Group Stage Match", "Match 2"},
        {2, "kosemi", "Group Stage Match", "Match 3"},
        {3, nullptr, "Knock Out 16", ""},
        {3, "ko16", "Knock Out 16", ""},
        {3, "ko8", "Quarter Finals", ""},
        {3, "kosemi", "Semi Finals", ""},
        {3, "kofinal", "Final", ""},
        {3, "koloserfinal", "Third Place Final", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.played << " " << (c.stage ? c.stage : "-"));
        // The fourth row stores no stage but follows one that stored "kosemi", so each row gets
        // its own game.
        Reset();
        t().SetInt("playerteamid", 6);
        t().SetInt("numgroupmatchesplayed", c.played);
        if (c.stage) t().SetString("playerkostage", c.stage);
        // The opponent travels in a static member instead of a stored value and has to be set
        // before the screen opens.
        SaveGameData::oppositeTeamID = 19;
        ASSERT_TRUE(t().Open("MatchSplashScreen"));
        MatchSplashScript* splash = t().First<MatchSplashScript>();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->MatchTitle->text, c.title);
        EXPECT_EQ(splash->MatchSubTitle->text, c.subtitle);
        // Expected names and flags come from the screen's own team manager, so the check is which
        // id lands on which side, whatever the teams are called.
        TeamManager& names = *splash->teamMgr;
        EXPECT_EQ(splash->Team1Text->text, names.GetName(6));
        EXPECT_EQ(splash->Team2Text->text, names.GetName(19));
        EXPECT_EQ(splash->Team1Flag->sprite, names.GetFlag(6));
        EXPECT_EQ(splash->Team2Flag->sprite, names.GetFlag(19));
    }
}

TEST_F(SplashTest, UnknownStageKeepsTheScenesTitle) {
    t().SetInt("numgroupmatchesplayed", 3);
    t().SetString("playerkostage", "ko32");
    // Loads the screen without Open, so the title can be read before the Frames call below and
    // compared with the title after it.
    ASSERT_TRUE(t().engine().LoadScreenNow("MatchSplashScreen"));
    MatchSplashScript* splash = t().First<MatchSplashScript>();
    ASSERT_NE(splash, nullptr);
    const std::string sceneTitle = splash->MatchTitle->text;
    t().Frames(1);
    EXPECT_EQ(splash->MatchTitle->text, sceneTitle);
    // The subtitle has to be empty here too, as it is for the known knockout stages.
    EXPECT_EQ(splash->MatchSubTitle->text, "");
}

TEST_F(SplashTest, PlayStartsTheMatchAndBackReturnsToTheRightTable) {
    ASSERT_TRUE(t().Open("MatchSplashScreen"));
    t().First<MatchSplashScript>()->GotoGamePlayScreen();
    t().Frames(1);
    EXPECT_EQ(t().Screen(), "PuzzleGameplay");

    // 0 has to lead back to MatchSelectScreen and 1 to MatchSelectKOScreen. Both rounds use the
    // same game, so the second opens the splash from the screen where the first ended.
    for (int qualified : {0, 1}) {
        t().SetInt("playerqualifiedgroupstages", qualified);
        ASSERT_TRUE(t().Open("MatchSplashScreen"));
        t().Back();
        EXPECT_EQ(t().Screen(), qualified ? "MatchSelectKOScreen" : "MatchSelectScreen");
    }
}

class WinnersTest : public ::testing::Test {
protected:
    // Fixes the podium as teams 8, 2 and 21 and varies only the player's team. Returns null if the
    // screen does not open, so callers assert on the result before using it.
    WinnersScreen* Open(int player) {
        t.SetInt("playerteamid", player);
        t.SetInt("finalsteams0", 8);
        t.SetInt("finalsteams1", 2);
        t.SetInt("finalsteams2", 21);
        if (!t.Open("WinnersScreen")) return nullptr;
        return t.First<WinnersScreen>();
    }
    // The name carries no extension even though the share says image/png. The tests plant a file
    // or a folder at exactly this path, so it has to match the one the screen writes to.
    std::string ShotPath() { return t.dir().string() + "/kickvale_winss"; }
    testing::GameScreens t;
};

TEST_F(WinnersTest, PodiumShowsTheThreeFlagsAndNamesOnlyThePlayersMarkerAndPlace) {
    struct Case {
        int player;
        int marker;  // -1: none
        const char* place;
    };
    // The marker is the index of the player's team among 8, 2 and 21. Team 5 is none of them, so
    // it gets no marker and the text says fourth.
    const Case cases[] = {{8, 0, "Belgium won the cup!"},
                          {2, 1, "Japan finished second"},
                          {21, 2, "Netherlands finished third"},
                          {5, -1, "Nigeria finished fourth"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        testing::GameScreens fresh;
        fresh.SetInt("playerteamid", c.player);
        fresh.SetInt("finalsteams0", 8);
        fresh.SetInt("finalsteams1", 2);
        fresh.SetInt("finalsteams2", 21);
        ASSERT_TRUE(fresh.Open("WinnersScreen"));
        WinnersScreen* screen = fresh.First<WinnersScreen>();
        ASSERT_NE(screen, nullptr);
        // Stops the test before the loop reads indexes 0 to 2 from a shorter list; longer lists
        // are accepted.
        ASSERT_GE(screen->flagImages.size(), 3u);
        ASSERT_GE(screen->playerIndicators.size(), 3u);
        const int podium[3] = {8, 2, 21};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(screen->flagImages[static_cast<std::size_t>(i)]->sprite,
                      screen->teamMgr->GetFlag(podium[i]));
            EXPECT_EQ(screen->playerIndicators[static_cast<std::size_t>(i)]->ActiveSelf(),
                      i == c.marker)
                << i;
            EXPECT_EQ(screen->teamNameTexts.at(static_cast<std::size_t>(i))->text,
                      screen->teamMgr->GetName(podium[i]));
        }
        ASSERT_NE(screen->playerPlaceText, nullptr);
        EXPECT_EQ(screen->playerPlaceText->text, c.place);
    }
}

TEST_F(WinnersTest, ShareCapturesAFreshPictureWithoutTheControls) {
    WinnersScreen* screen = Open(8);
    ASSERT_NE(screen, nullptr);
    // Plants a leftover picture, so a share that found the old file and sent it at once would be
    // caught. The temporary stream closes at the end of the statement, before the share starts.
    std::ofstream(ShotPath()) << "an old picture";
    const auto& requests = t.backend().HeadlessShare().Requests();

    // In the second round the file to be replaced is the first round's own capture, and the
    // request count has to grow by exactly one again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        screen->ShareScreenshot();
        // The old file is gone at once, and the controls stay out of the picture.
        EXPECT_FALSE(std::filesystem::exists(ShotPath()));
        EXPECT_FALSE(screen->menuBtn->ActiveSelf());
        EXPECT_FALSE(screen->shareImageBtn->ActiveSelf());
        // At 60 frames a second three frames are 0.05 s, short of the first poll at 0.15 s; the
        // seven below bring the total to about 0.167 s, just past it.
        t.Frames(3);
        EXPECT_EQ(requests.size(), static_cast<std::size_t>(round - 1)) << "polls every 0.15 s";
        t.Frames(7);
        // Asserted because requests.back() below needs at least one entry.
        ASSERT_EQ(requests.size(), static_cast<std::size_t>(round));
        EXPECT_TRUE(screen->menuBtn->ActiveSelf());
        EXPECT_TRUE(screen->shareImageBtn->ActiveSelf());
        const ShareRequest& request = requests.back();
        EXPECT_EQ(request.text, "I Won the Kickvale");
        EXPECT_EQ(request.filePath, ShotPath());
        EXPECT_EQ(request.mimeType, "image/png");
        EXPECT_EQ(request.subject, "");
        EXPECT_EQ(request.chooserTitle, "");
        EXPECT_TRUE(std::filesystem::exists(ShotPath()));
    }
}

TEST_F(WinnersTest, CaptureNeverWrittenKeepsPollingAndBackStillWorks) {
    WinnersScreen* screen = Open(8);
    ASSERT_NE(screen, nullptr);
    // A folder where the picture should go: the capture cannot be written there.
    std::filesystem::create_directories(ShotPath() + "/blocked");
    screen->ShareScreenshot();
    // At 60 frames a second this is two seconds, room for about 13 polls, and none of them may
    // send a request.
    t.Frames(120);
    EXPECT_TRUE(t.backend().HeadlessShare().Requests().empty());
    EXPECT_FALSE(screen->menuBtn->ActiveSelf());
    EXPECT_FALSE(screen->shareImageBtn->ActiveSelf());
    // One task is left waiting, neither given up nor started twice, and Back has to work while it
    // is pending.
    EXPECT_EQ(screen->PendingTaskCount(), 1);
    t.Back();
    EXPECT_EQ(t.Screen(), "MenuScreen");
}

}  // namespace
}  // namespace kickvale
