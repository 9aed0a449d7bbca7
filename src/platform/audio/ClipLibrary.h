#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace kickvale {

// The sound clips scene files can name. The game adds its synthesised clips at start-up.
class ClipLibrary {
public:
    const AudioClip* Add(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& All() const {
        return clips_;
    }

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace kickvale
