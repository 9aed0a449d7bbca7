/*
 * Turns floats into text and back, through std::to_chars and std::from_chars where the library's
 * feature macro promises them, and otherwise through the C library versions, which are compiled
 * either way.
 */
#include "platform/core/Format.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace kickvale {

std::string FloatTextPortable(float value) {
    if (value == 0.0f) return "0";  // no "-0"
    char buffer[32];
    // The first precision that reads back equal wins, and nine digits are enough for any finite
    // float. 0.65f prints as 0.6 with one digit, which fails, then as 0.65, which matches.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

bool ParseFloatPortable(std::string_view text, float& out) {
    if (text.empty() || text.size() > 64) return false;
    // strtof also takes leading spaces, a '+' and hex numbers; std::from_chars takes none.
    const char first = text.front();
    if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r')) return false;
    const std::string_view digits = first == '-' ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // A number too large, such as 1e50, sets ERANGE, and trailing text, as in 1.5x, leaves end
    // short of the copy's end.
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string FloatText(float value) {
    if (value == 0.0f) return "0";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ParseFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so reaching the end is checked too.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

#else

std::string FloatText(float value) {
    return FloatTextPortable(value);
}

bool ParseFloat(std::string_view text, float& out) {
    return ParseFloatPortable(text, out);
}

#endif

}  // namespace kickvale
