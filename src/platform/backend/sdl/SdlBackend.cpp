/*
 * Opens an SDL window with a renderer, turns its events into pointer and back input, and shows
 * render lists in it. Create builds the object and runs Open; when Open fails, the destructor
 * undoes just the steps that were taken. A frame goes PollInput, then Present: the first raises
 * inFrame_, the second draws the list and the overlays, lowers the flag and writes the captures
 * queued in between. Present keeps only a pointer to the list, and WriteCapture draws from it
 * again later, so the list has to outlive that use or be withdrawn with Forget.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/backend/sdl/PngEncoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlSurfaces.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

constexpr int kReferenceWidth = static_cast<int>(InputState::kReferenceWidth);
constexpr int kReferenceHeight = static_cast<int>(InputState::kReferenceHeight);

// A target's pixels (null: the window's) as a PNG file's bytes, read back a band of rows at a
// time; empty when they cannot be read.
std::string EncodePng(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect& part) {
    // Reading 64 rows at a time keeps the buffer small: a 720 x 1280 picture takes 20 bands
    // through 184,320 bytes, where the whole picture would need 3,686,400.
    constexpr int kBand = 64;
    const int width = part.w;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(width) * kBand);
    PngEncoder encoder(width, part.h);
    // The target in force on entry is put back at the end on success and failure alike, so a
    // caller's later drawing does not land in the texture.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    bool ok = SDL_SetRenderTarget(renderer, target) == 0;
    for (int y = 0; ok && y < part.h; y += kBand) {
        // The band is placed by part.y, while y counts from the part's own top. The last band may
        // be short: a part 100 rows high is read as 64 and then 36.
        const SDL_Rect rows{part.x, part.y + y, width, std::min(kBand, part.h - y)};
        ok = SDL_RenderReadPixels(renderer, &rows, SDL_PIXELFORMAT_ARGB8888, band.data(),
                                  width * 4) == 0;
        if (ok) encoder.AddRows(band.data(), rows.h, width * 4);
    }
    SDL_SetRenderTarget(renderer, previous);
    // A read that fails midway throws away the rows already encoded; the empty string is how
    // WriteCapture learns of the failure.
    return ok ? encoder.Finish() : std::string();
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options,
                                               std::string& error) {
    // The constructor is private, which std::make_unique cannot reach. On failure the unique_ptr
    // destroys the partly opened object, so Open needs no clean-up of its own.
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->Open(error)) return nullptr;
    return backend;
}

// audio_ is filled from the start because Audio() dereferences it without a check; Open swaps in
// another one for a visible window.
SdlBackend::SdlBackend(const SdlBackendOptions& options)
    : options_(options),
      audio_(std::make_unique<SdlAudio>(false)),
      system_(options.dataFolder, !options.offscreen) {}

// The order matters: SDL picks its video driver in SDL_Init, so the hints come first, then the
// window, then the renderer that draws into it. Each failure fills error and returns at once.
bool SdlBackend::Open(std::string& error) {
    if (!options_.offscreen) {
        // A window wants a display: not the offscreen driver an earlier picture asked for.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Otherwise SDL stands in for the missing framebuffer with a GL texture that it fills
        // on every present, in software: that costs more than the drawing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video driver could start: ") + SDL_GetError();
        return false;
    }
    // Set only after SDL_Init succeeded, so that the destructor's SDL_Quit has a start to match.
    sdlStarted_ = true;
    // With no display SDL falls back to drawing into memory: a window nobody sees, and a game
    // that runs on for ever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options_.offscreen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display: DISPLAY and WAYLAND_DISPLAY name none SDL can use";
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // Touch arrives as touch; the mouse events SDL would copy from it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // With high DPI allowed, the renderer's output can have more pixels than the window has
    // coordinates. Drawing therefore goes by the output size and input by the window size.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // A quarter of the 720 x 1280 reference screen on each side, so the smallest window keeps its
    // shape.
    SDL_SetWindowMinimumSize(window_, 180, 320);
    if (!options_.offscreen) {
        // Presenting then waits for the display: the display paces the loop.
        sdlRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) {
            Log::Write(std::string("No accelerated renderer (") + SDL_GetError() +
                       "); drawing in software");
        }
    }
    // Reached directly when offscreen, and as the fallback when no accelerated renderer could be
    // made.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // Asked of the renderer that was really made, since either call above may have supplied it.
    // The zeroed struct makes a failed query read as neither software nor waiting for the display.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Smooth scaling where the GPU does it; on the CPU rasters come at the drawn size instead.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, software ? "nearest" : "linear");
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, software, Files());
    if (!options_.cacheFolder.empty()) {
        renderer_->Sprites().UseDiskCache(
            (std::filesystem::path(options_.cacheFolder) / "rasters").string());
    }
    if (!options_.offscreen) audio_ = std::make_unique<SdlAudio>(true);
    return true;
}

// Runs from the users down to what they use: renderer_ draws through sdlRenderer_, which belongs
// to window_, and all of them need SDL running. Left to the members' own destruction, renderer_
// would go only after SDL_Quit. The checks allow for an Open that stopped halfway.
SdlBackend::~SdlBackend() {
    audio_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0) return {};
    return info.name ? info.name : "";
}

double SdlBackend::DisplayFrameSeconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a refresh rate of 0 when it does not know it, so that is ruled out before
    // dividing. A 144 Hz display gives about 0.0069 s.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

// Takes the window's size, not the renderer's output size, because mouse events come in window
// coordinates; on a high-DPI display the two differ.
Letterbox SdlBackend::WindowLetterbox() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox(w, h);
}

// Runs inside PollInput's event loop. Positions are pushed in window coordinates and mapped to the
// reference screen only after the loop.
void SdlBackend::HandleEvent(const SDL_Event& event) {
    using Kind = PointerRouter::Kind;
    switch (event.type) {
        case SDL_QUIT:
            system_.Quit();
            break;
        case SDL_WINDOWEVENT:
            // Closing the last window normally makes SDL send SDL_QUIT as well, so one click can
            // call Quit twice.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) system_.Quit();
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down counts as one press. The flag lasts
            // until the next PollInput clears it.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK ||
                 event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                pointer_.Raw().backPressed = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            pointer_.Push(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.Push(Kind::Move,
                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts.
            const std::int64_t id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                // finger_ is -1 while no finger is the pointer. A second finger that lands
                // meanwhile stays ignored even after the first lifts, because its id does not
                // match -1; it has to lift and touch again.
                if (finger_ >= 0) break;
                finger_ = id;
            } else if (id != finger_) {
                break;
            }
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // SDL gives touch positions as fractions of the window: 0.5 across a window 450 wide
            // becomes 225, the same units as the mouse.
            const Vec2 at{event.tfinger.x * static_cast<float>(w),
                          event.tfinger.y * static_cast<float>(h)};
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                              : event.type == SDL_FINGERUP ? Kind::Up
                                                           : Kind::Move;
            if (kind == Kind::Up) finger_ = -1;
            pointer_.Push(kind, at);
            break;
        }
        default:
            break;
    }
}

void SdlBackend::PollInput(InputState& input) {
    inFrame_ = true;
    pointer_.BeginFrame();
    pointer_.Raw().backPressed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Measured after the events are drained, so a resize among them already counts for this
    // frame's positions.
    const Letterbox box = WindowLetterbox();
    pointer_.Apply([&box](Vec2 window) { return box.ToReference(window); });
    pointer_.Route(input, adverts_, banner_);
}

void SdlBackend::PumpServiceEvents() {
    adverts_.Pump();
    audio_->Pump();
    system_.Reap();
}

void SdlBackend::Present(const RenderList& list) {
    last_ = &list;  // kept, not copied: it stays until the next frame is built
    // Drawn in this order, so the share overlay lies over the adverts and those over the banner.
    // The vector is kept because CaptureWindow may draw it again.
    overlays_.clear();
    banner_.AppendOverlay(overlays_);
    adverts_.AppendOverlay(overlays_);
    share_.AppendOverlay(overlays_);

    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    // Both sizes start at 0, so the first frame with a real size comes through here too.
    if (w != outputWidth_ || h != outputHeight_) {
        // Rasters made for the old size would only be scaled now.
        renderer_->ClearCaches();
        outputWidth_ = w;
        outputHeight_ = h;
    }
    // Draw takes its letterbox from DrawScene, so the overlays have to follow the scene.
    renderer_->DrawScene(Letterbox(w, h), list.clearColor, list.items);
    renderer_->Draw(overlays_);
    renderer_->End();
    SDL_RenderPresent(sdlRenderer_);
    renderer_->EndFrame();
    share_.Tick();
    inFrame_ = false;

    std::vector<std::string> captures;
    // Taken out of the member first, so the queue is already empty while the files are written.
    // Their callers were told true earlier; a failure now shows only in the log.
    captures.swap(pendingCaptures_);
    for (const std::string& path : captures) {
        WriteCapture(path, false, 0, 0, kReferenceWidth, kReferenceHeight);
    }
}

// Compares addresses, so forgetting some other list leaves the last frame in place. Once the shown
// one is forgotten, captures fail until the next Present.
void SdlBackend::Forget(const RenderList& list) {
    if (last_ == &list) last_ = nullptr;
}

bool SdlBackend::CaptureScreen(const std::string& path) {
    // During a frame, true means only that the path was queued, not that a file exists.
    if (inFrame_) {
        pendingCaptures_.push_back(path);
        return true;
    }
    return WriteCapture(path, false, 0, 0, kReferenceWidth, kReferenceHeight);
}

bool SdlBackend::CaptureWindow(const std::string& path) {
    return WriteCapture(path, true, 0, 0, kReferenceWidth, kReferenceHeight);
}

bool SdlBackend::CaptureScreenPart(const std::string& path, int x, int y, int width, int height) {
    // The right and bottom edges may touch the border: x = 700 with width 20 ends at 720 and
    // passes, width 21 does not.
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > kReferenceWidth ||
        y + height > kReferenceHeight) {
        Log::Write("Screen capture not written, the part lies outside the picture: " + path);
        return false;
    }
    return WriteCapture(path, false, x, y, width, height);
}

bool SdlBackend::WriteCapture(const std::string& path, bool overlays, int x, int y, int width,
                              int height) {
    if (!last_) {
        Log::Write("Screen capture not written, nothing drawn yet: " + path);
        return false;
    }
    // A software window of the reference screen's size holds the picture with its stand-ins as
    // it was presented: read it as it is. Otherwise the picture is drawn again into a texture
    // of the screen's size, made only for this.
    const bool fromWindow = overlays && renderer_->Sprites().Software() &&
                            outputWidth_ == kReferenceWidth && outputHeight_ == kReferenceHeight;
    SDL_Texture* target = nullptr;
    if (!fromWindow) {
        target = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   kReferenceWidth, kReferenceHeight);
        if (!target || SDL_SetRenderTarget(sdlRenderer_, target) != 0) {
            Log::Write(std::string("Screen capture not written: ") + SDL_GetError());
            if (target) SDL_DestroyTexture(target);
            return false;
        }
        // This leaves the renderer with the capture's letterbox, which the next Present replaces
        // through its own DrawScene.
        renderer_->DrawScene(Letterbox(kReferenceWidth, kReferenceHeight), last_->clearColor,
                             last_->items);
        if (overlays) renderer_->Draw(overlays_);
        renderer_->End();
        SDL_SetRenderTarget(sdlRenderer_, nullptr);
    }
    const std::string png = EncodePng(sdlRenderer_, target, {x, y, width, height});
    if (target) SDL_DestroyTexture(target);
    // A new file of its own, renamed over the target: no reader sees half a file, and a link
    // planted at the name is replaced, never written through.
    std::string error = png.empty() ? std::string(SDL_GetError()) : "";
    if (png.empty() || !Files().WriteFileAtomic(path, png, error)) {
        Log::Write("Screen capture not written: " + path + " (" + error + ")");
        return false;
    }
    return true;
}

// Sets what HandleEvent looks for: the left button and a mouse id that is not SDL's touch one.
// Fractions are cut off, so 10.7 becomes 10, and the event takes effect at the next PollInput.
void SdlBackend::PushMouseButton(float x, float y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(x);
    event.button.y = static_cast<int>(y);
    SDL_PushEvent(&event);
}

void SdlBackend::PushMouseMotion(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.which = 0;
    event.motion.x = static_cast<int>(x);
    event.motion.y = static_cast<int>(y);
    SDL_PushEvent(&event);
}

void SdlBackend::PushBackKey() {
    SDL_Event event{};
    // The zeroed event leaves repeat at 0, so HandleEvent counts it as a fresh press. No key-up
    // follows, as HandleEvent does not look at one.
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
}

}  // namespace kickvale
