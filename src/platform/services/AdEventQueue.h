#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/services/Services.h"

namespace kickvale {

// An advert service's events, held until the next frame boundary and delivered only to
// listeners that are still alive, as a real network's replies would arrive.
class AdEventQueue {
public:
    void Queue(AdListener& listener, std::weak_ptr<void> alive,
               std::function<void(AdListener&)> deliver);
    // Events queued while delivering wait for the next call.
    void Deliver();

private:
    struct Event {
        AdListener* listener = nullptr;
        std::weak_ptr<void> alive;
        std::function<void(AdListener&)> deliver;
    };
    std::deque<Event> events_;
};

}  // namespace kickvale
