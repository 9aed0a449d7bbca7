/*
 * Tests what the player sees during and after a match: the score display, the game-over panel, the
 * camera, the minimap and the team kits. Each test opens a small scene written as JSON, where a
 * value such as "Canvas/Score#Text" names an object by its path and a component on it. Scripts are
 * then called directly or left to run for some frames, and texts, sprites, positions and active
 * flags are read back. The fixtures join a literal with generated children, so the pieces must add
 * up to valid JSON. Timed checks count 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "match/CameraFollow.h"
#include "match/MinimapScript.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "presentation/PlayerJerseyScript.h"
#include "presentation/TeamJerseyData.h"
#include "presentation/TeamJerseyTestScript.h"
#include "screens/GameOverPanelScript.h"
#include "screens/GameUIScript.h"
#include "support/MatchScene.h"

namespace kickvale {
namespace {

// Gives one child object that carries a Text. The name goes in unescaped, so it must not contain
// quotes or backslashes.
std::string Label(const char* name) {
    return R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "Text"}]})";
}

// Stops inside the children array, after a comma: SetUp() has to append at least one label and
// then "]}". The names of the labels must match the paths given to GameUIScript here.
const char* kHud = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GameUIScript",
     "PauseScreen": "Canvas/Pause", "ScoreText": "Canvas/Score#Text", "GameTimeText": "Canvas/Time#Text",
     "NumBallsLeftText": "Canvas/Balls#Text", "OutofBoundsPanel": "Canvas/Out",
     "BallLostPanel": "Canvas/Lost", "TeamPenaltyScore1Text": "Canvas/Marks1#Text",
     "TeamPenaltyScore2Text": "Canvas/Marks2#Text", "MusicText": "Canvas/Music#Text",
     "SFXText": "Canvas/Sound#Text", "buttonClickSFX": "ButtonClick"}],
   "children": [{"name": "Pause"}, {"name": "Out", "active": false}, {"name": "Lost", "active": false},
     )";

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string labels;
        for (const char* name : {"Score", "Time", "Balls", "Marks1", "Marks2", "Music", "Sound"}) {
            // The first label finds the string empty and gets no comma in front, so commas stand
            // only between labels and none is left before the closing bracket.
            labels += (labels.empty() ? "" : ",") + Label(name);
        }
        ASSERT_TRUE(m.Open(std::string(kHud) + labels + "]}"));
    }
    GameUIScript& Hud() { return m.Get<GameUIScript>("Canvas"); }
    std::string Read(const char* name) { return m.Get<Text>(std::string("Canvas/") + name).text; }
    testing::MatchScene m;
};

TEST_F(HudTest, NumbersArePlainDecimalsWithoutPadding) {
    EXPECT_FALSE(m.Find("Canvas/Pause").ActiveSelf()) << "hidden at set-up";
    Hud().SetScore(0, 3);
    Hud().SetGameTime(0, 7);
    Hud().SetNumBallsLeft(0);
    EXPECT_EQ(Read("Score"), "0 3");
    EXPECT_EQ(Read("Time"), "0:7");
    EXPECT_EQ(Read("Balls"), "0");
    // The second number is shown as given: 60 is neither wrapped to 0 nor carried into the first.
    Hud().SetGameTime(23, 60);
    EXPECT_EQ(Read("Time"), "23:60");
}

TEST_F(HudTest, PenaltyMarksFollowThePlayersRow) {
    struct Case {
        std::vector<int> player;
        std::vector<int> opponent;
        const char* row1;
        const char* row2;
    };
    // Each 1 gives "O ", each -1 "X " and each 0 "- ". The player's list sets how many places are
    // shown: when it is empty, the opponent's two goals are not shown either. Another value, such
    // as the 7, adds no mark to its own row, while the opponent's mark at that place still
    // appears.
    const Case cases[] = {
        {{1, -1, 0, 0, 0}, {-1, 1, 1, 0, 0}, "O X - - - ", "X O O - - "},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "- - - - - ", "- - - - - "},
        {{}, {1, 1}, "", ""},
        {{1, 7, 1}, {1, 1, 1}, "O O ", "O O O "},
    };
    for (const Case& c : cases) {
        Hud().SetupPenaltyScoreUI(c.player, c.opponent);
        EXPECT_EQ(Read("Marks1"), c.row1);
        EXPECT_EQ(Read("Marks2"), c.row2);
    }
}

TEST_F(HudTest, ALaterNoticeDoesNotPutOffTheEarlierOnesEnd) {
    Hud().ShowBallLostPanel();
    // The first notice ends at frame 90. Showing it again at frame 60 must not extend it: 60 + 29
    // = 89 frames still show the panel and the next one hides it. A restarted timer would keep it
    // up until frame 150.
    m.Frames(60);
    Hud().ShowBallLostPanel();
    Hud().ShowPauseScreen();  // pausing holds nothing here
    m.Frames(29);
    EXPECT_TRUE(m.Find("Canvas/Lost").ActiveSelf());
    m.Frames(1);
    EXPECT_FALSE(m.Find("Canvas/Lost").ActiveSelf()) << "1.5 s after the first show";
    EXPECT_TRUE(Hud().isPauseScreenActive);
}

TEST_F(HudTest, TheSwitchesWriteTheirStateAndTheSoundClickOnlyWhenSwitchedOn) {
    EXPECT_EQ(Read("Music"), "Music:on");
    EXPECT_EQ(Read("Sound"), "Sound:on");
    // The volume the newest click started at.
    auto lastClick = [&] {
        // Stays at -1 when no click is playing, so the check for 0 below tells a silent click from
        // a missing one. A later match overwrites an earlier one.
        float volume = -1.0f;
        for (const auto& [voice, playing] : m.t.backend().HeadlessAudioDevice().Playing()) {
            if (playing.clip == "ButtonClick") volume = playing.volume;
        }
        return volume;
    };
    Hud().ToggleSFX();
    EXPECT_EQ(Read("Sound"), "Sound:off");
    EXPECT_EQ(lastClick(), 0.0f) << "muted before the click";
    Hud().ToggleSFX();
    EXPECT_EQ(Read("Sound"), "Sound:on");
    EXPECT_GT(lastClick(), 0.0f) << "switched on before the click";
    Hud().ToggleMusic();
    EXPECT_EQ(Read("Music"), "Music:off");
    EXPECT_TRUE(SoundManager::IsMusicMuted());
    Hud().ToggleMusic();
    EXPECT_EQ(Read("Music"), "Music:on");
}

// Names are looked up by index, so ids 6 and 19 used below are South Korea and Italy. The literal
// stops inside the children array; each label brings its own trailing comma, and the Restart
// object added last closes the list.
const char* kPanel = R"(
  {"name": "Teams", "components": [{"type": "TeamManager", "TeamNames": ["Mexico", "Germany", "Japan",
     "Brazil", "Portugal", "Nigeria", "South Korea", "Uruguay", "Belgium", "USA", "Argentina",
     "Denmark", "Croatia", "Senegal", "France", "Spain", "Australia", "England", "Colombia",
     "Italy"]}]},
  {"name": "Panel", "active": false, "components": [{"type": "GameOverPanelScript",
     "gameWinStatusText": "Panel/Result#Text", "reasonText": "Panel/Reason#Text",
     "team1Text": "Panel/Team1#Text", "team2Text": "Panel/Team2#Text", "gamescoreText": "Panel/Score#Text",
     "teamMgr": "Teams#TeamManager", "nextButton": "Panel/Next#Text", "restartGameButton": "Panel/Restart",
     "winnerMusic": "WinnerMusic"}],
   "children": [)";

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string labels;
        for (const char* name : {"Result", "Reason", "Team1", "Team2", "Score", "Next"}) {
            labels += Label(name) + ",";
        }
        ASSERT_TRUE(m.Open(std::string(kPanel) + labels + R"({"name": "Restart"}]})"));
        // The label is created without a text, so the test supplies the one that the shoot-out
        // case is to replace.
        m.Get<Text>("Panel/Next").text = "CONTINUE";
    }
    std::string Read(const char* name) { return m.Get<Text>(std::string("Panel/") + name).text; }
    testing::MatchScene m;
};

TEST_F(PanelTest, TheResultLineRestartAndShootOutFollowTheScores) {
    struct Case {
        int left;
        int right;
        bool knockout;
        bool outOfTime;
        const char* result;
        bool restart;
        bool penalties;
        const char* next;
        bool music;
    };
    // The left score is the player's. Only a win withholds the restart button and plays the music.
    // Level scores lead to penalties in a knockout match only: 2-2 is a plain draw in the group
    // stage, but sets the shoot-out flag and changes the next button once the group stage is
    // behind.
    const Case cases[] = {
        {3, 1, false, true, "Team South Korea wins !!", false, false, "CONTINUE", true},
        {1, 2, false, false, "Team Italy wins !!", true, false, "CONTINUE", false},
        {2, 2, false, true, "Draw Game !!", true, false, "CONTINUE", false},
        {2, 2, true, true, "Draw !! Penalty Shootout", true, true, "Shootout!", false},
        {0, 3, true, false, "Team Italy wins !!", true, false, "CONTINUE", false},
    };
    for (const Case& c : cases) {
        // The panel takes the player's team and the knockout state from the store and the opponent
        // from SaveGameData, so all three are written before SetupGameOverScreen().
        m.t.engine().Store().SetInt("playerteamid", 6);
        m.t.engine().Store().SetInt("playerqualifiedgroupstages", c.knockout ? 1 : 0);
        SaveGameData::oppositeTeamID = 19;
        // All cases share one panel. The flag and the button text are put back each time, so that
        // what the shoot-out case set cannot show up in the case after it.
        SaveGameData::isPenaltyShootout = false;
        m.Get<Text>("Panel/Next").text = "CONTINUE";
        GameOverPanelScript& panel = m.Get<GameOverPanelScript>("Panel");
        panel.SetupGameOverScreen(c.left, c.right, c.outOfTime);
        EXPECT_EQ(Read("Result"), c.result);
        EXPECT_EQ(Read("Score"), std::to_string(c.left) + " " + std::to_string(c.right));
        EXPECT_EQ(Read("Team1"), "South Korea");
        EXPECT_EQ(Read("Team2"), "Italy");
        EXPECT_EQ(Read("Reason"), c.outOfTime ? "Time's up" : "Out of Balls");
        EXPECT_EQ(m.Find("Panel/Restart").ActiveSelf(), c.restart) << c.result;
        EXPECT_EQ(SaveGameData::isPenaltyShootout, c.penalties) << c.result;
        EXPECT_EQ(Read("Next"), c.next);
        // The count runs on through all cases, so only the difference tells whether this call
        // played the music.
        const int before = m.Plays("WinnerMusic");
        panel.PlayWinMusic();
        EXPECT_EQ(m.Plays("WinnerMusic") - before, c.music ? 1 : 0) << c.result;
    }
    // The last case left "Out of Balls" as the reason, so the new text shows that this call
    // replaces it.
    m.Get<GameOverPanelScript>("Panel").SetupPenaltyTitle();
    EXPECT_EQ(Read("Reason"), "Penalty Shootout");
}

// The limits are objects in the scene: they let y run from -5 to 6 and x from -0.6 to 0.6. The rig
// starts level with the target in x and y, and 10 away from it in z.
const char* kCamera = R"(
  {"name": "Rig", "position": [0, 0, -10], "components": [{"type": "Camera"},
     {"type": "CameraFollow", "target": "Target", "topLimit": "Top", "bottomLimit": "Bottom",
      "leftLimit": "Left", "rightLimit": "Right"}]},
  {"name": "Target", "position": [0, 0]},
  {"name": "Top", "position": [0, 6]}, {"name": "Bottom", "position": [0, -5]},
  {"name": "Left", "position": [-0.6, 0]}, {"name": "Right", "position": [0.6, 0]})";

TEST(CameraFollowTest, EasesAFractionOfTheWayAndStaysWithinTheLimits) {
    testing::MatchScene m;
    ASSERT_TRUE(m.Open(kCamera));
    CameraFollow& follow = m.Get<CameraFollow>("Rig");
    m.Find("Target").transform.SetPosition({0.5f, 2.0f, 0});
    // The frame covers 0.019 of each gap: 2.0 in y gives 0.038 and 0.5 in x gives 0.0095. Both lie
    // well inside the limits, so this measures the easing alone; z does not follow the target.
    m.t.engine().Frame(0.02f);
    EXPECT_NEAR(m.At("Rig").y, 2.0f * 0.019f, 1e-5f) << "1.9 % of the way at 0.02 s";
    EXPECT_NEAR(m.At("Rig").x, 0.5f * 0.019f, 1e-5f);
    EXPECT_EQ(m.At("Rig").z, -10.0f);

    follow.posOffset = 2.0f;
    // Each frame leaves 0.981 of the gap, so after 2000 of them practically nothing remains. The
    // rig settles at 2 + 2 = 4 in y, still below the limit of 6.
    for (int i = 0; i < 2000; ++i) m.t.engine().Frame(0.02f);
    EXPECT_NEAR(m.At("Rig").y, 4.0f, 1e-3f) << "2 above the target in y";
    EXPECT_NEAR(m.At("Rig").x, 0.5f, 1e-3f) << "exactly on it in x";

    // Target plus offset is now 11 in y and 3 in x, beyond both limits. A limited coordinate
    // equals its limit exactly, so no tolerance is needed as it was for the easing.
    m.Find("Target").transform.SetPosition({3, 9, 0});
    m.Frames(240);
    EXPECT_EQ(m.At("Rig").y, 6.0f);
    EXPECT_EQ(m.At("Rig").x, 0.6f);
    // The jump ignores posOffset as well as the limits: y becomes 9, not 11. The next frame
    // follows as usual and brings it back to 6.
    follow.QuickResetToTarget();
    EXPECT_EQ(m.At("Rig"), (Vec3{3, 9, -10})) << "beyond the limits until the next frame";
    m.Frames(1);
    EXPECT_EQ(m.At("Rig").y, 6.0f);
}

TEST(MinimapTest, MarksTeamMatesAtTheirPlaceOnTheMapAndFadesHiddenMarkersToo) {
    testing::MatchScene m;
    ASSERT_TRUE(m.Open(R"(
      {"name": "Map", "position": [1, 1], "components": [
         {"type": "SpriteRenderer", "sprite": "ui/star", "size": [1, 2]},
         {"type": "MinimapScript", "miniPlayers": ["Map/A", "Map/B", "Map/C"],
          "groundStartPos": "Start", "groundEndPos": "End"}],
       "children": [
         {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "ui/star"}]},
         {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "ui/star"}]},
         {"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "ui/star"}]}]},
      {"name": "Start", "position": [-3, 10]}, {"name": "End", "position": [3, -10]},
      {"name": "Mates", "children": [{"name": "OnStart", "position": [-3, 10]},
                                     {"name": "OnEnd", "position": [3, -10]}]})"));
    MinimapScript& map = m.Get<MinimapScript>("Map");
    // The size is taken from the map's own sprite, 1 wide and 2 high, and scales the marker
    // positions below.
    EXPECT_EQ(map.miniMapSize, (Vec2{1, 2}));
    map.SetPlayersPosition(&m.Find("Mates").transform);
    // The ground's start corner falls on the map's own position (1, 1). The end corner is one full
    // map width to the right and one full height down: (1 + 1, 1 - 2) = (2, -1).
    EXPECT_EQ(m.At("Map/A"), (Vec3{1, 1, 0}));
    EXPECT_EQ(m.At("Map/B"), (Vec3{2, -1, 0})) << "below start: minus the height";
    // Two team mates leave the third of the three markers without anyone to show.
    EXPECT_FALSE(m.Find("Map/C").ActiveSelf());
    // The fade also has to reach the marker that is switched off, or it would come back with its
    // old alpha when shown again.
    map.setAlpha(0.45f);
    EXPECT_FLOAT_EQ(m.Get<SpriteRenderer>("Map/C").color.a, 0.45f);
    EXPECT_FLOAT_EQ(m.Get<SpriteRenderer>("Map").color.a, 0.45f);
}

std::string Table(const char* part) {
    // The position in this list is the team id in the kit tables: 0 is "mex", 6 "kor", 22 "swe"
    // and 23 "cmr". The tests below rely on that order.
    static const char* kShort[] = {"mex", "ger", "jpn", "bra", "por", "nga", "kor", "uru",
                                   "bel", "usa", "arg", "den", "cro", "sen", "fra", "esp",
                                   "aus", "eng", "col", "ita", "mar", "ned", "swe", "cmr"};
    // Flags stand in for the kit parts: one distinct sprite per team and part table.
    std::string list = std::string("\"") + part + "\": [";
    // Yields a JSON member without a comma after it, such as "torsoArray": ["flags/mex",
    // "flags/ger" and so on up to the closing bracket. The caller adds the separator.
    for (int i = 0; i < 24; ++i) list += std::string(i ? ", " : "") + "\"flags/" + kShort[i] + "\"";
    return list + "]";
}

class KitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tables;
        for (const char* part :
             {"torsoArray", "leftArmArray", "rightArmArray", "leftLegArray", "rightLegArray"}) {
            // The comma after the last table is wanted, because the head sprites follow in the
            // same object.
            tables += Table(part) + ", ";
        }
        std::string parts;
        for (const char* part : {"Torso", "LArm", "RArm", "LLeg", "RLeg", "Head"}) {
            parts += std::string(parts.empty() ? "" : ", ") + R"({"name": ")" + part +
                     R"(", "components": [{"type": "SpriteRenderer"}]})";
        }
        // The figure's renderers are given no sprite, so what they show was put on by a script.
        // The four head sprites all differ, so a name alone tells which head was chosen and from
        // which side.
        ASSERT_TRUE(m.Open(R"({"name": "Kits", "components": [{"type": "TeamJerseyData", )" +
                           tables + R"("headFront": "ui/star", "headFrontBlack": "ui/badge",
              "headBack": "ui/lock", "headBackBlack": "ui/icon_info"}]},
            {"name": "Figure", "components": [{"type": "PlayerJerseyScript",
              "TorsoSpr": "Figure/Torso#SpriteRenderer", "LHandSpr": "Figure/LArm#SpriteRenderer",
              "RHandSpr": "Figure/RArm#SpriteRenderer", "LLegSpr": "Figure/LLeg#SpriteRenderer",
              "RLegSpr": "Figure/RLeg#SpriteRenderer", "HeadSpr": "Figure/Head#SpriteRenderer"}],
             "children": [)" +
                           parts + R"(]},
            {"name": "Preview", "components": [{"type": "TeamJerseyTestScript",
              "jerseyData": "Kits#TeamJerseyData", "playerJerseyScript": "Figure#PlayerJerseyScript"}]})"));
    }
    std::string Worn(const char* part) {
        return m.Get<SpriteRenderer>(std::string("Figure/") + part).sprite.Name();
    }
    testing::MatchScene m;
};

TEST_F(KitsTest, TeamsThreeFiveAndThirteenWearTheSecondHeads) {
    TeamJerseyData& kits = m.Get<TeamJerseyData>("Kits");
    struct Case {
        int team;
        bool front;
        const char* head;
    };
    // The team chooses between the plain and the second head, and the flag between front and back:
    // 13 from behind gives "ui/icon_info", while 14 from behind gives "ui/lock".
    for (const Case c :
         {Case{3, true, "ui/badge"}, Case{4, true, "ui/star"}, Case{13, false, "ui/icon_info"},
          Case{14, false, "ui/lock"}, Case{5, false, "ui/icon_info"}}) {
        EXPECT_EQ(kits.GetHead(c.team, c.front).Name(), c.head) << c.team;
    }
    // Replaces the kit that the preview put on when the scene opened. No frame runs before the
    // checks, so the preview cannot change it again.
    m.Get<PlayerJerseyScript>("Figure").SetupJersey(6, &kits, false);
    for (const char* part : {"Torso", "LArm", "RArm", "LLeg", "RLeg"}) {
        EXPECT_EQ(Worn(part), "flags/kor") << part;
    }
    EXPECT_EQ(Worn("Head"), "ui/lock") << "seen from behind";
    // The tables hold ids 0 to 23, so 24 is the first one past their end. It yields an invalid
    // sprite instead of reading beyond the table.
    EXPECT_FALSE(kits.GetTorso(24).IsValid()) << "a team the tables do not hold wears nothing";
}

TEST_F(KitsTest, ThePreviewShowsEveryKitInTurnOnceAndStopsOnTheLast) {
    EXPECT_EQ(Worn("Torso"), "flags/mex");
    EXPECT_EQ(Worn("Head"), "ui/star") << "faces shown";
    // The kit changes once a second. One frame short of 23 seconds there have been 22 changes,
    // which shows id 22, "swe"; the next frame brings id 23, "cmr".
    m.Frames(23 * 60 - 1);
    EXPECT_EQ(Worn("Torso"), "flags/swe");
    m.Frames(1);
    EXPECT_EQ(Worn("Torso"), "flags/cmr");
    // Five more seconds would show five more kits if the preview started over; it has to stay on
    // the last.
    m.Frames(5 * 60);
    EXPECT_EQ(Worn("Torso"), "flags/cmr");
    // The counter comes to rest one past the last id, 23, so once the preview has ended it no
    // longer names the kit being worn.
    EXPECT_EQ(m.Get<TeamJerseyTestScript>("Preview").teamID, 24);
}

}  // namespace
}  // namespace kickvale
