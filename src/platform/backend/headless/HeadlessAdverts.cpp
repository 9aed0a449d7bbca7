/*
 * Stands in for an advert service by queueing the listener calls a real one would make.
 * Initialize, Load and Show only add events, and Pump delivers them in order, so a listener is not
 * called back from inside its own request.
 */
#include "platform/backend/headless/HeadlessAdverts.h"

namespace kickvale {

void HeadlessAdverts::Queue(AdListener& listener, std::weak_ptr<void> alive,
                            std::function<void(AdListener&)> fn) {
    events_.push_back({&listener, std::move(alive), std::move(fn)});
}

void HeadlessAdverts::Initialize(const std::string&, bool, AdListener& listener,
                                 std::weak_ptr<void> alive) {
    Queue(listener, std::move(alive), [](AdListener& l) { l.OnInitializationComplete(); });
}

void HeadlessAdverts::Load(const std::string& adUnitId, AdListener& listener,
                           std::weak_ptr<void> alive) {
    Queue(listener, std::move(alive), [adUnitId](AdListener& l) { l.OnAdUnitLoaded(adUnitId); });
}

void HeadlessAdverts::Show(const std::string& adUnitId, AdListener& listener,
                           std::weak_ptr<void> alive) {
    ++shows_;
    // The outcome is taken and reset at the call, not on delivery, so of two shows made before one
    // Pump only the first gets the scripted result.
    const Outcome outcome = next_;
    next_ = Outcome::Complete;
    Queue(listener, std::move(alive), [adUnitId, outcome](AdListener& l) {
        if (outcome == Outcome::Fail) {
            l.OnAdUnitShowFailure(adUnitId, "NOT_READY", "scripted failure");
            return;
        }
        l.OnAdUnitShowStart(adUnitId);
        l.OnAdUnitShowComplete(adUnitId, outcome == Outcome::Skip ? AdShowCompletion::Skipped
                                                                  : AdShowCompletion::Completed);
    });
}

void HeadlessAdverts::Pump() {
    // Events queued while delivering wait for the next frame.
    std::deque<Event> due;
    due.swap(events_);
    for (Event& e : due) {
        // Tested just before each delivery, so a listener whose token expires during an earlier
        // event is skipped.
        if (!e.alive.expired()) e.deliver(*e.listener);
    }
}

}  // namespace kickvale
