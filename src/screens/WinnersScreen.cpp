/*
 * Fills the podium once from the final placings, then offers the way to the menu and a shared
 * picture. Sharing is spread over several frames: ShareScreenshot hides the controls and leaves a
 * path in pendingCapture_, Update asks for the capture, and delayedShare polls for the file before
 * opening the share sheet. The file's existence is the only signal between the last two.
 */
#include "screens/WinnersScreen.h"

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace kickvale {

const ComponentType& WinnersScreen::StaticType() {
    static const ComponentType type =
        TypeBuilder<WinnersScreen>("WinnersScreen")
            .Field("flagImages", &WinnersScreen::flagImages)
            .Field("playerIndicators", &WinnersScreen::playerIndicators)
            .Field("teamMgr", &WinnersScreen::teamMgr)
            .Field("winnerMusic", &WinnersScreen::winnerMusic)
            .Field("menuBtn", &WinnersScreen::menuBtn)
            .Field("shareImageBtn", &WinnersScreen::shareImageBtn)
            .Field("teamNameTexts", &WinnersScreen::teamNameTexts)
            .Field("playerPlaceText", &WinnersScreen::playerPlaceText)
            .Op("GotoMainMenu", &WinnersScreen::GotoMainMenu)
            .Op("ShareScreenshot", &WinnersScreen::ShareScreenshot)
            .Op("delayedShare", &WinnersScreen::delayedShare)
            .Build();
    return type;
}

// Unlike the menu, this sets no volume of its own before playing.
void WinnersScreen::Start() {
    SetupFlags();
    SoundManager::StopBGM();
    SoundManager::PlayBGM(winnerMusic);
}

void WinnersScreen::Update() {
    if (!pendingCapture_.empty()) {
        // The last drawn frame is the first one without the two controls.
        GetEngine().GetBackend().CaptureScreen(pendingCapture_);
        // Cleared so that one request gives one capture, not one in each frame.
        pendingCapture_.clear();
    }
    if (GetEngine().Input().backPressed) GotoMainMenu();
}

// With final teams 4, 7, 2 and player 7, the loop sets place to 1, keeps the second indicator and
// hides the other two. Indicators are only ever switched off, so the scene must place them active.
// The lists may be shorter than three or hold empty entries.
void WinnersScreen::SetupFlags() {
    const int player = SaveGameData::GetPlayerTeamID();
    int place = 3;  // off the podium: the third-place match was lost
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int id = SaveGameData::GetFinalTeams(i);
        if (index < flagImages.size() && flagImages[index] && teamMgr) {
            flagImages[index]->sprite = teamMgr->GetFlag(id);
        }
        if (index < teamNameTexts.size() && teamNameTexts[index] && teamMgr) {
            teamNameTexts[index]->text = teamMgr->GetName(id);
        }
        // The test for 3 keeps the first, best place should the same id occur twice.
        if (id == player && place == 3) place = i;
        if (id != player && index < playerIndicators.size() && playerIndicators[index]) {
            playerIndicators[index]->SetActive(false);
        }
    }
    if (playerPlaceText && teamMgr) {
        playerPlaceText->text = PlaceLine(teamMgr->GetName(player), place);
    }
}

std::string WinnersScreen::PlaceLine(const std::string& teamName, int place) {
    switch (place) {
        case 0:
            return teamName + " won the cup!";
        case 1:
            return teamName + " finished second";
        case 2:
            return teamName + " finished third";
        default:
            return teamName + " finished fourth";
    }
}

void WinnersScreen::GotoMainMenu() {
    GetEngine().LoadScreen("MenuScreen");
}

// The old file must go before polling starts, or delayedShare would find it at once. Stopping the
// tasks ends the polling of an earlier press, so two presses do not open two share sheets.
void WinnersScreen::ShareScreenshot() {
    SystemService& system = GetEngine().GetBackend().System();
    const std::string path = system.DataFolder() + "/" + kScreenshotName;
    // An old picture must never be shared in place of the new one.
    if (system.FileExists(path)) system.DeleteFile(path);
    ShowControls(false);
    pendingCapture_ = path;
    StopAllTasks();
    // Normally finds no file yet, as the capture is still pending, and so starts the polling.
    delayedShare(path, kShareText);
}

// Checks once and, if the file is missing, schedules itself again after 0.15 seconds. The controls
// return before the share request is made.
void WinnersScreen::delayedShare(const std::string& screenShotPath, const std::string& text) {
    if (GetEngine().GetBackend().System().FileExists(screenShotPath)) {
        ShowControls(true);
        ShareRequest request;
        request.text = text;
        request.filePath = screenShotPath;
        request.mimeType = "image/png";
        GetEngine().GetBackend().Share().Share(request);
        return;
    }
    // Path and text are captured by value, because the references passed in may be gone when the
    // task runs.
    StartTask(kSharePollSeconds,
              [this, screenShotPath, text] { delayedShare(screenShotPath, text); });
}

void WinnersScreen::ShowControls(bool shown) {
    if (menuBtn) menuBtn->SetActive(shown);
    if (shareImageBtn) shareImageBtn->SetActive(shown);
}

}  // namespace kickvale
