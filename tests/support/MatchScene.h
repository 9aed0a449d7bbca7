#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "audio/SoundManager.h"
#include "audio/SoundSynth.h"
#include "career/SaveGameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "support/TestEngine.h"

namespace kickvale::testing {

// A scene of the field match's pieces written by a test: the game's components and sounds on a
// headless engine, a camera at the origin seeing 12.8 units up and down.
class MatchScene {
public:
    MatchScene() {
        RegisterGameComponents(t.engine().Components());
        for (const AudioClip& clip : GameClips()) t.engine().Clips().Add(clip);
        SaveGameData::ResetHandOverValues();
        SoundManager::ResetForTests();
    }

    // Loads objects (a JSON list's contents) after the camera and runs the first frame.
    bool Open(const std::string& objects) {
        t.WriteScene("Match", R"({"format": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 6.4}]},)" +
                                  objects + "]}");
        const std::size_t before = Log::LineCount();
        if (!t.engine().LoadScreenNow("Match")) {
            for (std::size_t i = before; i < Log::LineCount(); ++i) {
                if (const std::string* line = Log::LineAt(i)) ADD_FAILURE() << *line;
            }
            return false;
        }
        t.Frames(1);
        return true;
    }
    SceneObject& Find(const std::string& path) { return *t.engine().Find(path); }
    template <class T>
    T& Get(const std::string& path) {
        return *Find(path).GetComponent<T>();
    }
    Vec3 At(const std::string& path) { return Find(path).transform.Position(); }
    void Frames(int n) { t.Frames(n); }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const std::string& started : t.backend().HeadlessAudioDevice().Started()) {
            if (started == clip) ++n;
        }
        return n;
    }

    TestEngine t;

private:
    static const std::vector<AudioClip>& GameClips() {
        static const std::vector<AudioClip> clips = SoundSynth::MakeGameClips();
        return clips;
    }
};

}  // namespace kickvale::testing
