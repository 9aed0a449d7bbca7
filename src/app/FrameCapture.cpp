/*
 * Supplies the function that turns a render list into a PNG. With SDL built in, each call presents
 * the frame on an offscreen backend and then saves the wanted part; without it, each call fails
 * with a reason, so callers need no build switch of their own.
 */
#include "app/FrameCapture.h"

#include <filesystem>
#include <memory>

#include "platform/core/Input.h"

#ifdef KICKVALE_HAS_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace kickvale {

#ifdef KICKVALE_HAS_SDL
FrameCapturer MakeFrameCapturer() {
    // Made at the first picture: scripts that take none never start SDL.
    auto backend = std::make_shared<std::unique_ptr<SdlBackend>>();
    // A std::function must be copyable, which a unique_ptr is not; the shared pointer lets copies
    // of the capturer use one renderer.
    return [backend](const RenderList& frame, const std::string& path, const CapturePart& part,
                     std::string& error) {
        if (!*backend) {
            SdlBackendOptions options;
            options.dataFolder = std::filesystem::temp_directory_path().string();
            options.offscreen = true;
            options.width = static_cast<int>(InputState::kReferenceWidth);
            options.height = static_cast<int>(InputState::kReferenceHeight);
            std::string why;
            *backend = SdlBackend::Create(options, why);
            // The pointer stays null here, so the next picture tries again.
            if (!*backend) {
                error = "no offscreen renderer: " + why;
                return false;
            }
        }
        (*backend)->Present(frame);
        if ((*backend)->CaptureScreenPart(path, part.x, part.y, part.width, part.height)) {
            return true;
        }
        error = path + " could not be written";
        return false;
    };
}
#else
FrameCapturer MakeFrameCapturer() {
    return [](const RenderList&, const std::string&, const CapturePart&, std::string& error) {
        error =
            "this build has no software renderer to draw the picture with "
            "(configure with -DKICKVALE_SDL=ON)";
        return false;
    };
}
#endif

}  // namespace kickvale
