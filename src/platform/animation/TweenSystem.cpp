/*
 * Advances timed changes to scene objects from a shared game clock. The starting methods fill in a
 * Tween through Make, give it an `apply` closure and hand it to Add; Update then turns elapsed
 * time into eased progress and calls that closure. Stopping goes through StopWhere, which like Add
 * checks `updating_`, because callbacks run in the middle of Update's loop and must not disturb
 * the list it walks. Tweens started by a callback wait in `added_` until that pass ends.
 */
#include "platform/animation/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/TweenAnimation.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace kickvale {
namespace {
// Game time accumulates in float steps; a 1 s tween at 1/60 s must end on frame 60, not 61.
constexpr double kSlack = 1e-6;

// The sprite renderer takes precedence: an image is coloured only when the object has no sprite
// renderer, and with neither nothing happens.
void SetColor(SceneObject& target, const Color& color) {
    if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        sprite->color = color;
    } else if (auto* image = target.GetComponent<Image>()) {
        image->color = color;
    }
}
}  // namespace

// The start time is fixed here, at the call, not at the first update. Negative times are clamped
// to 0, so such a tween is due at the next update of its pass.
TweenSystem::Tween TweenSystem::Make(SceneObject& target, float seconds, Ease ease, float delay,
                                     Pass pass) const {
    Tween tween;
    tween.pass = pass;
    tween.target = Ref<SceneObject>(&target);
    tween.targetKey = &target;
    tween.startTime = Now();
    tween.delay = std::max(0.0f, delay);
    tween.duration = std::max(0.0f, seconds);
    tween.ease = ease;
    return tween;
}

void TweenSystem::MoveTo(SceneObject& target, Vec3 to, float seconds, Ease ease,
                         Callback onComplete, float delay, bool local) {
    Tween tween = Make(target, seconds, ease, delay, Pass::Motion);
    // Update does not call `apply` before the delay is over, so `from` is where the object stands
    // then, not where it stood at the call. From x = 2 to x = 10, progress 0.25 gives 4.
    tween.apply = [to, local, from = Vec3{}, begun = false](SceneObject& o, float p) mutable {
        if (!begun) {
            from = local ? o.transform.LocalPosition() : o.transform.Position();
            begun = true;
        }
        const Vec3 at = from + (to - from) * p;
        if (local) {
            o.transform.SetLocalPosition(at);
        } else {
            o.transform.SetPosition(at);
        }
    };
    tween.onComplete = std::move(onComplete);
    Add(std::move(tween));
}

void TweenSystem::ScaleAxisTo(SceneObject& target, int axis, float to, float seconds, Ease ease,
                              Callback onComplete, float delay) {
    if (axis < 0 || axis > 2) {
        Log::Write("ScaleAxisTo: no axis " + std::to_string(axis) + " on " + target.Path());
        return;
    }
    Tween tween = Make(target, seconds, ease, delay, Pass::Motion);
    tween.apply = [axis, to, from = 0.0f, begun = false](SceneObject& o, float p) mutable {
        // The whole scale is read afresh on each call and only one axis replaced, so tweens on x
        // and y of the same object can run side by side without undoing each other.
        Vec3 scale = o.transform.LocalScale();
        float* value[3] = {&scale.x, &scale.y, &scale.z};
        if (!begun) {
            from = *value[axis];
            begun = true;
        }
        *value[axis] = from + (to - from) * p;
        o.transform.SetLocalScale(scale);
    };
    tween.onComplete = std::move(onComplete);
    Add(std::move(tween));
}

void TweenSystem::ColorThrough(SceneObject& target, const Gradient& gradient, float seconds,
                               Callback onComplete) {
    Tween tween = Make(target, seconds, Ease::Linear, 0.0f, Pass::Other);
    // The closure holds its own copy of the gradient, so the caller's may go away while the tween
    // runs.
    tween.apply = [gradient](SceneObject& o, float p) { SetColor(o, gradient.Evaluate(p)); };
    tween.onComplete = std::move(onComplete);
    Add(std::move(tween));
}

// The target is only the owner here: its values are left alone, but stopping or destroying it ends
// the tween. An empty `onValue` is allowed, which leaves a plain timer for `onComplete`.
void TweenSystem::ValueTo(SceneObject& target, float from, float to, float seconds, Ease ease,
                          std::function<void(float)> onValue, Callback onComplete, float delay) {
    Tween tween = Make(target, seconds, ease, delay, Pass::Other);
    tween.apply = [from, to, onValue = std::move(onValue)](SceneObject&, float p) {
        if (onValue) onValue(from + (to - from) * p);
    };
    tween.onComplete = std::move(onComplete);
    Add(std::move(tween));
}

// Several components may share an id, and all of them start. PlayAnimation only queues tweens, so
// the component list is not changed while it is walked.
void TweenSystem::PlayAnimations(SceneObject& target, std::string_view id) {
    bool found = false;
    for (const auto& component : target.Components()) {
        const auto* animation = dynamic_cast<const TweenAnimation*>(component.get());
        if (animation && animation->id == id) {
            PlayAnimation(*animation);
            found = true;
        }
    }
    if (!found) Log::Write("No animation \"" + std::string(id) + "\" on " + target.Path());
}

// Only the earlier run of this same component is stopped, found by its instance id; other
// animations on the object go on. Kind and end values are copied into the closure, so later edits
// to the component show only when it is played again.
void TweenSystem::PlayAnimation(const TweenAnimation& animation) {
    const std::uint64_t key = animation.InstanceId();
    StopWhere([key](const Tween& t) { return t.animation == key; });
    const bool moves = animation.kind != TweenAnimation::Kind::Alpha;
    Tween tween = Make(animation.Object(), animation.time, animation.ease.value, animation.delay,
                       moves ? Pass::Motion : Pass::Other);
    tween.animation = key;
    tween.repeat = animation.loop == TweenAnimation::Repeat::Loop       ? Repeat::Loop
                   : animation.loop == TweenAnimation::Repeat::PingPong ? Repeat::PingPong
                                                                        : Repeat::Once;
    tween.apply = [kind = animation.kind, from = animation.from, to = animation.to](
                      SceneObject& o, float p) { TweenAnimation::Apply(o, kind, from, to, p); };
    Add(std::move(tween));
}

void TweenSystem::RewindAnimations(SceneObject& target) {
    std::vector<const TweenAnimation*> animations;
    for (const auto& component : target.Components()) {
        if (const auto* a = dynamic_cast<const TweenAnimation*>(component.get())) {
            animations.push_back(a);
        }
    }
    for (const TweenAnimation* a : animations) {
        const std::uint64_t key = a->InstanceId();
        StopWhere([key](const Tween& t) { return t.animation == key; });
    }
    // The state before any of them ran: where two set the same value, the earliest to start wins.
    std::stable_sort(
        animations.begin(), animations.end(),
        [](const TweenAnimation* a, const TweenAnimation* b) { return a->delay > b->delay; });
    // The last write wins, hence the descending delays: with delays 0 and 2, the 2 s animation is
    // applied first and the 0 s one overwrites it. Among equal delays the stable sort keeps
    // component order, so the later component wins.
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        TweenAnimation::Apply(target, (*it)->kind, (*it)->from, (*it)->to, 0.0f);
    }
}

// Appending to `tweens_` during an update could reallocate it and leave Update's reference to the
// current tween dangling.
void TweenSystem::Add(Tween tween) {
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

template <class Pred>
void TweenSystem::StopWhere(Pred pred) {
    // While updating, entries are only marked: the loop in Update holds references into tweens_.
    if (updating_) {
        for (Tween& t : tweens_) {
            if (pred(t)) t.stopped = true;
        }
    } else {
        std::erase_if(tweens_, pred);
    }
    // Update does not touch `added_` until its loop is over, so these can be erased at once even
    // from a callback. Outside an update the list is empty.
    std::erase_if(added_, pred);
}

void TweenSystem::Stop(const SceneObject& target) {
    StopWhere([&target](const Tween& t) { return t.targetKey == &target; });
}

void TweenSystem::StopAll() {
    StopWhere([](const Tween&) { return true; });
}

void TweenSystem::Update(Pass pass) {
    const double now = Now();
    updating_ = true;
    // Index loop: callbacks may mark entries stopped but never add to tweens_ while updating.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.stopped || t.pass != pass) continue;
        SceneObject* target = t.target.Get();
        if (!target || target->IsDestroyed()) {
            t.stopped = true;
            continue;
        }
        const double running = now - t.startTime - t.delay;
        // Still waiting out its delay. The slack lets a tween begin on the step meant for it when
        // summed time falls just short.
        if (running < -kSlack) continue;

        bool finished = false;
        float phase = 1.0f;
        if (t.duration > 0.0f) {
            const double passes = std::max(0.0, running) / t.duration;
            if (t.repeat == Repeat::Once) {
                finished = running >= t.duration - kSlack;
                phase = finished ? 1.0f : static_cast<float>(passes);
            } else {
                // Slack is in seconds, so it is divided by the duration to count in passes. If a 1
                // s loop reads 0.9999999 passes, `whole` becomes 1, and the max below turns the
                // tiny negative remainder into phase 0.
                const double whole = std::floor(passes + kSlack / t.duration);
                phase = static_cast<float>(std::max(0.0, passes - whole));
                // Odd passes run backwards: at 1.25 passes the phase is 0.25, mirrored to 0.75.
                // Easing is applied after mirroring, so the way back retraces the same curve.
                if (t.repeat == Repeat::PingPong && std::fmod(whole, 2.0) == 1.0) {
                    phase = 1.0f - phase;
                }
                // A long step may cross several passes, yet it makes one jump. The object is put
                // at the start and marked there, before the apply below moves it on to the current
                // phase, so only that last stretch counts as movement.
                if (t.repeat == Repeat::Loop && whole > t.passes) {
                    t.passes = whole;
                    if (t.pass == Pass::Motion) {
                        t.apply(*target, ApplyEase(t.ease, 0.0f));
                        target->transform.MarkTeleported();
                    }
                }
            }
        } else {
            // With no duration, a single tween finishes on its first due update, while a repeating
            // one applies its end phase on each update until stopped.
            finished = t.repeat == Repeat::Once;
        }
        // Curves end on 1 only up to rounding; the end value must be exact.
        t.apply(*target, finished ? 1.0f : ApplyEase(t.ease, phase));
        if (!finished || t.stopped) continue;  // onValue may have stopped it
        // Marked before the callback runs, so IsRunning and RunningCount no longer include this
        // tween when the callback asks.
        t.stopped = true;
        Callback done = std::move(t.onComplete);
        if (done) done();
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
    // Joining at the end of each pass means a ValueTo started by a motion callback is already in
    // the list for the next Pass::Other update.
    for (Tween& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    updating_ = false;
}

// Both lists are counted, so a tween started in a callback shows up before it has joined.
std::size_t TweenSystem::RunningCount() const {
    std::size_t count = 0;
    for (const auto* list : {&tweens_, &added_}) {
        count += static_cast<std::size_t>(std::count_if(
            list->begin(), list->end(), [](const Tween& t) { return !t.stopped && t.target; }));
    }
    return count;
}

bool TweenSystem::IsRunning(const SceneObject& target) const {
    for (const auto* list : {&tweens_, &added_}) {
        for (const Tween& t : *list) {
            // The address alone is not enough: a new object could occupy the address of a
            // destroyed one, so the Ref must still hold too.
            if (!t.stopped && t.targetKey == &target && t.target) return true;
        }
    }
    return false;
}

}  // namespace kickvale
