#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/shared/PointerRouter.h"
#include "platform/backend/shared/StandInAdverts.h"
#include "platform/backend/shared/StandInBanner.h"
#include "platform/backend/web/WebAudio.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebFileSystem.h"
#include "platform/backend/web/WebShareSheet.h"
#include "platform/backend/web/WebSystem.h"
#include "platform/core/DisplaySteps.h"
#include "platform/core/Input.h"

namespace kickvale {

// The phone's browser: the page's canvas shows the reference screen fitted to the screen's
// safe area, the first finger (or the mouse) is the pointer, the browser's back and Escape are
// the back key, sound goes through WebAudio and the data folder lives on IndexedDB. The
// adverts and the banner are the stand-ins the desktop shows too. One per page.
class WebBackend : public Backend {
public:
    WebBackend(std::string assetsFolder, std::string dataFolder);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void PollInput(InputState& input) override;
    // Draws the list with the stand-ins over it, and keeps it (not a copy) for captures until
    // the engine builds the next one or forgets it.
    void Present(const RenderList& list) override;
    void Forget(const RenderList& list) override;
    // The game's own picture at 720 x 1280, without the stand-ins; asked for during a frame,
    // written once that frame is complete.
    bool CaptureScreen(const std::string& path) override;
    void PumpServiceEvents() override;

    WebAudio& Audio() override { return audio_; }
    AdvertService& Adverts() override { return adverts_; }
    BannerService& Banner() override { return banner_; }
    ShareSheet& Share() override { return share_; }
    SystemService& System() override { return system_; }
    FileSystem& Files() override { return files_; }

    // The assets from the package the page fetched; false, with a reason, when it is missing
    // or damaged.
    bool OpenAssets(std::string& error) { return files_.OpenAssets(error); }
    // The game cannot go on: the loading screen says why.
    void ShowFailure(const std::string& text);

    // At each of the display's frames runs the steps (a fixed stepSeconds of game time each)
    // the time since the last frame owes, then draw once; returns at once and goes on from the
    // browser's frame callbacks.
    void Run(std::function<void()> step, std::function<void()> draw, double stepSeconds);

    // Runs job at the start of a display frame after the page showed its first whole picture
    // (or a couple of seconds after Run at the latest), one job a frame in the order given:
    // work the first screen does not need waits until it is on the screen.
    void AfterFirstPicture(std::function<void()> job) {
        afterFirstPicture_.push_back(std::move(job));
    }

    // What the page's test hook answers to a line of text.
    using CommandHook = std::function<std::string(const std::string&)>;
    void SetCommandHook(CommandHook hook) { hook_ = std::move(hook); }

    // From the page.
    void OnPointer(PointerRouter::Kind kind, Vec2 reference) { pointer_.Push(kind, reference); }
    void OnBack() { pointer_.Raw().backPressed = true; }
    std::string Command(const std::string& line);
    void DisplayFrame(double nowSeconds);

private:
    bool WriteCapture(const std::string& path);

    WebFileSystem files_;
    WebAudio audio_;
    StandInAdverts adverts_;
    StandInBanner banner_;
    WebShareSheet share_;
    WebSystem system_;
    WebCanvas canvas_{files_};
    CommandHook hook_;
    std::function<void()> step_;
    std::function<void()> draw_;
    DisplaySteps steps_{1.0 / 60.0};
    std::vector<std::function<void()>> afterFirstPicture_;
    int displayFrames_ = 0;

    PointerRouter pointer_;  // the page's points are reference pixels already
    bool inFrame_ = false;
    const RenderList* last_ = nullptr;
    std::vector<DrawItem> overlays_;  // the stand-ins over the last list
    std::vector<std::string> pendingCaptures_;
};

}  // namespace kickvale
