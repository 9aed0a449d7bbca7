#pragma once

#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessAdverts.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/headless/HeadlessServices.h"
#include "platform/core/Input.h"

namespace kickvale {

// No window, no sound device. Input is whatever the caller queues for the next frame; drawing
// keeps only a count; a capture writes a small placeholder PNG.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(std::string dataFolder);

    // Input of the next frame. One-shot flags (pressed, released, back) clear after it.
    InputState& NextInput() { return next_; }

    void PollInput(InputState& input) override;
    void Present(const RenderList& list) override;
    bool CaptureScreen(const std::string& path) override;
    void PumpServiceEvents() override { adverts_.Pump(); }

    AudioDevice& Audio() override { return audio_; }
    AdvertService& Adverts() override { return adverts_; }
    BannerService& Banner() override { return banner_; }
    ShareSheet& Share() override { return share_; }
    SystemService& System() override { return system_; }

    HeadlessAudio& HeadlessAudioDevice() { return audio_; }
    HeadlessAdverts& HeadlessAdvertService() { return adverts_; }
    HeadlessShareSheet& HeadlessShare() { return share_; }
    HeadlessSystem& HeadlessSystemService() { return system_; }
    std::size_t FramesPresented() const { return frames_; }

private:
    InputState next_;
    HeadlessAudio audio_;
    HeadlessAdverts adverts_;
    HeadlessBanner banner_;
    HeadlessShareSheet share_;
    HeadlessSystem system_;
    std::size_t frames_ = 0;
};

}  // namespace kickvale
