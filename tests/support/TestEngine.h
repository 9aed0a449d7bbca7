/*
 * Makes a fresh temporary folder and hands it to both the backend and the engine. A test writes
 * its scenes and prefabs there, loads them through the engine and steps it with Frames; the
 * destructor removes the folder.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"

namespace kickvale::testing {

// A headless engine over a temporary assets folder that tests write scene files into. The
// sprites folder points at the game's real sprites.
class TestEngine {
public:
    explicit TestEngine(std::optional<std::uint32_t> seed = {})
        : dir_(MakeDir()),
          backend_(dir_.string()),
          engine_(backend_, {dir_.string(), "", {}, seed}) {
        Log::SetEcho(false);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
        // A link, not a copy: remove_all later deletes the link itself and leaves the real sprites
        // in place.
        std::filesystem::create_directory_symlink(std::string(KICKVALE_ASSETS_DIR) + "/sprites",
                                                  dir_ / "sprites");
        RegisterPlatformComponents(engine_.Components());
    }
    ~TestEngine() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void WriteScene(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a load can follow.
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
    }
    void WritePrefab(const std::string& name, const std::string& json) {
        std::ofstream(dir_ / "prefabs" / (name + ".json")) << json;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60.0f);
    }

    Engine& engine() { return engine_; }
    HeadlessBackend& backend() { return backend_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    static std::filesystem::path MakeDir() {
        // mkdtemp replaces the X's in place, so it needs a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickvale-test-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }

    // Declaration order matters: backend_ and engine_ are built from dir_, and engine_ also takes
    // backend_.
    std::filesystem::path dir_;
    HeadlessBackend backend_;
    Engine engine_;
};

}  // namespace kickvale::testing
