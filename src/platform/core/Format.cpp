#include "platform/core/Format.h"

#include <charconv>

namespace kickvale {

std::string FloatText(float value) {
    if (value == 0.0f) return "0";  // no "-0"
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace kickvale
