/*
 * Checks that the kit templates are recoloured into sprites for each team, and that a bad team
 * entry is reported without costing other teams their kits. The first two tests read the game's
 * own assets and compare the finished sprites, and the head drawings, with the colours in
 * teams.json. The others work in a temporary folder with tiny templates and a team list whose
 * second entry they choose, handing it to TeamKitSprites::Register or to App::Run with --check.
 * Colours are compared in lower case, because that is how they end up in a finished sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameSetup.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "presentation/TeamKitSprites.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a signed char gives for bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A file that cannot be opened yields an empty string and no error, so a caller has to look for
// content it expects.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The list is returned by value because the parsed document is a temporary that ends with the
// statement. A missing file or broken JSON makes parse throw.
json GameTeams() {
    std::ifstream in(std::string(KICKVALE_ASSETS_DIR) + "/data/teams.json");
    return json::parse(in)["teams"];
}

TEST(TeamKits, EveryTeamsKitIsMadeInItsColoursWithNoPlaceholderLeft) {
    Log::SetEcho(false);
    HeadlessBackend backend(fs::temp_directory_path().string());
    Engine engine(backend, EngineConfig{KICKVALE_ASSETS_DIR, ""});
    const std::vector<std::string> problems = GameSetup::Prepare(engine);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    const json teams = GameTeams();
    // Pins the length of the list, so the loop below cannot pass by running over too few teams.
    ASSERT_EQ(teams.size(), 24u);
    // Marker colours that the templates carry in place of a team's own. The exact comparison
    // further down shows the order: shirt, trim, shorts, socks, then two for patterns.
    const std::string placeholders[] = {"#ff00ff", "#00ffff", "#ffff00",
                                        "#00ff00", "#ff8000", "#8000ff"};
    for (const json& team : teams) {
        const std::string shortName = team["short"].get<std::string>();
        SCOPED_TRACE(shortName);
        const json& kit = team["kit"];
        // The skin entry is optional, and a kit without one is expected to show kSkin.
        const std::string skin = Lower(kit.value("skin", std::string(TeamKitSprites::kSkin)));
        const struct {
            const char* part;
            std::vector<std::string> colours;
        } parts[] = {{"torso", {"shirt", "trim", "shorts"}},
                     {"arm_left", {"shirt", "trim"}},
                     {"arm_right", {"shirt", "trim"}},
                     {"leg_left", {"socks", "shorts"}},
                     {"leg_right", {"socks", "shorts"}}};
        for (const auto& part : parts) {
            const SpriteAsset* sprite =
                engine.Sprites().Find(TeamKitSprites::SpriteName(shortName, part.part));
            ASSERT_NE(sprite, nullptr) << part.part;
            // The short name is put in lower case inside the sprite name, while the part keeps its
            // spelling.
            EXPECT_EQ(sprite->name, "kits/" + Lower(shortName) + "/" + part.part);
            const std::string svg = Lower(sprite->svg);
            EXPECT_GT(sprite->width, 0.0f);
            for (const std::string& colour : part.colours) {
                EXPECT_NE(svg.find(Lower(kit[colour].get<std::string>())), std::string::npos)
                    << part.part << " lacks the " << colour;
            }
            // The torso is exempt from the skin check; both arms and both legs have to contain the
            // skin colour.
            if (std::string(part.part) != "torso") {
                EXPECT_NE(svg.find(skin), std::string::npos) << part.part << " lacks the skin";
            }
            // A team colour equal to one of the markers would fail here as well, so teams.json
            // must not use any of these six.
            for (const std::string& placeholder : placeholders) {
                EXPECT_EQ(svg.find(placeholder), std::string::npos)
                    << part.part << " still has " << placeholder;
            }
        }
    }
}

// A figure's limbs and its head are drawn in one skin: the teams with the second head variant
// (ids 3, 5 and 13) have that head's skin in their kit, every other team the first head's.
TEST(TeamKits, LimbsShareTheSkinOfTheTeamsHead) {
    const fs::path kit = fs::path(KICKVALE_ASSETS_DIR) / "sprites" / "kit";
    const std::string lightHeads =
        Lower(ReadFile(kit / "head_front.svg") + ReadFile(kit / "head_back.svg"));
    const std::string darkHeads =
        Lower(ReadFile(kit / "head_front_dark.svg") + ReadFile(kit / "head_back_dark.svg"));
    // Catches missing head files, which would read as empty. The text was put in lower case and
    // kSkin was not, so the constant has to be written in lower case to be found.
    ASSERT_NE(lightHeads.find(TeamKitSprites::kSkin), std::string::npos);
    for (const json& team : GameTeams()) {
        const int id = team["id"].get<int>();
        SCOPED_TRACE(team["short"].get<std::string>());
        const bool darkHead = id == 3 || id == 5 || id == 13;
        // Works both ways: a skin entry on any other team fails just like a missing one on these
        // three. It is an assertion because operator[] on a const json requires the key to exist.
        ASSERT_EQ(team["kit"].contains("skin"), darkHead);
        if (darkHead) {
            const std::string skin = Lower(team["kit"]["skin"].get<std::string>());
            EXPECT_NE(darkHeads.find(skin), std::string::npos) << skin;
            // The skin must also be absent from the first heads, or a team could pass with a tone
            // that both head variants share.
            EXPECT_EQ(lightHeads.find(skin), std::string::npos) << skin;
        }
    }
}

// A small assets folder with the kit templates and a team list to break.
class KitFolder : public ::testing::Test {
protected:
    KitFolder() {
        Log::SetEcho(false);
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and the unique
        // name keeps runs at the same time apart.
        std::string pattern = (fs::temp_directory_path() / "kickvale-kits-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        for (const char* folder : {"scenes", "prefabs", "data", "sprites/kit"}) {
            fs::create_directories(dir_ / folder);
        }
        // Each part gets the same drawing, with every marker colour once and the skin tone last,
        // so a single expected string shows all the swaps.
        for (std::string_view part : TeamKitSprites::kParts) {
            std::ofstream(dir_ / "sprites" / "kit" / (std::string(part) + ".svg"))
                << R"(<svg width="10" height="20"><rect fill="#ff00ff" stroke="#00ffff"/>)"
                   R"(<rect fill="#ffff00"/><rect fill="#00ff00"/><rect fill="#ff8000"/>)"
                   R"(<rect fill="#8000ff"/><rect fill="#e8b089"/></svg>)";
        }
    }
    ~KitFolder() override {
        // The overload with an error code keeps a failed removal from throwing, which inside a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The list with a good team 0 and team 1 as given.
    void WriteTeams(const std::string& team1) {
        // Each call replaces the whole file, and team1 goes in as raw JSON without escaping. The
        // stream closes at the end of the statement, so the file is complete before anything reads
        // it.
        std::ofstream(dir_ / "data" / "teams.json")
            << R"({"format": 1, "teams": [{"id": 0, "short": "AAA", "kit": {"shirt": "#112233",)"
               R"( "trim": "#445566", "shorts": "#778899", "socks": "#aabbcc"}}, )"
            << team1 << "]}";
    }
    std::string TeamsFile() const { return (dir_ / "data" / "teams.json").string(); }

    fs::path dir_;
};

TEST_F(KitFolder, PatternAndSkinAreSwappedAndUnusedPatternsDropped) {
    // The short name and the shirt contain capitals here and are expected as kits/bbb and #abcdef.
    WriteTeams(R"({"id": 1, "short": "Bbb", "kit": {"shirt": "#ABCDEF", "trim": "#010203",)"
               R"( "shorts": "#040506", "socks": "#070809", "skin": "#7a4a2c",)"
               R"( "pattern": "checks"}})");
    SpriteLibrary sprites((dir_ / "sprites").string());
    const std::vector<std::string> problems = TeamKitSprites::Register(sprites, TeamsFile());
    EXPECT_TRUE(problems.empty()) << problems.front();
    const SpriteAsset* plain = sprites.Find("kits/aaa/torso");
    const SpriteAsset* checked = sprites.Find("kits/bbb/leg_left");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(checked, nullptr);
    // Team 0 names neither pattern nor skin: both pattern fills become "none", so those shapes
    // stay in the file but paint nothing, and the template's skin tone is kept.
    EXPECT_EQ(plain->svg, R"(<svg width="10" height="20"><rect fill="#112233" stroke="#445566"/>)"
                          R"(<rect fill="#778899"/><rect fill="#aabbcc"/><rect fill="none"/>)"
                          R"(<rect fill="none"/><rect fill="#e8b089"/></svg>)");
    // "checks" fills the second pattern marker with the trim colour #010203 and turns the first
    // into "none".
    EXPECT_EQ(checked->svg, R"(<svg width="10" height="20"><rect fill="#abcdef" stroke="#010203"/>)"
                            R"(<rect fill="#040506"/><rect fill="#070809"/><rect fill="none"/>)"
                            R"(<rect fill="#010203"/><rect fill="#7a4a2c"/></svg>)");
}

TEST_F(KitFolder, BrokenEntriesAreNamedAndOnlyTheirTeamGoesWithoutKit) {
    // Only the first problem is compared, so the rows also fix the order of the checks: id 2 and
    // "B/B" come with an empty kit, yet the id or the short name is reported first. The last row
    // is valid by itself and fails only because team 0 already owns the AAA sprites.
    const struct {
        std::string team1;
        std::string says;
    } cases[] = {
        {R"({"id": 1, "short": "BBB"})", "team 1 (BBB): kit: missing"},
        {R"({"id": 1, "short": "BBB", "kit": {"shirt": "#12345", "trim": "#000000",)"
         R"( "shorts": "#000000", "socks": "#000000"}})",
         "team 1 (BBB): kit.shirt: not a colour \"#rrggbb\": \"#12345\""},
        {R"({"id": 1, "short": "BBB", "kit": {"shirt": "#123456", "trim": "red",)"
         R"( "shorts": "#000000", "socks": "#000000"}})",
         "kit.trim: not a colour"},
        {R"({"id": 1, "short": "BBB", "kit": {"shirt": "#123456", "trim": "#000000",)"
         R"( "shorts": "#000000"}})",
         "team 1 (BBB): kit.socks: missing"},
        {R"({"id": 1, "short": "BBB", "kit": {"shirt": "#123456", "trim": "#000000",)"
         R"( "shorts": "#000000", "socks": "#000000", "pattern": "hoops"}})",
         "kit.pattern: not \"plain\", \"stripes\" or \"checks\": \"hoops\""},
        {R"({"id": 2, "short": "BBB", "kit": {}})", "team 1 (BBB): id: not 1"},
        {R"({"id": 1, "short": "B/B", "kit": {}})", "team 1: short: not a short name"},
        {R"({"id": 1, "short": "AAA", "kit": {"shirt": "#123456", "trim": "#000000",)"
         R"( "shorts": "#000000", "socks": "#000000"}})",
         "team 1 (AAA): sprite kits/aaa/torso exists already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team1);
        WriteTeams(c.team1);
        // A new library for each row, since sprites registered by an earlier row would be reported
        // as existing already.
        SpriteLibrary sprites((dir_ / "sprites").string());
        const std::vector<std::string> problems = TeamKitSprites::Register(sprites, TeamsFile());
        ASSERT_FALSE(problems.empty());
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the file's path.
        EXPECT_EQ(problems.front().rfind(TeamsFile() + ": ", 0), 0u) << problems.front();
        EXPECT_NE(problems.front().find(c.says), std::string::npos) << problems.front();
        // In the AAA row this also shows that the clash leaves the first owner's sprites in place.
        EXPECT_NE(sprites.Find("kits/aaa/leg_right"), nullptr) << "team 0 keeps its kit";
        EXPECT_EQ(sprites.Find("kits/bbb/torso"), nullptr);
    }
}

TEST_F(KitFolder, CheckReportsABrokenKitAndAMissingTemplate) {
    // "#12345g" has the right length, so it is the digit check that has to reject it.
    WriteTeams(R"({"id": 1, "short": "BBB", "kit": {"shirt": "#12345g", "trim": "#000000",)"
               R"( "shorts": "#000000", "socks": "#000000"}})");
    std::ostringstream out, err;
    EXPECT_EQ(App::Run({"--check", "--assets", dir_.string()}, out, err), 1);
    EXPECT_NE(out.str().find("team 1 (BBB): kit.shirt: not a colour"), std::string::npos)
        << out.str();

    // The broken shirt colour is still in the list, so the output is searched for the template
    // message and not compared as a whole.
    fs::remove(dir_ / "sprites" / "kit" / "arm_left.svg");
    std::ostringstream out2, err2;
    EXPECT_EQ(App::Run({"--check", "--assets", dir_.string()}, out2, err2), 1);
    EXPECT_NE(out2.str().find("kit/arm_left.svg: kit template missing"), std::string::npos)
        << out2.str();

    // The template is still missing as well. Text that does not parse has to end in a reported
    // problem and exit code 1, not in an exception leaving Run.
    std::ofstream(dir_ / "data" / "teams.json") << "{not json";
    std::ostringstream out3, err3;
    EXPECT_EQ(App::Run({"--check", "--assets", dir_.string()}, out3, err3), 1);
    EXPECT_NE(out3.str().find("teams.json: not a list of teams (not valid JSON)"),
              std::string::npos)
        << out3.str();
}

}  // namespace
}  // namespace kickvale
