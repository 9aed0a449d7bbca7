/*
 * Holds a fast JSON reader to the results of nlohmann's parser: where PlainJson::Read returns
 * true, its value must match json::parse on the same text in structure, number kind and digits.
 * Same makes that comparison, and three tests feed it hand-written documents, a generated list of
 * decimals, and the scene and prefab files under the assets folder. A fourth test covers the other
 * answer, false, for text that is malformed or that the reader declines although it is valid JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/scene/PlainJson.h"

namespace kickvale {
namespace {

using nlohmann::json;

// The same value, down to the kind of each number (json's == takes 1 for 1.0).
bool Same(const json& a, const json& b) {
    // Equal sizes let the object branch walk only a's keys: with as many keys on both sides and
    // each of a's found in b, b can have no extra one.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            // The key is checked first because b is const, and operator[] on a const object needs
            // the key to be there.
            if (!b.contains(it.key()) || !Same(it.value(), b[it.key()])) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    }
    // Only scalars get here. The text keeps a difference that == drops, -0.0 against 0.0, and
    // doubles are dumped with enough digits to read back unchanged, so equal text means equal
    // bits.
    return a.dump() == b.dump();
}

TEST(PlainJson, ReadsWhatNlohmannReadsIntoTheSameValues) {
    const char* const documents[] = {
        R"({"format": 1, "objects": []})",
        " \t\r\n[1, -1, 0, -0, 123456789012345678, -123456789012345678] \n",
        "[0.5, -0.0, 1e3, 1E-2, 2.5e+1, 6.4, 0.1, 1e308]",
        R"(["", "a b", "q\"uote", "back\\slash", "sl\/ash", "\b\f\n\r\t", "#070d24"])",
        R"({"a": {"b": [true, false, null, {}, []]}, "c": [[[]]]})",
        R"({"k": 1, "k": {"x": 2}, "j": [1], "j": "last"})",  // the last of a repeated key
        "42",
        R"("alone")",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        json fast;
        ASSERT_TRUE(PlainJson::Read(text, fast));
        EXPECT_TRUE(Same(fast, json::parse(text))) << fast.dump();
    }
}

// Fractions and exponents, inside the range read without strtod and just outside it, read to
// the same bits as nlohmann's parser reads them.
TEST(PlainJson, ReadsDecimalsToTheSameBitsAsStrtod) {
    const std::string mantissas[] = {"1",
                                     "7",
                                     "15",
                                     "123",
                                     "9999",
                                     "314159",
                                     "100000001",
                                     "123456789012345",
                                     "999999999999999",
                                     "1234567890123456",
                                     "0"};
    // 10^22 is the largest power of ten a double holds exactly, so 22 and 23 of either sign stand
    // on both sides of that edge.
    const char* const exponents[] = {"", "e0", "e-22", "e-23", "E+22", "e23", "e-7", "e15"};
    std::string list = "[";
    for (const std::string& digits : mantissas) {
        // The point starts after the first digit, so a number never begins with it: "15" gives
        // 1.5, then 15 without a point, and with "e-7" 1.5e-7 and 15e-7.
        for (std::size_t point = 1; point <= digits.size(); ++point) {
            for (const char* exponent : exponents) {
                const std::string number =
                    digits.substr(0, point) +
                    (point < digits.size() ? "." + digits.substr(point) : std::string()) + exponent;
                // Bare integers are left out, so the list holds floating-point numbers only: 15 is
                // skipped, 15e0 stays.
                if (number.find_first_of(".eE") == std::string::npos) continue;
                list += (list.size() > 1 ? ", " : "") + number + ", -" + number;
            }
        }
    }
    // The last two are the smallest normal double and the largest finite one.
    list += ", 0.1, 0.2, 0.3, 6.4, 0.0001, 2.2250738585072014e-308, 1.7976931348623157e308]";
    json fast;
    ASSERT_TRUE(PlainJson::Read(list, fast));
    EXPECT_TRUE(Same(fast, json::parse(list)));
}

TEST(PlainJson, LeavesEverythingElseToNlohmann) {
    // 200 nested arrays are valid JSON; the reader is expected to decline them for their depth.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    const std::string cases[] = {
        "",
        "   ",
        R"({"a": 1,})",
        "[1, 2,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[1e]",
        "[-]",
        "[1e400]",                // nlohmann's own error: a number too large for any type
        "[1234567890123456789]",  // 19 digits: nlohmann decides the kind
        R"(["\u00e9"])",
        "[\"caf\xc3\xa9\"]",
        "[\"tab\there\"]",
        "[\"del\x7f\"]",
        R"(["\x"])",
        R"(["open)",
        "[tru]",
        "{\"a\" 1}",
        "{1: 2}",
        "[1] [2]",
        "// note\n[1]",
        "[1]\x01",
        deep,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        json out;
        EXPECT_FALSE(PlainJson::Read(text, out));
    }
}

TEST(PlainJson, ReadsEverySceneAndPrefabOfTheGame) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KICKVALE_ASSETS_DIR)) {
        const auto& path = entry.path();
        const std::string folder = path.parent_path().string();
        if (path.extension() != ".json" || (folder.find("/scenes") == std::string::npos &&
                                            folder.find("/prefabs") == std::string::npos)) {
            continue;
        }
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        json fast;
        ASSERT_TRUE(PlainJson::Read(text.str(), fast));
        EXPECT_TRUE(Same(fast, json::parse(text.str())));
        ++files;
    }
    // Without a count, a filter that matched no file would let the test pass with nothing
    // compared.
    EXPECT_GT(files, 20);
}

}  // namespace
}  // namespace kickvale
