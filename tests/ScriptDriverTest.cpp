/*
 * Drives a headless engine with small text scripts and checks what the script driver does with
 * each command: its frames, taps, calls, expectations, settings and error messages. A fixture
 * registers a Probe component, writes two scenes to the test engine and shares one output stream
 * between drivers. Scripts act on the loaded scene, and the tests then read the Probe, the store,
 * the log or the driver's failure text. Scripts that touch objects must load a screen first, and
 * tests of failing lines use a fresh driver so that one failure does not carry into the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "career/SaveGameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderList.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/store/SettingsStore.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

// Something for scripts to call and read; remembers where the pointer went down.
class Probe : public ComponentOf<Probe> {
public:
    // Built once on first use and shared by all probes. The strings here are the names scripts
    // use, so "call Probe.Add 2" reaches Add through this table, and the order of the Op lines is
    // the order in which the "it has: Add Name Say" message lists them.
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<Probe>("Probe")
                                              .Field("count", &Probe::count)
                                              .Field("ratio", &Probe::ratio)
                                              .ReadOnly("name", &Probe::name)
                                              .Op("Add", &Probe::Add)
                                              .Op("Name", &Probe::Name)
                                              .Op("Say", &Probe::Say)
                                              .Build();
        return type;
    }

    int count = 0;
    float ratio = 0.0f;
    std::string name;
    std::vector<Vec2> presses;
    std::vector<Vec2> held;  // every frame the pointer is down, the press frame included
    int releases = 0;

    void Add(int n) { count += n; }
    void Name(std::string n) { name = std::move(n); }
    void Say(std::string line) { Log::Write(line); }

protected:
    // Samples the input once per engine frame, so the sizes of presses and held count frames, not
    // raw events. A press frame lands in both lists, because the pointer is held in that frame
    // too.
    void Update() override {
        const InputState& input = GetEngine().Input();
        if (input.pointerPressed) presses.push_back(input.pointerPosition);
        if (input.pointerHeld) held.push_back(input.pointerPosition);
        if (input.pointerReleased) ++releases;
    }
};

// The places are chosen for the tap and position tests. The camera sits off the origin at (1, 2),
// so a tap that forgets to subtract it misses; Far at x = 50 lies well outside the view; and the
// Add button hangs under Panel, so its place is the sum (100 + 50, 100 + 0) = (150, 100) on the
// canvas.
const char* kScene = R"json({"format": 1, "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [1, 2, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Probe", "components": [{"type": "Probe", "ratio": 0.5}]},
  {"name": "Target", "position": [2, -1],
   "components": [{"type": "SpriteRenderer", "sprite": "ui/star", "size": [1, 1]}]},
  {"name": "Far", "position": [50, 0],
   "components": [{"type": "SpriteRenderer", "sprite": "ui/star", "size": [1, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "position": [-100, 200], "components": [{"type": "Text", "text": "Hi"}]},
    {"name": "Picture", "position": [0, -400],
     "components": [{"type": "Image", "color": "#ffffff", "size": [80, 80]}]},
    {"name": "Panel", "position": [100, 100], "children": [
      {"name": "Add", "position": [50, 0],
       "components": [{"type": "Button", "size": [120, 60], "onClick": "Probe#Probe.Add(1)"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Text", "text": "x"}]}]}]})json";

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any scene is loaded, since the scene text names the type "Probe" and the
        // engine has to know it by then.
        t.engine().Components().Register<Probe>();
        t.WriteScene("Test", kScene);
        t.WriteScene("Other", R"({"format": 1, "objects": []})");
    }

    // Looks the probe up on each call instead of keeping a pointer, because loading a screen
    // replaces its objects. It dereferences without a check, so the scene "Test" must be the one
    // loaded.
    Probe& ProbeOnScreen() { return *t.engine().Find("Probe")->GetComponent<Probe>(); }

    testing::TestEngine t;
    std::ostringstream out;
    // Declared last because it is built from references to t and out: members are destroyed in
    // reverse order, so the driver goes before what it refers to.
    ScriptDriver driver{t.engine(), t.backend(), out};
};

TEST_F(ScriptDriverTest, EachBadLineFailsWithItsFileLineAndReason) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Several rows sit just past a limit. At 60 frames a second, 3600 seconds are 216000 frames,
    // so 216001 and 3600.5 are the first values tried beyond it, and 9223372036854775808 is one
    // more than a signed 64-bit integer can hold. The ratio row gives 0.5002 against 0.5 and must
    // fail, while a later test lets 0.50005 pass, which together bracket the tolerance for floats.
    const Case cases[] = {
        {"bogus", "unknown command \"bogus\""},
        {"frames -1", "usage: frames N"},
        {"frames", "usage: frames N"},
        {"seconds soon", "usage: seconds S"},
        {"seconds inf", "usage: seconds S (from 0 to 3600)"},
        {"seconds 3600.5", "usage: seconds S (from 0 to 3600)"},
        {"seconds 1e30", "usage: seconds S"},
        {"frames 216001", "usage: frames N (a whole number from 0 to 216000)"},
        {"frames 9223372036854775808", "usage: frames N"},
        {"screen Nope", "screen Nope could not be loaded"},
        {"tap Nowhere", "no object Nowhere on screen Test"},
        {"tap Canvas/Hidden", "Canvas/Hidden is hidden"},
        {"tap Far", "Far is off the screen"},
        {"tap Probe", "Probe has nothing to tap"},
        {"tap \"Canvas", "a quote is not closed"},
        {"press 1", "usage: press X Y"},
        {"move 1 y", "usage: move X Y"},
        {"release now", "usage: release"},
        {"swipe 1 2 3", "usage: swipe X1 Y1 X2 Y2 [SECONDS]"},
        {"swipe 1 2 3 4 -1", "usage: swipe X1 Y1 X2 Y2 [SECONDS]"},
        {"capture", "usage: capture FILE.png"},
        {"capture x.png", "capture: nothing to draw pictures with"},
        {"advert maybe", "usage: advert complete|skip|fail"},
        {"seed -3", "usage: seed N"},
        {"set opponent 3", "nothing called opponent can be set"},
        {"call Camera", "expected Type.name"},
        {"call Missing.Add", "no component type Missing"},
        {"call Probe.Nope", "Probe has no operation Nope; it has: Add Name Say"},
        {"call Probe.Add many", "argument 1 should be int, got \"many\""},
        {"call Probe.Add \"2\"", "argument 1 should be int, got \"2\""},
        {"call Probe.Add", "Add takes 1 argument(s), got 0"},
        {"expect field Probe.count 3", "expected Probe.count \"3\", found \"0\""},
        {"expect field Probe.ratio 0.5002", "expected Probe.ratio \"0.5002\", found \"0.5\""},
        {"expect field Probe.nope 1", "Probe has no field nope"},
        {"expect field TrailRenderer.time 1", "no active TrailRenderer on screen Test"},
        {"expect text Canvas/Title Bye now",
         "expected Canvas/Title to read \"Bye now\", found \"Hi\""},
        {"expect text Probe x", "Probe has no Text"},
        {"expect shown Canvas/Hidden", "expected Canvas/Hidden shown, found it hidden"},
        {"expect hidden Canvas/Title", "expected Canvas/Title hidden, found it shown"},
        {"expect shown Gone", "expected Gone shown, found no such object"},
        {"expect hidden Gone", "expected Gone hidden, found no such object"},
        {"expect position Target 2 -1.5", "expected Target at (2, -1.5), found (2, -1)"},
        {"expect position Gone 0 0", "no object Gone on screen Test"},
        {"expect position Target 2", "usage: expect position PATH X Y [TOLERANCE]"},
        {"expect screen Other", "expected screen Other, found Test"},
        {"expect log Never said", "expected the log line \"Never said\""},
        {"expect store k 1", "expected store k=\"1\", found no such key"},
        {"expect store k", "usage: expect store KEY VALUE|absent"},
        {"expect maybe", "usage: expect field|screen|log|text|shown|hidden|store"},
        {"dump everything", "usage: dump store|log"},
        {"store set k", "usage: store set KEY VALUE"},
        {"store put k 1", "usage: store set KEY VALUE"},
        {"expect field Nowhere#Probe.count 0", "no object Nowhere on screen Test"},
        {"expect field Canvas/Title#Probe.count 0", "Canvas/Title has no Probe"},
        {"expect field #Probe.count 0", "expected Type.name"},
    };
    for (const Case& c : cases) {
        ScriptDriver fresh(t.engine(), t.backend(), out);
        EXPECT_FALSE(fresh.Run("screen Test\n" + std::string(c.line) + "\n", "t.kvs")) << c.line;
        const std::string& failure = fresh.Failure();
        // rfind with position 0 can match only at the start, so this asks for a prefix: the file
        // and line must open the message.
        EXPECT_EQ(failure.rfind("t.kvs:2: ", 0), 0u) << c.line << " -> " << failure;
        EXPECT_NE(failure.find(c.says), std::string::npos) << c.line << " -> " << failure;
    }
}

TEST_F(ScriptDriverTest, CommentsAndBlankLinesKeepLineNumbers) {
    // Whatever a comment holds: an open quote, a quote followed by a word.
    EXPECT_FALSE(
        driver.Run("# a script, \"quoted\n\nscreen Test\n   # it's \"a\"b\r\n\t\n"
                   "expect screen Other\n",
                   "notes.kvs"));
    // The script has a comment, an empty line, the screen command, an indented comment ending in a
    // carriage return and a line with just a tab, which puts the failing line at 6.
    EXPECT_EQ(driver.Failure().rfind("notes.kvs:6: expected screen Other", 0), 0u)
        << driver.Failure();
    // The failing command is counted as well: "screen Test" and "expect screen Other" make two,
    // and comments and blank lines add nothing.
    EXPECT_EQ(driver.CommandsRun(), 2);
}

TEST_F(ScriptDriverTest, TapsPressWhereTheObjectIsDrawn) {
    ASSERT_TRUE(driver.Run("screen Test", "t.kvs")) << driver.Failure();
    // Camera at (1, 2) seeing 5 units up and down: 128 pixels a unit.
    struct Case {
        const char* path;
        Vec2 screen;
    };
    // World objects go through the camera: Target at (2, -1) is 1 unit right of and 3 units below
    // (1, 2), so it lands at (360 + 128, 640 + 384) = (488, 1024). Canvas objects are offset from
    // the screen's centre in pixels with y pointing up: Title at (-100, 200) gives (260, 440), and
    // Add at (150, 100) gives (510, 540).
    const Case cases[] = {
        {"Target", {360.0f + 1.0f * 128.0f, 640.0f + 3.0f * 128.0f}},
        {"Canvas/Title", {260.0f, 440.0f}},
        {"Canvas/Picture", {360.0f, 1040.0f}},
        {"Canvas/Panel/Add", {510.0f, 540.0f}},
    };
    for (const Case& c : cases) {
        Probe& probe = ProbeOnScreen();
        // The same screen stays loaded over all the taps, so presses of the previous object have
        // to be dropped before counting this one's.
        probe.presses.clear();
        ASSERT_TRUE(driver.Run(std::string("tap ") + c.path, "t.kvs")) << driver.Failure();
        ASSERT_EQ(probe.presses.size(), 1u) << c.path;
        EXPECT_NEAR(probe.presses[0].x, c.screen.x, 0.01f) << c.path;
        EXPECT_NEAR(probe.presses[0].y, c.screen.y, 0.01f) << c.path;
    }
    // The button's tap went through to its binding; a drag off it does not click.
    EXPECT_EQ(ProbeOnScreen().count, 1);
    // The first press starts on the button but is let go at (10, 10), so it must not count. The
    // second press and release stay on the button, taking the count from 1 to 2 and not to 3.
    ASSERT_TRUE(driver.Run("press 510 540\nmove 10 10\nrelease\npress 510 540\nrelease", "t.kvs"));
    EXPECT_EQ(ProbeOnScreen().count, 2);
}

TEST_F(ScriptDriverTest, ASwipePressesMovesEveryFrameAndReleasesAtTheEnd) {
    // Right after the screen appears: the swipe first waits out the screen's press guard.
    ASSERT_TRUE(driver.Run("screen Test\nswipe 100 1000 300 600 0.05", "t.kvs"))
        << driver.Failure();
    const Probe& probe = ProbeOnScreen();
    ASSERT_EQ(probe.presses.size(), 1u);
    EXPECT_EQ(probe.presses[0], (Vec2{100, 1000}));
    // 0.05 s is 3 frames of moves after the press frame, evenly spaced, ending on the target.
    ASSERT_EQ(probe.held.size(), 4u);
    EXPECT_NEAR(probe.held[1].x, 166.667f, 0.01f);
    EXPECT_NEAR(probe.held[2].y, 733.333f, 0.01f);
    EXPECT_EQ(probe.held[3], (Vec2{300, 600}));
    EXPECT_EQ(probe.releases, 1);
    // Shows that the guard was waited out and not bypassed: by the end of the swipe the engine
    // takes presses at the current time.
    EXPECT_TRUE(t.engine().AcceptsPressAt(t.engine().Time()));
}

TEST_F(ScriptDriverTest, CaptureHandsTheLastFrameToTheCapturer) {
    std::string written;
    std::size_t items = 0;
    CapturePart taken;
    // Stands in for the code that writes pictures and just notes what it was handed. Returning
    // false with a text in error is how a capturer reports failure, and "bad.png" takes that path.
    driver.SetCapturer([&](const RenderList& frame, const std::string& path,
                           const CapturePart& part, std::string& error) {
        if (path == "bad.png") {
            error = "disk full";
            return false;
        }
        written = path;
        items = frame.items.size();
        taken = part;
        return true;
    });
    ASSERT_TRUE(driver.Run("screen Test\ncapture shot.png", "t.kvs")) << driver.Failure();
    EXPECT_EQ(written, "shot.png");
    // The list passed to the capturer has to be the engine's last frame. The check that it holds
    // more than 0 items keeps two empty lists from passing as a match.
    EXPECT_EQ(items, t.engine().LastFrame().items.size());
    EXPECT_GT(items, 0u);
    // Without numbers on the line the part is the whole reference screen, 720 by 1280.
    EXPECT_EQ(taken.width, 720);
    EXPECT_EQ(taken.height, 1280);
    // A part of the picture, which must lie within it.
    ASSERT_TRUE(driver.Run("capture part.png 700 1000 20 280", "t.kvs")) << driver.Failure();
    EXPECT_EQ(taken.x, 700);
    EXPECT_EQ(taken.y, 1000);
    EXPECT_EQ(taken.width, 20);
    EXPECT_EQ(taken.height, 280);
    // In turn: one pixel too far right (701 + 20 = 721), no width, a negative start, and a part
    // without its height.
    for (const char* outside : {"capture p.png 701 0 20 10", "capture p.png 0 0 0 10",
                                "capture p.png -1 0 5 5", "capture p.png 0 0 5"}) {
        EXPECT_FALSE(driver.Run(outside, "t.kvs")) << outside;
    }
    EXPECT_FALSE(driver.Run("capture bad.png", "t.kvs"));
    EXPECT_NE(driver.Failure().find("t.kvs:1: capture bad.png: disk full"), std::string::npos)
        << driver.Failure();
}

TEST_F(ScriptDriverTest, CallsReadsAndTime) {
    // Steps are counted as a difference, because the engine may have stepped before the script
    // starts.
    const std::uint64_t before = t.engine().StepCount();
    // The two calls add up to 2 - 5 = -3, which also shows that negative arguments are parsed. The
    // unquoted "Team 12" is read to the end of the line. The second position check passes because
    // 2.4 is within the given tolerance of 0.5 from 2, where the first one uses the default.
    ASSERT_TRUE(
        driver.Run("screen Test\n"
                   "frames 3\n"
                   "seconds 0.5\n"
                   "call Probe.Add 2\n"
                   "call Probe.Add -5\n"
                   "expect field Probe.count -3\n"
                   "call Probe.Name \"Team 12\"\n"
                   "expect field Probe.name Team 12\n"
                   "expect field Probe.ratio 0.50005\n"
                   "expect position Target 2 -1\n"
                   "expect position Target 2.4 -1 0.5\n",
                   "t.kvs"))
        << driver.Failure();
    // One frame for the screen, 3, 30, and one after each call.
    EXPECT_EQ(t.engine().StepCount() - before, 1u + 3u + 30u + 3u);
    // The expect lines take no frame: if they did, the driver's own count would be above 37.
    EXPECT_EQ(driver.FramesRun(), 37u);
}

TEST_F(ScriptDriverTest, LogLinesAreMatchedInOrderFromTheScriptsStart) {
    // Written before any script runs, so that the last failing row has a line in the log that must
    // not be found.
    Log::Write("said before");
    ASSERT_TRUE(
        driver.Run("screen Test\ncall Probe.Say A\ncall Probe.Say B\nexpect log A\n"
                   "expect log B",
                   "t.kvs"))
        << driver.Failure();
    // Each match moves past the matched line; lines from before the script never match.
    const std::pair<const char*, const char*> failing[] = {
        {"call Probe.Say A\ncall Probe.Say B\nexpect log B\nexpect log A", "t.kvs:4: "},
        {"call Probe.Say A\nexpect log A\nexpect log A", "t.kvs:3: "},
        {"expect log said before", "t.kvs:1: "},
    };
    for (const auto& [script, where] : failing) {
        ScriptDriver again(t.engine(), t.backend(), out);
        EXPECT_FALSE(again.Run(script, "t.kvs")) << script;
        EXPECT_EQ(again.Failure().rfind(where, 0), 0u) << again.Failure();
    }
    ScriptDriver dump(t.engine(), t.backend(), out);
    // The stream is shared with the other drivers of this fixture, so it is emptied before the
    // output is compared as a whole.
    out.str("");
    ASSERT_TRUE(dump.Run("call Probe.Say C\ndump log", "t.kvs"));
    // Although A and B were logged by earlier scripts in this test, the dump holds just the line
    // said since this script began.
    EXPECT_EQ(out.str(), "C\n");
}

TEST_F(ScriptDriverTest, StoreSettingsAndSeed) {
    int opponent = -1;
    // Returning false tells the driver that the value does not fit, and the line then fails with
    // "cannot take". The type has to be tested first, because std::get throws when the variant
    // holds something else.
    driver.AddSetting("oppositeTeamID", [&](const Value& v) {
        if (!std::holds_alternative<int>(v)) return false;
        opponent = std::get<int>(v);
        return true;
    });
    t.engine().Store().SetInt("a", 1);
    t.engine().Store().SetString("b", "two words");
    // The value is the very word that means "no such key" in an expectation. Quoted, as in the
    // script below, it is compared as text; bare, it asks for the key to be missing, which is why
    // "expect store b absent" fails further down.
    t.engine().Store().SetString("c", "absent");
    // Takes the first number that seed 5 gives. The draw moves the generator on, so the later draw
    // can equal it only if the script's "seed 5" really starts the sequence again.
    Random::Seed(5);
    const int expected = Random::Range(0, 1000000);

    ASSERT_TRUE(
        driver.Run("set oppositeTeamID 7\n"
                   "expect store a 1\n"
                   "expect store b two words\n"
                   "expect store c \"absent\"\n"
                   "expect store d absent\n"
                   "seed 5\n"
                   "dump store\n",
                   "t.kvs"))
        << driver.Failure();
    EXPECT_EQ(opponent, 7);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    EXPECT_EQ(out.str(), "a=1\nb=two words\nc=absent\n");

    for (const char* line : {"set oppositeTeamID seven", "expect store b absent"}) {
        ScriptDriver again(t.engine(), t.backend(), out);
        again.AddSetting("oppositeTeamID",
                         [](const Value& v) { return std::holds_alternative<int>(v); });
        EXPECT_FALSE(again.Run(line, "t.kvs")) << line;
        // The first letter tells the two lines apart: "set" must be refused by the setting, while
        // "expect" must report the value it found.
        EXPECT_NE(
            again.Failure().find(line[0] == 's' ? "cannot take \"seven\"" : "found \"two words\""),
            std::string::npos)
            << again.Failure();
    }
}

TEST_F(ScriptDriverTest, StoreSetAndOneObjectsComponent) {
    // An unquoted 3 is stored as a number and a quoted "7" as text, so quotes decide the type of a
    // stored value. The Canvas/Hidden line also shows that a component named through its object is
    // found on a hidden object, whereas a bare type name looks for an active one.
    ASSERT_TRUE(
        driver.Run("store set a 3\n"
                   "store set b \"7\"\n"
                   "store set c \"two words\"\n"
                   "screen Test\n"
                   "expect field Canvas/Hidden#Text.text x\n"
                   "call Probe#Probe.Add 2\n"
                   "expect field Probe#Probe.count 2\n",
                   "t.kvs"))
        << driver.Failure();
    const SettingsStore& store = t.engine().Store();
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_EQ(store.GetString("b"), "7");
    EXPECT_EQ(store.GetString("c"), "two words");
}

TEST_F(ScriptDriverTest, AdvertOutcomeGoesToTheNextShow) {
    // Turns whichever callback arrives into one word, so a table of outcomes can be compared with
    // a single string. An empty string means no callback came.
    struct Listener : AdListener {
        std::string got;
        void OnAdUnitShowComplete(const std::string&, AdShowCompletion state) override {
            got = state == AdShowCompletion::Skipped ? "skipped" : "completed";
        }
        void OnAdUnitShowFailure(const std::string&, const std::string&,
                                 const std::string&) override {
            got = "failed";
        }
    };
    const std::pair<const char*, const char*> cases[] = {
        {"advert skip", "skipped"}, {"advert fail", "failed"}, {"advert complete", "completed"}};
    for (const auto& [line, outcome] : cases) {
        // A different outcome first, so a command that does nothing cannot pass.
        t.backend().HeadlessAdvertService().SetNextOutcome(
            std::string(outcome) == "completed" ? HeadlessAdverts::Outcome::Skip
                                                : HeadlessAdverts::Outcome::Complete);
        ASSERT_TRUE(driver.Run(line, "t.kvs")) << driver.Failure();
        Listener listener;
        // A token passed along with the listener to tell that the listener still exists. It has to
        // stay in scope until the events have been pumped.
        auto alive = std::make_shared<char>(0);
        t.backend().Adverts().Show("unit", listener, alive);
        // Delivers the advert's callbacks before the result is read.
        t.backend().PumpServiceEvents();
        EXPECT_EQ(listener.got, outcome) << line;
    }
}

TEST_F(ScriptDriverTest, GameHandOverValuesCanBeSet) {
    GameSetup::AddSettings(driver);
    // These values are static and outlive the test, so they are reset here and again at the end,
    // which keeps tests from seeing each other's scores.
    SaveGameData::ResetHandOverValues();
    ASSERT_TRUE(
        driver.Run("set oppositeTeamID 17\nset playerTeamScore 3\nset oppositeTeamScore 2\n"
                   "set isPenaltyShootout true",
                   "t.kvs"))
        << driver.Failure();
    EXPECT_EQ(SaveGameData::oppositeTeamID, 17);
    EXPECT_EQ(SaveGameData::playerTeamScore, 3);
    EXPECT_EQ(SaveGameData::oppositeTeamScore, 2);
    EXPECT_TRUE(SaveGameData::isPenaltyShootout);

    // Each value has the wrong type for its setting: quoted text for an int, a fraction for an
    // int, and a number for a bool. No conversion is attempted, not even from "17" or 1.
    for (const char* line :
         {"set oppositeTeamID \"17\"", "set playerTeamScore 1.5", "set isPenaltyShootout 1"}) {
        ScriptDriver again(t.engine(), t.backend(), out);
        GameSetup::AddSettings(again);
        EXPECT_FALSE(again.Run(line, "t.kvs")) << line;
    }
    // The refused lines must leave the values set earlier in place, not cleared or half written.
    EXPECT_EQ(SaveGameData::oppositeTeamID, 17);
    EXPECT_EQ(SaveGameData::playerTeamScore, 3);
    SaveGameData::ResetHandOverValues();
}

}  // namespace
}  // namespace kickvale
