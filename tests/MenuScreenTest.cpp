/*
 * Runs the menu screen on a headless engine and checks what its controls leave behind: share
 * requests, opened links, the quit request, the banner, started sounds and stored values. A test
 * opens the screen, calls the menu's handlers directly or presses back, then reads what the
 * backend recorded or what the menu and sound manager now hold. Those records build up over a
 * test, so a test with several steps compares counts before and after. The fixture resets the
 * menu's static state around each test, because that state outlives a single screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "screens/MenuLinks.h"
#include "screens/MenuScript.h"
#include "support/GameScreens.h"

namespace kickvale {
namespace {

// The real menu screen on a headless engine; the screens it leads to are stand-ins.
class MenuScreenTest : public ::testing::Test {
public:  // the case tables reach it
    // The visit count is static, so without the reset the nag test's "second menu" would depend on
    // which tests ran earlier.
    void SetUp() override { MenuScript::ResetForTests(); }
    void TearDown() override { MenuScript::ResetForTests(); }

    // May be called several times in one test. Each call loads the screen again, so objects found
    // before it must be looked up anew.
    MenuScript& Open() {
        EXPECT_TRUE(t.Open("MenuScreen"));
        MenuScript* menu = t.First<MenuScript>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Counts from the start of the test, not since the last call; take the difference to measure
    // one action.
    int Clicks() {
        const auto& started = t.backend().HeadlessAudioDevice().Started();
        return static_cast<int>(std::count(started.begin(), started.end(), "ButtonClick"));
    }
    // Volume of the click started last, while its source lives.
    float LastClickVolume() const {
        const SoundManager& manager = SoundManager::GetInstance();
        // -1 stands for "no source", a value that fails both the check for exactly 0 and the check
        // for above 0.
        return manager.sfxSources.empty() ? -1.0f : manager.sfxSources.back()->Volume();
    }
    // The path must exist, as the result is dereferenced unchecked.
    SceneObject& Find(const char* path) { return *t.engine().Find(path); }

    testing::GameScreens t;
};

TEST_F(MenuScreenTest, ShareHandsTheStorePageToTheShareSheet) {
    MenuScript& menu = Open();
    menu.ShareTheGame();
    const auto& requests = t.backend().HeadlessShare().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text,
              "Download & Enjoy the Kickvale Football Game for Android for Free from Google Play " +
                  std::string(MenuLinks::kStorePage));
    EXPECT_EQ(requests[0].mimeType, "text/html");
    EXPECT_EQ(requests[0].chooserTitle, "Select sharing app");
    EXPECT_EQ(requests[0].subject, "");
    EXPECT_EQ(requests[0].filePath, "");
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MenuScreenTest, RatingNagRunsFromTheSecondMenuUntilRated) {
    Open();
    // A pointer, so that it can be moved to the new screen's button after the next Open().
    SceneObject* rate = &Find("Canvas/RateButton");
    EXPECT_FALSE(t.engine().Tweens().IsRunning(*rate));

    MenuScript& second = Open();
    rate = &Find("Canvas/RateButton");
    EXPECT_TRUE(t.engine().Tweens().IsRunning(*rate));
    t.Frames(10);
    EXPECT_GT(rate->transform.LocalScale().x, 1.0f);

    // Rating must stop the tween and also put the scale back to 1, or the button would stay at
    // whatever size the pulse had reached.
    second.RateTheGame();
    EXPECT_FALSE(t.engine().Tweens().IsRunning(*rate));
    EXPECT_FLOAT_EQ(rate->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(t.Int("hasRated"), 1);
    second.RateTheGame();  // rated already: only the page again
    const auto& links = t.backend().HeadlessSystemService().OpenedLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], MenuLinks::kRatingPage);
    EXPECT_EQ(links[1], MenuLinks::kRatingPage);

    Open();  // a third menu after rating: no nag
    EXPECT_FALSE(t.engine().Tweens().IsRunning(Find("Canvas/RateButton")));
    EXPECT_EQ(MenuScript::numMenuVisited, 2);  // counts only while not rated
}

// `before` brings the menu into the starting state and its clicks are left out; only those made by
// `action` must equal `clicks`.
struct ClickCase {
    const char* name;
    std::function<void(MenuScreenTest&, MenuScript&)> before;
    std::function<void(MenuScreenTest&, MenuScript&)> action;
    int clicks;
};

TEST_F(MenuScreenTest, EachControlClicksAsOftenAsItsSteps) {
    using T = MenuScreenTest;
    auto nothing = [](T&, MenuScript&) {};
    auto career = [](T& f, MenuScript&) { f.t.SetInt("playercreated", 1); };
    const ClickCase cases[] = {
        {"new game without a career", nothing,
         [](T&, MenuScript& m) { m.OnNewGameButtonClicked(); }, 2},
        {"new game with a career", career, [](T&, MenuScript& m) { m.OnNewGameButtonClicked(); },
         2},
        {"settings", nothing, [](T&, MenuScript& m) { m.ToggleSettings(); }, 1},
        {"settings under the warning", [](T&, MenuScript& m) { m.ShowNewGameWarning(); },
         [](T&, MenuScript& m) { m.ToggleSettings(); }, 0},
        {"info", nothing, [](T&, MenuScript& m) { m.ShowInfoPanel(); }, 2},
        {"back closing the settings", [](T&, MenuScript& m) { m.ToggleSettings(); },
         [](T& f, MenuScript&) { f.t.Back(); }, 0},
        {"back opening the exit dialog", nothing, [](T& f, MenuScript&) { f.t.Back(); }, 1},
        {"back under the exit dialog", [](T& f, MenuScript&) { f.t.Back(); },
         [](T& f, MenuScript&) { f.t.Back(); }, 0},
        {"quit", nothing, [](T&, MenuScript& m) { m.ExitGame(); }, 0},
        {"music switch", nothing, [](T&, MenuScript& m) { m.ToggleMusic(); }, 1},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored values survive reopening the screen, so the career set by one case would
        // otherwise leak into the next.
        t.SetInt("playercreated", 0);
        MenuScript& menu = Open();
        c.before(*this, menu);
        // Taken after the set-up step. For "back under the exit dialog" the first back clicks
        // once, the second adds nothing, and the difference is 0.
        const int before = Clicks();
        c.action(*this, menu);
        EXPECT_EQ(Clicks() - before, c.clicks);
        t.Frames(1);  // a screen it asked for loads now, not under the next case
    }
}

TEST_F(MenuScreenTest, ClickOfTheSoundSwitchIsHeardOnlyWhenSwitchingOn) {
    MenuScript& menu = Open();
    menu.ToggleSFX();
    ASSERT_TRUE(SoundManager::IsSFXMuted());
    // The click is still started when muting, but at volume 0: the new switch state already
    // applies to it.
    EXPECT_EQ(LastClickVolume(), 0.0f);
    menu.ToggleSFX();
    ASSERT_FALSE(SoundManager::IsSFXMuted());
    EXPECT_GT(LastClickVolume(), 0.0f);
}

TEST_F(MenuScreenTest, QuitAsksThePlatformToEndTheApp) {
    MenuScript& menu = Open();
    // Checked first to show that opening the menu alone does not ask to quit.
    EXPECT_FALSE(t.backend().System().QuitRequested());
    menu.ExitGame();
    EXPECT_TRUE(t.backend().System().QuitRequested());
}

TEST_F(MenuScreenTest, BackOffersNoQuitWhereTheGameCannotCloseItself) {
    // Set before the screen opens, so it already holds while the menu loads.
    t.backend().HeadlessSystemService().SetCanQuit(false);
    MenuScript& menu = Open();
    t.Back();
    EXPECT_FALSE(menu.isExitDialogActive);
    EXPECT_FALSE(Find("Canvas/ExitDialog").ActiveInHierarchy());
    menu.ToggleSettings();
    t.Back();
    EXPECT_FALSE(menu.isSettingsActive) << "back still closes what is open";
}

TEST_F(MenuScreenTest, MenuShowsTheBannerAndPlaysItsMusic) {
    Open();
    EXPECT_TRUE(t.backend().Banner().IsShown());
    const AudioSource* music = SoundManager::GetInstance().bgmSource;
    // Stops the test here, since the lines below dereference the source.
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "MenuMusic");
    EXPECT_FLOAT_EQ(music->Volume(), 0.65f);
}

}  // namespace
}  // namespace kickvale
