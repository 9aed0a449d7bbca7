#include "autoplay/CupBot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/ScriptDriver.h"
#include "autoplay/CareerCheck.h"
#include "autoplay/SolveCommand.h"
#include "autoplay/WorkerPool.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "match/EnemyPlayerScript.h"
#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "match/LevelScript.h"
#include "match/PlayerScript.h"
#include "match/TouchDragInput.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/replay/StateHash.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "tournament/TeamSelectScreenScript.h"

namespace kickvale {
namespace {

using Kind = FieldMatchPlayer::Outcome::Kind;

constexpr int kTeams = 24;
// Short searches a layout may take before the bot gives it up and ends the match.
constexpr int kSearchesPerLayout = 2;
// Long enough for any wait of the match: a goal screen, a ball coming back, "Match Start!".
constexpr std::int64_t kAwaitFrames = 10 * 60;
constexpr float kSwipeLength = 1.5f;
constexpr float kRadiansToDegrees = 57.2957795f;
// The shoot-out: a shot's aim at the goal line is picked within this many units of the
// middle, from about this far away; the goal's posts stand 2.6 from the middle.
constexpr float kShotSpread = 3.0f;
constexpr float kShotDistance = 7.0f;
constexpr float kShotSwipePixels = 200.0f;
constexpr float kShotSwipeSeconds = 0.2f;
// The keeper can go 2.4 either way; he is moved within 4 s of the kick opening (the taker
// shoots 3.5 to 5.8 s after it), the finger 160 pixels aside, for at most 2 s.
constexpr float kKeeperReach = 2.4f;
constexpr float kKeeperLatestMove = 4.0f;
constexpr float kDragPixels = 160.0f;
constexpr int kKeeperSlideFrames = 120;

}  // namespace

CupBot::CupBot(Engine& engine, HeadlessBackend& backend, Settings settings)
    : engine_(engine),
      backend_(backend),
      settings_(std::move(settings)),
      choices_(settings_.seed ^ 0x5eedb07u) {
    driver_ = std::make_unique<ScriptDriver>(engine_, backend, quiet_);
    player_ = std::make_unique<FieldMatchPlayer>(engine_, *driver_);
}

CupBot::~CupBot() = default;

float CupBot::Unit() {
    return static_cast<float>(choices_()) / 4294967296.0f;
}

void CupBot::Frames(std::int64_t count) {
    driver_->RunFrames(count);
}

bool CupBot::Shown(const std::string& path) const {
    const SceneObject* object = engine_.Find(path);
    return object && object->ActiveInHierarchy();
}

bool CupBot::Tap(const std::string& path) {
    std::string error;
    if (!Shown(path) || !driver_->TapPath(path, error)) {
        Frames(1);
        return false;
    }
    return true;
}

void CupBot::Fail(const std::string& problem) {
    if (cup_.problem.empty()) cup_.problem = problem;
}

bool CupBot::Alive() {
    const std::string& now = engine_.ActiveScreen();
    if (now != screen_) {
        screen_ = now;
        screenSince_ = driver_->FramesRun();
        for (const std::string& problem : CareerCheck(engine_.Store()).Problems()) {
            Fail("on reaching " + now + ", a career no player could reach: " + problem);
        }
    } else if (driver_->FramesRun() - screenSince_ > static_cast<std::uint64_t>(kStuckFrames)) {
        Fail("stuck on " + now + " for five minutes of game time");
    }
    return cup_.problem.empty();
}

CupBot::Cup CupBot::PlayCup() {
    cup_ = Cup{};
    // Nothing reads the game's log or the record of sounds started here; kept, they would fill
    // towards their caps over the first seventy cups or so: about 1.6 MiB of recent log lines
    // and 0.35 MiB of sound names.
    Log::Clear();
    backend_.HeadlessAudioDevice().ClearStarted();
    const std::uint64_t start = driver_->FramesRun();
    if (engine_.ActiveScreen().empty() && engine_.LoadScreenNow("MenuScreen")) Frames(1);
    screen_.clear();
    bool started = false;
    while (Alive()) {
        const std::string screen = engine_.ActiveScreen();
        if (screen != "MenuScreen") started = true;
        if (screen != "PenaltyGameplay") shootout_ = false;
        if (screen == "MenuScreen") {
            if (started) break;
            if (!Tap("Canvas/NewGameWarning/ConfirmButton")) Tap("Canvas/NewGameButton");
        } else if (screen == "TeamSelectScreen") {
            OnTeamSelect();
        } else if (screen == "MatchSelectScreen") {
            if (!Tap("Canvas/NextMatchButton")) Tap("Canvas/OutMenuButton");
        } else if (screen == "MatchSelectKOScreen" || screen == "MatchSplashScreen") {
            Tap("Canvas/PlayButton");
        } else if (screen == "PuzzleGameplay") {
            PlayMatch();
        } else if (screen == "PenaltyGameplay") {
            PlayShootout();
        } else if (screen == "MatchResultsScreen") {
            Tap("Canvas/ContinueButton");
        } else if (screen == "WinnersScreen") {
            Tap("Canvas/MenuButton");
        } else {
            Fail("a screen the bot does not know: " + screen);
        }
    }
    if (cup_.problem.empty()) {
        for (const std::string& problem : CareerCheck(engine_.Store()).Problems()) {
            Fail("the cup ended in a career no player could reach: " + problem);
        }
    }
    cup_.reached = Reached();
    cup_.storeHash = StateHash::Text(StateHash::Store(engine_.Store()));
    cup_.frames = driver_->FramesRun() - start;
    return cup_;
}

std::string CupBot::Line(int number, const Cup& cup) {
    std::string line = "cup " + std::to_string(number) + ": " + cup.teamName + ", " + cup.reached +
                       " (" + std::to_string(cup.matches) + " matches, " +
                       std::to_string(cup.goals) + " goals, " + std::to_string(cup.shootouts) +
                       (cup.shootouts == 1 ? " shoot-out, " : " shoot-outs, ") +
                       std::to_string(cup.searches) + " searches), store " + cup.storeHash;
    if (!cup.problem.empty()) line += "; FAILED: " + cup.problem;
    return line;
}

void CupBot::OnTeamSelect() {
    auto* screen = [&]() -> TeamSelectScreenScript* {
        TeamSelectScreenScript* found = nullptr;
        engine_.ForEachActive<TeamSelectScreenScript>(
            [&](TeamSelectScreenScript& s) { found = &s; });
        return found;
    }();
    if (!screen) {
        Frames(1);
        return;
    }
    if (cup_.team < 0) {
        // Any team the screen offers: the special ones once they are unlocked.
        std::vector<int> open;
        for (int team = 0; team < kTeams; ++team) {
            if (SaveGameData::IsSpecialTeamsUnlocked() || !GameManager::IsSpecialTeam(team)) {
                open.push_back(team);
            }
        }
        cup_.team =
            open[static_cast<std::size_t>(Unit() * static_cast<float>(open.size())) % open.size()];
        ball_ = GameManager::IsSpecialTeam(cup_.team) ? BallKind::Fast : BallKind::Normal;
        engine_.ForEachActive<TeamManager>(
            [&](TeamManager& teams) { cup_.teamName = teams.GetName(cup_.team); });
    }
    const int page = cup_.team / TeamSelectScreenScript::kTeamsPerPage;
    if (screen->currentPage < page) {
        Tap("Canvas/Panel/NextPage");
    } else if (screen->currentPage > page) {
        Tap("Canvas/Panel/PrevPage");
    } else if (screen->selectedCountryID != cup_.team) {
        Tap("Canvas/Panel/Team" +
            std::to_string(cup_.team % TeamSelectScreenScript::kTeamsPerPage));
    } else {
        Tap("Canvas/NextButton");
    }
}

int CupBot::GoalsWanted(int target) {
    const float roll = Unit();
    if (roll < 0.7f) return target + 1;  // a win
    if (roll < 0.85f) return target;     // level: a draw, or penalties in a knockout match
    return std::max(0, target - 1);      // a defeat
}

void CupBot::PlayMatch() {
    const std::uint64_t loaded = driver_->FramesRun();
    if (!player_->Manager()) {
        Frames(1);
        return;
    }
    ++cup_.matches;
    // The first group match of a career opens on the tutorial, closed by its button.
    for (std::int64_t i = 0; i < kAwaitFrames && !player_->SwipeOn(); ++i) {
        if (!Tap("Main Camera/Tutorial/OkButton")) continue;
    }
    if (!player_->SwipeOn()) {
        Fail("the match never reached its kick-off");
        return;
    }
    // The tutorial waited for its button: the first layout has walked that much longer.
    std::int64_t late =
        static_cast<std::int64_t>(driver_->FramesRun() - loaded) - FieldMatchPlayer::kKickOffFrames;
    // The target, as the score shows it before play: "0 2".
    int target = 0;
    if (const SceneObject* score = engine_.Find("Canvas/TopBar/Score")) {
        if (const auto* text = score->GetComponent<Text>()) {
            const std::size_t space = text->text.find(' ');
            if (space != std::string::npos) target = std::atoi(text->text.c_str() + space + 1);
        }
    }
    const int wanted = GoalsWanted(target);
    const GameManager* manager = player_->Manager();
    for (int goals = 0; goals < wanted && Alive() && !manager->isGameOver; ++goals) {
        if (goals > 0) {
            // The goal screen, then the next layout. Once the first layout's "Match Start!" is
            // waited out, it stands as it stands at a kick-off, where its moves were found.
            if (!player_->AwaitSwipe(kAwaitFrames)) break;
            Frames(FieldMatchPlayer::kLayoutAlignFrames);
            late = 0;
        }
        if (!ScoreLayout(std::max<std::int64_t>(0, late))) break;
        ++cup_.goals;
    }
    EndMatchQuickly();
    while (Alive() && engine_.ActiveScreen() == "PuzzleGameplay") {
        if (!Tap("Canvas/GameOverPanel/Next")) continue;
    }
}

bool CupBot::ScoreLayout(std::int64_t lateFrames) {
    const SceneObject* layout = player_->CurrentLayout();
    const GameManager* manager = player_->Manager();
    if (!layout || !manager) return false;
    const std::string name = layout->name;
    // What the layout has seen since its kick-off, as a worker replays it: a late start is a
    // move that only waits.
    MoveList done;
    if (lateFrames > 0) {
        done.push_back(Rounded({static_cast<float>(lateFrames) * Engine::kStepSeconds, 0, 0}));
    }
    MoveList plan;
    if (const StoredSolution* stored = SolutionsFile::Find(settings_.solutions, name, ball_)) {
        plan = stored->moves;
        const std::int64_t first = Engine::StepsIn(plan.front().wait) - lateFrames;
        if (first >= 0) {
            plan.front().wait = static_cast<float>(first) * Engine::kStepSeconds;
        } else {
            plan.clear();
        }
    }
    std::size_t next = 0;
    int searches = 0;
    while (Alive() && !manager->isGameOver) {
        if (next >= plan.size()) {
            if (searches == kSearchesPerLayout) return false;
            ++searches;
            ++cup_.searches;
            plan = Search(name, done);
            next = 0;
            if (plan.empty()) return false;
        }
        const SwipeMove move = plan[next++];
        const FieldMatchPlayer::Outcome outcome = player_->Play(move);
        done.push_back(move);
        switch (outcome.kind) {
            case Kind::Goal:
                return true;
            case Kind::Received:
            case Kind::Waited:
                if (next == plan.size()) plan.clear();
                break;
            case Kind::Lost:
                if (!player_->AwaitSwipe(kAwaitFrames)) return false;
                plan.clear();
                break;
            case Kind::Out:
                plan.clear();
                break;
            case Kind::NoShot:
            case Kind::TimedOut:
                return false;
        }
        if (plan.empty()) next = 0;
    }
    return false;
}

MoveList CupBot::Search(const std::string& layout, const MoveList& done) {
    if (settings_.workerProgram.empty()) return {};
    const std::vector<std::string> command = {
        "--solve-job",  layout + ":" + BallKindName(ball_),
        "--solve-from", done.empty() ? SolveCommand::kFromKickOff : MoveListText(done),
        "--assets",     settings_.assetsDir};
    std::vector<StoredSolution> found;
    std::string error;
    const bool ran = WorkerPool::Run(
        settings_.workerProgram, {command}, 1,
        [&](std::size_t, const WorkerPool::Result& result) {
            if (result.exitCode == 0) SolutionsFile::Parse(result.output, found, error);
        },
        error);
    if (!ran || found.size() != 1 || found.front().moves.size() <= done.size()) return {};
    const MoveList& moves = found.front().moves;
    return MoveList(moves.begin() + static_cast<std::ptrdiff_t>(done.size()), moves.end());
}

void CupBot::EndMatchQuickly() {
    const GameManager* manager = player_->Manager();
    while (manager && !manager->isGameOver && Alive()) {
        if (!player_->AwaitSwipe(kAwaitFrames)) continue;
        // The nearest opponent who stands still, else the nearest of all.
        const FieldMatchPlayer::Snapshot look = player_->Look();
        const SceneObject* layout = player_->CurrentLayout();
        const auto* level = layout ? layout->GetComponent<LevelScript>() : nullptr;
        if (!level || !level->EnemyGroup || look.foes.empty()) break;
        float best = 1e9f;
        Vec2 aim = look.foes.front();
        for (std::size_t i = 0; i < look.foes.size(); ++i) {
            const auto* foe =
                level->EnemyGroup->Object().Child(i)->GetComponentInChildren<EnemyPlayerScript>();
            const bool still = foe && foe->numMoveNodes <= 1;
            const float distance = (look.foes[i] - look.ball).Length() + (still ? 0.0f : 100.0f);
            if (distance < best) {
                best = distance;
                aim = look.foes[i];
            }
        }
        float angle = std::atan2(aim.y - look.ball.y, aim.x - look.ball.x) * kRadiansToDegrees;
        if (angle < 0.0f) angle += 360.0f;
        player_->Play(Rounded({0.0f, angle, kSwipeLength}));
    }
}

void CupBot::PlayShootout() {
    PenaltyGameManager* manager = nullptr;
    engine_.ForEachActive<PenaltyGameManager>([&](PenaltyGameManager& m) { manager = &m; });
    if (!manager) {
        Frames(1);
        return;
    }
    if (!shootout_) {
        shootout_ = true;
        ++cup_.shootouts;
    }
    if (manager->isGameOver) {
        Tap("Canvas/GameOverPanel/Next");
        return;
    }
    const bool open = manager->isKickOpen && manager->touchInput &&
                      manager->touchInput->isEnabled && manager->football &&
                      !manager->football->isBallInMotion;
    if (!open) {
        Frames(1);
        return;
    }
    Vec2 circle;
    std::string error;
    if (!driver_->TapPointOf("AimControl/OuterCircle", circle, error)) {
        Fail("the shoot-out's aiming circle: " + error);
        return;
    }
    if (manager->isPlayerPenaltyTurn) {
        Shoot(circle);
    } else {
        KeepGoal(*manager, circle);
    }
    // The kick's outcome, then the next kick's notice.
    while (Alive() && manager->isKickOpen) Frames(1);
}

void CupBot::Shoot(Vec2 circle) {
    // Aimed somewhere across the goal mouth and a little beyond, so that some kicks go past the
    // keeper, some into him and a few wide. The ball flies from the spot about 7 units up to
    // the goal, which is 5.1 wide.
    const float across = (Unit() * 2.0f - 1.0f) * kShotSpread;
    const Vec2 swipe{kShotSwipePixels * across / kShotDistance, -kShotSwipePixels};
    driver_->SwipeBetween(circle, circle + swipe, kShotSwipeSeconds);
}

void CupBot::KeepGoal(const PenaltyGameManager& manager, Vec2 circle) {
    // A guess at where the taker will shoot, and a moment to move there: held by a drag from
    // the circle, the keeper slides along his line until let go.
    const float guess = (Unit() * 2.0f - 1.0f) * kKeeperReach;
    const std::int64_t delay = static_cast<std::int64_t>(Unit() * kKeeperLatestMove * 60.0f);
    for (std::int64_t i = 0; i < delay && manager.isKickOpen; ++i) Frames(1);
    if (!manager.isKickOpen || !manager.goaliePlayerScript) return;
    const Transform& keeper = manager.goaliePlayerScript->GetTransform();
    const float side = guess < keeper.Position().x ? -1.0f : 1.0f;
    driver_->PressAt(circle);
    driver_->MoveTo(circle + Vec2{side * kDragPixels, 0.0f});
    for (int i = 0; i < kKeeperSlideFrames && manager.isKickOpen &&
                    (guess - keeper.Position().x) * side > 0.0f;
         ++i) {
        Frames(1);
    }
    driver_->Lift();
}

std::string CupBot::Reached() const {
    const SettingsStore& store = engine_.Store();
    if (store.GetInt("playerqualifiedgroupstages") != 1) return "out in the group";
    const std::string stage = store.GetString("playerkostage", "ko16");
    if (store.GetInt("isfinalsplayed") == 1) {
        const bool first = store.GetInt("finalsteams0", -1) == cup_.team;
        const bool third = store.GetInt("finalsteams2", -1) == cup_.team;
        if (stage == "kofinal") return first ? "champion" : "runner-up";
        return third ? "third place" : "fourth place";
    }
    if (store.GetInt("kofailed") == 1) {
        if (stage == "ko8") return "out in the round of 16";
        if (stage == "kosemi") return "out in the quarter final";
    }
    return "unfinished at " + stage;
}

}  // namespace kickvale
