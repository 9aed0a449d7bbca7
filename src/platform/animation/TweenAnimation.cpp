/*
 * Describes an object's tween in scene fields and turns eased progress into a transform or alpha
 * value. The tables map scene words to enum values, and the FieldTraits specializations use them
 * to load and print the kind and loop fields that StaticType registers. Start calls Play if the
 * scene asks for it, and Play hands the component to the world's tween system, which does the
 * timing. Apply is static and keeps no state, so the value depends only on its arguments.
 */
#include "platform/animation/TweenAnimation.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/animation/TweenSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace kickvale {
namespace {

// Shared load and print code for enums written as words, driven by the table passed in. N must be
// the size of that table.
template <class E, std::size_t N>
struct NamedChoice {
    static bool Load(const std::array<std::pair<const char*, E>, N>& names, E& v,
                     const nlohmann::json& j, std::string& error) {
        if (j.is_string()) {
            for (const auto& [name, value] : names) {
                // `v` is assigned only on a match, so a failed load leaves it unchanged. A value
                // that is not a string falls through to the same error, which lists the accepted
                // words.
                if (j.get_ref<const std::string&>() == name) return (v = value), true;
            }
        }
        error = "expected one of";
        for (const auto& [name, value] : names) error += std::string(" \"") + name + "\"";
        return false;
    }
    static std::string Text(const std::array<std::pair<const char*, E>, N>& names, E v) {
        for (const auto& [name, value] : names) {
            if (value == v) return name;
        }
        return "?";
    }
};

// These words are the scene format: Load accepts nothing else, and a kind without an entry prints
// as "?".
constexpr std::array<std::pair<const char*, TweenAnimation::Kind>, 5> kKinds{{
    {"move", TweenAnimation::Kind::Move},
    {"scale", TweenAnimation::Kind::Scale},
    {"rotate", TweenAnimation::Kind::Rotate},
    {"punchScale", TweenAnimation::Kind::PunchScale},
    {"alpha", TweenAnimation::Kind::Alpha},
}};

constexpr std::array<std::pair<const char*, TweenAnimation::Repeat>, 3> kRepeats{{
    {"none", TweenAnimation::Repeat::None},
    {"loop", TweenAnimation::Repeat::Loop},
    {"pingPong", TweenAnimation::Repeat::PingPong},
}};

// Out to 1 in the first sixth, then -0.5 and 0.25 swings, back to 0 at the end.
float Punch(float t) {
    constexpr float kPi = 3.14159265358979f;
    // The ends return exactly 0, so the scale settles on `from` without a rounding remainder of
    // the sine. Eased progress that overshoots the range gives 0 too.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    static constexpr float kAmplitude[3] = {1.0f, 0.5f, 0.25f};
    // Each third of the time is one half wave with its own amplitude. At t = 0.5 the lobe is 1 and
    // the sine is -1, giving -0.5; the min keeps the index inside the array.
    const int lobe = std::min(2, static_cast<int>(t * 3.0f));
    return kAmplitude[lobe] * std::sin(3.0f * kPi * t);
}

}  // namespace

// Both specializations stand ahead of StaticType because a specialization must be declared before
// the first use that would instantiate it.
template <>
struct FieldTraits<TweenAnimation::Kind> {
    static constexpr const char* kName = "animation kind";
    static bool Load(TweenAnimation::Kind& v, const nlohmann::json& j, LoadContext&,
                     std::string& error) {
        return NamedChoice<TweenAnimation::Kind, kKinds.size()>::Load(kKinds, v, j, error);
    }
    static std::string Text(const TweenAnimation::Kind& v) {
        return NamedChoice<TweenAnimation::Kind, kKinds.size()>::Text(kKinds, v);
    }
    // An enum holds no reference to an object, so there is nothing to remap.
    static void Remap(TweenAnimation::Kind&, const CopyMap&) {}
};

template <>
struct FieldTraits<TweenAnimation::Repeat> {
    static constexpr const char* kName = "loop mode";
    static bool Load(TweenAnimation::Repeat& v, const nlohmann::json& j, LoadContext&,
                     std::string& error) {
        return NamedChoice<TweenAnimation::Repeat, kRepeats.size()>::Load(kRepeats, v, j, error);
    }
    static std::string Text(const TweenAnimation::Repeat& v) {
        return NamedChoice<TweenAnimation::Repeat, kRepeats.size()>::Text(kRepeats, v);
    }
    static void Remap(TweenAnimation::Repeat&, const CopyMap&) {}
};

// Built once, on the first call, and shared afterwards. The strings are the names used in scene
// data, so renaming one affects existing scenes, while renaming a member does not.
const ComponentType& TweenAnimation::StaticType() {
    static const ComponentType type = TypeBuilder<TweenAnimation>("TweenAnimation")
                                          .Field("id", &TweenAnimation::id)
                                          .Field("kind", &TweenAnimation::kind)
                                          .Field("from", &TweenAnimation::from)
                                          .Field("to", &TweenAnimation::to)
                                          .Field("time", &TweenAnimation::time)
                                          .Field("delay", &TweenAnimation::delay)
                                          .Field("loop", &TweenAnimation::loop)
                                          .Field("ease", &TweenAnimation::ease)
                                          .Field("playOnStart", &TweenAnimation::playOnStart)
                                          .Op("Play", &TweenAnimation::Play)
                                          .Build();
    return type;
}

void TweenAnimation::Start() {
    if (playOnStart) Play();
}

// Without a world or its tween system the call is logged and dropped; it is not kept for later.
void TweenAnimation::Play() {
    World* world = GetWorld();
    if (!world || !world->tweens) {
        Log::Write("Animation \"" + id + "\" of " + Object().Path() +
                   " is outside the running scene");
        return;
    }
    world->tweens->PlayAnimation(*this);
}

// Progress is not clamped, which lets the back and elastic curves overshoot: from 0 to 10 at
// progress 1.1 gives 11.
void TweenAnimation::Apply(SceneObject& target, Kind kind, Vec3 from, Vec3 to, float progress) {
    Transform& transform = target.transform;
    switch (kind) {
        case Kind::Move:
            transform.SetLocalPosition(from + (to - from) * progress);
            break;
        case Kind::Scale:
            transform.SetLocalScale(from + (to - from) * progress);
            break;
        // Only z takes part; the x and y of both vectors are ignored.
        case Kind::Rotate:
            transform.SetLocalRotation(from.z + (to.z - from.z) * progress);
            break;
        case Kind::PunchScale:
            // `to` is an offset here, not an end value. With from 1 and to 0.2 the scale peaks at
            // 1.2, swings to 0.9 and then 1.05, and ends at 1.
            transform.SetLocalScale(from + to * Punch(progress));
            break;
        case Kind::Alpha: {
            const float alpha = from.x + (to.x - from.x) * progress;
            // The sprite renderer is tried first and the image only if there is none; an object
            // with neither is left unchanged.
            if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
                sprite->color.a = alpha;
            } else if (auto* image = target.GetComponent<Image>()) {
                image->color.a = alpha;
            }
            break;
        }
    }
}

}  // namespace kickvale
