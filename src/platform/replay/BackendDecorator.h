/*
 * Forwards backend calls to a wrapped backend held by reference, which a subclass reaches through
 * Inner() when it overrides a call.
 */
#pragma once

#include "platform/backend/Backend.h"

namespace kickvale {

// A backend that hands every call to another one; decorators override what they change.
class BackendDecorator : public Backend {
public:
    explicit BackendDecorator(Backend& inner) : inner_(inner) {}

    void PollInput(InputState& input) override { inner_.PollInput(input); }
    void Present(const RenderList& list) override { inner_.Present(list); }
    bool CaptureScreen(const std::string& path) override { return inner_.CaptureScreen(path); }
    void PumpServiceEvents() override { inner_.PumpServiceEvents(); }
    // This and the getters below return the inner backend's own objects, so calls made on them
    // bypass the decorator; changing a service's behaviour means overriding its getter.
    AudioDevice& Audio() override { return inner_.Audio(); }
    AdvertService& Adverts() override { return inner_.Adverts(); }
    BannerService& Banner() override { return inner_.Banner(); }
    ShareSheet& Share() override { return inner_.Share(); }
    SystemService& System() override { return inner_.System(); }
    FileSystem& Files() override { return inner_.Files(); }

    Backend& Inner() { return inner_; }

private:
    // Not owned: the wrapped backend must outlive the decorator.
    Backend& inner_;
};

}  // namespace kickvale
