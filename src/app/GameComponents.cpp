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
#include "presentation/FloodLightGlowScript.h"
#include "presentation/MenuFootball.h"
#include "presentation/MenuPlayerScript.h"
#include "presentation/Particle2D.h"
#include "presentation/ParticleEmitter2D.h"
#include "presentation/PerspectiveScale.h"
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
    registry.Register<MenuScript>();
    registry.Register<WavingScript>();
    registry.Register<ColorChangerScript>();
    registry.Register<FloodLightGlowScript>();
    registry.Register<MenuFootball>();
    registry.Register<MenuPlayerScript>();
    registry.Register<SortingOrderSetter>();
    // The field match.
    registry.Register<GameManager>();
    registry.Register<FootBallScript>();
    registry.Register<TrailDotsScript>();
    registry.Register<ScalingDot>();
    registry.Register<TouchDragInput>();
    registry.Register<PlayerScript>();
    registry.Register<PlayerAnimScript>();
    registry.Register<EnemyPlayerScript>();
    registry.Register<BoundsCheckScript>();
    registry.Register<GoalPostScript>();
    registry.Register<CameraFollow>();
    registry.Register<MinimapScript>();
    registry.Register<LevelScript>();
    registry.Register<LevelInfo>();
    registry.Register<TutorialScript>();
    registry.Register<GoalScreenScript>();
    registry.Register<GameUIScript>();
    registry.Register<GameOverPanelScript>();
    registry.Register<TeamJerseyData>();
    registry.Register<PlayerJerseyScript>();
    registry.Register<TeamJerseyTestScript>();
    // Sprite particles.
    registry.Register<ParticleEmitter2D>();
    registry.Register<Particle2D>();
    // The shoot-out.
    registry.Register<PenaltyGameManager>();
    registry.Register<PerspectiveScale>();
}

}  // namespace kickvale
