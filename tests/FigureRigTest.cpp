#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "app/GameSetup.h"
#include "platform/animation/Animator.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// One copy of a rig prefab of the game's assets on a screen of its own.
class RigScreen : public ::testing::Test {
protected:
    void Load(const std::string& prefab) {
        Log::SetEcho(false);
        Close();
        std::string pattern = (fs::temp_directory_path() / "kickvale-rig-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::ofstream(dir_ / "Rig.json")
            << R"({"format": 1, "objects": [{"prefab": ")" << prefab << R"(", "name": "Rig"}]})";
        EngineConfig config{KICKVALE_ASSETS_DIR, ""};
        config.sceneDirs = {dir_.string()};
        engine_ = std::make_unique<Engine>(backend_, config);
        GameSetup::Prepare(*engine_);
        ASSERT_TRUE(engine_->LoadScreenNow("Rig"));
        rig_ = engine_->Find("Rig");
        ASSERT_NE(rig_, nullptr);
        animator_ = rig_->GetComponent<Animator>();
        if (!animator_) animator_ = engine_->Find("Rig/Football")->GetComponent<Animator>();
        ASSERT_NE(animator_, nullptr);
        Frames(1);
    }
    ~RigScreen() override { Close(); }
    void Close() {
        engine_.reset();
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame(1.0f / 60.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    HeadlessBackend backend_{fs::temp_directory_path().string()};
    fs::path dir_;
    std::unique_ptr<Engine> engine_;
    SceneObject* rig_ = nullptr;
    Animator* animator_ = nullptr;
};

using FigureRig = RigScreen;

// A state that leaves out a property another state moves would leave that part where the last
// state put it (a leg still lifted after a run).
TEST_F(FigureRig, EveryClipPosesTheSameExistingPartsAndTheKickEndsOnTheRestPose) {
    Load("FigureBody");
    const AnimatorController& controller = animator_->controller;
    const AnimatorState* idle = controller.Find("idle");
    const AnimatorState* kick = controller.Find("kick");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(kick, nullptr);
    for (const char* name : {"run", "celebrate"}) EXPECT_NE(controller.Find(name), nullptr);
    EXPECT_FALSE(kick->loop);

    std::set<std::pair<std::string, int>> posed;
    for (const AnimationTrack& track : idle->tracks) {
        posed.insert({track.path, static_cast<int>(track.property)});
    }
    for (const AnimatorState& state : controller.states) {
        SCOPED_TRACE(state.name);
        std::set<std::pair<std::string, int>> here;
        for (const AnimationTrack& track : state.tracks) {
            here.insert({track.path, static_cast<int>(track.property)});
            EXPECT_NE(rig_->Find(track.path), nullptr) << track.path;
        }
        EXPECT_EQ(here, posed);
    }
    // The rest pose is the prefab's own layout, and the kick's last keys, at its very end
    // (where the end-of-kick event goes), return to it.
    for (const AnimationTrack& track : kick->tracks) {
        SCOPED_TRACE(track.path);
        const AnimationTrack* rest = nullptr;
        for (const AnimationTrack& t : idle->tracks) {
            if (t.path == track.path && t.property == track.property) rest = &t;
        }
        ASSERT_NE(rest, nullptr);
        EXPECT_FLOAT_EQ(track.keys.back().time, kick->length);
        EXPECT_FLOAT_EQ(track.keys.back().value, rest->Sample(0.0f));
        EXPECT_FLOAT_EQ(track.keys.front().value, rest->Sample(0.0f));
    }
    animator_->Play("idle", 0.0f);
    const Transform& head = rig_->Find("Body/Head")->transform;
    EXPECT_FLOAT_EQ(head.LocalPosition().y, 0.32f);
}

TEST_F(FigureRig, RunsWhileRunningKicksOnTheTriggerAndGoesBackWhenTheKickIsOver) {
    Load("FigureBody");
    EXPECT_EQ(animator_->CurrentStateName(), "idle");
    animator_->SetBool("isrunning", true);
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "run");
    animator_->SetTrigger("kicktheball");
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "kick");
    Seconds(0.4f);  // running does not cut the kick short
    EXPECT_EQ(animator_->CurrentStateName(), "kick");
    Seconds(0.15f);
    EXPECT_EQ(animator_->CurrentStateName(), "run");

    // Standing: the kick's end event sets "isidle" (PlayerAnimScript.OnKickTheBallCompleted),
    // which lets the kick go back to idle; it stays set, and every later kick plays to its end.
    animator_->SetBool("isrunning", false);
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "idle");
    animator_->SetTrigger("kicktheball");
    Seconds(0.3f);
    EXPECT_EQ(animator_->CurrentStateName(), "kick");
    Seconds(0.25f);
    EXPECT_TRUE(animator_->GetBool("isidle"));
    EXPECT_EQ(animator_->CurrentStateName(), "idle");
    animator_->SetTrigger("kicktheball");
    Seconds(0.3f);
    EXPECT_EQ(animator_->CurrentStateName(), "kick");
    Seconds(0.25f);
    EXPECT_EQ(animator_->CurrentStateName(), "idle");
}

// The kick effect is shown and played at every shot and never hidden: it must end unseen.
TEST_F(RigScreen, KickEffectEndsInvisibleAndTheBallRollsOnlyWhileRolling) {
    Load("KickFx");
    const auto alphas = [&] {
        return std::pair(rig_->GetComponent<SpriteRenderer>()->color.a,
                         engine_->Find("Rig/Dust")->GetComponent<SpriteRenderer>()->color.a);
    };
    EXPECT_EQ(alphas(), std::pair(0.0f, 0.0f));
    animator_->Play("BallHitAnim", 0.0f);
    Frames(3);
    EXPECT_GT(alphas().first, 0.5f);
    EXPECT_GT(alphas().second, 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(animator_->CurrentStateName(), "Idle");
    EXPECT_EQ(alphas(), std::pair(0.0f, 0.0f));

    Load("Football");
    const Transform& image = engine_->Find("Rig/Football")->transform;
    animator_->SetBool("isrolling", true);
    Seconds(0.1f);
    EXPECT_NE(image.LocalRotation(), 0.0f);
    animator_->SetBool("isrolling", false);
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "still");
    const float stopped = image.LocalRotation();
    Seconds(0.2f);
    EXPECT_EQ(image.LocalRotation(), stopped) << "a stopped ball keeps its turn";
}

}  // namespace
}  // namespace kickvale
