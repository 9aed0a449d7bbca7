#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kickvale {

// Greedy line breaking for UI text: breaks at spaces and at '\n'; a word wider than a whole line
// is split between characters (a long file name still fits its box). And the size at which a
// label that should stay on one line fits its box.
class TextWrap {
public:
    // Width in pixels of one line as it would be drawn.
    using Measure = std::function<int(std::string_view)>;

    // Width in pixels of one line drawn at a font size.
    using MeasureAt = std::function<int(int size, std::string_view)>;

    // maxWidth <= 0 breaks only at '\n'. Runs of spaces collapse to one at a break.
    static std::vector<std::string> Lines(std::string_view text, int maxWidth,
                                          const Measure& measure);

    // The largest font size from size down to minSize at which every line of text (split at
    // '\n' only) fits maxWidth; minSize when none does, so the text then wraps at minSize.
    // size itself when it fits, when minSize is 0 or not below size, or without a width.
    static int FitSize(std::string_view text, int maxWidth, int size, int minSize,
                       const MeasureAt& measure);
};

}  // namespace kickvale
