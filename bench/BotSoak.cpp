// The bot's soak run: seeded cups one after another in one headless process, each played
// through every screen by the bot (src/autoplay/CupBot), which fails a cup on a screen that
// stays five minutes of game time or a stored career no player could reach. The memory goal:
// the peak resident size at the end within 2 % of the peak after the first 10 cups.
//   kickvale_bench_soak [--cups N] [--seed S]

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

#include "ProcessMemory.h"
#include "app/GameSetup.h"
#include "autoplay/CupBot.h"
#include "autoplay/SolutionsFile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

int Number(const char* text, int fallback) {
    int value = fallback;
    const std::string s = text;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

int Main(int argc, char** argv) {
    GameSetup::KeepHeapSmall();  // as the game does
    int cups = 200;
    int seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--cups") cups = Number(argv[i + 1], cups);
        if (flag == "--seed") seed = Number(argv[i + 1], seed);
    }
    Log::SetEcho(false);
    CupBot::Settings settings;
    settings.seed = static_cast<std::uint32_t>(seed);
    settings.workerProgram = KICKVALE_PROGRAM;
    settings.assetsDir = KICKVALE_ASSETS_DIR;
    std::string error;
    if (!SolutionsFile::Load(settings.assetsDir + "/" + SolutionsFile::kRelativePath,
                             settings.solutions, error)) {
        std::fprintf(stderr, "kickvale_bench_soak: %s\n", error.c_str());
        return 1;
    }
    HeadlessBackend backend("");
    EngineConfig config;
    config.assetsDir = KICKVALE_ASSETS_DIR;
    config.seed = settings.seed;
    Engine engine(backend, config);
    GameSetup::Prepare(engine);
    engine.LoadScreenNow(GameSetup::kFirstScreen);
    CupBot bot(engine, backend, settings);

    const auto started = std::chrono::steady_clock::now();
    double peakAfterTen = 0.0;
    std::uint64_t frames = 0;
    int searches = 0;
    for (int cup = 1; cup <= cups; ++cup) {
        const CupBot::Cup played = bot.PlayCup();
        frames += played.frames;
        searches += played.searches;
        std::printf("%s; RSS %.1f MiB, peak %.1f MiB\n", CupBot::Line(cup, played).c_str(),
                    ProcessMemory::ResidentMiB(), ProcessMemory::PeakMiB());
        std::fflush(stdout);
        if (!played.problem.empty()) return 1;
        if (cup == 10) peakAfterTen = ProcessMemory::PeakMiB();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double peak = ProcessMemory::PeakMiB();
    std::printf("%d cups, %llu frames (%.1f hours of game time) in %.1f s, %d short searches; ",
                cups, static_cast<unsigned long long>(frames),
                static_cast<double>(frames) / 216000.0, seconds, searches);
    if (cups < 10) {
        // No peak after 10 cups to compare with: say so rather than print a zero.
        std::printf("peak %.1f MiB at the end; fewer than 10 cups, so no growth check\n", peak);
        return 0;
    }
    const bool flat = peak <= peakAfterTen * 1.02;
    std::printf("peak %.1f MiB after 10 cups, %.1f MiB at the end: %s\n", peakAfterTen, peak,
                flat ? "within 2 %" : "GREW by more than 2 %");
    return flat ? 0 : 1;
}

}  // namespace
}  // namespace kickvale

int main(int argc, char** argv) {
    return kickvale::Main(argc, argv);
}
