#pragma once

#include <deque>
#include <functional>

#include "platform/core/Input.h"
#include "platform/core/Vector.h"

namespace kickvale {

class StandInAdverts;
class StandInBanner;

// The pointer between a backend's events and the game. Events wait in a queue and a frame takes
// at most one press or release, so a quick tap still gives the game a frame with the pointer
// down; a second button or finger pressed while one is held is not the pointer. A press that
// begins on a stand-in (the advert card, the banner) is theirs until it lifts.
class PointerRouter {
public:
    enum class Kind { Down = 0, Move = 1, Up = 2 };

    // at: in the backend's own coordinates, mapped when the event is taken.
    void Push(Kind kind, Vec2 at) { events_.push_back({kind, at}); }

    // The pointer as the backend reports it, before the stand-ins take their share; the back
    // key is the backend's to set and clear.
    InputState& Raw() { return raw_; }

    // A new frame: no press or release yet.
    void BeginFrame();
    // Takes this frame's events into Raw(); toReference maps their points to reference pixels.
    void Apply(const std::function<Vec2(Vec2)>& toReference);
    // The game's share of Raw() into input; the rest goes to the card.
    void Route(InputState& input, StandInAdverts& adverts, const StandInBanner& banner);

private:
    struct Event {
        Kind kind = Kind::Move;
        Vec2 at;
    };
    std::deque<Event> events_;
    InputState raw_;
    bool gameHolds_ = false;   // the game saw a press and no release yet
    bool swallowing_ = false;  // the current press began on a stand-in
};

}  // namespace kickvale
