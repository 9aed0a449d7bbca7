#pragma once

#include <iosfwd>

namespace kickvale {

struct AppOptions;

// The game in a desktop window. Only builds with the SDL backend define KICKVALE_HAS_SDL;
// without it DesktopAvailable() is false and RunDesktop must not be called.
bool DesktopAvailable();
// Plays until the window closes; the process's exit code. Options are resolved (assets and
// data folders found and created).
int RunDesktop(const AppOptions& options);
// Writes the picture of options.screenshot to options.out without showing a window.
int RunScreenshot(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kickvale
