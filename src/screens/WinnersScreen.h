#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kickvale {

class SceneObject;
class SpriteRenderer;
class TeamManager;

// The podium after the tournament: the three flags, the player's marker, the winner music and
// sharing a screenshot of it.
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
