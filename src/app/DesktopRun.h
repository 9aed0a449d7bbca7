#pragma once

#include <iosfwd>

namespace kickvale {

class Session;
struct AppOptions;

// The game in a desktop window. Only builds with the SDL backend define KICKVALE_HAS_SDL;
// without it DesktopAvailable() is false and RunDesktop must not be called.
bool DesktopAvailable();
// Plays until the window closes (or a replay ends); the process's exit code. Options are
// resolved (assets and data folders found and created) and the session open.
int RunDesktop(const AppOptions& options, Session& session, std::ostream& out, std::ostream& err);
// Writes the picture of options.screenshot to options.out without showing a window.
int RunScreenshot(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kickvale
