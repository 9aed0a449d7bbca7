#pragma once

#include <string_view>

namespace kickvale {

// Easing curves for tweens (Penner's set). Apply maps progress 0..1 to eased progress; the back
// and elastic curves overshoot.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

float ApplyEase(Ease ease, float t);
// Scene-file names: "linear", "easeOutBack", ...; false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace kickvale
