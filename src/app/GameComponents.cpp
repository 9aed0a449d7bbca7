#include "app/GameComponents.h"

#include "audio/SoundManager.h"
#include "career/TeamManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "presentation/ColorChangerScript.h"
#include "presentation/FloodLightGlowScript.h"
#include "presentation/MenuFootball.h"
#include "presentation/MenuPlayerScript.h"
#include "presentation/SortingOrderSetter.h"
#include "presentation/WavingScript.h"
#include "screens/MatchSplashScript.h"
#include "screens/MatchStandInScript.h"
#include "screens/MenuScript.h"
#include "screens/WinnersScreen.h"
#include "tournament/KnockoutMatchScreen.h"
#include "tournament/MatchResultScript.h"
#include "tournament/MatchResultUI.h"
#include "tournament/MatchSelectScreenScript.h"
#include "tournament/TeamRowPanelScript.h"
#include "tournament/TeamSelectBtnScript.h"
#include "tournament/TeamSelectScreenScript.h"

namespace kickvale {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<SoundManager>();
    registry.Register<TeamManager>();
    registry.Register<TeamSelectScreenScript>();
    registry.Register<TeamSelectBtnScript>();
    registry.Register<MatchSelectScreenScript>();
    registry.Register<TeamRowPanelScript>();
    registry.Register<MatchResultScript>();
    registry.Register<MatchResultUI>();
    registry.Register<KnockoutMatchScreen>();
    registry.Register<MatchSplashScript>();
    registry.Register<WinnersScreen>();
    registry.Register<MatchStandInScript>();
    registry.Register<MenuScript>();
    registry.Register<WavingScript>();
    registry.Register<ColorChangerScript>();
    registry.Register<FloodLightGlowScript>();
    registry.Register<MenuFootball>();
    registry.Register<MenuPlayerScript>();
    registry.Register<SortingOrderSetter>();
}

}  // namespace kickvale
