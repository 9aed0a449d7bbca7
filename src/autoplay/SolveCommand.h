#pragma once

#include <iosfwd>
#include <string>

namespace kickvale {

struct AppOptions;

// `kickvale --solve [LAYOUT|all]`: searches every layout named (both kinds of ball) in worker
// processes of this program, as many at a time as the machine has cores, and writes what they
// found into the solutions file. `--solve-job LAYOUT:BALL` is one such worker: one search,
// its result on standard output in the solutions file's format.
class SolveCommand {
public:
    // --solve-from's word for a short search from the kick-off.
    static constexpr const char* kFromKickOff = "kick-off";

    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
    static int RunJob(const AppOptions& options, std::ostream& out, std::ostream& err);
    // Where the solutions are read and written: --solutions, else beside the layouts.
    static std::string SolutionsPath(const AppOptions& options);
};

}  // namespace kickvale
