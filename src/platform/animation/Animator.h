#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace kickvale {

// Plays the states of its controller on its object and the object's children. Each Update the
// current state advances by frame time x speed x the state's speed, firing the events it passes
// (once per pass, also on loops; an event at the clip's start fires when the state is entered),
// then the first transition whose conditions hold is taken, and the pose is applied. A clip that
// does not loop holds its last frame. Starts in the default state when it wakes.
class Animator : public ComponentOf<Animator> {
public:
    static const ComponentType& StaticType();

    AnimatorController controller;
    float speed = 1.0f;  // playback speed; 0 pauses, negative counts as 0

    void SetBool(std::string name, bool value);
    bool GetBool(const std::string& name) const;  // false for a bool never set
    void SetTrigger(std::string name);            // stays set until a transition takes it
    void ResetTrigger(std::string name);
    // Plays a state from normalizedTime (0 its start, 1 its end), applying its pose at once.
    void Play(std::string stateName, float normalizedTime = 0.0f);
    const std::string& CurrentStateName() const { return stateName_; }
    float StateTime() const { return time_; }  // seconds into the current pass

protected:
    void Awake() override;
    void Update() override;

private:
    const AnimatorState* Current() const;
    void Enter(std::size_t index, float time);
    void Advance(float seconds);
    bool FireEvents(const AnimatorState& state, float from, float to);
    bool TryTransition();
    void ApplyPose();

    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::size_t state_ = 0;
    bool playing_ = false;
    std::string stateName_;
    float time_ = 0.0f;
    bool atStart_ = true;     // events exactly at time_ have not fired yet
    bool passEnded_ = false;  // a looping pass ended during this Update
    std::uint64_t entered_ =
        0;  // counts state entries, so an event that plays a state ends the advance
};

}  // namespace kickvale
