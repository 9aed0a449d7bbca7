#include "app/App.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <limits>
#include <system_error>

#include "app/AppOptions.h"
#include "app/AssetFolder.h"
#include "app/BuildVersion.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DesktopRun.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "app/Session.h"
#include "audio/SoundSynth.h"
#include "audio/WavFile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StartupTimings.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Services.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// Files with the extension under folder, sorted; recursive for prefabs, which may sit in
// subfolders.
std::vector<fs::path> JsonFiles(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    auto add = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            add(*it);
        }
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            add(*it);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// How a mode uses the data folder.
enum class DataUse {
    None,      // not at all
    ReadOnly,  // reads the career if there is one; creates nothing
    Play,      // keeps the career: created if missing
};

// Fills in the assets and data folders; false, with the reason on err, when they are unusable.
bool ResolveFolders(AppOptions& options, DataUse use, std::ostream& err) {
    const std::string given = options.assetsDir;
    options.assetsDir = AssetFolder::Find(given);
    if (options.assetsDir.empty()) {
        err << "kickvale: no assets folder"
            << (given.empty() ? " found (give one with --assets)" : " at " + given) << "\n";
        return false;
    }
    if (use == DataUse::None) {
        options.dataDir.clear();
        return true;
    }
    if (options.dataDir.empty()) options.dataDir = DataFolder::Default();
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
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Run(args, std::cout, std::cerr);
}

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
    if (options.timings) StartupTimings::Print(err);
    return code;
}

int App::RunMode(AppOptions& options, std::ostream& out, std::ostream& err) {
    try {
        switch (options.mode) {
            case AppOptions::Mode::ExportSounds:
                return ExportSounds(options, out, err);
            case AppOptions::Mode::Check:
                if (!ResolveFolders(options, DataUse::None, err)) return 1;
                return Check(options, out, err);
            case AppOptions::Mode::Script:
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
        Session session(options);
        if (!session.Open(err)) return 1;
        if (!options.headless && DesktopAvailable()) return RunDesktop(options, session, out, err);
        if (!options.headless) {
            out << "kickvale: this build has no desktop window; running headless"
                << (session.Replays() ? "" : " for " + FloatText(options.seconds) + " s") << "\n";
        }
        return PlayHeadless(options, session, out, err);
    } catch (const std::exception& e) {
        err << "kickvale: " << e.what() << "\n";
        return 1;
    }
}

int App::Check(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const fs::path scenes = options.checkDir.empty() ? fs::path(options.assetsDir) / "scenes"
                                                     : fs::path(options.checkDir);
    const fs::path prefabs = fs::path(options.assetsDir) / "prefabs";
    std::error_code ec;
    // The assets may have no scenes yet; a folder named on the command line must exist.
    if (!options.checkDir.empty() && !fs::is_directory(scenes, ec)) {
        err << scenes.string() << ": not a folder\n";
        return 1;
    }
    // Missing sprites are reported by the loader; the log's echo would only repeat them.
    Log::SetEcho(false);
    HeadlessBackend backend("");
    Engine engine(backend, GameSetup::Config(options));
    std::vector<std::string> errors = GameSetup::Prepare(engine);
    const std::vector<fs::path> sceneFiles = JsonFiles(scenes, false);
    for (const fs::path& file : sceneFiles) {
        SceneLoader loader(engine);
        loader.LoadFile(file.string());
        errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
    }
    const std::vector<fs::path> prefabFiles = JsonFiles(prefabs, true);
    for (const fs::path& file : prefabFiles) {
        std::string name = file.lexically_relative(prefabs).replace_extension().generic_string();
        SceneLoader loader(engine);
        loader.LoadPrefabAlone(name);
        errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
    }
    for (const std::string& error : errors) out << error << "\n";
    if (!errors.empty()) {
        err << "kickvale --check: " << errors.size() << " error(s)\n";
        return 1;
    }
    out << "OK: " << sceneFiles.size() << " scene(s) in " << scenes.string() << " and "
        << prefabFiles.size() << " prefab(s) load cleanly\n";
    return 0;
}

int App::RunScript(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // The script reads the log through `expect log` and `dump log`; echoing would drown it.
    Log::SetEcho(false);
    Session session(options);
    HeadlessBackend backend(GameSetup::CaptureFolder(options));
    Engine engine(session.Wrap(backend), session.Config());
    GameSetup::Prepare(engine);
    GameSetup::ReportStore(engine, err);
    ScriptDriver driver(engine, backend, out);
    GameSetup::AddSettings(driver);
    if (session.Records()) {
        driver.RecordFrom(
            [&](const std::string& screen) { session.BeginRecording(engine, screen); });
    }
    int code = 0;
    if (!driver.RunFile(options.script)) {
        out.flush();
        err << driver.Failure() << "\n";
        code = 1;
    } else {
        out << "OK: " << options.script << ": " << driver.CommandsRun() << " command(s), "
            << driver.FramesRun() << " frame(s)\n";
    }
    return session.Finish(engine, code, out, err);
}

int App::PlayHeadless(const AppOptions& options, Session& session, std::ostream& out,
                      std::ostream& err) {
    HeadlessBackend backend(GameSetup::CaptureFolder(options));
    std::optional<StartupTimings::Scope> store(StartupTimings::Phase::Store);
    Engine engine(session.Wrap(backend), session.Config());
    store.reset();
    GameSetup::Prepare(engine);
    GameSetup::ReportStore(engine, err);
    if (!session.Start(engine, err)) return 1;
    // A replay runs to its last frame; other runs for their seconds.
    const long long frames = session.Replays() ? std::numeric_limits<long long>::max()
                                               : GameSetup::FramesIn(options.seconds);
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
