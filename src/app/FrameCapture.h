#pragma once

#include <functional>
#include <string>

namespace kickvale {

class RenderList;

// Draws a frame's render list with the desktop backend's software renderer, offscreen, and
// writes it as a 720 x 1280 PNG: how headless runs (driver scripts) make pictures. True when
// the file was written; otherwise false with the reason.
using FrameCapturer =
    std::function<bool(const RenderList& frame, const std::string& path, std::string& error)>;

// A capturer that keeps one offscreen renderer for all its pictures; in a build without the
// desktop backend, one that says it cannot.
FrameCapturer MakeFrameCapturer();

}  // namespace kickvale
