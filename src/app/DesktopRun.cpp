#include "app/DesktopRun.h"

#include "app/AppOptions.h"

namespace kickvale {

#ifdef KICKVALE_HAS_SDL
// The SDL backend's build provides these: open the window, build the engine with
// GameSetup::Config and GameSetup::Prepare, load MenuScreen, run frames until quit.
#else
bool DesktopAvailable() {
    return false;
}

int RunDesktop(const AppOptions&) {
    return 1;
}
#endif

}  // namespace kickvale
