#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlShareSheet.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/backend/shared/PointerRouter.h"
#include "platform/backend/shared/StandInAdverts.h"
#include "platform/backend/shared/StandInBanner.h"
#include "platform/core/Input.h"
#include "platform/render/RenderList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace kickvale {

class SdlRenderer;

struct SdlBackendOptions {
    std::string dataFolder;
    // Where large sprite rasters are kept between runs (in "rasters" below it); empty: nowhere.
    std::string cacheFolder;
    // No window on screen (SDL's offscreen video driver), the software renderer, no sound, links
    // only logged: for pictures made by tools and tests.
    bool offscreen = false;
    int width = 450;  // window size in window coordinates
    int height = 800;
    std::string title = "Kickvale";
};

// The desktop: a resizable portrait window showing the reference screen letterboxed, mouse or
// touch as the pointer, Escape or the Android back key as back, and stand-ins for the phone's
// services drawn over the picture. One at a time per process.
class SdlBackend : public Backend {
public:
    // Null, with a reason, when no video driver starts or no window or renderer can be made.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollInput(InputState& input) override;
    void Present(const RenderList& list) override;
    void Forget(const RenderList& list) override;
    // The game's own picture of the last presented frame at 720 x 1280, without the service
    // stand-ins. Asked for during a frame, it is written once that frame has been drawn.
    bool CaptureScreen(const std::string& path) override;
    void PumpServiceEvents() override;

    AudioDevice& Audio() override { return *audio_; }
    AdvertService& Adverts() override { return adverts_; }
    BannerService& Banner() override { return banner_; }
    ShareSheet& Share() override { return share_; }
    SystemService& System() override { return system_; }

    // The last presented frame as the window shows it, stand-ins included.
    bool CaptureWindow(const std::string& path);
    // A part of the game's picture of the last presented frame, outside a frame: the
    // rectangle at x, y (from the top left) of width by height pixels of the 720 x 1280
    // picture. False when the rectangle does not lie within it.
    bool CaptureScreenPart(const std::string& path, int x, int y, int width, int height);

    // Synthetic mouse input in window coordinates, through the same path as the real mouse.
    void PushMouseButton(float x, float y, bool down);
    void PushMouseMotion(float x, float y);
    void PushBackKey();

    // True when presenting waits for the display's refresh, which then paces the frames.
    bool PresentWaitsForDisplay() const { return vsync_; }
    // How long the display shows a frame: one over its refresh rate, 1/60 s when unknown.
    double DisplayFrameSeconds() const;

    // How window coordinates map to the reference screen just now.
    Letterbox WindowLetterbox() const;
    std::string RendererName() const;
    // What the drawing holds, for the benchmarks.
    const SdlRenderer& Drawing() const { return *renderer_; }

    StandInAdverts& SdlAdvertService() { return adverts_; }
    StandInBanner& SdlBannerService() { return banner_; }
    SdlShareSheet& SdlShare() { return share_; }
    SdlSystem& SdlSystemService() { return system_; }

private:
    explicit SdlBackend(const SdlBackendOptions& options);
    bool Open(std::string& error);
    void HandleEvent(const SDL_Event& event);
    // The part of the picture at x, y of width by height pixels.
    bool WriteCapture(const std::string& path, bool overlays, int x, int y, int width, int height);

    SdlBackendOptions options_;
    bool sdlStarted_ = false;
    bool vsync_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    StandInAdverts adverts_;
    StandInBanner banner_;
    SdlShareSheet share_;
    SdlSystem system_;

    // Window coordinates in, the game's share of the pointer out.
    PointerRouter pointer_;
    std::int64_t finger_ = -1;
    bool inFrame_ = false;
    const RenderList* last_ = nullptr;  // the frame last presented, for captures
    std::vector<DrawItem> overlays_;
    std::vector<std::string> pendingCaptures_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
};

}  // namespace kickvale
