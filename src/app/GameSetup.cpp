#include "app/GameSetup.h"

#include "app/AppOptions.h"
#include "app/DataFolder.h"
#include "app/GameComponents.h"
#include "app/ScriptDriver.h"
#include "audio/SoundSynth.h"
#include "platform/PlatformComponents.h"

namespace kickvale {

EngineConfig GameSetup::Config(const AppOptions& options) {
    EngineConfig config;
    config.assetsDir = options.assetsDir;
    config.storePath = options.dataDir.empty() ? "" : DataFolder::StorePath(options.dataDir);
    config.sceneDirs = options.sceneDirs;
    return config;
}

void GameSetup::Prepare(Engine& engine) {
    RegisterPlatformComponents(engine.Components());
    RegisterGameComponents(engine.Components());
    for (AudioClip& clip : SoundSynth::MakeGameClips()) engine.Clips().Add(std::move(clip));
}

void GameSetup::AddSettings(ScriptDriver& driver) {
    (void)driver;
}

}  // namespace kickvale
