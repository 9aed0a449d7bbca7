#pragma once

#include <string>

#include "platform/files/FileSystem.h"

namespace kickvale {

class AdvertService;
class AudioDevice;
class BannerService;
class RenderList;
class ShareSheet;
class SystemService;
struct InputState;

// The one narrow seam between the engine and a machine: input in, pictures and sound out, and
// the platform services. Unsupported operations log and carry on.
class Backend {
public:
    virtual ~Backend() = default;

    // Fills the input of the coming frame.
    virtual void PollInput(InputState& input) = 0;
    // Draws one frame. The list stays as it is, and alive, until the next Present or until
    // Forget: a backend may keep it to draw again for a capture.
    virtual void Present(const RenderList& list) = 0;
    // The list last presented is about to change or go.
    virtual void Forget(const RenderList& /*list*/) {}
    // Writes the last presented frame as a PNG file; false when it could not.
    virtual bool CaptureScreen(const std::string& path) = 0;
    // Delivers service callbacks that are due (adverts), at the start of a frame.
    virtual void PumpServiceEvents() {}

    virtual AudioDevice& Audio() = 0;
    virtual AdvertService& Adverts() = 0;
    virtual BannerService& Banner() = 0;
    virtual ShareSheet& Share() = 0;
    virtual SystemService& System() = 0;
    // Where scenes, sprites, fonts, sounds and written files are found; the disk by default.
    virtual FileSystem& Files() { return FileSystem::Disk(); }
};

}  // namespace kickvale
