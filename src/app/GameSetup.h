#pragma once

#include "platform/Engine.h"

namespace kickvale {

class ScriptDriver;
struct AppOptions;

// Start-up shared by every way of running the game.
class GameSetup {
public:
    // The engine's folders from options whose assets and data folders are already resolved.
    static EngineConfig Config(const AppOptions& options);
    // Registers the engine's and the game's components and adds the synthesised clips.
    static void Prepare(Engine& engine);
    // The values a driver script may `set`.
    static void AddSettings(ScriptDriver& driver);
};

}  // namespace kickvale
