#pragma once

#include <iosfwd>

namespace kickvale {

struct AppOptions;

// `kickvale --bot [--seed N] [--tournaments K]`: plays K whole cups headless (CupBot), on a
// career in memory that never touches the player's, and prints one line per cup. Without
// --seed a fresh seed is drawn and named on standard error, so the run can be repeated.
class BotCommand {
public:
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace kickvale
