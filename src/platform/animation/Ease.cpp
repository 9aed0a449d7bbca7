/*
 * Computes easing curves and translates their scene-file names. Both halves are pure lookups on
 * the enum with no shared state, so a new curve needs a case in the switch and a row in the name
 * table. Progress is not clamped, apart from the elastic curve's ends, so callers should pass 0 to
 * 1.
 */
#include "platform/animation/Ease.h"

#include <cmath>
#include <utility>

namespace kickvale {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four arcs of one parabola. n is d squared, so the first arc reaches exactly 1 at t = 1/d. Each
// later arc shifts t to its own centre and adds the height of its low point: at t = 1.5/2.75 the
// result dips to 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float ApplyEase(Ease ease, float t) {
    // Sets how far the back curves overshoot. OutBack at t = 0.5 gives 1 - 0.338 + 0.425, about
    // 1.088.
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The two halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) +
                          2.0f) /
                             2.0f;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic: {
            // The ends are returned exactly; at t = 1 the formula below would leave about 1.0005.
            if (t <= 0.0f || t >= 1.0f) return t;
            constexpr float c4 = (2.0f * kPi) / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

// Names must match exactly, including case. On false, out is left unchanged.
bool ParseEase(std::string_view name, Ease& out) {
    static const std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},
        {"easeInQuad", Ease::InQuad},
        {"easeOutQuad", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad},
        {"easeInCubic", Ease::InCubic},
        {"easeOutCubic", Ease::OutCubic},
        {"easeInOutCubic", Ease::InOutCubic},
        {"easeInSine", Ease::InSine},
        {"easeOutSine", Ease::OutSine},
        {"easeInOutSine", Ease::InOutSine},
        {"easeInBack", Ease::InBack},
        {"easeOutBack", Ease::OutBack},
        {"easeInOutBack", Ease::InOutBack},
        {"easeOutBounce", Ease::OutBounce},
        {"easeOutElastic", Ease::OutElastic},
    };
    for (const auto& [text, ease] : kNames) {
        if (text == name) {
            out = ease;
            return true;
        }
    }
    return false;
}

}  // namespace kickvale
