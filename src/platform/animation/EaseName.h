#pragma once

#include <string>

#include "platform/animation/Ease.h"
#include "platform/scene/FieldTraits.h"

namespace kickvale {

// An easing curve chosen by name in a scene file ("easeOutBack"); an unknown name is a load
// error rather than a silent linear curve.
struct EaseName {
    std::string name = "linear";
    Ease value = Ease::Linear;
};

template <>
struct FieldTraits<EaseName> {
    static constexpr const char* kName = "ease name";
    static bool Load(EaseName& v, const nlohmann::json& j, LoadContext&, std::string& error) {
        Ease parsed = Ease::Linear;
        if (!j.is_string() || !ParseEase(j.get<std::string>(), parsed)) {
            error = "expected an ease name such as \"linear\" or \"easeOutBack\"";
            if (j.is_string()) error = "unknown ease \"" + j.get<std::string>() + "\"";
            return false;
        }
        v = {j.get<std::string>(), parsed};
        return true;
    }
    static std::string Text(const EaseName& v) { return v.name; }
    static void Remap(EaseName&, const CopyMap&) {}
};

}  // namespace kickvale
