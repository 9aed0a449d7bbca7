#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "audio/SoundManager.h"
#include "audio/SoundSynth.h"
#include "career/SaveGameData.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/store/SettingsStore.h"
#include "presentation/TeamKitSprites.h"

namespace kickvale::testing {

// The game's real screens on a headless engine with a memory store. Extra scenes that a test
// writes are searched after the game's own, so their names must not clash with a screen's.
class GameScreens {
public:
    GameScreens()
        : dir_(MakeDir()),
          backend_(dir_.string()),
          engine_(backend_, {KICKVALE_ASSETS_DIR, "", {(dir_ / "scenes").string()}}) {
        Log::SetEcho(false);
        std::filesystem::create_directories(dir_ / "scenes");
        // Empty stand-ins, used only where the game has no such screen, so that a screen's
        // way out can be followed without the screen behind it.
        for (const char* name : {"MenuScreen", "TeamSelectScreen", "MatchSelectScreen",
                                 "MatchSelectKOScreen", "MatchSplashScreen", "PuzzleGameplay",
                                 "PenaltyGameplay", "MatchResultsScreen", "WinnersScreen"}) {
            WriteScene(name, R"({"format": 1, "objects": []})");
        }
        RegisterPlatformComponents(engine_.Components());
        RegisterGameComponents(engine_.Components());
        for (AudioClip& clip : SoundSynth::GameClipsToMake()) engine_.Clips().Add(std::move(clip));
        TeamKitSprites::Register(engine_.Sprites(),
                                 std::string(KICKVALE_ASSETS_DIR) + "/data/teams.json");
        SaveGameData::ResetHandOverValues();
        SoundManager::ResetForTests();
    }
    ~GameScreens() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void WriteScene(const std::string& name, const std::string& json) {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
    }
    // Loads a screen and runs its first frame (where the screens set themselves up).
    bool Open(const std::string& name) {
        if (!engine_.LoadScreenNow(name)) return false;
        Frames(1);
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60.0f);
    }
    void Back() {
        backend_.NextInput().backPressed = true;
        Frames(1);
    }
    // The screen a load asked for during the last frames, loaded.
    const std::string& Screen() const { return engine_.ActiveScreen(); }

    template <class T>
    T* First() {
        T* found = nullptr;
        engine_.ForEachActive<T>([&](T& t) {
            if (!found) found = &t;
        });
        return found;
    }

    int Int(const std::string& key) { return engine_.Store().GetInt(key); }
    void SetInt(const std::string& key, int value) { engine_.Store().SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) {
        engine_.Store().SetString(key, value);
    }

    Engine& engine() { return engine_; }
    HeadlessBackend& backend() { return backend_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    static std::filesystem::path MakeDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickvale-screens-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }

    std::filesystem::path dir_;
    HeadlessBackend backend_;
    Engine engine_;
};

}  // namespace kickvale::testing
