#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Ease.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vector.h"

namespace kickvale {

// Value animations over game time. Each tween belongs to a target object and ends silently if
// the object is destroyed. Completion callbacks run after the final value is applied.
class TweenSystem {
public:
    using Callback = std::function<void()>;

    // World position (or local, with local = true) to `to`.
    void MoveTo(SceneObject& target, Vec3 to, float seconds, Ease ease = Ease::Linear,
                Callback onComplete = {}, float delay = 0.0f, bool local = false);
    // One axis (0 x, 1 y, 2 z) of the local scale.
    void ScaleAxisTo(SceneObject& target, int axis, float to, float seconds,
                     Ease ease = Ease::Linear, Callback onComplete = {}, float delay = 0.0f);
    // Recolours the target's sprite renderer (or UI image) through the gradient's keys.
    void ColorThrough(SceneObject& target, const Gradient& gradient, float seconds,
                      Callback onComplete = {});
    // Any value: onValue gets the eased value each frame.
    void ValueTo(SceneObject& target, float from, float to, float seconds, Ease ease,
                 std::function<void(float)> onValue, Callback onComplete = {}, float delay = 0.0f);

    void Stop(const SceneObject& target);  // every tween of that object
    void StopAll();

    // Named animations placed on an object in its scene (TweenAnimation components).
    void PlayAnimations(SceneObject& target, std::string_view id);
    // Back to their start values, delays included, and stopped.
    void RewindAnimations(SceneObject& target);

    void Update(float dt);
    std::size_t RunningCount() const;
    bool IsRunning(const SceneObject& target) const;

private:
    struct Tween {
        Ref<SceneObject> target;
        const SceneObject* targetKey = nullptr;
        float delay = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::Linear;
        std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
        Callback onComplete;
        bool stopped = false;
    };
    void Add(Tween tween);

    std::vector<Tween> tweens_;
    std::vector<Tween> added_;  // started during Update, joined after it
    bool updating_ = false;
};

}  // namespace kickvale
