#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Value.h"

namespace kickvale {

class ScriptDriver;
struct AppOptions;

// Start-up shared by every way of running the game.
class GameSetup {
public:
    // The longest run --seconds and the driver's `seconds` ask for: an hour of game time.
    static constexpr float kMaxSeconds = 3600.0f;
    // Where play starts.
    static constexpr const char* kFirstScreen = "MenuScreen";

    // Called first thing in the process: blocks of 32 KiB and more (pictures, sounds) come
    // from the system and go back to it when freed, rather than staying in the heap, where
    // glibc would keep them after a screen's rasters are dropped, one heap per thread that
    // made them.
    static void KeepHeapSmall();
    // Where the run's own pictures go (the winners screenshot): the data folder, except for
    // runs that must leave it as it is (recordings, replays), which use the temporary folder.
    static std::string CaptureFolder(const AppOptions& options);
    // The engine's folders from options whose assets and data folders are already resolved.
    static EngineConfig Config(const AppOptions& options);
    // Registers the engine's and the game's components, adds the clips (synthesised only when a
    // backend first plays them) and makes the teams' kit sprites. Returns the problems found in
    // the game's data (also logged).
    static std::vector<std::string> Prepare(Engine& engine);
    // The two halves of Prepare, for a start-up that shows the menu before it makes the kits
    // (the menu has none).
    static void RegisterTypes(Engine& engine);
    static std::vector<std::string> MakeKits(Engine& engine);
    // Runs one frame (a step and a draw); frame 0, the first, is timed for --timings, which stop
    // recording after it.
    static void Frame(Engine& engine, long long index);
    // Says on err when the career of the data folder cannot be saved this run (the folder or
    // the store file is unwritable), so nobody plays on believing it is kept.
    static void ReportStore(Engine& engine, std::ostream& err);
    // Loads kFirstScreen at once; false, with the reason on err, when it cannot be loaded.
    static bool LoadFirstScreen(Engine& engine, std::ostream& err);
    // The values the game hands between screens, by name, as text: what a script may `set`
    // and what a recording keeps.
    static std::vector<std::pair<std::string, std::string>> HandOverValues();
    // False when there is no such value or it cannot take value.
    static bool SetHandOverValue(const std::string& name, const Value& value);
    // The values a driver script may `set`: the hand-over values, and for tools the layout the
    // next match opens on (`openingLayout`, GameManager::openingLayoutForTools).
    static void AddSettings(ScriptDriver& driver);
};

}  // namespace kickvale
