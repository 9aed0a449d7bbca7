/*
 * Holds deferred listener calls; delivery first swaps the queue into a local one, so a callback
 * can queue more without disturbing the loop.
 */
#include "platform/services/AdEventQueue.h"

namespace kickvale {

void AdEventQueue::Queue(AdListener& listener, std::weak_ptr<void> alive,
                         std::function<void(AdListener&)> deliver) {
    events_.push_back({&listener, std::move(alive), std::move(deliver)});
}

void AdEventQueue::Deliver() {
    std::deque<Event> due;
    due.swap(events_);
    for (Event& e : due) {
        if (!e.alive.expired()) e.deliver(*e.listener);
    }
}

}  // namespace kickvale
