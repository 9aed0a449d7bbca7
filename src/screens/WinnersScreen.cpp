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
            .Op("GotoMainMenu", &WinnersScreen::GotoMainMenu)
            .Op("ShareScreenshot", &WinnersScreen::ShareScreenshot)
            .Op("delayedShare", &WinnersScreen::delayedShare)
            .Build();
    return type;
}

void WinnersScreen::Start() {
    SetupFlags();
    SoundManager::StopBGM();
    SoundManager::PlayBGM(winnerMusic);
}

void WinnersScreen::Update() {
    if (!pendingCapture_.empty()) {
        // The last drawn frame is the first one without the two controls.
        GetEngine().GetBackend().CaptureScreen(pendingCapture_);
        pendingCapture_.clear();
    }
    if (GetEngine().Input().backPressed) GotoMainMenu();
}

void WinnersScreen::SetupFlags() {
    const int player = SaveGameData::GetPlayerTeamID();
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int id = SaveGameData::GetFinalTeams(i);
        if (index < flagImages.size() && flagImages[index] && teamMgr) {
            flagImages[index]->sprite = teamMgr->GetFlag(id);
        }
        if (id != player && index < playerIndicators.size() && playerIndicators[index]) {
            playerIndicators[index]->SetActive(false);
        }
    }
}

void WinnersScreen::GotoMainMenu() {
    GetEngine().LoadScreen("MenuScreen");
}

void WinnersScreen::ShareScreenshot() {
    SystemService& system = GetEngine().GetBackend().System();
    const std::string path = system.DataFolder() + "/" + kScreenshotName;
    // An old picture must never be shared in place of the new one.
    if (system.FileExists(path)) system.DeleteFile(path);
    ShowControls(false);
    pendingCapture_ = path;
    StopAllTasks();
    delayedShare(path, kShareText);
}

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
    StartTask(kSharePollSeconds,
              [this, screenShotPath, text] { delayedShare(screenShotPath, text); });
}

void WinnersScreen::ShowControls(bool shown) {
    if (menuBtn) menuBtn->SetActive(shown);
    if (shareImageBtn) shareImageBtn->SetActive(shown);
}

}  // namespace kickvale
