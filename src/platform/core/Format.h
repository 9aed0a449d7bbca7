#pragma once

#include <string>

namespace kickvale {

// The default text of a float: the shortest form that reads back as the same value
// (0.65f gives "0.65", 0 gives "0", 1 gives "1").
std::string FloatText(float value);

}  // namespace kickvale
