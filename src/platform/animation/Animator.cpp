/*
 * Advances one clip at a time on an object and its children. An update moves the clip time and
 * fires the events it crosses, then tries the transitions, then poses the children. Entering a
 * state applies its pose at once and restarts event bookkeeping, whether the call came from
 * outside, from a transition or from an event in mid-advance. That last case is why a count of
 * entries is kept: the interrupted advance sees it change and leaves the new state's time alone.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {
namespace {
// A frame never runs a tiny looping clip more often than this.
constexpr int kMaxPassesPerUpdate = 64;
// Clip time adds up in float frame steps; 30 steps of 1/60 s must reach the end of a 0.5 s clip.
constexpr float kSlack = 1e-5f;
}  // namespace

// The description is built on the first call and shared from then on. "state" is read-only because
// Enter sets it together with the index and time, which a bare write to the name would not move.
const ComponentType& Animator::StaticType() {
    static const ComponentType type = TypeBuilder<Animator>("Animator")
                                          .Field("controller", &Animator::controller)
                                          .Field("speed", &Animator::speed)
                                          .ReadOnly("state", &Animator::stateName_)
                                          .Op("SetBool", &Animator::SetBool)
                                          .Op("SetTrigger", &Animator::SetTrigger)
                                          .Op("ResetTrigger", &Animator::ResetTrigger)
                                          .Op("Play", &Animator::Play)
                                          .Build();
    return type;
}

void Animator::SetBool(std::string name, bool value) {
    bools_[std::move(name)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string name) {
    triggers_.insert(std::move(name));
}

void Animator::ResetTrigger(std::string name) {
    triggers_.erase(name);
}

void Animator::Play(std::string stateName, float normalizedTime) {
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        if (controller.states[i].name == stateName) {
            // The fraction is clamped before scaling, so 0.5 of a 2 s clip starts at 1 s and 3
            // starts at its end. Playing the current state again restarts it.
            Enter(i, std::clamp(normalizedTime, 0.0f, 1.0f) * controller.states[i].length);
            return;
        }
    }
    Log::Write("Animator on " + Object().Path() + " has no state \"" + stateName + "\"");
}

const AnimatorState* Animator::Current() const {
    // The range check covers a public controller that was replaced by one with fewer states.
    return playing_ && state_ < controller.states.size() ? &controller.states[state_] : nullptr;
}

void Animator::Awake() {
    for (const AnimatorState& state : controller.states) {
        for (const AnimationTrack& track : state.tracks) {
            if (!Object().Find(track.path)) {
                Log::Write("Animator on " + Object().Path() + ": state \"" + state.name +
                           "\" animates a missing child \"" + track.path + "\"");
            }
        }
    }
    // A state that was played before waking is kept; the default only fills the gap.
    if (!playing_ && controller.Find(controller.defaultState)) Play(controller.defaultState);
}

void Animator::Enter(std::size_t index, float time) {
    state_ = index;
    playing_ = true;
    stateName_ = controller.states[index].name;
    time_ = time;
    // Events exactly at the entry time are still due, and fire on the next advance rather than
    // here.
    atStart_ = true;
    passEnded_ = false;
    ++entered_;
    ApplyPose();
}

void Animator::Update() {
    const AnimatorState* state = Current();
    if (!state) return;
    passEnded_ = false;
    Advance(GetWorld()->clock.deltaTime * std::max(0.0f, speed) * state->speed);
    // A taken transition has already posed the new state through Enter.
    if (!TryTransition()) ApplyPose();
}

void Animator::Advance(float seconds) {
    // Written as a negation so that NaN is refused too. While paused, events at the start stay
    // pending because atStart_ is not touched.
    if (!(seconds > 0.0f)) return;
    const AnimatorState& state = *Current();
    float end = time_ + seconds;
    if (!state.loop) {
        if (end >= state.length - kSlack) end = state.length;
        // On false an event has entered another state and Enter has set time_, so writing the old
        // clip's end would corrupt it.
        if (FireEvents(state, time_, end)) time_ = end;
        return;
    }
    // A 0.5 s clip at 0.4 s advanced by 0.7 s has end 1.1: it finishes this pass, runs one whole
    // pass, and stops at 0.1 s.
    for (int pass = 0; end >= state.length - kSlack; ++pass) {
        if (pass == kMaxPassesPerUpdate) {
            end = std::fmod(end, state.length);
            break;
        }
        if (!FireEvents(state, time_, state.length)) return;
        // Within the slack, end can be slightly below the length, which would give a negative
        // time.
        end = std::max(0.0f, end - state.length);
        time_ = 0.0f;
        atStart_ = true;
        passEnded_ = true;
    }
    if (FireEvents(state, time_, end)) time_ = end;
}

// Events in (from, to], or [from, to] while the pass is at its start. False when an event
// entered another state, which ends this advance.
bool Animator::FireEvents(const AnimatorState& state, float from, float to) {
    // Comparing the count, not the state index, also notices an event that re-enters the same
    // state.
    const std::uint64_t entered = entered_;
    const bool includeFrom = atStart_;
    atStart_ = false;
    for (const AnimationEvent& event : state.events) {
        // Stopping here relies on the events being sorted by time.
        if (event.time > to) break;
        if (event.time < from || (event.time == from && !includeFrom)) continue;
        event.call.Invoke();
        if (entered_ != entered) return false;
    }
    return true;
}

bool Animator::TryTransition() {
    const AnimatorState* state = Current();
    if (!state) return false;
    const bool atEnd = state->loop ? passEnded_ : time_ >= state->length;
    for (const AnimatorTransition& t : controller.transitions) {
        // A "*" transition is skipped while its target is playing; otherwise a bool that stays
        // true would restart the state on each update.
        if (t.from == "*" ? t.to == state->name : t.from != state->name) continue;
        if (t.exitTime && !atEnd) continue;
        if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
        if (!t.trigger.empty() && !triggers_.contains(t.trigger)) continue;
        // The trigger is consumed only once the other conditions have passed, so a blocked
        // transition leaves it set.
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        Play(t.to);
        return true;
    }
    return false;
}

void Animator::ApplyPose() {
    const AnimatorState* state = Current();
    if (!state) return;
    for (const AnimationTrack& track : state->tracks) track.ApplyTo(Object(), time_);
}

}  // namespace kickvale
