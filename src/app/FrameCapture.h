#pragma once

#include <functional>
#include <string>

namespace kickvale {

class RenderList;

// A rectangle of the 720 x 1280 picture, in pixels from its top left.
struct CapturePart {
    int x = 0;
    int y = 0;
    int width = 720;
    int height = 1280;
};

// Draws a frame's render list with the desktop backend's software renderer, offscreen, and
// writes it (or a part of it) as a PNG: how headless runs (driver scripts) make pictures. True
// when the file was written; otherwise false with the reason.
using FrameCapturer = std::function<bool(const RenderList& frame, const std::string& path,
                                         const CapturePart& part, std::string& error)>;

// A capturer that keeps one offscreen renderer for all its pictures; in a build without the
// desktop backend, one that says it cannot.
FrameCapturer MakeFrameCapturer();

}  // namespace kickvale
