/*
 * Drives the team selection screen as a player would, by pressing team buttons, arrows, Next and
 * Back, and checks what is shown and what is saved. Eight buttons are reused over three pages, so
 * the team behind a button is its index plus eight times the page. The tests follow the pick
 * across pages, the lock on special teams, the timed warning and the creation of a career. Open
 * must succeed before the screen pointer is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/TeamManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameScreens.h"
#include "tournament/TeamSelectBtnScript.h"
#include "tournament/TeamSelectScreenScript.h"

namespace kickvale {
namespace {

class TeamSelectTest : public ::testing::Test {
protected:
    // The unlock value is stored before the screen opens, so the screen finds it while setting
    // itself up. A failed opening gives null, which is why callers assert on the result before
    // using it.
    TeamSelectScreenScript* Open(bool unlocked) {
        if (unlocked) t.SetInt("special_teamunlock", 1);
        if (!t.Open("TeamSelectScreen")) return nullptr;
        return t.First<TeamSelectScreenScript>();
    }
    static bool Shown(const SceneObject* object) { return object->ActiveSelf(); }
    // Returns the team ids of the selected buttons on the current page, and on the way checks that
    // every button's background sprite agrees with its isSelected. Calling it is therefore a check
    // even when the list itself is of no interest.
    static std::vector<int> Highlighted(const TeamSelectScreenScript& screen) {
        std::vector<int> on;
        for (const TeamSelectBtnScript* b : screen.TeamThumbs) {
            if (b->isSelected) on.push_back(b->buttonID);
            // The background follows the flag.
            const Image* background = b->Object().GetComponent<Image>();
            EXPECT_EQ(background->sprite,
                      b->isSelected ? b->selectedBtnSprite : b->normalBtnSprite);
        }
        return on;
    }

    testing::GameScreens t;
};

TEST_F(TeamSelectTest, FreshScreenShowsPageZeroWithNothingPicked) {
    TeamSelectScreenScript* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->TeamThumbs.size(), 8u);
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_EQ(screen->Group1Text->text, "GROUP A");
    EXPECT_EQ(screen->Group2Text->text, "GROUP B");
    EXPECT_TRUE(Shown(screen->nextPageButton));
    EXPECT_FALSE(Shown(screen->prevPageButton));
    EXPECT_FALSE(Shown(screen->NextButton));
    EXPECT_FALSE(Shown(&screen->PickedTeamText->Object()));
    EXPECT_FALSE(Shown(&screen->PickedTeamFlag->Object()));
    EXPECT_FALSE(Shown(screen->unlockWarnText));
    // -1 stands for no pick, since 0 is a real team id.
    EXPECT_EQ(screen->selectedCountryID, -1);
    EXPECT_TRUE(Highlighted(*screen).empty());
    for (std::size_t i = 0; i < 8; ++i) {
        const TeamSelectBtnScript& b = *screen->TeamThumbs[i];
        EXPECT_EQ(b.buttonID, static_cast<int>(i));
        EXPECT_EQ(b.TeamText->text, screen->manager->GetName(static_cast<int>(i)));
        EXPECT_EQ(b.FlagImg->sprite, screen->manager->GetFlag(static_cast<int>(i)));
    }
}

TEST_F(TeamSelectTest, SpecialTeamsCarryAStarAndALockUntilUnlocked) {
    // Each pass opens a GameScreens of its own, so the unlock value and picks of one pass can't
    // reach the other.
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        testing::GameScreens fresh;
        if (unlocked) fresh.SetInt("special_teamunlock", 1);
        ASSERT_TRUE(fresh.Open("TeamSelectScreen"));
        TeamSelectScreenScript* screen = fresh.First<TeamSelectScreenScript>();
        ASSERT_NE(screen, nullptr);
        // Page by page, the special ids 14 21 3 15 10 1 19 17.
        for (int page = 0; page < 3; ++page) {
            for (int i = 0; i < 8; ++i) {
                // Button 6 on page 1 gives 6 + 8 * 1 = 14, one of the special ids.
                const int id = i + 8 * page;
                const bool special = id == 1 || id == 3 || id == 10 || id == 14 || id == 15 ||
                                     id == 17 || id == 19 || id == 21;
                const TeamSelectBtnScript& b = *screen->TeamThumbs[static_cast<std::size_t>(i)];
                EXPECT_EQ(Shown(&b.StarImg->Object()), special) << id;
                EXPECT_EQ(Shown(&b.LockImg->Object()), special && !unlocked) << id;
                EXPECT_FLOAT_EQ(b.TeamText->color.a, special && !unlocked ? 0.65f : 1.0f) << id;
            }
            // The call after the last page has no further page to go to and leaves the screen on
            // page 2.
            screen->ShowNextPage();
        }

        // Writing currentPage by hand redraws nothing, so SetupCurrentPage has to follow to put
        // teams 0 to 7 back on the buttons.
        screen->currentPage = 0;
        screen->SetupCurrentPage();
        // Team 3 is special: while locked the press brings up the warning and leaves the pick at
        // -1, and once unlocked it is an ordinary pick.
        screen->TeamThumbs[3]->OnClicked();
        fresh.Frames(1);
        EXPECT_EQ(Shown(screen->unlockWarnText), !unlocked);
        EXPECT_EQ(screen->selectedCountryID, unlocked ? 3 : -1);
        EXPECT_EQ(Shown(screen->NextButton), unlocked);
        EXPECT_EQ(Shown(&screen->PickedTeamText->Object()), unlocked);
    }
}

TEST_F(TeamSelectTest, LockWarningStaysUntilThreeSecondsAfterTheLastPress) {
    TeamSelectScreenScript* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    // Teams 1 and 3 are both locked here, so each press raises the warning.
    screen->TeamThumbs[1]->OnClicked();
    t.Frames(120);  // 2 s
    screen->TeamThumbs[3]->OnClicked();
    t.Frames(150);  // 4.5 s after the first press, 2.5 s after the second
    EXPECT_TRUE(Shown(screen->unlockWarnText));
    // One task, not two: the second press replaces the pending hide of the first. If the first
    // were left running, it would hide the warning at 3 s, only 1 s after the second press.
    EXPECT_EQ(screen->PendingTaskCount(), 1);
    // 150 + 31 = 181 frames since the second press, one more than the 180 that make three seconds.
    t.Frames(31);
    EXPECT_FALSE(Shown(screen->unlockWarnText));
}

TEST_F(TeamSelectTest, PickFollowsItsTeamAcrossPages) {
    TeamSelectScreenScript* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    screen->TeamThumbs[5]->OnClicked();
    EXPECT_EQ(screen->selectedCountryID, 5);
    EXPECT_EQ(Highlighted(*screen), std::vector<int>{5});
    EXPECT_EQ(screen->PickedTeamText->text, "You Picked " + screen->manager->GetShortName(5));
    EXPECT_EQ(screen->PickedTeamFlag->sprite, screen->manager->GetFlag(5));

    screen->ShowNextPage();
    EXPECT_EQ(screen->Group1Text->text, "GROUP C");
    EXPECT_EQ(screen->Group2Text->text, "GROUP D");
    // Page 1 shows teams 8 to 15, so no button is highlighted, yet the pick of team 5 stands and
    // Next stays available.
    EXPECT_TRUE(Highlighted(*screen).empty());
    EXPECT_TRUE(Shown(screen->NextButton));
    EXPECT_TRUE(Shown(&screen->PickedTeamText->Object()));
    EXPECT_TRUE(Shown(screen->prevPageButton));

    screen->ShowPrevPage();
    EXPECT_EQ(Highlighted(*screen), std::vector<int>{5});

    screen->TeamThumbs[2]->OnClicked();
    EXPECT_EQ(Highlighted(*screen), std::vector<int>{2});
    EXPECT_EQ(screen->selectedCountryID, 2);

    // A pick on another page replaces it too.
    screen->ShowNextPage();
    screen->ShowNextPage();
    // Button 6 on page 2 is team 6 + 8 * 2 = 22.
    screen->TeamThumbs[6]->OnClicked();
    EXPECT_EQ(screen->selectedCountryID, 22);
    screen->ShowPrevPage();
    screen->ShowPrevPage();
    // Page 0 held the earlier pick, team 2, which must have lost its highlight although it was off
    // screen when team 22 was picked.
    EXPECT_TRUE(Highlighted(*screen).empty());
}

TEST_F(TeamSelectTest, ArrowsStopAtTheEndsAndOneDotMarksThePageShown) {
    TeamSelectScreenScript* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pageDots.size(), 3u);
    // Lists the indexes of all visible dots rather than testing one, so a dot left on from the
    // page before would show up as a second entry.
    const auto dotsShown = [&] {
        std::vector<int> shown;
        for (std::size_t i = 0; i < screen->pageDots.size(); ++i) {
            if (Shown(screen->pageDots[i])) shown.push_back(static_cast<int>(i));
        }
        return shown;
    };
    EXPECT_EQ(dotsShown(), std::vector<int>{0});
    // Called directly although the button is hidden on page 0: the method itself has to stop at
    // the end, not just the button. The same goes for ShowNextPage on page 2 below.
    screen->ShowPrevPage();
    EXPECT_EQ(screen->currentPage, 0);
    screen->ShowNextPage();
    EXPECT_EQ(dotsShown(), std::vector<int>{1});
    screen->ShowNextPage();
    EXPECT_EQ(screen->Group1Text->text, "GROUP E");
    EXPECT_EQ(screen->Group2Text->text, "GROUP F");
    EXPECT_FALSE(Shown(screen->nextPageButton));
    screen->ShowNextPage();
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_EQ(dotsShown(), std::vector<int>{2});
    EXPECT_EQ(screen->TeamThumbs[7]->TeamText->text, screen->manager->GetName(23));
}

TEST_F(TeamSelectTest, NextCreatesTheCareerAndBackCreatesNone) {
    TeamSelectScreenScript* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    // Leaving by Back must store nothing, so playercreated still reads 0.
    t.Back();
    EXPECT_EQ(t.Screen(), "MenuScreen");
    EXPECT_EQ(t.Int("playercreated"), 0);

    screen = Open(false);
    ASSERT_NE(screen, nullptr);
    screen->ShowNextPage();
    // Button 4 on page 1 is team 4 + 8 = 12, which isn't special and so can be picked without the
    // unlock.
    screen->TeamThumbs[4]->OnClicked();
    screen->OnNextButtonClicked();
    t.Frames(1);
    EXPECT_EQ(t.Screen(), "MatchSelectScreen");
    EXPECT_EQ(t.Int("playercreated"), 1);
    EXPECT_EQ(t.Int("playerteamid"), 12);
}

}  // namespace
}  // namespace kickvale
