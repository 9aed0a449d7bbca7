/*
 * Ties the game's component classes to text names in one registry. A single function makes one
 * registration per class, without conditions, and keeps no state of its own: what it adds lives in
 * the registry the caller passes in. The template argument gives the class and the string gives
 * its name, and throughout the list the two are spelled alike.
 */
#include "app/GameComponents.h"

#include "audio/SoundManager.h"
#include "career/TeamManager.h"
#include "match/BoundsCheckScript.h"
#include "match/CameraFollow.h"
#include "match/EnemyPlayerScript.h"
#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "match/GoalPostScript.h"
#include "match/GoalScreenScript.h"
#include "match/LevelInfo.h"
#include "match/LevelScript.h"
#include "match/MinimapScript.h"
#include "match/PlayerAnimScript.h"
#include "match/PlayerScript.h"
#include "match/ScalingDot.h"
#include "match/TouchDragInput.h"
#include "match/TrailDotsScript.h"
#include "match/TutorialScript.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "presentation/ColorChangerScript.h"
#include "presentation/DepthScale.h"
#include "presentation/FloodLightGlowScript.h"
#include "presentation/MenuFootball.h"
#include "presentation/MenuPlayerScript.h"
#include "presentation/Particle2D.h"
#include "presentation/ParticleEmitter2D.h"
#include "presentation/PlayerJerseyScript.h"
#include "presentation/SortingOrderSetter.h"
#include "presentation/TeamJerseyData.h"
#include "presentation/TeamJerseyTestScript.h"
#include "presentation/WavingScript.h"
#include "screens/GameOverPanelScript.h"
#include "screens/GameUIScript.h"
#include "screens/MatchSplashScript.h"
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

// A new component needs two edits here: the include that declares its class and a line in this
// list. The compiler checks the class but not the string, so a misspelt name still builds, and
// renaming a class leaves its old name in the string until that is changed too. Each name stands
// in the list once; keep it so when adding one.
void RegisterGameComponents(ComponentRegistry& registry) {
    // This first group mixes sound, career, tournament, menu and decoration classes. The grouping
    // follows where the components are used more than the folders of their headers, so look a
    // class up by its name and not by its include path.
    registry.RegisterLater<SoundManager>("SoundManager");
    registry.RegisterLater<TeamManager>("TeamManager");
    registry.RegisterLater<TeamSelectScreenScript>("TeamSelectScreenScript");
    registry.RegisterLater<TeamSelectBtnScript>("TeamSelectBtnScript");
    registry.RegisterLater<MatchSelectScreenScript>("MatchSelectScreenScript");
    registry.RegisterLater<TeamRowPanelScript>("TeamRowPanelScript");
    registry.RegisterLater<MatchResultScript>("MatchResultScript");
    registry.RegisterLater<MatchResultUI>("MatchResultUI");
    registry.RegisterLater<KnockoutMatchScreen>("KnockoutMatchScreen");
    registry.RegisterLater<MatchSplashScript>("MatchSplashScript");
    registry.RegisterLater<WinnersScreen>("WinnersScreen");
    registry.RegisterLater<MenuScript>("MenuScript");
    registry.RegisterLater<WavingScript>("WavingScript");
    registry.RegisterLater<ColorChangerScript>("ColorChangerScript");
    registry.RegisterLater<FloodLightGlowScript>("FloodLightGlowScript");
    registry.RegisterLater<MenuFootball>("MenuFootball");
    registry.RegisterLater<MenuPlayerScript>("MenuPlayerScript");
    registry.RegisterLater<SortingOrderSetter>("SortingOrderSetter");
    // The field match.
    registry.RegisterLater<GameManager>("GameManager");
    registry.RegisterLater<FootBallScript>("FootBallScript");
    registry.RegisterLater<TrailDotsScript>("TrailDotsScript");
    registry.RegisterLater<ScalingDot>("ScalingDot");
    registry.RegisterLater<TouchDragInput>("TouchDragInput");
    registry.RegisterLater<PlayerScript>("PlayerScript");
    registry.RegisterLater<PlayerAnimScript>("PlayerAnimScript");
    registry.RegisterLater<EnemyPlayerScript>("EnemyPlayerScript");
    registry.RegisterLater<BoundsCheckScript>("BoundsCheckScript");
    registry.RegisterLater<GoalPostScript>("GoalPostScript");
    registry.RegisterLater<CameraFollow>("CameraFollow");
    registry.RegisterLater<MinimapScript>("MinimapScript");
    registry.RegisterLater<LevelScript>("LevelScript");
    registry.RegisterLater<LevelInfo>("LevelInfo");
    registry.RegisterLater<TutorialScript>("TutorialScript");
    registry.RegisterLater<GoalScreenScript>("GoalScreenScript");
    // The screens and jersey classes from here to the end of the group come from the screens and
    // presentation folders, yet are listed with the field match.
    registry.RegisterLater<GameUIScript>("GameUIScript");
    registry.RegisterLater<GameOverPanelScript>("GameOverPanelScript");
    registry.RegisterLater<TeamJerseyData>("TeamJerseyData");
    registry.RegisterLater<PlayerJerseyScript>("PlayerJerseyScript");
    registry.RegisterLater<TeamJerseyTestScript>("TeamJerseyTestScript");
    // Sprite particles.
    registry.RegisterLater<ParticleEmitter2D>("ParticleEmitter2D");
    registry.RegisterLater<Particle2D>("Particle2D");
    // The shoot-out.
    registry.RegisterLater<PenaltyGameManager>("PenaltyGameManager");
    // Listed with the shoot-out although its header is in the presentation folder. The name is
    // registered for the whole registry, not for one group: the headings only order the list for
    // the reader.
    registry.RegisterLater<DepthScale>("DepthScale");
}

}  // namespace kickvale
