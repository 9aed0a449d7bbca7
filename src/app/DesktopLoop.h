#pragma once

#include <iosfwd>

namespace kickvale {

class Session;
struct AppOptions;

// The game on the SDL backend: in a window with a real-time frame loop, or offscreen for one
// picture. Options are resolved (assets found; the data folder, when given, prepared).
class DesktopLoop {
public:
    // Plays from the main menu (or the session's recording) until the window closes, the game
    // quits or a replay ends.
    static int Play(const AppOptions& options, Session& session, std::ostream& out,
                    std::ostream& err);
    // Runs options.screenshot for options.seconds (1 s unless given) of 1/60 s frames in the real
    // renderer without showing a window, then writes what the window would show to options.out.
    static int Screenshot(const AppOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace kickvale
