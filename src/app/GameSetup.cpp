/*
 * Builds the engine's configuration from the command-line options, fills the engine with component
 * types, sound clips and kit sprites, and runs its first frame under timing. Config comes first,
 * since MakeKits and ReportStore read the folder and store flags back through the engine. The
 * start-up steps each run inside a timing scope of their own phase. A separate table ties the
 * names of the hand-over values to the static fields of SaveGameData; listing, setting and script
 * registration all walk that one table.
 */
#include "app/GameSetup.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cmath>
#include <filesystem>
#include <ostream>
#include <variant>

#include "app/AppOptions.h"
#include "app/DataFolder.h"
#include "app/GameComponents.h"
#include "app/ScriptDriver.h"
#include "audio/SoundSynth.h"
#include "career/SaveGameData.h"
#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/core/StartupTimings.h"
#include "platform/store/SettingsStore.h"
#include "presentation/TeamKitSprites.h"

namespace kickvale {
namespace {

// Each hand-over value, by name: an int or a flag of SaveGameData.
struct HandOver {
    // Exactly one of number and flag is set in each row, and the non-null one tells the value's
    // type. Code that reads a row relies on this, because it dereferences flag whenever number is
    // null.
    const char* name;
    int* number;
    bool* flag;
};

const std::vector<HandOver>& HandOvers() {
    // Built once, on the first call. The rows hold addresses rather than values, so every reader
    // sees what SaveGameData holds at that moment. A new row here is at once listed, settable and
    // open to scripts.
    static const std::vector<HandOver> values = {
        {"oppositeTeamID", &SaveGameData::oppositeTeamID, nullptr},
        {"playerTeamScore", &SaveGameData::playerTeamScore, nullptr},
        {"oppositeTeamScore", &SaveGameData::oppositeTeamScore, nullptr},
        {"isPenaltyShootout", nullptr, &SaveGameData::isPenaltyShootout},
    };
    return values;
}

}  // namespace

void GameSetup::KeepHeapSmall() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // A fixed threshold: glibc would otherwise raise it to the size of each large block freed.
    // Low enough for the pixels of small rasters and lines of text (32 to 128 KiB) to be
    // mapped on their own: in the heap, those freed among blocks still held left holes that
    // stayed resident (over a long match, half of the heap was free and resident).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
#endif
}

std::string GameSetup::CaptureFolder(const AppOptions& options) {
    // Either option alone is enough to send the pictures to the temporary folder.
    if (options.record.empty() && options.replay.empty()) return options.dataDir;
    return std::filesystem::temp_directory_path().string();
}

EngineConfig GameSetup::Config(const AppOptions& options) {
    EngineConfig config;
    config.assetsDir = options.assetsDir;
    // With no data folder the path stays empty, which ReportStore takes as nothing to warn about.
    config.storePath = options.dataDir.empty() ? "" : DataFolder::StorePath(options.dataDir);
    config.sceneDirs = options.sceneDirs;
    config.seed = options.seed;
    // A picture reads the career but never changes it.
    config.storeCopy = options.mode == AppOptions::Mode::Screenshot;
    return config;
}

std::vector<std::string> GameSetup::Prepare(Engine& engine) {
    RegisterTypes(engine);
    return MakeKits(engine);
}

void GameSetup::RegisterTypes(Engine& engine) {
    const StartupTimings::Scope timing(StartupTimings::Phase::Sounds);
    RegisterPlatformComponents(engine.Components());
    RegisterGameComponents(engine.Components());
    // Clips are moved into the engine; the returned list lives until the loop ends and is then
    // dropped.
    for (AudioClip& clip : SoundSynth::GameClipsToMake()) engine.Clips().Add(std::move(clip));
}

std::vector<std::string> GameSetup::MakeKits(Engine& engine) {
    const StartupTimings::Scope timing(StartupTimings::Phase::Pictures);
    std::vector<std::string> problems = TeamKitSprites::Register(
        engine.Sprites(), engine.Config().assetsDir + "/data/teams.json", engine.Files());
    for (const std::string& problem : problems) Log::Write(problem);
    return problems;
}

void GameSetup::Frame(Engine& engine, long long index) {
    if (index > 0) {
        engine.Frame();
        return;
    }
    {
        // The inner block ends this scope before Stop is called, so the first frame's time is
        // complete when recording stops.
        const StartupTimings::Scope timing(StartupTimings::Phase::FirstFrame);
        engine.Frame();
    }
    StartupTimings::Stop();
}

void GameSetup::ReportStore(Engine& engine, std::ostream& err) {
    const SettingsStore& store = engine.Store();
    // Silent in three cases: no store file was asked for, the run works on a copy of the store, or
    // the store does persist.
    if (store.Path().empty() || engine.Config().storeCopy || store.Persists()) return;
    err << "kickvale: the career cannot be saved in " << store.Path() << " (" << store.Problem()
        << "); this run's progress will be lost when the game ends\n";
}

bool GameSetup::LoadFirstScreen(Engine& engine, std::ostream& err) {
    const StartupTimings::Scope timing(StartupTimings::Phase::Scene);
    if (engine.LoadScreenNow(kFirstScreen)) return true;
    err << "kickvale: the first screen, " << kFirstScreen << ", could not be loaded\n";
    return false;
}

std::vector<std::pair<std::string, std::string>> GameSetup::HandOverValues() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const HandOver& h : HandOvers()) {
        out.emplace_back(h.name, h.number ? ValueText(*h.number) : ValueText(*h.flag));
    }
    return out;
}

bool GameSetup::SetHandOverValue(const std::string& name, const Value& value) {
    for (const HandOver& h : HandOvers()) {
        if (name != h.name) continue;
        // The type must match exactly, with no conversion: an int given to isPenaltyShootout is
        // refused, and so is a bool given to playerTeamScore.
        if (const int* number = std::get_if<int>(&value); number && h.number) {
            *h.number = *number;
            return true;
        }
        if (const bool* flag = std::get_if<bool>(&value); flag && h.flag) {
            *h.flag = *flag;
            return true;
        }
        // The name was found but the value has the wrong type. Names in the table are unique, so
        // no later row could take it.
        return false;
    }
    return false;
}

void GameSetup::AddSettings(ScriptDriver& driver) {
    for (const HandOver& h : HandOvers()) {
        // The setter runs long after this loop, so it captures its own copy of the name and looks
        // the row up again when called.
        const std::string name = h.name;
        driver.AddSetting(name,
                          [name](const Value& value) { return SetHandOverValue(name, value); });
    }
    // Added as a tool setting, so the driver refuses it while a recording is being made.
    driver.AddToolSetting("openingLayout", [](const Value& value) {
        const std::string* name = std::get_if<std::string>(&value);
        if (!name || name->empty()) return false;
        GameManager::openingLayoutForTools = *name;
        return true;
    });
}

}  // namespace kickvale
