/*
 * Accepts each tween call and does nothing with it: no value changes, no callback is invoked and
 * Update advances nothing. The two queries agree with that, reporting zero running tweens and no
 * running object, so a caller cannot count on onComplete to continue its work.
 */
#include "platform/TweenSystem.h"

namespace kickvale {

// Placeholder bodies; the full tween system replaces them.
void TweenSystem::MoveTo(SceneObject&, Vec3, float, Ease, Callback, float, bool) {}
void TweenSystem::ScaleAxisTo(SceneObject&, int, float, float, Ease, Callback, float) {}
void TweenSystem::ColorThrough(SceneObject&, const Gradient&, float, Callback) {}
void TweenSystem::ValueTo(SceneObject&, float, float, float, Ease, std::function<void(float)>,
                          Callback, float) {}
void TweenSystem::Stop(const SceneObject&) {}
void TweenSystem::StopAll() {}
void TweenSystem::PlayAnimations(SceneObject&, std::string_view) {}
void TweenSystem::RewindAnimations(SceneObject&) {}
void TweenSystem::Update(float) {}
std::size_t TweenSystem::RunningCount() const { return 0; }
bool TweenSystem::IsRunning(const SceneObject&) const { return false; }
void TweenSystem::Add(Tween) {}

}  // namespace kickvale
