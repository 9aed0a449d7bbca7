/*
 * Runs matches without a display for the solver and other tools, each from the same starting
 * state. LayCareer writes a career that leads to the wanted kind of match, Open seeds the random
 * numbers, names the layout and loads the screen up to the kick-off, and PlayThrough and Replay
 * then play moves through the FieldMatchPlayer. Each Open starts over, so equal moves can be
 * compared between runs. PlayThrough needs an opened match, while Replay opens its own.
 */
#include "autoplay/MatchRunner.h"

#include <algorithm>

#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "career/SaveGameData.h"
#include "match/GameManager.h"
#include "match/LevelInfo.h"
#include "match/LevelScript.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

constexpr const char* kMatchScreen = "PuzzleGameplay";
// A team of each kind: South Korea, and a special team (Italy) whose shots fly faster.
constexpr int kNormalTeam = 6;
constexpr int kFastTeam = 14;
constexpr int kOpponent = 5;
// "Match Start!" lasts 3 s; anything far beyond means the match never started.
constexpr std::int64_t kKickOffLimit = 10 * 60;

}  // namespace

// The order follows the references: the engine is built on the backend, the driver on both, and
// the player on engine and driver. GameSetup prepares the engine before anything loads a screen.
MatchRunner::MatchRunner(const std::string& assetsDir) {
    backend_ = std::make_unique<HeadlessBackend>("");
    EngineConfig config;
    config.assetsDir = assetsDir;
    config.seed = 1;
    engine_ = std::make_unique<Engine>(*backend_, config);
    GameSetup::Prepare(*engine_);
    driver_ = std::make_unique<ScriptDriver>(*engine_, *backend_, quiet_);
    player_ = std::make_unique<FieldMatchPlayer>(*engine_, *driver_);
}

MatchRunner::~MatchRunner() = default;

std::uint64_t MatchRunner::FramesRun() const {
    return driver_->FramesRun();
}

// Replaces everything in the engine's settings store, so nothing of an earlier match carries over.
// It has to run before the match screen loads. The opponent is set after the reset of the
// hand-over values, which could otherwise undo it.
void MatchRunner::LayCareer(bool knockout, BallKind ball) {
    SaveGameData::ResetHandOverValues();
    SaveGameData::oppositeTeamID = kOpponent;
    SettingsStore& store = engine_->Store();
    store.DeleteAll();
    store.SetInt("playercreated", 1);
    // The kind of ball is not set directly; it follows from the team that plays.
    store.SetInt("playerteamid", ball == BallKind::Fast ? kFastTeam : kNormalTeam);
    // Past the first group match, which opens on the tutorial.
    store.SetInt("numgroupmatchesplayed", knockout ? 3 : 1);
    if (knockout) {
        store.SetInt("playerqualifiedgroupstages", 1);
        store.SetString("playerkostage", "ko16");
    }
    store.Save();
}

std::vector<LayoutInfo> MatchRunner::Layouts(std::string& error) {
    std::vector<LayoutInfo> layouts;
    // A group career is enough to list everything, as both containers are read from the one loaded
    // screen, whichever is in use.
    LayCareer(false, BallKind::Normal);
    if (!engine_->LoadScreenNow(kMatchScreen)) {
        error = std::string("the match screen ") + kMatchScreen + " could not be loaded";
        return layouts;
    }
    const GameManager* manager = player_->Manager();
    if (!manager) {
        error = std::string(kMatchScreen) + " has no GameManager";
        return layouts;
    }
    for (const Transform* levels : {manager->GroupGameLevels, manager->KnockoutGameLevels}) {
        if (!levels) continue;
        const SceneObject& container = levels->Object();
        for (std::size_t i = 0; i < container.ChildCount(); ++i) {
            const SceneObject& layout = *container.Child(i);
            LayoutInfo info;
            info.name = layout.name;
            info.knockout = levels == manager->KnockoutGameLevels;
            // Positions count within their own container, so the first knockout layout is 0 again;
            // only together with the knockout flag do they tell layouts apart.
            info.position = static_cast<int>(i);
            if (const auto* about = layout.GetComponent<LevelInfo>()) {
                info.title = about->title;
                info.idea = about->idea;
            }
            if (const auto* level = layout.GetComponent<LevelScript>()) {
                if (level->PlayersGroup) {
                    info.mates = static_cast<int>(level->PlayersGroup->Object().ChildCount());
                }
                if (level->EnemyGroup) {
                    info.foes = static_cast<int>(level->EnemyGroup->Object().ChildCount());
                }
            }
            layouts.push_back(std::move(info));
        }
    }
    // An empty list always comes with an error text, so callers can tell it from a successful
    // listing.
    if (layouts.empty()) error = std::string(kMatchScreen) + " holds no level layout";
    return layouts;
}

// On success the swipe is on and no move has been played, which is the moment the callers count
// their frames from. On failure the error says which step did not work.
bool MatchRunner::Open(const LayoutInfo& layout, BallKind ball, std::string& error) {
    LayCareer(layout.knockout, ball);
    // Seeded again for every match, since numbers drawn in an earlier one would otherwise change
    // this one and a replay could differ from its probe.
    Random::Seed(1);
    // Must be set before the load, as the screen picks its opening layout from it; the check after
    // the first frame confirms that it did.
    GameManager::openingLayoutForTools = layout.name;
    if (!engine_->LoadScreenNow(kMatchScreen)) {
        error = std::string("the match screen ") + kMatchScreen + " could not be loaded";
        return false;
    }
    driver_->RunFrames(1);
    const SceneObject* shown = player_->CurrentLayout();
    if (!shown || shown->name != layout.name) {
        error = "the match did not open on " + layout.name;
        return false;
    }
    if (!player_->AwaitSwipe(kKickOffLimit)) {
        error = "the match on " + layout.name + " never reached its kick-off";
        return false;
    }
    return true;
}

FieldMatchPlayer::Outcome MatchRunner::PlayThrough(const MoveList& moves) {
    using Kind = FieldMatchPlayer::Outcome::Kind;
    FieldMatchPlayer::Outcome outcome;
    // An empty list counts as Received: the holder at the kick-off has the ball, so callers need
    // no special case for a search without a prefix.
    outcome.kind = Kind::Received;
    for (const SwipeMove& move : moves) {
        outcome = player_->Play(move);
        if (outcome.kind == Kind::Goal || outcome.kind == Kind::NoShot ||
            outcome.kind == Kind::TimedOut) {
            break;
        }
        // After a lost ball or one that went out, the next move has to wait until the ball is
        // back. The wait also follows the last move, so the match is left ready for a swipe.
        if (!player_->AwaitSwipe(kKickOffLimit)) {
            outcome.kind = Kind::TimedOut;
            break;
        }
    }
    return outcome;
}

FieldMatchPlayer::Outcome MatchRunner::Replay(const LayoutInfo& layout, BallKind ball,
                                              const MoveList& moves, std::int64_t* frames,
                                              int* played, std::size_t playThrough) {
    using Kind = FieldMatchPlayer::Outcome::Kind;
    FieldMatchPlayer::Outcome outcome;
    std::string error;
    if (played) *played = 0;
    if (frames) *frames = 0;
    // The outcome is still TimedOut here, and both counts are 0.
    if (!Open(layout, ball, error)) return outcome;
    const std::uint64_t kickOff = driver_->FramesRun();
    // Kept within the list, as the iterator below would otherwise run past its end.
    playThrough = std::min(playThrough, moves.size());
    outcome = PlayThrough(MoveList(moves.begin(), moves.begin() + playThrough));
    if (played) *played = static_cast<int>(playThrough);
    // A goal within the first moves ends the replay, and the rest are not played.
    if (playThrough == 0 || outcome.kind != Kind::Goal) {
        for (std::size_t i = playThrough; i < moves.size(); ++i) {
            outcome = player_->Play(moves[i]);
            if (played) ++*played;
            // From here on a move must reach a team-mate for the next to make sense. With three
            // moves and playThrough 1, a ball lost by the first is played on, but one lost by the
            // second ends the replay with played at 2.
            if (outcome.kind != Kind::Received) break;
        }
    }
    if (frames) *frames = static_cast<std::int64_t>(driver_->FramesRun() - kickOff);
    return outcome;
}

}  // namespace kickvale
