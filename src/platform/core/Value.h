#pragma once

#include <string>
#include <variant>

namespace kickvale {

// An argument of a bindable operation, as written in a scene file or a driver script.
using Value = std::variant<int, float, bool, std::string>;

std::string ValueText(const Value& value);

// "true"/"false" give a bool, "12" an int, "1.5" a float, anything else (quotes stripped) a
// string.
Value ParseValue(const std::string& token);

}  // namespace kickvale
