/*
 * Turns a move into finger input on the running match and judges the result by reading the match's
 * state between frames. Play notes the holder and the goal count, waits, converts the move to
 * screen points, swipes through the driver and hands over to FollowShot. The match is looked up
 * again after frames have run, because they can change the screen. Play does not check that the
 * swipe is on; that is left to the caller, with AwaitSwipe or SwipeOn.
 */
#include "autoplay/FieldMatchPlayer.h"

#include <cmath>

#include "app/ScriptDriver.h"
#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "match/LevelScript.h"
#include "match/PlayerScript.h"
#include "match/TouchDragInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace kickvale {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
// Longer than any flight across the pitch, and than a lost ball's way back.
constexpr std::int64_t kLongestShotFrames = 12 * 60;

}  // namespace

FieldMatchPlayer::FieldMatchPlayer(Engine& engine, ScriptDriver& driver)
    : engine_(engine), driver_(driver) {}

GameManager* FieldMatchPlayer::Manager() const {
    const SceneObject* object = engine_.Find("GameManager");
    return object ? object->GetComponent<GameManager>() : nullptr;
}

bool FieldMatchPlayer::SwipeOn() const {
    const GameManager* manager = Manager();
    if (!manager || !manager->touchInput || !manager->football) return false;
    return manager->touchInput->isEnabled && manager->isGameStarted && !manager->isGameOver &&
           !manager->football->isBallInMotion &&
           engine_.AcceptsPressAt(engine_.Time() + Engine::kStepSeconds);
}

// The test comes before each frame, so nothing runs when the swipe is already on, and the last
// test covers the state after the final frame. A limit of 0 makes this a plain SwipeOn.
bool FieldMatchPlayer::AwaitSwipe(std::int64_t limit) {
    for (std::int64_t i = 0; i < limit; ++i) {
        if (SwipeOn()) return true;
        driver_.RunFrames(1);
    }
    return SwipeOn();
}

const SceneObject* FieldMatchPlayer::CurrentLayout() const {
    const GameManager* manager = Manager();
    if (!manager) return nullptr;
    for (const Transform* levels : {manager->GroupGameLevels, manager->KnockoutGameLevels}) {
        if (!levels) continue;
        for (const auto& layout : levels->Object().Children()) {
            if (layout->ActiveInHierarchy()) return layout.get();
        }
    }
    return nullptr;
}

FieldMatchPlayer::Snapshot FieldMatchPlayer::Look() const {
    Snapshot look;
    const GameManager* manager = Manager();
    if (!manager) return look;
    if (manager->football) look.ball = manager->football->GetTransform().Position().XY();
    look.holder = manager->currentPlayerId;
    for (const PlayerScript* mate : manager->players) {
        // A missing team-mate still takes a slot, at the origin, so that an index into mates stays
        // the player's id and can be compared with holder.
        look.mates.push_back(mate ? mate->GetTransform().Position().XY() : Vec2{});
    }
    if (const SceneObject* layout = CurrentLayout()) {
        if (const auto* level = layout->GetComponent<LevelScript>(); level && level->EnemyGroup) {
            for (const auto& foe : level->EnemyGroup->Object().Children()) {
                look.foes.push_back(foe->transform.Position().XY());
            }
        }
    }
    return look;
}

float FieldMatchPlayer::ShotSpeed() const {
    const GameManager* manager = Manager();
    // Zero stands for no match or no ball; LevelSolver::Solve gives up on it.
    return manager && manager->football ? manager->football->maxShotSpeed : 0.0f;
}

bool FieldMatchPlayer::SwipePoints(const SwipeMove& move, Vec2& from, Vec2& to) const {
    const GameManager* manager = Manager();
    const Camera* camera = engine_.MainCamera();
    if (!manager || !manager->touchInput || !manager->touchInput->touchStartPoint || !camera) {
        return false;
    }
    const Vec3 start = manager->touchInput->touchStartPoint->transform.Position();
    from = camera->WorldToScreen(start);
    // The scale is measured by projecting a point one world unit to the right. At 100 pixels per
    // unit, a move of length 1.5 at 90 degrees ends 150 pixels straight above its start.
    const float pixelsPerUnit = camera->WorldToScreen(start + Vec3{1.0f, 0.0f, 0.0f}).x - from.x;
    const float a = move.angle * kDegrees;
    // Screen y grows downwards, the pitch's upwards.
    to = from + Vec2{std::cos(a), -std::sin(a)} * (move.length * pixelsPerUnit);
    // Both points are already written when this returns false; only the end point is checked
    // against the screen.
    return to.x >= 0.0f && to.x <= InputState::kReferenceWidth && to.y >= 0.0f &&
           to.y <= InputState::kReferenceHeight;
}

// The ball is checked after each frame, so a wait of 0 frames returns true without looking. A
// match that goes away meanwhile also gives false.
bool FieldMatchPlayer::Wait(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        driver_.RunFrames(1);
        const GameManager* manager = Manager();
        if (!manager || !manager->football || manager->football->isHitAnyEnemy) return false;
    }
    return true;
}

FieldMatchPlayer::Outcome FieldMatchPlayer::Play(const SwipeMove& move) {
    using Kind = Outcome::Kind;
    Outcome outcome;
    const GameManager* manager = Manager();
    if (!manager || !manager->football) return outcome;
    // Holder and goal count are taken before the wait, as FollowShot recognises a pass or a goal
    // only by comparing with them. The start frame is taken here too, so the reported frames cover
    // wait, swipe and flight.
    const int holder = manager->currentPlayerId;
    const int goals = manager->numGoalScored;
    const std::int64_t start = static_cast<std::int64_t>(driver_.FramesRun());
    if (!Wait(Engine::StepsIn(move.wait))) {
        outcome.kind = Kind::Lost;
        outcome.frames = static_cast<std::int64_t>(driver_.FramesRun()) - start;
        return outcome;
    }
    if (move.length <= 0.0f) {
        outcome.kind = Kind::Waited;
        outcome.frames = static_cast<std::int64_t>(driver_.FramesRun()) - start;
        return outcome;
    }
    Vec2 from;
    Vec2 to;
    if (!SwipePoints(move, from, to)) {
        outcome.kind = Kind::NoShot;
        // The frames stay 0 here, although the wait has been run.
        return outcome;
    }
    driver_.SwipeBetween(from, to, kSwipeSeconds);
    return FollowShot(holder, goals, start);
}

FieldMatchPlayer::Outcome FieldMatchPlayer::FollowShot(int holder, int goals,
                                                       std::int64_t startFrame) {
    using Kind = Outcome::Kind;
    Outcome outcome;
    auto decided = [&](Kind kind) {
        outcome.kind = kind;
        outcome.frames = static_cast<std::int64_t>(driver_.FramesRun()) - startFrame;
        return outcome;
    };
    const GameManager* manager = Manager();
    // A ball at rest with the input still enabled right after the release means that the swipe
    // fired no shot.
    if (manager && manager->football && !manager->football->isBallInMotion && manager->touchInput &&
        manager->touchInput->isEnabled) {
        return decided(Kind::NoShot);
    }
    for (std::int64_t i = 0; i <= kLongestShotFrames; ++i) {
        manager = Manager();
        if (!manager || !manager->football) return decided(Kind::TimedOut);
        // The order decides what a frame counts as: a goal comes before a contact, and a contact
        // before a ball at rest. At rest, an unchanged holder means the ball came back without a
        // receiver, and a new one is the receiver.
        if (manager->numGoalScored > goals) return decided(Kind::Goal);
        if (manager->football->isHitAnyEnemy) return decided(Kind::Lost);
        if (!manager->football->isBallInMotion) {
            if (manager->currentPlayerId == holder) return decided(Kind::Out);
            outcome.receiver = manager->currentPlayerId;
            return decided(Kind::Received);
        }
        driver_.RunFrames(1);
    }
    return decided(Kind::TimedOut);
}

}  // namespace kickvale
