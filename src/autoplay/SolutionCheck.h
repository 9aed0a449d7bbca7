#pragma once

#include <string>
#include <vector>

namespace kickvale {

// Replays every stored solution in the real match from its layout's kick-off and says what is
// wrong: a layout (with either ball) without a solution, a solution that no longer scores or
// loses a ball on the way, a solution of a layout that is gone, or a file that cannot be read.
// Each problem is one line, "FILE: LAYOUT (BALL ball): what".
class SolutionCheck {
public:
    static std::vector<std::string> Run(const std::string& assetsDir,
                                        const std::string& solutionsPath);
};

}  // namespace kickvale
