#pragma once

#include <string>
#include <string_view>

namespace kickvale {

// The default text of a float: the shortest form that reads back as the same value
// (0.65f gives "0.65", 0 gives "0", 1 gives "1").
std::string FloatText(float value);

// Reads text that is one decimal number and nothing else: no spaces, no leading '+', no hex.
// False, leaving out as it was, when the text is anything else or out of float's range.
bool ParseFloat(std::string_view text, float& out);

// The same through the C library, for standard libraries whose std::to_chars and
// std::from_chars know only integers (the browser build's). Built everywhere so the desktop
// tests hold them to the standard ones.
std::string FloatTextPortable(float value);
bool ParseFloatPortable(std::string_view text, float& out);

}  // namespace kickvale
