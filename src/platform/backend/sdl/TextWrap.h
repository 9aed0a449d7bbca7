#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kickvale {

// Greedy line breaking for UI text: breaks at spaces and at '\n'; a word wider than a whole line
// is split between characters (a long file name still fits its box).
class TextWrap {
public:
    // Width in pixels of one line as it would be drawn.
    using Measure = std::function<int(std::string_view)>;

    // maxWidth <= 0 breaks only at '\n'. Runs of spaces collapse to one at a break.
    static std::vector<std::string> Lines(std::string_view text, int maxWidth,
                                          const Measure& measure);
};

}  // namespace kickvale
