// The browser build's program: the same start-up as the desktop, on the web backend, with the
// page's files at /assets and the persistent data folder at /data (IndexedDB).
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "app/ScriptLine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/core/Engine.h"

namespace kickvale {
namespace {

// The page's test hook runs driver lines that read the game or call its operations; the
// pointer and the back key are the page's own, so the input commands are not taken. `where
// PATH` answers where `tap PATH` would press, for a real touch there.
std::string RunDriverLine(ScriptDriver& driver, std::ostringstream& out, const std::string& line) {
    ScriptLine words;
    std::string error;
    if (!words.Split(line, error)) return "error: " + error;
    if (words.Size() == 2 && words[0] == "where") {
        Vec2 point;
        if (!driver.TapPointOf(words[1], point, error)) return "error: " + error;
        return "ok\n" + std::to_string(point.x) + " " + std::to_string(point.y);
    }
    static const char* const kTaken[] = {"expect", "dump", "call", "set", "store"};
    bool taken = false;
    for (const char* command : kTaken) taken = taken || (words.Size() > 0 && words[0] == command);
    if (!taken) {
        return "error: in the page the driver takes where, expect, dump, call, set and store";
    }
    out.str("");
    if (!driver.Run(line, "page")) return "error: " + driver.Failure();
    return "ok\n" + out.str();
}

}  // namespace
}  // namespace kickvale

int main() {
    using namespace kickvale;
    AppOptions options;
    options.assetsDir = "/assets";
    options.dataDir = "/data";
    // These live as long as the page: main returns to the browser, which goes on calling.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    static WebBackend backend(options.dataDir);
    static Engine engine(backend, GameSetup::Config(options));
    GameSetup::Prepare(engine);
    const Clock::time_point prepared = Clock::now();
    if (!GameSetup::LoadFirstScreen(engine, std::cerr)) return 1;
    const auto ms = [](Clock::duration d) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    std::cout << "Start-up: " << ms(prepared - start) << " ms to prepare, "
              << ms(Clock::now() - prepared) << " ms to load the first screen" << std::endl;

    static HeadlessBackend unused("");  // the driver's own input, never polled here
    static std::ostringstream out;
    static ScriptDriver driver(engine, unused, out);
    GameSetup::AddSettings(driver);
    backend.SetCommandHook(
        [](const std::string& line) { return RunDriverLine(driver, out, line); });
    backend.Run([] { engine.Frame(); }, 1.0 / Engine::kStepsPerSecond);
    return 0;
}
