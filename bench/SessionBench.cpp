// A long session with every frame drawn: whole cups played one after another in one process,
// each frame drawn by the desktop backend's software renderer offscreen at 720 x 1280, and the
// process's memory read after every cup. The goal: under 64 MiB, and flat from cup to cup.
//
// A cup is played by the bot (src/autoplay/CupBot: every screen by input, the field match by
// swipes), or with --scripts by driver scripts (the career scripts of tests/scripts by default,
// in turn), as before the bot:
//   kickvale_bench_session [--cups N] [--seed S]
//   kickvale_bench_session --scripts [--cups N] [SCRIPT.kvs ...]
// --detail also prints, after each cup and whenever the peak grows, what the drawing holds
// (rasters, text) and what the heap holds (in use, free inside it, in large mapped blocks).
// At the end it gives how long the first frame of a shoot-out took to draw (a new screen's
// largest pictures are made then).
#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessMemory.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "autoplay/CupBot.h"
#include "autoplay/SolutionsFile.h"
#include "career/SaveGameData.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

// What the drawing and the heap hold just now, on one line.
std::string Held(const SdlBackend& drawer) {
    const SdlRenderer& drawing = drawer.Drawing();
    char line[256];
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 heap = mallinfo2();
    std::snprintf(
        line, sizeof line,
        "rasters %5.1f (%3zu) text %4.1f fonts %zu | heap in use %5.1f free %5.1f mapped %5.1f",
        static_cast<double>(drawing.Sprites().HeldBytes()) / kMiB, drawing.Sprites().TextureCount(),
        static_cast<double>(drawing.Texts().HeldBytes()) / kMiB, drawing.Texts().FontCount(),
        static_cast<double>(heap.uordblks) / kMiB, static_cast<double>(heap.fordblks) / kMiB,
        static_cast<double>(heap.hblkhd) / kMiB);
#else
    std::snprintf(
        line, sizeof line, "rasters %5.1f (%3zu) text %4.1f fonts %zu",
        static_cast<double>(drawing.Sprites().HeldBytes()) / kMiB, drawing.Sprites().TextureCount(),
        static_cast<double>(drawing.Texts().HeldBytes()) / kMiB, drawing.Texts().FontCount());
#endif
    return line;
}

// Input from the script, as headless runs take it; every frame also drawn for real.
class DrawnBackend : public HeadlessBackend {
public:
    DrawnBackend(std::string dataFolder, SdlBackend& drawer)
        : HeadlessBackend(std::move(dataFolder)), drawer_(drawer) {}
    void Present(const RenderList& list) override {
        HeadlessBackend::Present(list);
        const bool shootOutBegins = engine_ && engine_->ActiveScreen() == kShootOut &&
                                    lastScreen_ != engine_->ActiveScreen();
        if (engine_) lastScreen_ = engine_->ActiveScreen();
        const auto start = std::chrono::steady_clock::now();
        drawer_.Present(list);
        if (shootOutBegins) {
            shootOutFirstMs_.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        if (!engine_ || !detail_) return;
        ++frame_;
        const double peak = ProcessMemory::PeakMiB();
        if (peak < reported_ + 0.5) return;
        reported_ = peak;
        std::printf("      peak %5.1f at frame %8llu %-22s rss %5.1f %s\n", peak,
                    static_cast<unsigned long long>(frame_), engine_->ActiveScreen().c_str(),
                    ProcessMemory::ResidentMiB(), Held(drawer_).c_str());
    }
    // Times the first frame of each shoot-out; detail: reports the peak as it grows, with the
    // screen it grew on.
    void Watch(const Engine& engine, bool detail) {
        engine_ = &engine;
        detail_ = detail;
    }
    // Milliseconds each shoot-out's first frame took to draw, in turn.
    const std::vector<double>& ShootOutFirstFrames() const { return shootOutFirstMs_; }

private:
    SdlBackend& drawer_;
    static constexpr const char* kShootOut = "PenaltyGameplay";
    const Engine* engine_ = nullptr;
    bool detail_ = false;
    std::string lastScreen_;
    std::vector<double> shootOutFirstMs_;
    std::uint64_t frame_ = 0;
    double reported_ = 0.0;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Main(int argc, char** argv) {
    GameSetup::KeepHeapSmall();  // as the game does
    int cups = 50;
    std::uint32_t seed = 1;
    bool byScripts = false;
    bool detail = false;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cups" && i + 1 < argc) {
            const std::string value = argv[++i];
            std::from_chars(value.data(), value.data() + value.size(), cups);
        } else if (arg == "--seed" && i + 1 < argc) {
            const std::string value = argv[++i];
            std::from_chars(value.data(), value.data() + value.size(), seed);
        } else if (arg == "--detail") {
            detail = true;
        } else if (arg == "--scripts") {
            byScripts = true;
        } else {
            scripts.push_back(arg);
            byScripts = true;
        }
    }
    if (byScripts && scripts.empty()) {
        for (const char* name :
             {"career_champion", "career_group_exit", "career_round16_exit", "career_runner_up",
              "career_third_place_won", "career_third_place_lost"}) {
            scripts.push_back(std::string(KICKVALE_TEST_DIR) + "/scripts/" + name + ".kvs");
        }
    }
    Log::SetEcho(false);
    const fs::path data =
        fs::temp_directory_path() / ("kickvale-session-" + std::to_string(getpid()));
    fs::create_directories(data);

    SdlBackendOptions options;
    options.dataFolder = data.string();
    options.cacheFolder = (data / "cache").string();  // as the game keeps its rasters
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    std::string error;
    std::unique_ptr<SdlBackend> drawer = SdlBackend::Create(options, error);
    if (!drawer) {
        std::cerr << "kickvale_bench_session: no offscreen video: " << error << "\n";
        return 1;
    }
    DrawnBackend backend(data.string(), *drawer);
    EngineConfig config;
    config.assetsDir = KICKVALE_ASSETS_DIR;
    config.storePath = (data / "settings.db").string();
    config.seed = seed;
    Engine engine(backend, config);
    backend.Watch(engine, detail);
    GameSetup::Prepare(engine);
    std::unique_ptr<CupBot> bot;
    if (!byScripts) {
        CupBot::Settings settings;
        settings.seed = seed;
        settings.workerProgram = KICKVALE_PROGRAM;
        settings.assetsDir = KICKVALE_ASSETS_DIR;
        std::string error;
        if (!SolutionsFile::Load(settings.assetsDir + "/" + SolutionsFile::kRelativePath,
                                 settings.solutions, error)) {
            std::cerr << "kickvale_bench_session: " << error << "\n";
            return 1;
        }
        engine.LoadScreenNow(GameSetup::kFirstScreen);
        bot = std::make_unique<CupBot>(engine, backend, settings);
    }

    std::printf("%4s  %-24s %8s %10s %10s\n", "cup", byScripts ? "script" : "reached", "frames",
                "RSS MiB", "peak MiB");
    std::ostringstream quiet;
    std::uint64_t frames = 0;
    double first = 0.0;
    double highest = 0.0;
    for (int cup = 1; cup <= cups; ++cup) {
        if (bot) {
            // Each cup starts with a new game from the menu, as a player's does.
            const CupBot::Cup played = bot->PlayCup();
            if (!played.problem.empty()) {
                std::cerr << CupBot::Line(cup, played) << "\n";
                return 1;
            }
            frames += played.frames;
            const double rss = ProcessMemory::ResidentMiB();
            if (cup == 1) first = rss;
            if (cup > 1 && rss > highest) highest = rss;
            std::printf("%4d  %-24s %8llu %10.1f %10.1f\n", cup, played.reached.c_str(),
                        static_cast<unsigned long long>(played.frames), rss,
                        ProcessMemory::PeakMiB());
            if (detail) std::printf("      %s\n", Held(*drawer).c_str());
            std::fflush(stdout);
            continue;
        }
        const std::string& script = scripts[static_cast<std::size_t>(cup - 1) % scripts.size()];
        // Every cup starts from a fresh career, as a new game does.
        SaveGameData::DeleteSavedData(false);
        SaveGameData::ResetHandOverValues();
        ScriptDriver driver(engine, backend, quiet);
        GameSetup::AddSettings(driver);
        if (!driver.Run(ReadFile(script), script)) {
            std::cerr << driver.Failure() << "\n";
            return 1;
        }
        frames += driver.FramesRun();
        const double rss = ProcessMemory::ResidentMiB();
        if (cup == 1) first = rss;
        if (cup > 1 && rss > highest) highest = rss;
        std::printf(
            "%4d  %-24s %8llu %10.1f %10.1f\n", cup, fs::path(script).stem().string().c_str(),
            static_cast<unsigned long long>(driver.FramesRun()), rss, ProcessMemory::PeakMiB());
        if (detail) std::printf("      %s\n", Held(*drawer).c_str());
        std::fflush(stdout);
    }
    std::printf(
        "cups %d, frames drawn %llu; RSS after the first cup %.1f MiB, highest after "
        "%.1f MiB, peak %.1f MiB\n",
        cups, static_cast<unsigned long long>(frames), first, highest, ProcessMemory::PeakMiB());
    std::vector<double> shootOuts = backend.ShootOutFirstFrames();
    if (!shootOuts.empty()) {
        std::sort(shootOuts.begin(), shootOuts.end());
        std::printf("first frame of a shoot-out (%zu): median %.1f ms, slowest %.1f ms\n",
                    shootOuts.size(), shootOuts[shootOuts.size() / 2], shootOuts.back());
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return 0;
}

}  // namespace
}  // namespace kickvale

int main(int argc, char** argv) {
    return kickvale::Main(argc, argv);
}
