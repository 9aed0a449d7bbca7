#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "tournament/GroupFixtures.h"

namespace kickvale {

class MatchResultUI;
class Text;

// The results screen: turns the handed-over score of the match just played into the career.
// In the group stage it records the player's match and simulates the group's other fixture of
// the round; in the knockout rounds it decides every tie of the round and stores the next one.
class MatchResultScript : public ComponentOf<MatchResultScript> {
public:
    static const ComponentType& StaticType();

    std::vector<int> groupMatchIDs = GroupFixtures::Default();
    std::vector<int> currentGroupTeamIDs;
    int currentGroup = 0;
    int playerTeamID = 0;
    std::vector<MatchResultUI*> matchResults;  // row 0: the player's match
    Text* buttonText = nullptr;
    bool isPlayerFailedKO = false;
    const AudioClip* idleBGMMusic = nullptr;
    Text* unlockText = nullptr;

    // Group stage.
    void SetupGroupMatchResults();
    void PredictOtherMatches();
    void SetPlayerMatchResult();
    void PredictAndSaveOtherGroupMatch(int teamId1, int teamId2);
    void DisableResults();

    // Knockout rounds.
    void SetupKnoukoutResults();
    void SaveQualifiedTeams(const std::vector<int>& qualifiedTeams);
    void SetPlayerFailedInKO();

    std::vector<int>& ShuffleArray(std::vector<int>& arr);
    void LogArray(const std::string& prefix, const std::vector<int>& array);
    void GotoMatchSelectScreenOrKnockOut();

protected:
    void Start() override;

private:
    struct TieResult {
        int winner = 0;
        int loser = 0;
    };

    // The player's tie shown in row 0, each team's goals on its own side.
    TieResult PlayPlayerTie(int first, int second);
    // A tie without the player: never level, shown in row `row` when the scene has it.
    TieResult SimulateTie(int first, int second, std::size_t row);
    void RoundOfWinners(const std::string& prefix, int ties, const std::string& logPrefix);
    void SemiFinals();
    void Final();
    void ThirdPlaceMatch();
    void ShowRow(std::size_t row, int team1, int team2, int left, int right);
    void RecordGroupMatch(int team1, int team2, int goals1, int goals2);
    void SetButtonText(const std::string& text);
};

}  // namespace kickvale
