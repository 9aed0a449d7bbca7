#pragma once

#include <string>
#include <vector>

#include "platform/scene/Binding.h"
#include "platform/scene/FieldTraits.h"

namespace kickvale {

class SceneObject;

// What an Animator plays: states with keyframed clips and events, and the transitions between
// them. Scene data; checked at load (unknown properties, unordered keys, transitions to unknown
// states).
struct AnimationTrack {
    enum class Property { PosX, PosY, Rotation, ScaleX, ScaleY, Alpha, Active };
    struct Key {
        float time = 0.0f;  // seconds from the clip's start
        float value = 0.0f;
    };

    std::string path;  // child of the animator's object, "" for the object itself
    Property property = Property::PosX;
    std::vector<Key> keys;  // by time; linear between keys, "active" steps

    float Sample(float time) const;
    void ApplyTo(SceneObject& target, float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    Binding call;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

// From a state ("*": any state other than the target) to another when its conditions hold: a
// bool parameter equal to a value, a trigger (consumed when taken), the end of the clip, or a
// combination of these.
struct AnimatorTransition {
    std::string from = "*";
    std::string to;
    std::string boolName;  // empty: no bool condition
    bool boolValue = true;
    std::string trigger;  // empty: no trigger condition
    bool exitTime = false;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // the first whose conditions hold is taken
    std::string defaultState;                     // the first state when the scene names none

    const AnimatorState* Find(const std::string& name) const;
};

template <>
struct FieldTraits<AnimatorController> {
    static constexpr const char* kName = "animator controller";
    static bool Load(AnimatorController& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error);
    static std::string Text(const AnimatorController& v);
    static void Remap(AnimatorController& v, const CopyMap& map);
};

}  // namespace kickvale
