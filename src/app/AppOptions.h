#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kickvale {

// What the command line asked for. Paths are used as given, never handed to a shell.
struct AppOptions {
    enum class Mode {
        Play,
        Check,
        Script,
        ExportSounds,
        Screenshot,
        Replay,
        Solve,
        SolveJob,
        Bot,
        Help,
        Version
    };

    Mode mode = Mode::Play;
    bool headless = false;
    std::string script;                  // Script: the driver script file
    std::string checkDir;                // Check: scene folder; empty: the assets' scenes
    std::string exportDir;               // ExportSounds: where the WAV files go
    std::string dataDir;                 // empty: the default data folder
    std::string assetsDir;               // empty: found at start-up
    std::vector<std::string> sceneDirs;  // searched after the assets' scenes
    std::optional<std::uint32_t> seed;
    float seconds = 5.0f;  // length of a headless run without a script, game time
    bool secondsGiven = false;
    bool timings = false;     // print where the start-up time went, at exit
    std::string screenshot;   // Screenshot: the screen pictured
    std::string out;          // Screenshot: the PNG file written
    std::string record;       // Play, Script: where the run's recording is written
    std::string replay;       // Replay: the recording played
    std::string solveTarget;  // Solve: a layout's name, or empty or "all" for every layout
    std::string solveJob;     // SolveJob: LAYOUT:BALL
    std::string solveFrom;    // SolveJob: the moves already made, "W A L, W A L": search on
    std::string solutions;    // Solve, Check, Bot: the solutions file; empty: beside the layouts
    int tournaments = 1;      // Bot: how many cups
};

}  // namespace kickvale
