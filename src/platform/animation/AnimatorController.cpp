/*
 * Turns a controller's scene JSON into checked states and transitions, and writes sampled keyframe
 * values onto scene objects. Loading runs top down: the controller loads its states, a state loads
 * its tracks and events, and transitions come last because their names are looked up among the
 * finished states. Each level checks its JSON through a Reader, and the first failure leaves one
 * message and returns false through all the callers. For playback, ApplyTo finds a track's target
 * by path, asks Sample for the value at a time and writes that single property.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace kickvale {
namespace {

using nlohmann::json;
using Property = AnimationTrack::Property;

// LoadTrack searches this table and also lists it in its error text, so a property without an
// entry here cannot be used in a scene. The array size is fixed in the type and has to grow with
// the entries.
constexpr std::array<std::pair<const char*, Property>, 7> kProperties{{
    {"posX", Property::PosX},
    {"posY", Property::PosY},
    {"rotation", Property::Rotation},
    {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY},
    {"alpha", Property::Alpha},
    {"active", Property::Active},
}};

// Reads one JSON object field by field, collecting the first error with its place.
class Reader {
public:
    // Keeps references to the JSON and the error string, so both must outlive the reader; only the
    // place prefix is owned.
    Reader(const json& j, std::string where, std::string& error)
        : j_(j), where_(std::move(where)), error_(error) {}

    // Call this first: the other methods look up keys and count on an object. Keys that begin with
    // an underscore are skipped, so "_note" passes, while a misspelt "lenght" is an error instead
    // of a setting that is silently ignored.
    bool Object(std::initializer_list<const char*> known) {
        if (!j_.is_object()) return Fail("expected an object");
        for (const auto& item : j_.items()) {
            // A plain name, not a structured binding: lambdas cannot capture those before
            // clang 16 (the browser build's compiler).
            const std::string& key = item.key();
            if (key.front() == '_') continue;
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                return Fail("unknown key \"" + key + "\"");
            }
        }
        return true;
    }
    bool Has(const char* key) const { return j_.contains(key); }
    // The key must exist, since operator[] on a const JSON object does not insert a missing one.
    // Test with Has first, or call a reading method that has required the key.
    const json& At(const char* key) const { return j_[key]; }

    // An absent optional key counts as success and leaves `out` alone, so the default initializer
    // of the field stands. A key of the wrong type fails even when it is optional.
    bool String(const char* key, std::string& out, bool required) {
        if (!Has(key)) return !required || Fail("needs \"" + std::string(key) + "\"");
        if (!At(key).is_string()) return Fail("\"" + std::string(key) + "\" must be a string");
        out = At(key).get_ref<const std::string&>();
        return true;
    }
    bool Number(const char* key, float& out, bool required) {
        if (!Has(key)) return !required || Fail("needs \"" + std::string(key) + "\"");
        if (!At(key).is_number()) return Fail("\"" + std::string(key) + "\" must be a number");
        out = At(key).get<float>();
        return true;
    }
    bool Bool(const char* key, bool& out) {
        if (!Has(key)) return true;
        if (!At(key).is_boolean())
            return Fail("\"" + std::string(key) + "\" must be true or false");
        out = At(key).get<bool>();
        return true;
    }
    // Checks only that the value is an array; the caller walks the elements itself through At.
    bool List(const char* key, bool required) {
        if (!Has(key)) return !required || Fail("needs \"" + std::string(key) + "\"");
        if (!At(key).is_array()) return Fail("\"" + std::string(key) + "\" must be a list");
        return true;
    }
    // Returns false so that a check can report and leave in one statement. It overwrites the error
    // string, which is why callers must stop at the first failure.
    bool Fail(const std::string& message) {
        error_ = where_ + message;
        return false;
    }

private:
    const json& j_;
    std::string where_;
    std::string& error_;
};

// Fills a fresh track: keys are appended and compared with the last one stored, so `track.keys`
// must start out empty. `length` is the clip length of the owning state, already checked.
bool LoadTrack(AnimationTrack& track, const json& j, float length, const std::string& where,
               std::string& error) {
    Reader r(j, where, error);
    std::string property;
    if (!r.Object({"path", "property", "keys"}) || !r.String("path", track.path, false) ||
        !r.String("property", property, true) || !r.List("keys", true)) {
        return false;
    }
    const auto named = std::find_if(kProperties.begin(), kProperties.end(),
                                    [&](const auto& p) { return property == p.first; });
    if (named == kProperties.end()) {
        std::string known;
        for (const auto& [name, value] : kProperties)
            known += std::string(known.empty() ? "" : ", ") + name;
        return r.Fail("unknown property \"" + property + "\" (known: " + known + ")");
    }
    track.property = named->second;
    const json& keys = r.At("keys");
    if (keys.empty()) return r.Fail("\"keys\" is empty");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        const std::string at = "key " + std::to_string(i) + ": ";
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() ||
            !(k[1].is_number() || k[1].is_boolean())) {
            return r.Fail(at + "expected [time, value]");
        }
        AnimationTrack::Key key;
        key.time = k[0].get<float>();
        // Booleans become 1 or 0, which lets an "active" track be written with true and false;
        // ApplyTo turns the number back at a threshold of 0.5.
        key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
        // Both ends are allowed, so a clip of length 2 may have keys at 0 and at 2.
        if (key.time < 0.0f || key.time > length) {
            return r.Fail(at + "time outside the clip's length");
        }
        // Sample relies on this order. Equal times are accepted and make a jump: with keys [1, 5]
        // and [1, 9] a linear track arrives at 5 and continues from 9.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            return r.Fail(at + "times must not go down");
        }
        track.keys.push_back(key);
    }
    return true;
}

// Name and length are read before the lists, because the tracks and events below use the name in
// their error prefix and the length as their time limit.
bool LoadState(AnimatorState& state, const json& j, LoadContext& context, const std::string& where,
               std::string& error) {
    Reader r(j, where, error);
    if (!r.Object({"name", "length", "loop", "speed", "tracks", "events"}) ||
        !r.String("name", state.name, true) || !r.Number("length", state.length, true) ||
        !r.Bool("loop", state.loop) || !r.Number("speed", state.speed, false) ||
        !r.List("tracks", false) || !r.List("events", false)) {
        return false;
    }
    // "*" is the wildcard of a transition's "from", so a state of that name could not be told
    // apart from it.
    if (state.name.empty() || state.name == "*")
        return r.Fail("a state needs a name other than \"*\"");
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    // The speed check below works the same way but lets 0 through.
    if (!(state.length > 0.0f)) return r.Fail("\"length\" must be above 0");
    if (!(state.speed >= 0.0f)) return r.Fail("\"speed\" must not be negative");
    // Prefixes nest from level to level, giving messages such as: state 0 "idle": track 1: key 2:
    // times must not go down.
    const std::string inside = where + "\"" + state.name + "\": ";
    if (r.Has("tracks")) {
        for (std::size_t i = 0; i < r.At("tracks").size(); ++i) {
            AnimationTrack track;
            if (!LoadTrack(track, r.At("tracks")[i], state.length,
                           inside + "track " + std::to_string(i) + ": ", error)) {
                return false;
            }
            state.tracks.push_back(std::move(track));
        }
    }
    if (r.Has("events")) {
        for (std::size_t i = 0; i < r.At("events").size(); ++i) {
            Reader e(r.At("events")[i], inside + "event " + std::to_string(i) + ": ", error);
            AnimationEvent event;
            if (!e.Object({"time", "call"}) || !e.Number("time", event.time, true)) return false;
            if (event.time < 0.0f || event.time > state.length) {
                return e.Fail("time outside the clip's length");
            }
            if (!e.Has("call")) return e.Fail("needs \"call\"");
            // The binding reports into its own string so that the event's place can be put in
            // front. A binding that loads but is not set leaves that string empty, and the
            // fallback message is used.
            std::string bindingError;
            if (!FieldTraits<Binding>::Load(event.call, e.At("call"), context, bindingError) ||
                !event.call.IsSet()) {
                return e.Fail(bindingError.empty() ? "\"call\" names no operation" : bindingError);
            }
            state.events.push_back(std::move(event));
        }
        // Events may be listed in any order in the scene but are kept by time. The sort is stable,
        // so events at the same time stay in the order they were written.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

// Needs the controller with all its states loaded, since both ends are resolved by name here. A
// transition may therefore name a state that stands later in the list.
bool LoadTransition(AnimatorTransition& t, const json& j, const AnimatorController& controller,
                    const std::string& where, std::string& error) {
    Reader r(j, where, error);
    if (!r.Object({"from", "to", "bool", "value", "trigger", "exitTime"}) ||
        !r.String("from", t.from, false) || !r.String("to", t.to, true) ||
        !r.String("bool", t.boolName, false) || !r.Bool("value", t.boolValue) ||
        !r.String("trigger", t.trigger, false) || !r.Bool("exitTime", t.exitTime)) {
        return false;
    }
    if (t.from != "*" && !controller.Find(t.from))
        return r.Fail("from unknown state \"" + t.from + "\"");
    if (!controller.Find(t.to)) return r.Fail("to unknown state \"" + t.to + "\"");
    // `boolValue` already defaults to true, so only the presence of the key shows that a value was
    // given without a parameter to compare it with.
    if (r.Has("value") && t.boolName.empty()) return r.Fail("\"value\" without \"bool\"");
    // A transition with no condition would hold at once whenever its source state is current.
    if (t.boolName.empty() && t.trigger.empty() && !t.exitTime) {
        return r.Fail("needs a condition: \"bool\", \"trigger\" or \"exitTime\"");
    }
    return true;
}

}  // namespace

// Expects keys ordered by time. Times before the first key give the first value and times after
// the last key give the last one; a track without keys gives 0.
float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0.0f;
    // Steps instead of blending: the last key at or before `time` wins. With keys [0, 1] and [0.5,
    // 0], time 0.49 gives 1 and time 0.5 gives 0.
    if (property == Property::Active) {
        float value = keys.front().value;
        for (const Key& key : keys) {
            if (key.time <= time) value = key.value;
        }
        return value;
    }
    if (time <= keys.front().time) return keys.front().value;
    // Finds the first key at or after `time` and blends from the one before it. With keys [0, 0]
    // and [2, 10], time 0.5 gives 0 + 10 * 0.5 / 2 = 2.5.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

// A path that finds no object makes the track do nothing, without an error.
void AnimationTrack::ApplyTo(SceneObject& root, float time) const {
    SceneObject* target = root.Find(path);
    if (!target) return;
    const float v = Sample(time);
    Transform& transform = target->transform;
    switch (property) {
        // Reads the whole vector and changes one component, so tracks for the other axes keep
        // their values. The scale cases do the same.
        case Property::PosX: {
            Vec3 p = transform.LocalPosition();
            p.x = v;
            transform.SetLocalPosition(p);
            break;
        }
        case Property::PosY: {
            Vec3 p = transform.LocalPosition();
            p.y = v;
            transform.SetLocalPosition(p);
            break;
        }
        case Property::Rotation:
            transform.SetLocalRotation(v);
            break;
        case Property::ScaleX: {
            Vec3 s = transform.LocalScale();
            s.x = v;
            transform.SetLocalScale(s);
            break;
        }
        case Property::ScaleY: {
            Vec3 s = transform.LocalScale();
            s.y = v;
            transform.SetLocalScale(s);
            break;
        }
        case Property::Alpha:
            // A sprite renderer takes precedence over an image; with neither on the object, the
            // alpha is dropped.
            if (auto* sprite = target->GetComponent<SpriteRenderer>()) {
                sprite->color.a = v;
            } else if (auto* image = target->GetComponent<Image>()) {
                image->color.a = v;
            }
            break;
        case Property::Active:
            // Calls SetActive only when the state really changes, since a track may be applied
            // many times with the same value.
            if (target->ActiveSelf() != (v >= 0.5f)) target->SetActive(v >= 0.5f);
            break;
    }
}

// Linear search that returns the first match, or null. The pointer goes into `states`, so it is
// valid only until that vector is changed.
const AnimatorState* AnimatorController::Find(const std::string& name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

bool FieldTraits<AnimatorController>::Load(AnimatorController& v, const json& j,
                                           LoadContext& context, std::string& error) {
    Reader r(j, "", error);
    AnimatorController controller;
    if (!r.Object({"states", "transitions", "defaultState"}) || !r.List("states", true) ||
        !r.List("transitions", false) ||
        !r.String("defaultState", controller.defaultState, false)) {
        return false;
    }
    if (r.At("states").empty()) return r.Fail("\"states\" is empty");
    // Names must be unique because Find stops at the first match, which would leave a second state
    // of that name out of reach.
    std::set<std::string> names;
    for (std::size_t i = 0; i < r.At("states").size(); ++i) {
        AnimatorState state;
        if (!LoadState(state, r.At("states")[i], context, "state " + std::to_string(i) + " ",
                       error)) {
            return false;
        }
        if (!names.insert(state.name).second)
            return r.Fail("two states named \"" + state.name + "\"");
        controller.states.push_back(std::move(state));
    }
    if (r.Has("transitions")) {
        for (std::size_t i = 0; i < r.At("transitions").size(); ++i) {
            AnimatorTransition t;
            if (!LoadTransition(t, r.At("transitions")[i], controller,
                                "transition " + std::to_string(i) + ": ", error)) {
                return false;
            }
            controller.transitions.push_back(std::move(t));
        }
    }
    // "defaultState" is optional; the first state is there to stand in because an empty list was
    // refused above.
    if (controller.defaultState.empty()) controller.defaultState = controller.states.front().name;
    if (!controller.Find(controller.defaultState)) {
        return r.Fail("\"defaultState\" names unknown state \"" + controller.defaultState + "\"");
    }
    // `v` is replaced only here, so a failed load leaves the previous controller as it was.
    v = std::move(controller);
    return true;
}

// Gives a short summary such as "idle,run (default idle)"; tracks, events and transitions are left
// out.
std::string FieldTraits<AnimatorController>::Text(const AnimatorController& v) {
    std::string out;
    for (const AnimatorState& state : v.states) out += (out.empty() ? "" : ",") + state.name;
    return out + " (default " + v.defaultState + ")";
}

// Only the event bindings are passed through the map. Tracks name their targets by path and
// transitions name states, so neither needs remapping.
void FieldTraits<AnimatorController>::Remap(AnimatorController& v, const CopyMap& map) {
    for (AnimatorState& state : v.states) {
        for (AnimationEvent& event : state.events) FieldTraits<Binding>::Remap(event.call, map);
    }
}

}  // namespace kickvale
