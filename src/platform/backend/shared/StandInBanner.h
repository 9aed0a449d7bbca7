#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/RenderList.h"
#include "platform/services/Services.h"

namespace kickvale {

// The banner stand-in of the desktop and the browser: a muted strip across the bottom of the
// screen while shown. It lies over the game, so presses that start on it go no further, as on a
// phone.
class StandInBanner : public BannerService {
public:
    static constexpr float kHeight = 100.0f;  // reference pixels

    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool IsShown() const override { return shown_; }

    // Reference pixels, y down.
    static Bounds Area();
    bool Covers(Vec2 reference) const { return shown_ && Area().Contains(reference); }
    void AppendOverlay(std::vector<DrawItem>& out) const;

private:
    bool shown_ = false;
};

}  // namespace kickvale
