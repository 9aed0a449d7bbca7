// The browser build's program: the same start-up as the desktop, on the web backend, with the
// page's files at /assets (the package it fetched) and the persistent data folder at /data
// (IndexedDB).
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "app/ScriptLine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/StartupTimings.h"
#include "platform/store/SettingsStore.h"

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
    static WebBackend backend(options.assetsDir, options.dataDir);
    std::string error;
    if (!backend.OpenAssets(error)) {
        std::cerr << error << "\n";
        backend.ShowFailure(
            "Kickvale could not start: its files arrived damaged. Reload the page to try again.");
        return 1;
    }
    std::optional<StartupTimings::Scope> store(StartupTimings::Phase::Store);
    EngineConfig config = GameSetup::Config(options);
    // A first visit has no career to read: the database is made once the menu is up.
    config.storeCreatedLater = true;
    static Engine engine(backend, config);
    store.reset();
    GameSetup::RegisterTypes(engine);
    if (!GameSetup::LoadFirstScreen(engine, std::cerr)) {
        backend.ShowFailure("Kickvale could not start: its first screen could not be loaded.");
        return 1;
    }
    GameSetup::Frame(engine, 0);
    StartupTimings::Print(std::cout);
    // The menu shows no kits, and its music waits for the first touch: both are made once the
    // menu is on the screen, and then a first visit's store file.
    backend.AfterFirstPicture([] { GameSetup::MakeKits(engine); });
    backend.AfterFirstPicture([] { backend.Audio().PrepareWaiting(); });
    backend.AfterFirstPicture([] { engine.Store().CreateFile(); });

    static HeadlessBackend unused("");  // the driver's own input, never polled here
    static std::ostringstream out;
    static ScriptDriver driver(engine, unused, out);
    GameSetup::AddSettings(driver);
    backend.SetCommandHook(
        [](const std::string& line) { return RunDriverLine(driver, out, line); });
    // The frame drawn above was the first step; from here the display's frames pace the game.
    backend.Run([] { engine.Step(); }, [] { engine.Draw(); }, 1.0 / Engine::kStepsPerSecond);
    return 0;
}
