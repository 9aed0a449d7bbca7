#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdEventQueue.h"
#include "platform/services/Services.h"

namespace kickvale {

// Interstitial adverts without a network: initialising and loading succeed; each show ends
// with the scripted outcome (complete by default). Events arrive at the next frame boundary.
class HeadlessAdverts : public AdvertService {
public:
    enum class Outcome { Complete, Skip, Fail };

    void Initialize(const std::string& gameId, bool testMode, AdListener& listener,
                    std::weak_ptr<void> alive) override;
    void Load(const std::string& adUnitId, AdListener& listener,
              std::weak_ptr<void> alive) override;
    void Show(const std::string& adUnitId, AdListener& listener,
              std::weak_ptr<void> alive) override;

    // Outcome of the next show only; later shows complete again.
    void SetNextOutcome(Outcome outcome) { next_ = outcome; }
    void Pump();
    int ShowCount() const { return shows_; }

private:
    AdEventQueue events_;
    Outcome next_ = Outcome::Complete;
    int shows_ = 0;
};

}  // namespace kickvale
