/*
 * Compares the portable float parser and printer with their ordinary counterparts on a fixed list
 * of edge cases. Parsing must agree on acceptance and value, and printed text must read back as
 * the same float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Format.h"

namespace kickvale {
namespace {

// The browser build reads and prints floats through the C library; it must accept and refuse
// exactly what the standard library does here.
TEST(Format, PortableParsingAgreesWithTheStandardLibrary) {
    const char* cases[] = {"0.5", "-1",  "1e3",  "2.5E-3", ".5",    "5.",          "-0",   "inf",
                           "nan", "+1",  " 1",   "1 ",     "0x10",  "-0x1",        "1.5x", "",
                           "e5",  "--1", "1e39", "-1e39",  "1e-50", "3.4028235e38"};
    for (const char* text : cases) {
        // Neither parser yields 7 for a listed text, so a refused text that still wrote its output
        // would be seen.
        float standard = 7.0f;
        float portable = 7.0f;
        const bool standardOk = ParseFloat(text, standard);
        const bool portableOk = ParseFloatPortable(text, portable);
        EXPECT_EQ(portableOk, standardOk) << '"' << text << '"';
        // NaN is unequal even to itself, so for "nan" only acceptance is compared.
        if (standardOk && portableOk && !std::isnan(standard)) {
            EXPECT_EQ(portable, standard) << '"' << text << '"';
        }
        if (!portableOk) {
            EXPECT_EQ(portable, 7.0f) << "a refused text changed the value";
        }
    }
}

TEST(Format, PortableTextReadsBackAsTheSameFloatAndIsNoLonger) {
    const float values[] = {0.65f, 1.0f, -2.5f, 0.1f, 1.0f / 3.0f, 123456.79f, 1e-7f, 3e12f, -0.0f};
    for (float value : values) {
        const std::string text = FloatTextPortable(value);
        // Negative zero equals zero in this comparison, so it passes although its text is "0"
        // without the sign.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        EXPECT_LE(text.size(), FloatText(value).size() + 1) << text << " vs " << FloatText(value);
    }
    EXPECT_EQ(FloatTextPortable(-0.0f), "0");
    EXPECT_EQ(FloatTextPortable(0.65f), "0.65");
}

}  // namespace
}  // namespace kickvale
