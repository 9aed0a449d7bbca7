/*
 * Builds a complete WAV file in memory, a header followed by 16-bit samples, and hands it to the
 * file system as a single atomic write. ExportAll checks all names before it touches the disk,
 * then creates the folder and writes the clips in order. A failure during that last pass leaves
 * the files already written in place.
 */
#include "audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace kickvale {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 12 bytes of RIFF and WAVE, 24 for the format chunk and 8 for the data chunk's tag and size.
constexpr std::uint32_t kHeaderBytes = 44;

// WAV numbers are little-endian; shifting gives that order on any host.
void PutU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// Copies exactly four characters without the terminator, so the tag must have at least four.
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Clip names become file names: nothing that could climb out of the folder.
bool IsPlainName(const std::string& name) {
    // Two dots are refused anywhere in the name, so "kick..2" fails as well.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
    if (clip.sampleRate <= 0) {
        Log::Write("WavFile: clip \"" + clip.name + "\" has no sample rate; not written");
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<char> bytes;
    bytes.reserve(kHeaderBytes + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 100 samples make 200 data bytes and a
    // value of 236.
    PutU32(bytes, kHeaderBytes - 8 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, kPcmFormat);
    PutU16(bytes, kChannels);
    PutU32(bytes, rate);
    // Bytes per second, 88200 at 44100 Hz; the next field is the bytes per sample frame, 2.
    PutU32(bytes, rate * kChannels * kBitsPerSample / 8);
    PutU16(bytes, kChannels * kBitsPerSample / 8);
    PutU16(bytes, kBitsPerSample);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : clip.samples) {
        // NaN would pass through clamp and has no defined integer value, so it becomes silence.
        // Infinities do too, rather than a full-scale click.
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both signs symmetric: 1 gives 32767 and -1 gives -32767, so the
        // result fits in 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        PutU16(bytes, static_cast<std::uint16_t>(value));
    }

    std::string error;
    if (!FileSystem::Disk().WriteFileAtomic(path, std::string_view(bytes.data(), bytes.size()),
                                            error)) {
        Log::Write("WavFile: " + error);
        return false;
    }
    return true;
}

bool WavFile::ExportAll(const std::vector<AudioClip>& clips, const std::string& dir) {
    for (const AudioClip& clip : clips) {
        if (!IsPlainName(clip.name)) {
            Log::Write("WavFile: clip name \"" + clip.name +
                       "\" is not a plain file name; nothing written");
            return false;
        }
    }
    // A folder that already exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Write("WavFile: cannot create folder " + dir + ": " + error.message());
        return false;
    }
    for (const AudioClip& clip : clips) {
        const std::string path = (std::filesystem::path(dir) / (clip.name + ".wav")).string();
        if (!Write(clip, path)) return false;
    }
    return true;
}

}  // namespace kickvale
