#include "platform/audio/ClipLibrary.h"

namespace kickvale {

const AudioClip* ClipLibrary::Add(AudioClip clip) {
    auto& slot = clips_[clip.name];
    if (slot) {
        *slot = std::move(clip);  // fields holding the old clip keep a valid pointer
    } else {
        slot = std::make_unique<AudioClip>(std::move(clip));
    }
    return slot.get();
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace kickvale
