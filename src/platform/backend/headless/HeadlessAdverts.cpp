/*
 * Turns each advert request into a closure on one event queue, which Pump later runs against the
 * listener. No request calls its listener directly, so results reach the game only through Pump.
 */
#include "platform/backend/headless/HeadlessAdverts.h"

namespace kickvale {

void HeadlessAdverts::Initialize(const std::string&, bool, AdListener& listener,
                                 std::weak_ptr<void> alive) {
    events_.Queue(listener, std::move(alive), [](AdListener& l) { l.OnInitializationComplete(); });
}

void HeadlessAdverts::Load(const std::string& adUnitId, AdListener& listener,
                           std::weak_ptr<void> alive) {
    events_.Queue(listener, std::move(alive),
                  [adUnitId](AdListener& l) { l.OnAdUnitLoaded(adUnitId); });
}

void HeadlessAdverts::Show(const std::string& adUnitId, AdListener& listener,
                           std::weak_ptr<void> alive) {
    // Counts requests, so a show scripted to fail is included.
    ++shows_;
    // The outcome is fixed at the request, not at delivery: after SetNextOutcome(Skip), two shows
    // queued before one Pump end as Skipped, then Completed.
    const Outcome outcome = next_;
    next_ = Outcome::Complete;
    events_.Queue(listener, std::move(alive), [adUnitId, outcome](AdListener& l) {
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
    events_.Deliver();
}

}  // namespace kickvale
