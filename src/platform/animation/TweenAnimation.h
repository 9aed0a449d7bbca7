#pragma once

#include <string>

#include "platform/animation/EaseName.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class SceneObject;

// One named animation of its object, described in the scene and played through
// TweenSystem::PlayAnimations(object, id). Values are local: position, scale, z rotation in
// degrees (from.z to to.z), or the alpha of the object's sprite renderer or image (from.x to
// to.x). A punch grows the scale from `from` out to `from + to` in the first sixth of the time,
// then swings back through half and a quarter of `to` and settles on `from`.
class TweenAnimation : public ComponentOf<TweenAnimation> {
public:
    static const ComponentType& StaticType();

    enum class Kind { Move, Scale, Rotate, PunchScale, Alpha };
    enum class Repeat { None, Loop, PingPong };

    std::string id;
    Kind kind = Kind::Move;
    Vec3 from;
    Vec3 to;
    float time = 1.0f;   // seconds of one pass
    float delay = 0.0f;  // seconds before the first pass
    Repeat loop = Repeat::None;
    EaseName ease;
    bool playOnStart = false;

    void Play();
    // Sets the animated value at eased progress (0 the start, 1 the end).
    static void Apply(SceneObject& target, Kind kind, Vec3 from, Vec3 to, float progress);

protected:
    void Start() override;
};

}  // namespace kickvale
