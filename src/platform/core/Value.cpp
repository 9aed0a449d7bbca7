/*
 * Converts operation arguments between text and typed values, trying the narrowest reading of a
 * token first.
 */
#include "platform/core/Value.h"

#include <charconv>

#include "platform/core/Format.h"

namespace kickvale {

std::string ValueText(const Value& value) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FloatText(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

Value ParseValue(const std::string& token) {
    if (token == "true") return true;
    if (token == "false") return false;
    // Quotes force a string, so a quoted 12 stays text. Nothing inside them is unescaped.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        return token.substr(1, token.size() - 2);
    }
    const char* begin = token.data();
    const char* end = begin + token.size();
    int asInt = 0;
    auto intResult = std::from_chars(begin, end, asInt);
    // The whole token must be consumed: "1.5" stops at the dot and goes on to the float attempt,
    // as does an integer too large for int.
    if (!token.empty() && intResult.ec == std::errc() && intResult.ptr == end) return asInt;
    float asFloat = 0.0f;
    if (ParseFloat(token, asFloat)) return asFloat;
    return token;
}

}  // namespace kickvale
