/*
 * Checks the team registry against the game's own data. The fixture loads a one-object scene
 * holding the TeamRegistry prefab from the real assets, and the tests then compare its lookups by
 * id with data/teams.json. They also cover the ids of the strongest nations and ids outside the
 * range, which must give placeholder answers and a single log line. The fixture owns the loaded
 * tree, and teams_ points into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "career/TeamManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

namespace kickvale {
namespace {

// The registry as a screen places it, from the game's real assets.
class TeamManagerTest : public ::testing::Test {
protected:
    // Runs before SetUp, so the component types are registered by the time the loader meets them
    // in the scene.
    TeamManagerTest() {
        Log::SetEcho(false);
        RegisterPlatformComponents(engine_.Components());
        RegisterGameComponents(engine_.Components());
    }
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's scene.
        const std::filesystem::path scene =
            std::filesystem::temp_directory_path() /
            ("kickvale-teams-" + std::to_string(getpid()) + ".json");
        std::ofstream(scene) << R"({"format": 1, "objects": [
            {"prefab": "TeamRegistry", "name": "TeamManager"}]})";
        SceneLoader loader(engine_.Sources());
        tree_ = loader.LoadFile(scene.string());
        // Removed before the first assertion, so a failed load leaves no file behind.
        std::filesystem::remove(scene);
        ASSERT_TRUE(tree_) << (loader.Errors().empty() ? "" : loader.Errors().front());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use teams_
        // without checking it for null.
        ASSERT_NE(tree_->Find("TeamManager"), nullptr);
        teams_ = tree_->Find("TeamManager")->GetComponent<TeamManager>();
        ASSERT_NE(teams_, nullptr);
    }

    static nlohmann::json TeamList() {
        std::ifstream in(std::string(KICKVALE_ASSETS_DIR) + "/data/teams.json");
        return nlohmann::json::parse(in)["teams"];
    }

    // Members are destroyed in reverse order: the tree goes before the engine, and the engine
    // before the backend it was built with.
    HeadlessBackend backend_{std::filesystem::temp_directory_path().string()};
    Engine engine_{backend_, EngineConfig{KICKVALE_ASSETS_DIR, ""}};
    std::unique_ptr<SceneObject> tree_;
    TeamManager* teams_ = nullptr;
};

TEST_F(TeamManagerTest, RegistryAgreesWithTheTeamList) {
    const nlohmann::json list = TeamList();
    ASSERT_EQ(list.size(), 24u);
    EXPECT_EQ(teams_->TeamNames.size(), 24u);
    EXPECT_EQ(teams_->TeamShortNames.size(), 24u);
    EXPECT_EQ(teams_->TeamFlagSprites.size(), 24u);
    // Sets drop duplicates, so a size of 24 after the loop proves that no two teams share a name,
    // short name or flag.
    std::set<std::string> names, shortNames, flags;
    for (const nlohmann::json& team : list) {
        const int id = team["id"].get<int>();
        SCOPED_TRACE(id);
        EXPECT_EQ(teams_->GetName(id), team["name"].get<std::string>());
        EXPECT_EQ(teams_->GetShortName(id), team["short"].get<std::string>());
        const Sprite flag = teams_->GetFlag(id);
        ASSERT_TRUE(flag.IsValid());
        EXPECT_EQ(flag.Name(), team["flag"].get<std::string>());
        EXPECT_TRUE(std::filesystem::exists(flag.Asset()->file));
        EXPECT_GT(flag.WorldWidth(), 0.0f);
        names.insert(teams_->GetName(id));
        shortNames.insert(teams_->GetShortName(id));
        flags.insert(flag.Name());
    }
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(shortNames.size(), 24u);
    EXPECT_EQ(flags.size(), 24u);

    // The ends of the range: group A's first team, group F's last.
    EXPECT_EQ(teams_->GetName(0), "Mexico");
    EXPECT_EQ(teams_->GetShortName(23), "CMR");
}

TEST_F(TeamManagerTest, SpecialIdsHoldTheStrongestNations) {
    const std::vector<std::pair<int, std::string>> special = {
        {14, "France"},    {21, "Netherlands"}, {3, "Brazil"}, {15, "Spain"},
        {10, "Argentina"}, {1, "Germany"},      {19, "Italy"}, {17, "England"},
    };
    for (const auto& [id, name] : special) EXPECT_EQ(teams_->GetName(id), name) << id;
}

TEST_F(TeamManagerTest, IdsOutsideTheListsAreSafeAndLoggedOnce) {
    // Counts from here, because loading may already have logged lines.
    const std::size_t first = Log::LineCount();
    for (int id : {-1, 24, 1000}) {
        EXPECT_EQ(teams_->GetName(id), "") << id;
        EXPECT_EQ(teams_->GetShortName(id), "???") << id;
        EXPECT_FALSE(teams_->GetFlag(id).IsValid()) << id;
    }
    // Nine bad lookups add one line between them. It comes from the first, GetName(-1), so its
    // text names that method and id.
    ASSERT_EQ(Log::LineCount() - first, 1u);
    EXPECT_EQ(*Log::LineAt(first), "TeamManager.GetName: no team -1 in a list of 24");
    EXPECT_EQ(teams_->GetShortName(23), "CMR") << "a bad id leaves the registry working";
}

}  // namespace
}  // namespace kickvale
