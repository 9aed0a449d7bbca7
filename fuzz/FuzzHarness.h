#pragma once

// What the fuzz targets run on each input, shared with the plain test that replays the inputs
// they once failed on (tests/FuzzRegressionTest.cpp). Inputs never touch the disk: the shipped
// assets and the test scenes are read once, and each input runs on a fresh engine over them.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameComponents.h"
#include "app/ScriptDriver.h"
#include "app/ScriptLine.h"
#include "audio/SoundSynth.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/files/DiskFileSystem.h"
#include "platform/scene/SceneLoader.h"

namespace kickvale::fuzz {

// The shipped assets under /assets and the test scenes under /test-scenes, read from the
// source tree once; files an input brings lie over them.
class MemoryFiles : public FileSystem {
public:
    MemoryFiles() : base_(Shipped()) {}

    void Add(std::string path, std::string bytes) { overlay_[std::move(path)] = std::move(bytes); }

    std::optional<std::string> ReadFile(const std::string& path) const override {
        if (const auto it = overlay_.find(path); it != overlay_.end()) return it->second;
        if (const auto it = base_.find(path); it != base_.end()) return it->second;
        return std::nullopt;
    }
    std::vector<Entry> ListFolder(const std::string&) const override { return {}; }
    Kind KindOf(const std::string& path) const override {
        return overlay_.count(path) || base_.count(path) ? Kind::File : Kind::Missing;
    }
    bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string&) override {
        overlay_[path] = std::string(bytes);
        return true;
    }
    bool Rename(const std::string&, const std::string&, std::string& error) override {
        error = "no renames in memory";
        return false;
    }

private:
    using Files = std::map<std::string, std::string>;

    static void ReadTree(const DiskFileSystem& disk, const std::string& from, const std::string& as,
                         Files& out) {
        for (const FileSystem::Entry& entry : disk.ListFolder(from)) {
            if (entry.kind == Kind::Folder) {
                ReadTree(disk, from + "/" + entry.name, as + "/" + entry.name, out);
            } else if (auto bytes = disk.ReadFile(from + "/" + entry.name)) {
                out[as + "/" + entry.name] = std::move(*bytes);
            }
        }
    }
    static const Files& Shipped() {
        static const Files files = [] {
            Files read;
            DiskFileSystem disk;
            ReadTree(disk, KICKVALE_ASSETS_DIR, "/assets", read);
            ReadTree(disk, std::string(KICKVALE_TEST_DIR) + "/scenes", "/test-scenes", read);
            return read;
        }();
        return files;
    }

    const Files& base_;
    Files overlay_;
};

class MemoryBackend : public HeadlessBackend {
public:
    MemoryBackend() : HeadlessBackend("/data") {}
    FileSystem& Files() override { return files; }
    MemoryFiles files;
};

// A fresh engine over the memory files with every component type and clip of the game, so
// the game's own screens load. The clips keep their lengths, which the game's timing reads,
// but only a few samples: nothing is played.
struct FuzzEngine {
    MemoryBackend backend;
    Engine engine{backend, {"/assets", "", {"/test-scenes"}, 1u}};

    FuzzEngine() {
        Log::SetEcho(false);
        RegisterPlatformComponents(engine.Components());
        RegisterGameComponents(engine.Components());
        static const std::vector<AudioClip> clips = [] {
            std::vector<AudioClip> made = SoundSynth::MakeGameClips();
            for (AudioClip& clip : made)
                clip.samples.resize(std::min<std::size_t>(clip.samples.size(), 64));
            return made;
        }();
        for (const AudioClip& clip : clips) engine.Clips().Add(clip);
    }
};

// The bytes as a scene file. A line "----" ends the scene; each part after one is a prefab
// file, P0, P1, ..., which the scene (and the other prefabs) may place.
inline void LoadSceneBytes(std::string_view bytes) {
    FuzzEngine fuzz;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = bytes.find("\n----\n", start);
        parts.push_back(bytes.substr(start, cut == std::string_view::npos ? cut : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 6;
    }
    fuzz.backend.files.Add("/assets/scenes/Fuzzed.json", std::string(parts[0]));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        fuzz.backend.files.Add("/assets/prefabs/P" + std::to_string(i - 1) + ".json",
                               std::string(parts[i]));
    }
    SceneLoader(fuzz.engine.Sources()).LoadScreen("Fuzzed");
    for (std::size_t i = 1; i < parts.size(); ++i) {
        SceneLoader(fuzz.engine.Sources()).LoadPrefabAlone("P" + std::to_string(i - 1));
    }
    // The screen as the game would show it: woken and run for a few frames.
    if (fuzz.engine.LoadScreenNow("Fuzzed")) {
        for (int i = 0; i < 3; ++i) fuzz.engine.Frame(1.0f / 60.0f);
    }
}

// The bytes as a driver script, against the test scenes and the game's screens. Scripts that
// ask for long waits are passed over: they find nothing more, only slowly.
inline void RunScriptBytes(std::string_view bytes) {
    std::size_t lineStart = 0;
    while (lineStart <= bytes.size()) {
        std::size_t end = bytes.find('\n', lineStart);
        if (end == std::string_view::npos) end = bytes.size();
        ScriptLine line;
        std::string error;
        if (line.Split(bytes.substr(lineStart, end - lineStart), error) && line.Size() >= 2) {
            const std::string& command = line[0];
            const std::string& count = line[1];
            if ((command == "frames" && count.size() > 2) ||
                (command == "seconds" &&
                 (count.size() > 3 || count.find('e') != std::string::npos))) {
                return;
            }
        }
        lineStart = end + 1;
    }
    FuzzEngine fuzz;
    std::ostringstream out;
    ScriptDriver driver(fuzz.engine, fuzz.backend, out);
    driver.Run(bytes, "fuzzed.kvs");
}

}  // namespace kickvale::fuzz
