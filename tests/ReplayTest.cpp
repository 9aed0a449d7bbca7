/*
 * Checks that a recording of a played game survives being written to text and parsed back, that
 * damaged text is refused with a telling message, and that a script being recorded cannot alter
 * the game except through input. The first test fills a Recording by hand, writes it, parses the
 * text and compares field by field. The other two walk tables of bad texts and scripts, matching
 * part of the error each must give.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "platform/replay/Recording.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

InputState Input(bool held, bool pressed, bool released, bool back, float x, float y) {
    InputState input;
    input.pointerHeld = held;
    input.pointerPressed = pressed;
    input.pointerReleased = released;
    input.backPressed = back;
    input.pointerPosition = {x, y};
    return input;
}

// Floats are compared with == on purpose: a replay must feed the same bits, so a position that
// merely comes close counts as a loss.
bool Same(const InputState& a, const InputState& b) {
    return a.pointerHeld == b.pointerHeld && a.pointerPressed == b.pointerPressed &&
           a.pointerReleased == b.pointerReleased && a.backPressed == b.backPressed &&
           a.pointerPosition.x == b.pointerPosition.x && a.pointerPosition.y == b.pointerPosition.y;
}

// Every byte of a store key or text, every float of a position and every run of equal frames
// comes back exactly as it was written.
TEST(RecordingFile, WritesAndReadsBackExactly) {
    Recording r;
    r.version = "0.1+gabc \"quoted\"";
    // The largest 32-bit unsigned value, which a parser going through a signed int would reject or
    // turn negative.
    r.seed = 4294967295u;
    r.step = 1.0f / 60.0f;
    r.screen = "MenuScreen";
    r.values = {{"oppositeTeamID", "-7"}, {"isPenaltyShootout", "true"}};
    // The explicit lengths 7 and 8 keep the zero byte inside the key, where a plain literal would
    // end at "k". The space after \x01 stops the hex escape from swallowing the "e" that follows.
    r.store = {{"min", INT_MIN},
               {std::string("k\0ey\n\"\\", 7), std::string("t\xff\x01 ext\r", 8)},
               {"", std::string()}};
    // 719.99994 is the float just below 720, so printing too few digits would read back as 720.
    const InputState idle = Input(false, false, false, false, 0.1f, 719.99994f);
    const InputState press = Input(true, true, false, false, 1e-8f, -3.5e7f);
    const InputState all = Input(true, true, true, true, 360.0f, 1280.0f);
    // Runs of 3, 1, 2 and 1 frames: the first must be written as one line ending in "*3", and the
    // lone ones must still come back as single frames.
    r.frames = {idle, idle, idle, press, all, all, idle};

    const std::string text = r.Write();
    EXPECT_NE(text.find("*3\n"), std::string::npos) << "runs of equal frames take one line";
    Recording back;
    std::string error;
    ASSERT_TRUE(Recording::Parse(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.step, r.step);
    EXPECT_EQ(back.screen, r.screen);
    EXPECT_EQ(back.values, r.values);
    EXPECT_EQ(back.store, r.store);
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_TRUE(Same(back.frames[i], r.frames[i])) << "frame " << i;
    }
    // Writing the parsed copy again must give identical text, which also catches a loss that the
    // comparisons above do not look at.
    EXPECT_EQ(back.Write(), text);
}

TEST(RecordingFile, RefusesWhatIsNotAWholeRecording) {
    const std::string head =
        "kickvale recording 1\nversion \"v\"\nseed 1\nstep 0.0166666675\nscreen \"S\"\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"", "empty"},
        {"a diary\n", "line 1: not a kickvale recording"},
        {"kickvale recording 2\n", "line 1: recording format 2"},
        {head + "frames 2\n- 0 0\n", "cut short"},
        {head + "frames 2\n- 0 0\nend\n", "1 frame(s) of 2"},
        {head + "frames 1\n- 0 0 *2\nend\n", "more frames than the 1 declared"},
        {head + "frames 1\nhx 0 0\nend\n", "line 7: input flags \"hx\""},
        {head + "frames 1\nhh 0 0\nend\n", "input flags"},
        {head + "frames 1\n- nan 0\nend\n", "FLAGS X Y"},
        {head + "frames 1\n- 0 0 *0\nend\n", "*COUNT"},
        {head + "frames 1\n- 0 0\nend\nmore\n", "text after \"end\""},
        {head + "frames 99999999999\n", "more than"},
        {head + "store int \"k\" 2147483648\nframes 0\nend\n", "store int KEY NUMBER"},
        {head + "store text \"k\\q\" \"v\"\nframes 0\nend\n", "not understood"},
        {"kickvale recording 1\nversion \"v\"\nframes 0\nend\n", "before version, seed"},
        {head + "step 0\nframes 0\nend\n", "not understood"},
    };
    for (const Case& c : cases) {
        Recording r;
        std::string error;
        EXPECT_FALSE(Recording::Parse(c.text, r, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\nsaid: " << error;
    }
}

// A recording holds only input: a recorded script may set the game up before its first
// screen, then only press, wait, expect and dump.
TEST(RecordingScript, RefusesCommandsThatChangeTheGameBehindItsInput) {
    struct Case {
        const char* script;
        const char* says;  // empty: runs
    };
    const Case cases[] = {
        {"seed 2\nstore set a 1\nset oppositeTeamID 3\nscreen Empty\nframes 2\nexpect screen "
         "Empty\n",
         ""},
        {"set openingLayout Group01\nscreen Empty\n", "openingLayout is a setting of the tools"},
        {"frames 1\n", "the first frame comes from `screen`"},
        {"screen Empty\nseed 4\n", "seed changes the game behind its input"},
        {"screen Empty\nstore set a 1\n", "store changes the game behind its input"},
        {"screen Empty\nscreen Empty\n", "only the first screen is loaded by name"},
        {"call Canvas.Nothing\n", "call changes the game behind its input"},
        {"advert skip\n", "advert changes the game behind its input"},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so a screen loaded or a value stored by one script cannot
        // decide how the next one ends.
        testing::TestEngine t;
        t.WriteScene("Empty", R"({"format": 1, "objects": []})");
        std::ostringstream out;
        ScriptDriver driver(t.engine(), t.backend(), out);
        GameSetup::AddSettings(driver);
        std::vector<std::string> begun;
        driver.RecordFrom([&](const std::string& screen) { begun.push_back(screen); });
        const bool ran = driver.Run(c.script, "r.kvs");
        EXPECT_EQ(ran, c.says[0] == '\0') << c.script << driver.Failure();
        // For the script that runs, says is empty and find returns 0, so this check passes without
        // a special case.
        EXPECT_NE(driver.Failure().find(c.says), std::string::npos)
            << c.script << "\nsaid: " << driver.Failure();
        if (ran) {
            EXPECT_EQ(begun, std::vector<std::string>{"Empty"});
        }
    }
}

}  // namespace
}  // namespace kickvale
