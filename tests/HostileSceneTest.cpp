/*
 * Feeds the scene loader malformed, oversized and endlessly nested scenes and checks that it
 * refuses them with a short, specific error. Each case starts a new engine showing a good screen,
 * writes its prefabs and bad scene, and loads the scene twice: through a loader of its own, whose
 * errors can be read, and through the engine, which must keep the good screen. Overlong screen
 * names are tried separately, without a scene file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneLoader.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

// Nested(2) gives an L holding an L holding a Leaf. The text is built with loops, so a depth of
// 100000 puts no strain on the test's own stack.
std::string Nested(int levels) {
    std::string json;
    for (int i = 0; i < levels; ++i) json += R"({"name": "L", "children": [)";
    json += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) json += "]}";
    return json;
}

// Copies("P", 2) gives a list of two objects that each name prefab P. The name is inserted without
// escaping, so it must not contain quotes.
std::string Copies(const std::string& prefab, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::string(R"({"prefab": ")") + prefab + "\"}";
    return "[" + list + "]";
}

// The objects text is pasted into the scene as it stands, so it may hold anything a file could.
// The last field is a part of the expected error, not the whole message.
struct HostileCase {
    const char* what;
    std::string objects;                                       // the scene's "objects"
    std::vector<std::pair<std::string, std::string>> prefabs;  // name, whole file
    const char* says;
};

// Scene files that once were let through or ended the program: each gives a clear error, and
// the screen shown before stays.
TEST(HostileScene, EachGivesAClearErrorAndTheOldScreenStays) {
    // 300 characters exceed both the 256 allowed for an object name and the 255 that common file
    // systems allow for a file name.
    const std::string longName(300, 'a');
    // The numbers fail at different stages: 1e400 is beyond a double, while 1e39 fits a double but
    // not a float. Cut to 32 bits, 4294967297 would become 1 and 18446744073709551615 would become
    // -1, both plausible values, so the range must be checked first. The multiplying prefabs
    // contain no cycle and are only six levels deep, yet they would make 1 + 10 + 100 + 1000 +
    // 10000 + 100000 = 111111 objects, so only a limit on the total stops them.
    const std::vector<HostileCase> cases = {
        {"a number beyond any type",
         R"([{"name": "A", "position": [1e400, 0]}])",
         {},
         "a number too large for any type"},
        {"a number beyond float",
         R"([{"name": "A", "position": [1e39, 0]}])",
         {},
         "A: \"position\" must be"},
        {"a rotation beyond float",
         R"([{"name": "A", "rotation": -1e300}])",
         {},
         "A: \"rotation\" must be a number"},
        {"an int beyond 32 bits",
         R"([{"name": "A", "components": [{"type": "Canvas",
            "sortingOrder": 4294967297}]}])",
         {},
         "A: Canvas.sortingOrder: int out of range"},
        {"an unsigned int that wraps to -1",
         R"([{"name": "A", "components": [{"type": "Canvas",
            "sortingOrder": 18446744073709551615}]}])",
         {},
         "int out of range"},
        {"an empty key on an object", R"([{"name": "A", "": 1}])", {}, "A: an empty key"},
        {"an empty key on a component",
         R"([{"name": "A", "components": [{"type": "Canvas",
            "": 1}]}])",
         {},
         "A: Canvas: unknown field \"\""},
        {"very deep children", "[" + Nested(100000) + "]", {}, "nest more than 64 levels deep"},
        {"deep lists where a name goes",
         R"([{"name": )" + std::string(20000, '[') + std::string(20000, ']') + "}]",
         {},
         "\"name\" must be a string"},
        {"a prefab holding itself",
         R"([{"prefab": "Loop"}])",
         {{"Loop",
           R"({"format": 1, "prefab": {"name": "Loop", "children": )" + Copies("Loop", 3) + "}}"}},
         "prefab \"Loop\" holds a copy of itself"},
        {"prefabs holding each other",
         R"([{"prefab": "Ping"}])",
         {{"Ping",
           R"({"format": 1, "prefab": {"name": "Ping", "children": [{"prefab": "Pong"}]}})"},
          {"Pong",
           R"({"format": 1, "prefab": {"name": "Pong", "children": [{"prefab": "Ping"}]}})"}},
         "holds a copy of itself"},
        {"prefabs multiplying",
         R"([{"prefab": "Ten4"}])",
         {{"Ten4",
           R"({"format": 1, "prefab": {"name": "T", "children": )" + Copies("Ten3", 10) + "}}"},
          {"Ten3",
           R"({"format": 1, "prefab": {"name": "T", "children": )" + Copies("Ten2", 10) + "}}"},
          {"Ten2",
           R"({"format": 1, "prefab": {"name": "T", "children": )" + Copies("Ten1", 10) + "}}"},
          {"Ten1",
           R"({"format": 1, "prefab": {"name": "T", "children": )" + Copies("Ten0", 10) + "}}"},
          {"Ten0",
           R"({"format": 1, "prefab": {"name": "T", "children": )" + Copies("Leaf", 10) + "}}"},
          {"Leaf", R"({"format": 1, "prefab": {"name": "Leaf"}})"}},
         "more than 20000 objects"},
        {"a prefab name too long for a file",
         R"([{"prefab": ")" + longName + "\"}]",
         {},
         "\"prefab\" must name a prefab"},
        {"a sprite name too long for a file",
         R"([{"name": "A", "components": [{"type": "Image",
            "sprite": ")" +
             longName + "\"}]}]",
         {},
         "A: Image.sprite: no sprite"},
        {"an object name too long",
         R"([{"name": ")" + longName + "\"}]",
         {},
         "\"name\" must be a string of 1 to 256 characters"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps prefabs and screens of one case from reaching the next.
        testing::TestEngine t;
        t.WriteScene("Good", R"({"format": 1, "objects": [{"name": "Kept"}]})");
        // A screen must be showing first, or there would be nothing to prove that the failed load
        // left it alone.
        ASSERT_TRUE(t.engine().LoadScreenNow("Good"));
        for (const auto& [name, json] : c.prefabs) t.WritePrefab(name, json);
        t.WriteScene("Bad", R"({"format": 1, "objects": )" + c.objects + "}");

        SceneLoader loader(t.engine().Sources());
        EXPECT_EQ(loader.LoadScreen("Bad"), nullptr);
        std::string all;
        // Joined, so the expected text may stand in whichever error reports it.
        for (const std::string& error : loader.Errors()) all += error + "\n";
        // The printed part is cut, because an error could quote very long input.
        EXPECT_NE(all.find(c.says), std::string::npos) << all.substr(0, 2000);
        EXPECT_LE(loader.Errors().size(), 10u) << "one clear error, not a flood";

        EXPECT_FALSE(t.engine().LoadScreenNow("Bad"));
        EXPECT_EQ(t.engine().ActiveScreen(), "Good");
        EXPECT_NE(t.engine().Find("Kept"), nullptr);
    }
}

// The driver and the game name screens too: a name no file system takes is a clear refusal.
TEST(HostileScene, ScreenNamesTooLongForAFileAreRefused) {
    testing::TestEngine t;
    SceneLoader loader(t.engine().Sources());
    // No scene is written here: the name itself has to be refused.
    EXPECT_EQ(loader.LoadScreen(std::string(5000, 'S')), nullptr);
    ASSERT_EQ(loader.Errors().size(), 1u);
    EXPECT_NE(loader.Errors()[0].find("not a screen name"), std::string::npos)
        << loader.Errors()[0];
    // The name has 5000 characters, so a message under 300 cannot be repeating it in full.
    EXPECT_LT(loader.Errors()[0].size(), 300u);
}

}  // namespace
}  // namespace kickvale
