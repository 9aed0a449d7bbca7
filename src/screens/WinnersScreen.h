#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kickvale {

class SceneObject;
class SpriteRenderer;
class TeamManager;
class Text;

// The podium after the tournament: the three flags with their names, the player's marker and
// place, the winner music and sharing a screenshot of it.
class WinnersScreen : public ComponentOf<WinnersScreen> {
public:
    static const ComponentType& StaticType();

    static constexpr const char* kScreenshotName = "kickvale_winss";
    static constexpr const char* kShareText = "I Won the Kickvale";
    static constexpr float kSharePollSeconds = 0.15f;

    std::vector<SpriteRenderer*> flagImages;     // winner, runner-up, third
    std::vector<SceneObject*> playerIndicators;  // same order
    TeamManager* teamMgr = nullptr;
    const AudioClip* winnerMusic = nullptr;
    SceneObject* menuBtn = nullptr;
    SceneObject* shareImageBtn = nullptr;
    std::vector<Text*> teamNameTexts;  // the podium's names, same order as the flags
    Text* playerPlaceText = nullptr;   // where the player's team finished

    // "Brazil won the cup!", "Brazil finished second", ... fourth when off the podium.
    static std::string PlaceLine(const std::string& teamName, int place);

    void GotoMainMenu();
    void ShareScreenshot();
    // Waits until the capture file exists, then opens the share sheet with it.
    void delayedShare(const std::string& screenShotPath, const std::string& text);

protected:
    void Start() override;
    void Update() override;

private:
    void SetupFlags();
    void ShowControls(bool shown);

    // The capture is taken of the frame drawn after the controls were hidden.
    std::string pendingCapture_;
};

}  // namespace kickvale
