#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/services/Services.h"

namespace kickvale {

class SceneObject;
class TeamManager;
class Text;
struct AudioClip;

// The panel that closes every match: both teams, the result and why the match ended. A level
// knockout score sends the next screen to the shoot-out; a match not won offers a restart,
// played behind an interstitial advert, and only an advert that has finished (completed or
// skipped) restarts it. The panel listens to the advert service from when it is first shown.
class GameOverPanelScript : public ComponentOf<GameOverPanelScript>, public AdListener {
public:
    static const ComponentType& StaticType();

    // The advert service's game id: configuration, not a secret.
    static constexpr const char* kAdvertGameId = "kickvale-game";

    Text* gameWinStatusText = nullptr;
    Text* reasonText = nullptr;
    Text* team1Text = nullptr;
    Text* team2Text = nullptr;
    Text* gamescoreText = nullptr;
    TeamManager* teamMgr = nullptr;
    Text* nextButton = nullptr;  // the next control's caption
    SceneObject* restartGameButton = nullptr;
    const AudioClip* winnerMusic = nullptr;
    bool isWinMusicPlay = false;
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _adUnitId;

    // Fills the still hidden panel; a level knockout score raises the shoot-out flag.
    void SetupGameOverScreen(int scoreLeft, int scoreRight, bool outOfTime);
    void SetupPenaltyTitle();
    void PlayWinMusic();
    void RestartGameWithAds();

    // AdListener
    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& errorKind, const std::string& message) override;
    void OnAdUnitLoaded(const std::string& adUnitId) override;
    void OnAdUnitFailedToLoad(const std::string& adUnitId, const std::string& errorKind,
                              const std::string& message) override;
    void OnAdUnitShowFailure(const std::string& adUnitId, const std::string& errorKind,
                             const std::string& message) override;
    void OnAdUnitShowStart(const std::string& adUnitId) override;
    void OnAdUnitShowClick(const std::string& adUnitId) override;
    void OnAdUnitShowComplete(const std::string& adUnitId, AdShowCompletion state) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void CheckForRestartButton(int scoreLeft, int scoreRight);
    void LoadAd();
    void ShowAd();
    void OnAdClosedOrLeftApplication();
};

}  // namespace kickvale
