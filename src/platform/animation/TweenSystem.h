#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace kickvale {

class TweenAnimation;

// Value animations over game time. Each tween belongs to a target object and ends silently if
// the object is destroyed. A tween started at game time T waits `delay`, captures its start value
// from the object on the first update at or after T + delay, and applies its end value (then runs
// its completion callback) on the first update at or after T + delay + duration, so a tween and a
// delayed task of the same length end on the same step. Callbacks may start tweens (they join
// after the current update) and may stop tweens.
//
// Tweens that move, turn or scale their object (MoveTo, ScaleAxisTo, animations of those kinds)
// run in the motion pass, which a step runs before it looks for trigger contacts; the others
// (colours, alpha, ValueTo) run in the later pass. A looping move that starts its next pass
// jumps back to its start (Transform::MarkTeleported): the way back is no move.
class TweenSystem {
public:
    using Callback = std::function<void()>;
    enum class Pass { Motion, Other };

    // The game time the tweens follow.
    explicit TweenSystem(const double& gameTime) : clock_(gameTime) {}

    // World position (or local, with local = true) to `to`.
    void MoveTo(SceneObject& target, Vec3 to, float seconds, Ease ease = Ease::Linear,
                Callback onComplete = {}, float delay = 0.0f, bool local = false);
    // One axis (0 x, 1 y, 2 z) of the local scale.
    void ScaleAxisTo(SceneObject& target, int axis, float to, float seconds,
                     Ease ease = Ease::Linear, Callback onComplete = {}, float delay = 0.0f);
    // Recolours the target's sprite renderer (or UI image) through the gradient's keys, linearly
    // in time.
    void ColorThrough(SceneObject& target, const Gradient& gradient, float seconds,
                      Callback onComplete = {});
    // Any value: onValue gets the eased value each step.
    void ValueTo(SceneObject& target, float from, float to, float seconds, Ease ease,
                 std::function<void(float)> onValue, Callback onComplete = {}, float delay = 0.0f);

    void Stop(const SceneObject& target);  // every tween of that object, without callbacks
    void StopAll();

    // Named animations placed on an object in its scene (TweenAnimation components). Playing an
    // animation that is already running starts it again.
    void PlayAnimations(SceneObject& target, std::string_view id);
    void PlayAnimation(const TweenAnimation& animation);
    // Back to their start values, delays included, and stopped.
    void RewindAnimations(SceneObject& target);

    void Update(Pass pass);
    std::size_t RunningCount() const;
    bool IsRunning(const SceneObject& target) const;

private:
    enum class Repeat { Once, Loop, PingPong };
    struct Tween {
        Ref<SceneObject> target;
        const SceneObject* targetKey = nullptr;
        double startTime = 0.0;
        float delay = 0.0f;
        float duration = 0.0f;
        Ease ease = Ease::Linear;
        Repeat repeat = Repeat::Once;
        // Gets the eased progress 0..1 (may overshoot); captures its start values on first call.
        std::function<void(SceneObject&, float)> apply;
        Callback onComplete;
        std::uint64_t animation = 0;  // instance id of the TweenAnimation it plays, 0 for none
        Pass pass = Pass::Other;
        double passes = 0.0;  // whole passes of a loop run so far
        bool stopped = false;
    };
    void Add(Tween tween);
    Tween Make(SceneObject& target, float seconds, Ease ease, float delay, Pass pass) const;
    double Now() const { return clock_; }
    template <class Pred>
    void StopWhere(Pred pred);

    std::vector<Tween> tweens_;
    std::vector<Tween> added_;  // started during Update, joined after it
    bool updating_ = false;
    const double& clock_;
};

}  // namespace kickvale
