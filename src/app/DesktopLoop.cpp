#include "app/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/DataFolder.h"
#include "app/GameSetup.h"
#include "app/Session.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/DisplaySteps.h"
#include "platform/core/Engine.h"
#include "platform/core/StartupTimings.h"

namespace kickvale {
namespace {

std::unique_ptr<SdlBackend> CreateTimed(const SdlBackendOptions& options, std::string& error) {
    const StartupTimings::Scope timing(StartupTimings::Phase::Libraries);
    return SdlBackend::Create(options, error);
}

}  // namespace

int DesktopLoop::Play(const AppOptions& options, Session& session, std::ostream& out,
                      std::ostream& err) {
    SdlBackendOptions windowOptions;
    windowOptions.dataFolder = GameSetup::CaptureFolder(options);
    windowOptions.cacheFolder = DataFolder::CacheDefault();
    std::string error;
    std::unique_ptr<SdlBackend> backend = CreateTimed(windowOptions, error);
    if (!backend) {
        err << "kickvale: no window can be opened (" << error
            << "); kickvale --headless plays without one\n";
        return 1;
    }
    std::optional<StartupTimings::Scope> store(StartupTimings::Phase::Store);
    Engine engine(session.Wrap(*backend), session.Config());
    store.reset();
    GameSetup::Prepare(engine);
    GameSetup::ReportStore(engine, err);
    if (!session.Start(engine, err)) return 1;

    // The game steps at a fixed rate as the wall clock passes; the display draws once a frame
    // at its own rate (waiting for it when the renderer does, else sleeping a frame's time).
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(backend->DisplayFrameSeconds()));
    DisplaySteps pacer(1.0 / Engine::kStepsPerSecond);
    const auto secondsAt = [](Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    };
    GameSetup::Frame(engine, 0);             // the first picture shows the first screen set up
    pacer.StepsAt(secondsAt(Clock::now()));  // that was the pacer's first step
    while (!backend->System().QuitRequested() && !session.Done()) {
        const Clock::time_point now = Clock::now();
        const int steps = pacer.StepsAt(secondsAt(now));
        for (int i = 0; i < steps && !backend->System().QuitRequested() && !session.Done(); ++i) {
            engine.Step();
        }
        engine.Draw();
        // A present that did not wait (no vsync, or a hidden window) must not spin the loop.
        const bool waited = backend->PresentWaitsForDisplay() && Clock::now() - now > frameTime / 4;
        if (!waited) std::this_thread::sleep_until(now + frameTime);
    }
    return session.Finish(engine, 0, out, err);
}

int DesktopLoop::Screenshot(const AppOptions& options, std::ostream& out, std::ostream& err) {
    SdlBackendOptions offscreen;
    // The store is a copy of the career (GameSetup::Config); captures the screen asks for go to
    // the temporary folder, not the player's.
    offscreen.dataFolder = std::filesystem::temp_directory_path().string();
    offscreen.offscreen = true;
    offscreen.cacheFolder = DataFolder::CacheDefault();
    offscreen.width = static_cast<int>(InputState::kReferenceWidth);
    offscreen.height = static_cast<int>(InputState::kReferenceHeight);
    std::string error;
    std::unique_ptr<SdlBackend> backend = CreateTimed(offscreen, error);
    if (!backend) {
        err << "kickvale --screenshot: " << error << "\n";
        return 1;
    }
    std::optional<StartupTimings::Scope> store(StartupTimings::Phase::Store);
    Engine engine(*backend, GameSetup::Config(options));
    store.reset();
    GameSetup::Prepare(engine);
    std::optional<StartupTimings::Scope> scene(StartupTimings::Phase::Scene);
    if (!engine.LoadScreenNow(options.screenshot)) {
        err << "kickvale --screenshot: the screen " << options.screenshot
            << " could not be loaded\n";
        return 1;
    }
    scene.reset();
    const float seconds = options.secondsGiven ? options.seconds : 1.0f;
    const long long frames = std::max(1LL, Engine::StepsIn(seconds));
    for (long long i = 0; i < frames && !backend->System().QuitRequested(); ++i) {
        GameSetup::Frame(engine, i);
    }
    bool written = false;
    {
        const StartupTimings::Scope timing(StartupTimings::Phase::PictureFile, true);
        written = backend->CaptureWindow(options.out);
    }
    if (!written) {
        err << "kickvale --screenshot: " << options.out << " could not be written\n";
        return 1;
    }
    out << "wrote " << options.out << ": " << engine.ActiveScreen() << " after " << frames
        << " frame(s)\n";
    return 0;
}

}  // namespace kickvale
