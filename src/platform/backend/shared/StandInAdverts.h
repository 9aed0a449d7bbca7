#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/RenderList.h"
#include "platform/services/AdEventQueue.h"
#include "platform/services/Services.h"

namespace kickvale {

struct InputState;

// The interstitial stand-in of the desktop and the browser: initialising and loading succeed; a
// show puts up a full-screen card that stays until its close control is clicked, which reports
// the show as started and completed. Events arrive at a frame boundary, never inside the asking
// call.
class StandInAdverts : public AdvertService {
public:
    void Initialize(const std::string& gameId, bool testMode, AdListener& listener,
                    std::weak_ptr<void> alive) override;
    void Load(const std::string& adUnitId, AdListener& listener,
              std::weak_ptr<void> alive) override;
    void Show(const std::string& adUnitId, AdListener& listener,
              std::weak_ptr<void> alive) override;

    void Pump();
    bool CardShown() const { return shown_; }
    // The pointer while the card is up (reference pixels): a press and a release both on the
    // close control close it.
    void OnPointer(const InputState& pointer);
    void AppendOverlay(std::vector<DrawItem>& out) const;

    // The close control's area, reference pixels, y down.
    static Bounds CloseControl();

private:
    void Close();

    AdEventQueue events_;
    bool shown_ = false;
    bool armed_ = false;  // the current press began on the close control
    std::string adUnitId_;
    AdListener* listener_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace kickvale
