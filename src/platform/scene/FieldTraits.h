/*
 * Converts scene JSON to typed component fields, prints them as text and re-points them after a
 * copy, with the specialisation picked at compile time from the member's type. Load returns false
 * when the data does not fit. Larger kinds lean on smaller ones: Gradient on Color, Transform* on
 * SceneObject*, a list on its element type. References are resolved through LoadContext while
 * loading and through CopyMap in Remap; plain values, sprites, clips and layers have an empty
 * Remap because CopyMap pairs only objects and components.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Binding.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/LoadContext.h"

namespace kickvale {

// How each kind of field reads scene data, prints itself and follows a copy. Every declared
// field's member type needs a specialisation here.
template <class M, class Enable = void>
struct FieldTraits;

namespace field_detail {
// A number that fits a float: larger ones would turn infinite.
inline bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const auto wide = j.get<double>();
    // Written as a negated "within range" test so that NaN, which fails every comparison, is
    // refused along with numbers such as 1e39. out is untouched on failure.
    if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(wide);
    return true;
}
}  // namespace field_detail

template <>
struct FieldTraits<int> {
    static constexpr const char* kName = "int";
    static bool Load(int& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        // The JSON kind decides, not the value: 3 is taken, while 3.0 is stored as a
        // floating-point number and refused.
        if (!j.is_number_integer()) return (error = "expected an int"), false;
        // Read as its own kind: a large unsigned number read as signed wraps into range.
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return (error = "int out of range"), false;
        // Both kinds can be read as signed here, because the range check has already limited the
        // value to what an int holds.
        const auto wide = j.get<std::int64_t>();
        v = static_cast<int>(wide);
        return true;
    }
    static std::string Text(const int& v) { return std::to_string(v); }
    static void Remap(int&, const CopyMap&) {}
};

template <>
struct FieldTraits<float> {
    static constexpr const char* kName = "float";
    static bool Load(float& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!field_detail::ReadFloat(j, v))
            return (error = "expected a number within float range"), false;
        return true;
    }
    static std::string Text(const float& v) { return FloatText(v); }
    static void Remap(float&, const CopyMap&) {}
};

template <>
struct FieldTraits<bool> {
    static constexpr const char* kName = "bool";
    static bool Load(bool& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!j.is_boolean()) return (error = "expected true or false"), false;
        v = j.get<bool>();
        return true;
    }
    static std::string Text(const bool& v) { return v ? "true" : "false"; }
    static void Remap(bool&, const CopyMap&) {}
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kName = "string";
    static bool Load(std::string& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!j.is_string()) return (error = "expected a string"), false;
        // get_ref throws when the stored kind differs, so the is_string test has to come first.
        v = j.get_ref<const std::string&>();
        return true;
    }
    static std::string Text(const std::string& v) { return v; }
    static void Remap(std::string&, const CopyMap&) {}
};

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* kName = "vector [x, y]";
    static bool Load(Vec2& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        // The order of the tests matters: kind and length are settled before j[0] and j[1] are
        // touched, since indexing a const array past its end is undefined.
        if (!j.is_array() || j.size() != 2 || !field_detail::ReadFloat(j[0], v.x) ||
            !field_detail::ReadFloat(j[1], v.y)) {
            return (error = "expected [x, y]"), false;
        }
        return true;
    }
    static std::string Text(const Vec2& v) { return FloatText(v.x) + "," + FloatText(v.y); }
    static void Remap(Vec2&, const CopyMap&) {}
};

template <>
struct FieldTraits<Vec3> {
    static constexpr const char* kName = "vector [x, y, z]";
    static bool Load(Vec3& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3) ||
            !field_detail::ReadFloat(j[0], v.x) || !field_detail::ReadFloat(j[1], v.y) ||
            (j.size() == 3 && !field_detail::ReadFloat(j[2], v.z))) {
            return (error = "expected [x, y] or [x, y, z]"), false;
        }
        // The short form sets the depth instead of keeping a default z: [3, 4] loads as 3, 4, 0.
        if (j.size() == 2) v.z = 0.0f;
        return true;
    }
    static std::string Text(const Vec3& v) {
        return FloatText(v.x) + "," + FloatText(v.y) + "," + FloatText(v.z);
    }
    static void Remap(Vec3&, const CopyMap&) {}
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* kName = "colour \"#rrggbb[aa]\"";
    static bool Load(Color& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        // A string that does not parse falls through to the shared error below, as does a value of
        // any other kind.
        if (j.is_string() && Color::Parse(j.get_ref<const std::string&>(), v)) return true;
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Alpha starts at 1, so a list of three is opaque: [1, 0, 0] becomes 1, 0, 0, 1. The
            // numbers are not clamped; they only have to fit a float.
            float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            bool ok = true;
            for (std::size_t i = 0; i < j.size(); ++i)
                ok = ok && field_detail::ReadFloat(j[i], c[i]);
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        error = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
        return false;
    }
    static std::string Text(const Color& v) { return v.Hex(); }
    static void Remap(Color&, const CopyMap&) {}
};

template <>
struct FieldTraits<Gradient> {
    static constexpr const char* kName = "gradient";
    // [{"time": 0, "color": "#ff0000"}, ...] or ["#ff0000", "#00ff00", ...] spread evenly.
    static bool Load(Gradient& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error) {
        if (!j.is_array() || j.empty()) return (error = "expected a list of colour keys"), false;
        // Keys are gathered in a local gradient and moved into v at the end, so a bad key halfway
        // leaves the field as it was.
        Gradient g;
        for (std::size_t i = 0; i < j.size(); ++i) {
            Gradient::Key key;
            // The even spread is the default time: three keys get 0, 0.5 and 1. A single key gets
            // 0, which also avoids dividing by zero. An object key without "time" keeps its evenly
            // spread place.
            key.time =
                j.size() > 1 ? static_cast<float>(i) / static_cast<float>(j.size() - 1) : 0.0f;
            const nlohmann::json* color = &j[i];
            if (j[i].is_object()) {
                if (!j[i].contains("color") ||
                    (j[i].contains("time") && !field_detail::ReadFloat(j[i]["time"], key.time))) {
                    return (error = "gradient key needs \"color\" and a numeric \"time\""), false;
                }
                // From here a bare colour and an object key are treated alike; only the place the
                // colour is read from differs.
                color = &j[i]["color"];
            }
            if (!FieldTraits<Color>::Load(key.color, *color, context, error)) return false;
            // Equal times are allowed, only a step back is refused. Default times count too: in a
            // list of three, a first key with time 0.8 followed by a bare colour at 0.5 fails.
            if (!g.keys.empty() && key.time < g.keys.back().time) {
                return (error = "gradient key times must not go down"), false;
            }
            g.keys.push_back(key);
        }
        v = std::move(g);
        return true;
    }
    static std::string Text(const Gradient& v) {
        std::string out;
        for (const auto& key : v.keys) {
            // Testing for empty text is enough as a separator rule here, because a written key
            // adds at least its ":".
            if (!out.empty()) out += ",";
            out += FloatText(key.time) + ":" + key.color.Hex();
        }
        return out;
    }
    static void Remap(Gradient&, const CopyMap&) {}
};

template <>
struct FieldTraits<SceneObject*> {
    static constexpr const char* kName = "object path";
    static bool Load(SceneObject*& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error) {
        // null is a valid way to say "no object" and succeeds, whereas a path that does not
        // resolve also leaves v null but returns false.
        if (j.is_null()) return (v = nullptr), true;
        if (!j.is_string()) return (error = "expected an object path"), false;
        v = context.ResolveObject(j.get_ref<const std::string&>(), error);
        return v != nullptr;
    }
    static std::string Text(SceneObject* const& v) { return v ? v->Path() : "null"; }
    static void Remap(SceneObject*& v, const CopyMap& map) {
        // Only objects inside the copied template are in the map. A reference to anything outside
        // it is not found and keeps its target, so a copy can still share outside objects with the
        // original.
        if (auto it = map.objects.find(v); it != map.objects.end()) v = it->second;
    }
};

template <>
struct FieldTraits<Transform*> {
    static constexpr const char* kName = "object path";
    static bool Load(Transform*& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error) {
        SceneObject* object = nullptr;
        // The path rules and errors are those of an object field; only the last step, from the
        // object to its transform, is added here.
        if (!FieldTraits<SceneObject*>::Load(object, j, context, error)) return false;
        v = object ? &object->transform : nullptr;
        return true;
    }
    static std::string Text(Transform* const& v) { return v ? v->Object().Path() : "null"; }
    static void Remap(Transform*& v, const CopyMap& map) {
        // The owner is reached through v, so null must leave first. The map holds objects and no
        // transforms, hence the way from transform to owner to the owner's copy and back to a
        // transform.
        if (!v) return;
        if (auto it = map.objects.find(&v->Object()); it != map.objects.end()) {
            v = &it->second->transform;
        }
    }
};

// Chosen for pointers to Component or a class derived from it. is_base_of needs the whole class,
// so T must be fully defined, not just declared, where such a field is used.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kName = "component reference \"Path#Type\"";
    static bool Load(T*& v, const nlohmann::json& j, LoadContext& context, std::string& error) {
        if (j.is_null()) return (v = nullptr), true;
        if (!j.is_string()) return (error = "expected a component reference"), false;
        SceneObject* object = nullptr;
        Component* component = nullptr;
        const std::string& reference = j.get_ref<const std::string&>();
        if (!context.ResolveComponent(reference, object, component, error)) return false;
        // "Path#Type" gives a component, and the cast checks that it fits the field; "Path" alone
        // gives a null component, and the object's own T is looked up instead. Either way a miss
        // ends as null and is reported below. The second branch relies on ResolveComponent having
        // set object.
        v = component ? dynamic_cast<T*>(component) : object->GetComponent<T>();
        if (!v) error = "\"" + reference + "\" has no component of the field's type";
        return v != nullptr;
    }
    static std::string Text(T* const& v) {
        return v ? v->Object().Path() + "#" + v->Type().Name() : "null";
    }
    static void Remap(T*& v, const CopyMap& map) {
        if (auto it = map.components.find(v); it != map.components.end()) {
            // No check at run time: the map must pair a component with a copy that is also a T, as
            // a copy of the same class is.
            v = static_cast<T*>(it->second);
        }
    }
};

template <>
struct FieldTraits<Sprite> {
    static constexpr const char* kName = "sprite name";
    static bool Load(Sprite& v, const nlohmann::json& j, LoadContext& context, std::string& error) {
        if (j.is_null()) return (v = Sprite()), true;
        if (!j.is_string()) return (error = "expected a sprite name"), false;
        const SpriteAsset* asset = context.FindSprite(j.get_ref<const std::string&>(), error);
        // Assigned before the result is known, so a failed lookup replaces the earlier sprite too;
        // the caller learns of it from the return value.
        v = Sprite(asset);
        return asset != nullptr;
    }
    static std::string Text(const Sprite& v) { return v.IsValid() ? v.Name() : "null"; }
    static void Remap(Sprite&, const CopyMap&) {}
};

template <>
struct FieldTraits<SortingLayer> {
    static constexpr const char* kName = "sorting layer";
    static bool Load(SortingLayer& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        // A value that is no string becomes an empty optional and shares the error of an unknown
        // name. null is refused as well, unlike for references, sprites and clips.
        const std::optional<SortingLayer> layer =
            j.is_string() ? SortingLayer::Find(j.get_ref<const std::string&>()) : std::nullopt;
        if (!layer) {
            error = "expected a sorting layer, one of";
            // The message is built from kNames, so a layer added there shows up in it without a
            // change here.
            for (std::string_view name : SortingLayer::kNames) {
                error += " \"" + std::string(name) + "\"";
            }
            return false;
        }
        v = *layer;
        return true;
    }
    static std::string Text(const SortingLayer& v) { return std::string(v.Name()); }
    static void Remap(SortingLayer&, const CopyMap&) {}
};

template <>
struct FieldTraits<const AudioClip*> {
    static constexpr const char* kName = "clip name";
    static bool Load(const AudioClip*& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error) {
        if (j.is_null()) return (v = nullptr), true;
        if (!j.is_string()) return (error = "expected a clip name"), false;
        v = context.FindClip(j.get_ref<const std::string&>(), error);
        return v != nullptr;
    }
    static std::string Text(const AudioClip* const& v) { return v ? v->name : "null"; }
    static void Remap(const AudioClip*&, const CopyMap&) {}
};

template <>
struct FieldTraits<Binding> {
    static constexpr const char* kName = "operation \"Path#Type.Operation\"";
    static bool Load(Binding& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error) {
        if (j.is_null()) return (v = Binding()), true;
        if (!j.is_string()) return (error = "expected an operation \"Path#Type.Operation\""), false;
        return context.ResolveBinding(j.get_ref<const std::string&>(), v, error);
    }
    static std::string Text(const Binding& v) { return v.Text(); }
    static void Remap(Binding& v, const CopyMap& map) {
        // Only the target moves to the copy; the type, operation and arguments stay the same. The
        // stored text stays too, so Text() still prints the path as it was first written.
        if (auto it = map.objects.find(v.Target()); it != map.objects.end()) v.Remap(it->second);
    }
};

// Works for any element type that has traits of its own and a default value, lists of lists
// included.
template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr const char* kName = "list";
    static bool Load(std::vector<E>& v, const nlohmann::json& j, LoadContext& context,
                     std::string& error) {
        if (!j.is_array()) return (error = "expected a list"), false;
        std::vector<E> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Loaded into a local first because Load takes an E&, and an element of
            // std::vector<bool> is a proxy that cannot bind to bool&.
            E item{};
            if (!FieldTraits<E>::Load(item, j[i], context, error)) {
                // Each level adds its index in front, so a fault in a nested list reads "item 1:
                // item 0: expected an int".
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
            items[i] = std::move(item);
        }
        // Reached only when every item has loaded, so a failed list leaves v alone. An empty list
        // is valid and clears it.
        v = std::move(items);
        return true;
    }
    static std::string Text(const std::vector<E>& v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Tests the index, not whether out is empty, so empty items keep their place: "" and
            // "a" print as ",a".
            if (i) out += ",";
            out += FieldTraits<E>::Text(v[i]);
        }
        return out;
    }
    static void Remap(std::vector<E>& v, const CopyMap& map) {
        // The proxies of std::vector<bool> cannot bind to auto&, and bools hold no references, so
        // that loop is left out at compile time.
        if constexpr (!std::is_same_v<E, bool>) {
            for (auto& item : v) FieldTraits<E>::Remap(item, map);
        }
    }
};

}  // namespace kickvale
