#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "tournament/GroupFixtures.h"

namespace kickvale {

class SceneObject;
class TeamManager;
class TeamRowPanelScript;
class Text;

// The group table: the player's group sorted, the next round's fixtures and opponent; after
// the third match the verdict and, for a team that went through, the round-of-16 draw.
class MatchSelectScreenScript : public ComponentOf<MatchSelectScreenScript> {
public:
    static const ComponentType& StaticType();

    std::vector<TeamRowPanelScript*> teamTableRows;
    std::vector<int> currentGroupTeamIDs;
    std::vector<int> pointsSortedTeamIDs;
    std::vector<int> groupMatchIDs = GroupFixtures::Default();
    Text* groupTitleText = nullptr;
    int currentGroup = 0;
    int playerTeamID = 0;
    TeamManager* teamMgr = nullptr;
    Text* NextMatch1Text = nullptr;
    Text* NextMatchTitleText = nullptr;
    Text* NextMatch2Text = nullptr;
    SceneObject* NextMatchButton = nullptr;
    const AudioClip* buttonClickSFX = nullptr;
    // Shown in place of NextMatchButton once the player's team is out: a plain way back to the
    // menu.
    SceneObject* outMenuButton = nullptr;

    void SortByPoints();
    void SetupScoreTable();
    void SetupNextMatches();
    void CheckForQualification();
    void SetupKO16Teams();
    void SaveQualifiedTeams(const std::vector<int>& qualifiedTeams);
    std::vector<int>& ShuffleArray(std::vector<int>& arr);
    void LogArray(const std::string& prefix, const std::vector<int>& array);
    void GotoMatchSplashScreen();
    void GotoMainMenu();

protected:
    void Start() override;
    void Update() override;

private:
    int GroupTeam(int fixtureEntry) const;
    std::string ShortName(int id) const;
};

}  // namespace kickvale
