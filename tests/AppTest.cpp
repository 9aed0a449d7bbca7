/*
 * Runs the application inside the test process and checks what someone at the command line would
 * meet: exit codes, messages and written files. RunApp hands arguments to App::Run with string
 * streams in place of the console, and TempAssets gives a test its own folder for scenes, prefabs,
 * scripts and saved data. The parsers of the command line and of script lines are also called
 * directly, below the level of a whole run. StartupTimings keeps its state in the process, so its
 * test resets it before each measurement.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DesktopRun.h"
#include "app/ScriptLine.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimings.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code = 0;
    std::string out;
    std::string err;
};

// No child process is started, so static state such as the log echo and the start-up timings
// carries over from one call to the next.
RunResult RunApp(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = App::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A throw-away assets folder with scenes/ and prefabs/.
class TempAssets {
public:
    TempAssets() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "kickvale-app-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
    }
    // The error_code overload keeps remove_all from throwing out of a destructor when something in
    // the folder cannot be deleted.
    ~TempAssets() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Missing parent folders are made first, so "prefabs/rows/Row.json" works without preparation.
    // The temporary stream closes at the end of its statement, which means the file is complete
    // before the app reads it. Writing to the same path again replaces the old text.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }
    std::string Dir() const { return dir_.string(); }

private:
    fs::path dir_;
};

TEST(CommandLine, ExitCodes) {
    Log::SetEcho(false);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;  // on stderr, or on stdout for success
    };
    // Code 2 is a command line that was refused, code 1 a well-formed one whose work failed. Some
    // rows sit right at a limit: 4294967296 is 2^32, one more than 32 unsigned bits hold, and
    // 3600.01 is just over the hour. A separate "-1" after --seed counts as a missing value
    // because it starts with a dash, while "--seconds=-1" carries its value along and fails on the
    // range instead.
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown flag --bogus"},
        {{"-x"}, 2, "unknown flag -x"},
        {{"--data-dir"}, 2, "--data-dir needs a value"},
        {{"--data-dir="}, 2, "--data-dir needs a value"},
        {{"--script", "--headless"}, 2, "--script needs a value"},
        {{"--seed", "12ab"}, 2, "--seed needs a whole number"},
        {{"--seed", "-1"}, 2, "--seed needs a value"},
        {{"--seed", "4294967296"}, 2, "--seed needs a whole number"},
        {{"--seconds", "soon"}, 2, "--seconds needs a number"},
        {{"--seconds", "inf"}, 2, "--seconds needs a number of seconds from 0 to 3600"},
        {{"--seconds=-1"}, 2, "from 0 to 3600"},
        {{"--seconds", "3600.01"}, 2, "from 0 to 3600"},
        {{"--seconds", "1e39"}, 2, "from 0 to 3600"},
        {{"--record", "r.rec", "--check"}, 2, "--record goes with play or --script"},
        {{"--replay", "r.rec", "--script", "s.kvs"}, 2, "cannot be combined"},
        {{"--check=", "x"}, 2, "--check needs a value"},
        {{"--headless=yes"}, 2, "--headless takes no value"},
        {{"--check", "--script", "a.kvs"}, 2, "cannot be combined"},
        {{"stray"}, 2, "unexpected argument \"stray\""},
        {{"--check", "a", "b"}, 2, "unexpected argument \"b\""},
        {{"--solve", "../Group01"}, 2, "--solve takes a layout's name"},
        {{"--solve", "--bot"}, 2, "cannot be combined"},
        {{"--solutions", "s.txt"}, 2, "--solutions goes with --solve, --check or --bot"},
        {{"--bot", "--tournaments", "0"}, 2, "--tournaments needs a whole number of cups"},
        {{"--tournaments", "3"}, 2, "--tournaments goes with --bot"},
        {{"--solve-job", "Group01"}, 1, "give LAYOUT:normal or LAYOUT:fast"},
        {{"--solve", "Group99"}, 1, "no layout Group99; the layouts are Group01, "},
        {{"--help"}, 0, "usage: kickvale"},
        {{"--seed", "3", "--help"}, 0, "--export-sounds DIR"},
        {{"--version"}, 0, "kickvale 0."},
    };
    for (const Case& c : cases) {
        const RunResult r = RunApp(c.args);
        // Help and version text belongs on standard output, complaints on standard error, so the
        // expected code decides which stream is searched.
        const std::string& text = c.code == 0 ? r.out : r.err;
        EXPECT_EQ(r.code, c.code) << c.args[0];
        EXPECT_NE(text.find(c.says), std::string::npos) << c.args[0] << " said: " << text;
        // Only a refused command line must repeat the usage; a failed job such as an unknown
        // layout is not held to that.
        if (c.code == 2) {
            EXPECT_NE(r.err.find("usage:"), std::string::npos) << c.args[0];
        }
    }
}

TEST(CommandLine, HelpNamesEveryFlag) {
    const std::string usage = CommandLine::Usage();
    for (const std::string& flag : CommandLine::FlagNames()) {
        // The space after the flag stops a longer flag from standing in for a shorter one: without
        // it "--solve" would be found inside "--solve-job".
        EXPECT_NE(usage.find(flag + " "), std::string::npos) << flag;
    }
}

TEST(CommandLine, ValuesLandInOptions) {
    for (const char* check : {"--check=scenes/extra", "--check"}) {
        std::vector<std::string> args = {check};
        // The folder is either joined with an equals sign or follows as the next argument; both
        // spellings must give the same checkDir.
        if (std::string(check) == "--check") args.push_back("scenes/extra");
        const auto c = CommandLine::Parse(args);
        ASSERT_TRUE(c.ok) << c.error;
        EXPECT_EQ(c.options.checkDir, "scenes/extra") << check;
    }
    // --scenes may be repeated and collects its folders in the order given, here a then b. The
    // space in "/tmp/d e" must survive, and 2.5 has an exact float value, so it can be compared
    // with plain equality below.
    const auto r =
        CommandLine::Parse({"--check", "scenes/extra", "--seed=7", "--scenes", "a", "--scenes=b",
                            "--data-dir", "/tmp/d e", "--assets=x", "--seconds=2.5"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.mode, AppOptions::Mode::Check);
    EXPECT_EQ(r.options.checkDir, "scenes/extra");
    ASSERT_TRUE(r.options.seed.has_value());
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.sceneDirs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.options.dataDir, "/tmp/d e");
    EXPECT_EQ(r.options.assetsDir, "x");
    EXPECT_EQ(r.options.seconds, 2.5f);

    const auto script = CommandLine::Parse({"--script", "run.kvs"});
    ASSERT_TRUE(script.ok);
    EXPECT_EQ(script.options.mode, AppOptions::Mode::Script);
    // --headless was not passed here: script mode switches it on by itself.
    EXPECT_TRUE(script.options.headless);
}

TEST(Check, NamesFileObjectAndFieldOfEachError) {
    TempAssets assets;
    // The sound scene must add no line to the report, which the exact line count below confirms.
    assets.Write("scenes/Good.json", R"({"format": 1, "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Title", "components": [{"type": "Text", "text": "hi"}]}]}]})");
    assets.Write("scenes/Broken.json", R"({"format": 1, "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Title", "components": [{"type": "Text", "txet": "hi"}]}]}]})");
    // Lies one folder down, so the check has to search prefabs recursively and name the prefab by
    // its relative path, rows/Row.
    assets.Write("prefabs/rows/Row.json", R"({"format": 1, "prefab":
        {"name": "Row", "components": [{"type": "Image", "colour": "#ffffff"}]}})");

    const RunResult broken = RunApp({"--check", "--assets", assets.Dir()});
    EXPECT_EQ(broken.code, 1);
    // Errors found in the content are the result of a check and go to standard output, one a line,
    // with the scene's ahead of the prefab's.
    std::vector<std::string> lines;
    std::istringstream in(broken.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << broken.out;
    EXPECT_NE(lines[0].find("Broken.json: Canvas/Title: Text"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"txet\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("rows/Row"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"colour\""), std::string::npos) << lines[1];

    // The same folders once mended, and a scene folder given on the command line.
    assets.Write("scenes/Broken.json", R"({"format": 1, "objects": []})");
    assets.Write("prefabs/rows/Row.json", R"({"format": 1, "prefab": {"name": "Row"}})");
    const RunResult clean = RunApp({"--check", "--assets", assets.Dir()});
    EXPECT_EQ(clean.code, 0) << clean.out << clean.err;
    // Good and Broken make the two scenes; the mended prefab is not counted among them. A scene
    // with an empty object list is valid.
    EXPECT_NE(clean.out.find("OK: 2 scene(s)"), std::string::npos) << clean.out;

    const RunResult missing =
        RunApp({"--check", assets.Dir() + "/nowhere", "--assets", assets.Dir()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("nowhere"), std::string::npos) << missing.err;

    // An assets folder named on the command line: its scenes and its own prefabs.
    TempAssets other;
    other.Write("scenes/Uses.json", R"({"format": 1, "objects": [{"prefab": "Mine"}]})");
    // The tag is a number on purpose. The prefab exists only in this second folder, so an error
    // naming this path shows that prefabs were checked there and not just under --assets.
    other.Write("prefabs/Mine.json", R"({"format": 1, "prefab": {"name": "Mine", "tag": 3}})");
    // The trailing slash must not turn into a double one: the message is expected to hold the
    // folder, one slash, then prefabs/Mine.json.
    const RunResult named = RunApp({"--check", other.Dir() + "/", "--assets", assets.Dir()});
    EXPECT_EQ(named.code, 1);
    EXPECT_NE(named.out.find(other.Dir() + "/prefabs/Mine.json: Mine: \"tag\" must be a string"),
              std::string::npos)
        << named.out;

    // A folder without a single scene is no success.
    TempAssets empty;
    // Tries both ways of naming the folder, as an assets folder and as the scenes folder within
    // it.
    for (const std::string& dir : {empty.Dir(), empty.Dir() + "/scenes"}) {
        const RunResult none = RunApp({"--check=" + dir, "--assets", assets.Dir()});
        EXPECT_EQ(none.code, 1) << dir;
        EXPECT_NE(none.err.find("no scene file"), std::string::npos) << none.err;
    }
    const RunResult folder = RunApp({"--script", assets.Dir()});
    EXPECT_EQ(folder.code, 1);
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << folder.err;
}

// --timings names every phase of the start-up, and a phase timed inside another is taken out
// of the outer one, so the lines add up to the total.
TEST(StartupTimings, PhasesAddUpAndInnerScopesLeaveTheOuter) {
    Log::SetEcho(false);
    StartupTimings::Reset();
    {
        const StartupTimings::Scope outer(StartupTimings::Phase::FirstFrame);
        // Declared second, so it is destroyed first, and the sleep happens while both scopes are
        // open.
        const StartupTimings::Scope inner(StartupTimings::Phase::Pictures);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The sleep lasts at least 20 ms, and the bound leaves 1 ms of slack. Had the outer phase
    // counted it too, FirstFrame would be near 0.020 and break its 0.005 limit.
    EXPECT_GE(StartupTimings::Seconds(StartupTimings::Phase::Pictures), 0.019);
    EXPECT_LT(StartupTimings::Seconds(StartupTimings::Phase::FirstFrame), 0.005);
    StartupTimings::Stop();
    { const StartupTimings::Scope ignored(StartupTimings::Phase::Scene); }
    // Exact equality holds because a scope opened after Stop adds nothing at all, not merely a
    // very short time.
    EXPECT_EQ(StartupTimings::Seconds(StartupTimings::Phase::Scene), 0.0);

    TempAssets assets;
    StartupTimings::Reset();
    const RunResult run = RunApp({"--headless", "--seconds", "0", "--timings", "--assets",
                                  KICKVALE_ASSETS_DIR, "--data-dir", assets.Dir() + "/data"});
    EXPECT_EQ(run.code, 0) << run.err;
    for (const char* phase :
         {"libraries", "store", "sounds", "scene", "pictures", "first frame", "total"}) {
        // The line break and two spaces in front, and the space behind, tie the match to the start
        // of a report line, so the same word elsewhere in the output does not count.
        EXPECT_NE(run.err.find("\n  " + std::string(phase) + " "), std::string::npos)
            << phase << " in:\n"
            << run.err;
    }
}

// A data folder the store cannot be kept in: said on standard error at start-up, and the
// menu no longer claims the tournament is saved.
TEST(DataFolder, AnUnusableStoreIsReportedAndNothingClaimsASave) {
    Log::SetEcho(false);
    TempAssets place;
    const fs::path data = fs::path(place.Dir()) / "data";
    fs::create_directories(data / "settings.db");  // a folder where the file should be
    // Going back from the menu opens the exit dialog, whose message the script then compares. A
    // failed expectation would show in the exit code.
    place.Write("exit.kvs",
                "screen MenuScreen\n"
                "back\n"
                "expect text Canvas/ExitDialog/Panel/Message "
                "Your tournament is not saved: the game cannot write its data folder.\n");
    const RunResult unsaved =
        RunApp({"--script", place.Dir() + "/exit.kvs", "--data-dir", data.string()});
    // Zero means two things here: the game keeps running without a usable store, and the script's
    // expectation about the message held.
    EXPECT_EQ(unsaved.code, 0) << unsaved.out << unsaved.err;
    EXPECT_NE(unsaved.err.find("the career cannot be saved in " + (data / "settings.db").string()),
              std::string::npos)
        << unsaved.err;

    // Removes the blocking folder, so the second run uses the same data path with nothing in the
    // way. fs::remove deletes a directory only when it is empty.
    fs::remove(data / "settings.db");
    place.Write("saved.kvs",
                "screen MenuScreen\n"
                "back\n"
                "expect text Canvas/ExitDialog/Panel/Message "
                "Your tournament is saved. See you back on the pitch!\n");
    const RunResult saved =
        RunApp({"--script", place.Dir() + "/saved.kvs", "--data-dir", data.string()});
    EXPECT_EQ(saved.code, 0) << saved.out << saved.err;
    // The whole stream must be empty, which rules out any other complaint as well as the one about
    // saving.
    EXPECT_EQ(saved.err, "");
}

TEST(Script, CaptureWritesTheFrameAsAPictureOrSaysWhyNot) {
    TempAssets assets;
    assets.Write("scenes/Red.json", R"({"format": 1, "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Box", "components": [
                {"type": "Image", "color": "#ff0000", "size": [720, 1280]}]}]}]})");
    const std::string picture = assets.Dir() + "/red.png";
    assets.Write("run.kvs", "screen Red\ncapture " + picture + "\n");
    const RunResult run = RunApp({"--script", assets.Dir() + "/run.kvs", "--assets", assets.Dir(),
                                  "--data-dir", assets.Dir() + "/data"});
    // Without a software renderer the capture has to fail with a reason instead of reporting
    // success, so this branch is a real check and not a skip.
    if (!DesktopAvailable()) {
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("no software renderer"), std::string::npos) << run.err;
        return;
    }
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    std::ifstream file(picture, std::ios::binary);
    // Zero-filled, so a missing or short file gives a failed comparison rather than stray bytes.
    // The PNG signature has the letters PNG in its second to fourth bytes, hence the offset of one
    // below.
    char magic[8] = {};
    file.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(ScriptLine, SplitsQuotesAndKeepsTheRest) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
        std::string restFrom2;
    };
    // Rest(2) is the text from the third token on, with inner spacing kept and the end trimmed. If
    // that text is a single quoted token, it comes back without quotes and escapes; in the row
    // with A and an empty string the quotes stay, since the rest starts with a plain word. The
    // last row treats tabs and a carriage return as blanks, and has an empty rest because it holds
    // just two tokens.
    const Case cases[] = {
        {"expect text Canvas/Title  Hello   world ",
         {"expect", "text", "Canvas/Title", "Hello", "world"},
         "Canvas/Title  Hello   world"},
        {"expect log \"Team Data Saved ID\"",
         {"expect", "log", "Team Data Saved ID"},
         "Team Data Saved ID"},
        {"set name \"say \\\"hi\\\" \\\\ bye\"",
         {"set", "name", "say \"hi\" \\ bye"},
         "say \"hi\" \\ bye"},
        {"expect text A \"\"", {"expect", "text", "A", ""}, "A \"\""},
        {"\ttap\tButton\r", {"tap", "Button"}, ""},
    };
    for (const Case& c : cases) {
        ScriptLine line;
        std::string error;
        ASSERT_TRUE(line.Split(c.line, error)) << c.line << ": " << error;
        std::vector<std::string> tokens;
        for (const auto& token : line.Tokens()) tokens.push_back(token.text);
        EXPECT_EQ(tokens, c.tokens) << c.line;
        EXPECT_EQ(line.Rest(2), c.restFrom2) << c.line;
    }
    // One quote is never closed; the other is closed but has a letter directly after it, where a
    // blank or the end of the line is required.
    for (const char* bad : {"expect log \"open", "set a \"b\"c"}) {
        ScriptLine line;
        std::string error;
        EXPECT_FALSE(line.Split(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace kickvale
