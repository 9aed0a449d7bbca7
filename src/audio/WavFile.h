#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kickvale {

// Writes clips as 16-bit PCM mono WAV, for listening to the synthesised sounds outside the game
// and for backends that load files.
class WavFile {
public:
    // Samples beyond [-1, 1] are clipped. False (and one log line) if the file can't be written.
    static bool Write(const AudioClip& clip, const std::string& path);

    // Creates `dir` and writes "<name>.wav" for every clip. Names must be plain file names (no
    // '/', '\' or ".."); if one isn't, nothing is written. Stops at the first failure, logged,
    // and returns false.
    static bool ExportAll(const std::vector<AudioClip>& clips, const std::string& dir);
};

}  // namespace kickvale
