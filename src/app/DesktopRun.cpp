/*
 * Forwards the desktop entry points to DesktopLoop when KICKVALE_HAS_SDL is defined, and otherwise
 * supplies versions that fail with exit code 1.
 */
#include "app/DesktopRun.h"

#include <iostream>

#include "app/AppOptions.h"

#ifdef KICKVALE_HAS_SDL
#include "app/DesktopLoop.h"
#endif

namespace kickvale {

#ifdef KICKVALE_HAS_SDL
bool DesktopAvailable() {
    return true;
}

int RunDesktop(const AppOptions& options, Session& session, std::ostream& out, std::ostream& err) {
    return DesktopLoop::Play(options, session, out, err);
}

int RunScreenshot(const AppOptions& options, std::ostream& out, std::ostream& err) {
    return DesktopLoop::Screenshot(options, out, err);
}
#else
bool DesktopAvailable() {
    return false;
}

// Fails without a word, unlike RunScreenshot, so a caller asks DesktopAvailable() first and gives
// the user its own message.
int RunDesktop(const AppOptions&, Session&, std::ostream&, std::ostream&) {
    return 1;
}

int RunScreenshot(const AppOptions&, std::ostream&, std::ostream& err) {
    err << "kickvale: --screenshot needs the desktop build (configure with -DKICKVALE_SDL=ON)\n";
    return 1;
}
#endif

}  // namespace kickvale
