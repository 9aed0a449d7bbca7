/*
 * Turns a command line into one run of the program and an exit code. The arguments are parsed once
 * into options, and the chosen mode decides which folders must be found or created before its work
 * begins. Checking, scripts, headless play and sound export are carried out here, while solving,
 * the bot, screenshots and the desktop window are handed on. A run that plays wraps its backend in
 * a session before building the engine on it, and the session has the last word on the exit code.
 * Results go to one stream and failures to the other.
 */
#include "app/App.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>

#include "app/AppOptions.h"
#include "app/AssetFolder.h"
#include "app/BuildVersion.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DesktopRun.h"
#include "app/FrameCapture.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "app/Session.h"
#include "audio/SoundSynth.h"
#include "audio/WavFile.h"
#include "autoplay/BotCommand.h"
#include "autoplay/SolutionCheck.h"
#include "autoplay/SolveCommand.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StartupTimings.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Services.h"

namespace kickvale {
namespace {

// The .json files under folder, sorted, as paths; recursive for prefabs, which may sit in
// subfolders (a few levels: a link that loops back must not run on for ever).
void JsonFiles(const FileSystem& files, const std::string& folder, bool recursive,
               std::vector<std::string>& out, int depth = 0) {
    for (const FileSystem::Entry& entry : files.ListFolder(folder)) {
        const std::string path = folder + "/" + entry.name;
        if (entry.kind == FileSystem::Kind::Folder) {
            // The first call has depth 0, so files up to eight folders below the starting one are
            // found and deeper ones are left out without a message.
            if (recursive && depth < 8) JsonFiles(files, path, true, out, depth + 1);
        } else if (entry.name.size() > 5 && entry.name.ends_with(".json")) {
            out.push_back(path);
        }
    }
}

// How a mode uses the data folder.
enum class DataUse {
    None,      // not at all
    ReadOnly,  // reads the career if there is one; creates nothing
    Play,      // keeps the career: created if missing
};

// Fills in the assets and data folders; false, with the reason on err, when they are unusable.
bool ResolveFolders(AppOptions& options, DataUse use, std::ostream& err) {
    // The name as given is kept because the search result overwrites it, and the error below must
    // tell a wrong --assets from none at all.
    const std::string given = options.assetsDir;
    options.assetsDir = AssetFolder::Find(given);
    if (options.assetsDir.empty()) {
        err << "kickvale: no assets folder"
            << (given.empty() ? " found (give one with --assets)" : " at " + given) << "\n";
        return false;
    }
    if (use == DataUse::None) {
        // Clears even a folder named on the command line, so such a mode cannot reach the player's
        // career through these options.
        options.dataDir.clear();
        return true;
    }
    if (options.dataDir.empty()) options.dataDir = DataFolder::Default();
    // Returns before Prepare, the step that may create the folder, so a read-only run leaves the
    // disk as it was.
    if (use == DataUse::ReadOnly) return true;  // an empty name reads no career
    std::string error;
    if (!DataFolder::Prepare(options.dataDir, error)) {
        err << "kickvale: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int App::Main(int argc, char** argv) {
    StartupTimings::MarkMain();
    GameSetup::KeepHeapSmall();
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Run(args, std::cout, std::cerr);
}

// Exit codes: 2 for a command line that cannot be parsed, 0 for help and version, otherwise
// whatever the mode returns. The options stay changeable because RunMode writes the resolved
// folders into them.
int App::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.ok) {
        err << "kickvale: " << parsed.error << "\n" << CommandLine::Usage();
        return 2;
    }
    AppOptions& options = parsed.options;
    if (options.mode == AppOptions::Mode::Help) {
        out << CommandLine::Usage();
        return 0;
    }
    if (options.mode == AppOptions::Mode::Version) {
        out << "kickvale " << BuildVersion() << "\n";
        return 0;
    }
    const int code = RunMode(options, out, err);
    // Printed whether the mode succeeded or not, and on the error stream, so it does not mix with
    // the mode's results.
    if (options.timings) StartupTimings::Print(err);
    return code;
}

int App::RunMode(AppOptions& options, std::ostream& out, std::ostream& err) {
    // Any standard exception thrown by a mode ends here as a one-line message and exit code 1, so
    // the caller still gets to print the timings.
    try {
        switch (options.mode) {
            case AppOptions::Mode::ExportSounds:
                // Needs no folders resolved: the clips are synthesised, not read from the assets.
                return ExportSounds(options, out, err);
            case AppOptions::Mode::Check:
                if (!ResolveFolders(options, DataUse::None, err)) return 1;
                return Check(options, out, err);
            case AppOptions::Mode::Script:
                if (FileSystem::Disk().IsFolder(options.script)) {
                    err << "kickvale --script: " << options.script
                        << " is a folder; give a script file (docs/driver.md)\n";
                    return 1;
                }
                // A plain script run plays on the kept career and may create its folder; a
                // recorded one only reads the career.
                if (!ResolveFolders(
                        options, options.record.empty() ? DataUse::Play : DataUse::ReadOnly, err)) {
                    return 1;
                }
                return RunScript(options, out, err);
            case AppOptions::Mode::Screenshot:
                // The picture shows the player's career, read into a copy: picturing the
                // results screen records no match.
                if (!ResolveFolders(options, DataUse::ReadOnly, err)) return 1;
                return RunScreenshot(options, out, err);
            case AppOptions::Mode::Solve:
                if (!ResolveFolders(options, DataUse::None, err)) return 1;
                return SolveCommand::Run(options, out, err);
            case AppOptions::Mode::SolveJob:
                if (!ResolveFolders(options, DataUse::None, err)) return 1;
                return SolveCommand::RunJob(options, out, err);
            case AppOptions::Mode::Bot:
                if (!ResolveFolders(options, DataUse::None, err)) return 1;
                return BotCommand::Run(options, out, err);
            // Replay and play share the session code after the switch. Help and version were
            // answered in Run and are listed only so that every mode has a case.
            case AppOptions::Mode::Replay:
            case AppOptions::Mode::Play:
            case AppOptions::Mode::Help:
            case AppOptions::Mode::Version:
                break;
        }
        // A recording reads the career into a copy; a replay plays the recording's own.
        const DataUse use = options.mode == AppOptions::Mode::Replay ? DataUse::None
                            : options.record.empty()                 ? DataUse::Play
                                                                     : DataUse::ReadOnly;
        if (!ResolveFolders(options, use, err)) return 1;
        // Built after the folders are resolved, since it takes its paths from these options.
        Session session(options);
        if (!session.Open(err)) return 1;
        if (!options.headless && DesktopAvailable()) return RunDesktop(options, session, out, err);
        if (!options.headless) {
            // Reached when a window was wanted but the build has none. The length is left out for
            // a replay, which ends with its recording and not after a number of seconds.
            out << "kickvale: this build has no desktop window; running headless"
                << (session.Replays() ? "" : " for " + FloatText(options.seconds) + " s") << "\n";
        }
        return PlayHeadless(options, session, out, err);
    } catch (const std::exception& e) {
        err << "kickvale: " << e.what() << "\n";
        return 1;
    }
}

int App::Check(const AppOptions& given, std::ostream& out, std::ostream& err) {
    // A copy, because checking another assets folder redirects assetsDir below.
    AppOptions options = given;
    HeadlessBackend backend("");
    FileSystem& files = backend.Files();
    std::string scenes = options.assetsDir + "/scenes";
    if (!options.checkDir.empty()) {
        // Trailing slashes are dropped so that the paths joined below have a single one:
        // "levels//" becomes "levels". The size test keeps the root "/" from becoming empty.
        std::string dir = options.checkDir;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        if (!files.IsFolder(dir)) {
            err << "kickvale --check: " << dir << " is not a folder\n";
            return 1;
        }
        // An assets folder brings its own prefabs and sprites; a folder of scenes uses the
        // assets'.
        if (files.IsFolder(dir + "/scenes")) {
            options.assetsDir = dir;
            scenes = dir + "/scenes";
        } else {
            scenes = dir;
        }
    }
    const std::string prefabs = options.assetsDir + "/prefabs";
    // Missing sprites are reported by the loader; the log's echo would only repeat them.
    Log::SetEcho(false);
    // Must come after the choice above, as the engine's configuration is taken from the possibly
    // redirected assetsDir.
    Engine engine(backend, GameSetup::Config(options));
    // Problems in the game's data (the team list, its kits) come first.
    std::vector<std::string> errors = GameSetup::Prepare(engine);
    // Each file on its own: whatever one holds, the next is still checked.
    auto check = [&](const std::string& file, auto load) {
        // A new loader for each file, so Errors() holds that file's problems alone and none is
        // added twice.
        SceneLoader loader(engine.Sources());
        try {
            load(loader);
        } catch (const std::exception& e) {
            errors.push_back(file + ": could not be checked: " + e.what());
        }
        // Also runs after an exception, which keeps the problems the loader had noted before it
        // was thrown.
        errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
    };
    std::vector<std::string> sceneFiles;
    JsonFiles(files, scenes, false, sceneFiles);
    for (const std::string& file : sceneFiles) {
        check(file, [&](SceneLoader& loader) { loader.LoadFile(file); });
    }
    std::vector<std::string> prefabFiles;
    JsonFiles(files, prefabs, true, prefabFiles);
    for (const std::string& file : prefabFiles) {
        // A prefab is named by its path under the prefabs folder without ".json", five characters.
        // With prefabs "/a/prefabs" (10 characters) and file "/a/prefabs/ui/Button.json" (25),
        // this takes 25 - 10 - 1 - 5 = 9 characters from position 11: "ui/Button".
        const std::string name =
            file.substr(prefabs.size() + 1, file.size() - prefabs.size() - 1 - 5);
        check(file, [&](SceneLoader& loader) { loader.LoadPrefabAlone(name); });
    }
    // The field match's layouts must each have a way to a goal that still works.
    const bool checksMatch = std::any_of(sceneFiles.begin(), sceneFiles.end(), [](const auto& f) {
        return f.ends_with("/PuzzleGameplay.json");
    });
    std::size_t solutions = 0;
    // Solutions are tried only when everything loaded without errors; a broken scene is reported
    // by itself first.
    if (checksMatch && errors.empty()) {
        const std::vector<std::string> problems =
            SolutionCheck::Run(options.assetsDir, SolveCommand::SolutionsPath(options));
        errors.insert(errors.end(), problems.begin(), problems.end());
        // A flag, not a count. It is set even when problems were found, but the OK line that reads
        // it is reached only with no errors.
        solutions = 1;
    }
    for (const std::string& error : errors) out << error << "\n";
    if (!errors.empty()) {
        err << "kickvale --check: " << errors.size() << " error(s)\n";
        return 1;
    }
    // A folder without scenes fails, so a mistyped path is not reported as OK.
    if (sceneFiles.empty()) {
        err << "kickvale --check: no scene file (NAME.json) in " << scenes << "\n";
        return 1;
    }
    out << "OK: " << sceneFiles.size() << " scene(s) in " << scenes << " and " << prefabFiles.size()
        << " prefab(s) load cleanly" << (solutions ? "; every layout's solution scores" : "")
        << "\n";
    return 0;
}

int App::RunScript(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // The script reads the log through `expect log` and `dump log`; echoing would drown it.
    Log::SetEcho(false);
    Session session(options);
    HeadlessBackend backend(GameSetup::CaptureFolder(options));
    // The engine talks to the backend through the session's wrapper, while the driver below is
    // given the backend itself. Session and backend are declared first so that they outlive the
    // engine.
    Engine engine(session.Wrap(backend), session.Config());
    GameSetup::Prepare(engine);
    GameSetup::ReportStore(engine, err);
    ScriptDriver driver(engine, backend, out);
    GameSetup::AddSettings(driver);
    if (session.Records()) {
        // The lambda holds references to the session and the engine; both are declared before the
        // driver and so outlive it.
        driver.RecordFrom(
            [&](const std::string& screen) { session.BeginRecording(engine, screen); });
    }
    driver.SetCapturer(MakeFrameCapturer());
    int code = 0;
    if (!driver.RunFile(options.script)) {
        // Flushed first so that the script's own output comes before the failure when both streams
        // go to one terminal.
        out.flush();
        err << driver.Failure() << "\n";
        code = 1;
    } else {
        out << "OK: " << options.script << ": " << driver.CommandsRun() << " command(s), "
            << driver.FramesRun() << " frame(s)\n";
    }
    // A failed script also goes through Finish, which receives the code and gives the final one.
    return session.Finish(engine, code, out, err);
}

int App::PlayHeadless(const AppOptions& options, Session& session, std::ostream& out,
                      std::ostream& err) {
    HeadlessBackend backend(GameSetup::CaptureFolder(options));
    // Held in an optional so that reset() can end the timing as soon as the engine is built; a
    // block would end the engine's life as well.
    std::optional<StartupTimings::Scope> store(StartupTimings::Phase::Store);
    Engine engine(session.Wrap(backend), session.Config());
    store.reset();
    GameSetup::Prepare(engine);
    GameSetup::ReportStore(engine, err);
    if (!session.Start(engine, err)) return 1;
    // A replay runs to its last frame; other runs for their seconds.
    const long long frames = session.Replays() ? std::numeric_limits<long long>::max()
                                               : Engine::StepsIn(options.seconds);
    // All three conditions are tested before each frame, so a quit request or a finished session
    // stops the run with no further frame. For a replay, whose count is the largest possible,
    // those two are what end it.
    for (long long i = 0; i < frames && !backend.System().QuitRequested() && !session.Done(); ++i) {
        GameSetup::Frame(engine, i);
    }
    StartupTimings::Stop();
    return session.Finish(engine, 0, out, err);
}

int App::ExportSounds(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<AudioClip> clips = SoundSynth::MakeGameClips();
    if (!WavFile::ExportAll(clips, options.exportDir)) {
        err << "kickvale: the sounds could not be written to " << options.exportDir << "\n";
        return 1;
    }
    out << "wrote " << clips.size() << " sound(s) to " << options.exportDir << "\n";
    return 0;
}

}  // namespace kickvale
