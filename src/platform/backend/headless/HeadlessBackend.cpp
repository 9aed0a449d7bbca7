/*
 * Stands in for a window at the frame boundary: input the caller has queued is copied out,
 * presented lists are counted without being looked at, and a capture writes fixed bytes to the
 * path asked for.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <string_view>

#include "platform/core/Log.h"

namespace kickvale {

HeadlessBackend::HeadlessBackend(std::string dataFolder) : system_(std::move(dataFolder)) {}

void HeadlessBackend::PollInput(InputState& input) {
    input = next_;
    // Cleared after the copy, so one queued press reaches a single poll, while the other fields
    // carry over to later frames.
    next_.pointerPressed = false;
    next_.pointerReleased = false;
    next_.backPressed = false;
}

void HeadlessBackend::Present(const RenderList&) {
    ++frames_;
}

bool HeadlessBackend::CaptureScreen(const std::string& path) {
    // A valid 1 x 1 grey PNG: enough for the code that shares or deletes the file.
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
        0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81, 0x4c, 0x17, 0xd7, 0xdf, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::string error;
    // The length is given outright because the bytes contain zeros, which would cut a C string
    // short.
    if (Files().WriteFileAtomic(path, {reinterpret_cast<const char*>(kPng), sizeof kPng}, error)) {
        return true;
    }
    Log::Write("Screen capture not written: " + path + " (" + error + ")");
    return false;
}

}  // namespace kickvale
