// Can two teams' kits be told apart at a glance, also by a player with red-green colour
// blindness? The markers under the figures tell team-mates from opponents by shape; the kit
// colours should help as much as national colours allow. Run this suite on its own to see the
// closest pairs: build/tests/art_tests --gtest_filter='KitColours.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kickvale {
namespace {

using Rgb = std::array<double, 3>;  // linear 0..1
using Lab = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

constexpr double kPi = 3.14159265358979323846;

// Undoes the sRGB curve for a channel from 0 to 255, because mixing colours and simulating vision
// are only right on linear light. Dark values use the straight part: 10 gives about 0.039, which
// divided by 12.92 is about 0.003. 255 gives 1.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Expects "#rrggbb": the pairs start at positions 1, 3 and 5, after the hash sign. Text that does
// not begin with a hex digit there makes stoi throw.
Rgb FromHex(const std::string& hex) {
    Rgb rgb{};
    for (int i = 0; i < 3; ++i) rgb[i] = Linear(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16));
    return rgb;
}

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row adds up to 1 within rounding, here and in the next matrix, so white and greys pass
// through unchanged and only hues shift.
const Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
const Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

Rgb Seen(const Rgb& rgb, const Matrix& vision) {
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        const double v = vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2];
        // Negative factors can push a channel out of range: pure blue under deuteranopia gives a
        // red of -0.228, which becomes 0.
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

Lab ToLab(const Rgb& rgb) {  // sRGB primaries, D65 white
    // Dividing by the white point makes white come out as about 1 on each axis, and so as
    // lightness 100 with no colour. The factors for y already add up to 1 and need no divisor.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The cube root is too steep near black, so small values follow a straight line. The two parts
    // meet at about 0.207, so there is no visible jump.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 colour difference: about 1 is the smallest step people notice, 10 and more
// stands out at a glance.
double DeltaE2000(const Lab& p, const Lab& q) {
    const auto rad = [](double degrees) { return degrees * kPi / 180.0; };
    const auto deg = [](double radians) { return radians * 180.0 / kPi; };
    const auto pow7 = [](double v) { return std::pow(v, 7.0); };
    const double c1 = std::hypot(p[1], p[2]);
    const double c2 = std::hypot(q[1], q[2]);
    const double cMean = (c1 + c2) / 2.0;
    // Stretches the a axis for colours close to grey. With no chroma g is 0.5 and a grows by half;
    // for strong colours g approaches 0 and a stays as it is.
    const double g = 0.5 * (1.0 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25.0))));
    const double a1 = (1.0 + g) * p[1];
    const double a2 = (1.0 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]);
    const double c2p = std::hypot(a2, q[2]);
    const auto hue = [&](double b, double a) {
        // Grey has no hue, so 0 stands in. Other hues are brought into the range 0 to 360 for the
        // wrapping steps below.
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p[2], a1);
    const double h2 = hue(q[2], a2);
    const double dL = q[0] - p[0];
    const double dC = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the plain difference is -340, which
        // becomes 20.
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    // Scales the angle by chroma, so the same turn in hue counts for less between pale colours and
    // for nothing when one of them is grey.
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2.0));
    const double lMean = (p[0] + q[0]) / 2.0;
    const double cpMean = (c1p + c2p) / 2.0;
    // If one colour is grey its hue is 0, so the plain sum is already the hue of the other.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        hMean = (h1 + h2) / 2.0;
        // Hues more than 180 apart need the mean on the other side of the circle: 340 and 10
        // average 175, and adding 180 gives 355, which lies between them.
        if (std::fabs(h1 - h2) > 180.0) hMean += h1 + h2 < 360.0 ? 180.0 : -180.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(rad(4.0 * hMean - 63.0));
    // Peaks at hue 275, in the blues, and fades quickly on both sides, so the combined term rt
    // matters mainly there.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25.0)));
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    // Swapping the two colours flips the sign of both dC and dH, so their product, and with it the
    // result, does not depend on the order.
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) +
                     rt * (dC / sc) * (dH / sh));
}

struct Kit {
    std::string team;
    Rgb shirt;  // a patterned shirt as the eye mixes it: shirt and trim by the pattern's share
    Rgb shorts;
};

std::vector<Kit> GameKits() {
    std::ifstream in(std::string(KICKVALE_ASSETS_DIR) + "/data/teams.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<Kit> kits;
    for (const nlohmann::json& team : list["teams"]) {
        const nlohmann::json& kit = team["kit"];
        Kit k{team["short"], FromHex(kit["shirt"]), FromHex(kit["shorts"])};
        // Shares of the shirt that the template's stripes and checks cover.
        const std::string pattern = kit.value("pattern", "plain");
        // A plain or unknown pattern gets a share of 0 and keeps its shirt colour. The trim is
        // still read, so each kit in the data needs one.
        const double share = pattern == "stripes" ? 0.35 : pattern == "checks" ? 0.42 : 0.0;
        const Rgb trim = FromHex(kit["trim"]);
        // Mixed channel by channel in linear light, as the eye blends fine stripes from afar: a
        // white shirt with black stripes becomes 0.65 in each channel.
        for (int i = 0; i < 3; ++i) k.shirt[i] = (1.0 - share) * k.shirt[i] + share * trim[i];
        kits.push_back(k);
    }
    return kits;
}

struct Pair {
    double kit;    // shirt and shorts, weighted by how much of the figure each covers
    double shirt;  // the shirts alone
    std::string teams;
};

// Takes each pair of teams once, so 24 kits give 24 * 23 / 2 = 276 pairs. The list is sorted by
// kit difference, closest first, and the callers rely on that order.
std::vector<Pair> Pairs(const std::vector<Kit>& kits, const Matrix& vision) {
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < kits.size(); ++i) {
        for (std::size_t j = i + 1; j < kits.size(); ++j) {
            const double shirt =
                DeltaE2000(ToLab(Seen(kits[i].shirt, vision)), ToLab(Seen(kits[j].shirt, vision)));
            const double shorts = DeltaE2000(ToLab(Seen(kits[i].shorts, vision)),
                                             ToLab(Seen(kits[j].shorts, vision)));
            // The weights add up to 1, so equal differences in shirt and shorts keep their size.
            // Shirts 10 apart with identical shorts give the root of 70, about 8.4.
            pairs.push_back({std::sqrt(0.7 * shirt * shirt + 0.3 * shorts * shorts), shirt,
                             kits[i].team + "-" + kits[j].team});
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.kit < b.kit; });
    return pairs;
}

TEST(KitColours, DifferenceMatchesPublishedCiede2000Values) {
    const struct {
        Lab p, q;
        double expected;
    } cases[] = {{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                 {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
                 {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                 {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
    for (const auto& c : cases) {
        // Both orders are tried, because a slip in the hue wrapping could favour one of them.
        EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(c.q, c.p), c.expected, 1e-4);
    }
    // The simulations keep what those players see and take away what they do not.
    const Rgb red = FromHex("#ff0000"), green = FromHex("#00a000"), blue = FromHex("#0000ff");
    const Rgb yellow = FromHex("#ffff00");
    for (const Matrix* vision : {&kDeuteranopia, &kProtanopia}) {
        // Red and green must lose more than half of their difference, while blue and yellow must
        // stay far apart. A swapped row or a wrong matrix would be likely to break one of the two.
        EXPECT_LT(DeltaE2000(ToLab(Seen(red, *vision)), ToLab(Seen(green, *vision))),
                  0.5 * DeltaE2000(ToLab(red), ToLab(green)));
        EXPECT_GT(DeltaE2000(ToLab(Seen(blue, *vision)), ToLab(Seen(yellow, *vision))), 50.0);
    }
}

TEST(KitColours, EveryPairOfTeamsCanBeToldApartByKit) {
    const std::vector<Kit> kits = GameKits();
    // Stops here on a wrong count, since the printing below reads the first six pairs without
    // checking the size.
    ASSERT_EQ(kits.size(), 24u);
    const struct {
        const char* name;
        const Matrix* vision;
        double least;  // smallest kit difference allowed
    } visions[] = {{"normal vision", &kNormal, 10.0},
                   {"deuteranopia", &kDeuteranopia, 7.0},
                   {"protanopia", &kProtanopia, 7.0}};
    for (const auto& v : visions) {
        const std::vector<Pair> pairs = Pairs(kits, *v.vision);
        // Sorted as a copy, because the final check needs the original list in order of kit
        // difference.
        std::vector<Pair> byShirt = pairs;
        std::sort(byShirt.begin(), byShirt.end(),
                  [](const Pair& a, const Pair& b) { return a.shirt < b.shirt; });
        std::printf("%-14s closest kits:", v.name);
        for (std::size_t i = 0; i < 6; ++i) {
            std::printf(" %s %.1f", pairs[i].teams.c_str(), pairs[i].kit);
        }
        std::printf("\n%-14s closest shirts:", "");
        for (std::size_t i = 0; i < 6; ++i) {
            std::printf(" %s %.1f", byShirt[i].teams.c_str(), byShirt[i].shirt);
        }
        std::printf("\n");
        // The front pair is the closest, so if it passes, all the others do too. Shirts alone are
        // only printed and have no limit of their own.
        EXPECT_GE(pairs.front().kit, v.least)
            << v.name << ": " << pairs.front().teams << " look alike";
    }
}

}  // namespace
}  // namespace kickvale
