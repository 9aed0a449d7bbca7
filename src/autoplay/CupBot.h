#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/FieldMatchPlayer.h"
#include "autoplay/SolutionsFile.h"

namespace kickvale {

class Engine;
class HeadlessBackend;
class PenaltyGameManager;
class ScriptDriver;

// Plays whole cups through the real screens as a player would: taps through the menu, picks a
// team, goes from table to splash to match and on, and plays each field match with the
// solver's moves (a short search in a worker process when they fail it). How far a cup goes is
// its own seeded choice of how many goals to score against each known target; a knockout match
// left level goes to the shoot-out, played by swipes at the goal from the circle with seeded
// aims and by drags of the keeper towards a seeded guess. A match is ended, once it has its goals,
// the quick way a player can: the balls left are given away to the nearest opponent.
//
// It watches the run as it plays: a screen that stays for 5 minutes of game time, or a stored
// career that no player could reach (CareerCheck, after every change of screen), ends the cup
// with the problem.
class CupBot {
public:
    struct Settings {
        std::uint32_t seed = 1;
        std::vector<StoredSolution> solutions;
        // For the short searches: a kickvale program to run as a worker, and its assets.
        std::string workerProgram;
        std::string assetsDir;
    };

    struct Cup {
        int team = -1;
        std::string teamName;
        std::string reached;  // "out in the group", ..., "champion"
        std::string storeHash;
        std::string problem;  // empty when the cup was played through
        int matches = 0;
        int goals = 0;
        int shootouts = 0;
        int searches = 0;  // short searches run when the stored moves did not score
        std::uint64_t frames = 0;
    };

    static constexpr std::int64_t kStuckFrames = 5 * 60 * 60;  // five minutes of game time

    CupBot(Engine& engine, HeadlessBackend& backend, Settings settings);
    ~CupBot();
    CupBot(const CupBot&) = delete;
    CupBot& operator=(const CupBot&) = delete;

    // One cup, from the menu (loaded if no screen is) back to the menu.
    Cup PlayCup();
    // "cup 3: South Korea, champion (7 matches, 20 goals, 1 shoot-out, 0 searches), store
    // 1a2b3c4d5e6f7081"
    static std::string Line(int number, const Cup& cup);

private:
    bool Alive();
    void Fail(const std::string& problem);
    bool Shown(const std::string& path) const;
    bool Tap(const std::string& path);
    void Frames(std::int64_t count);

    void OnMenu(bool& started);
    void OnTeamSelect();
    void PlayMatch();
    void PlayShootout();
    void Shoot(Vec2 circle);
    void KeepGoal(const PenaltyGameManager& manager, Vec2 circle);
    bool ScoreLayout(std::int64_t lateFrames);
    void EndMatchQuickly();
    MoveList Search(const std::string& layout, const MoveList& done);
    int GoalsWanted(int target);
    float Unit();
    std::string Reached() const;

    Engine& engine_;
    HeadlessBackend& backend_;
    std::ostringstream quiet_;
    std::unique_ptr<ScriptDriver> driver_;
    std::unique_ptr<FieldMatchPlayer> player_;
    Settings settings_;
    std::mt19937 choices_;
    Cup cup_;
    std::string screen_;
    std::uint64_t screenSince_ = 0;
    BallKind ball_ = BallKind::Normal;
    bool shootout_ = false;  // the shoot-out on the screen is counted
};

}  // namespace kickvale
