#pragma once

#include <chrono>
#include <iosfwd>

namespace kickvale {

// Where the time to the first frame went, for `--timings`. Phases are timed by scopes; a scope
// inside another is taken out of the outer one, so the phases add up to the whole. Recording
// ends with Stop() (after the first frame), so later frames do not blur the figures.
// Main thread only.
class StartupTimings {
public:
    enum class Phase {
        Libraries,    // loading the program and its libraries, starting SDL, the window
        Store,        // opening the settings store (the engine)
        Sounds,       // registering components and clips (synthesised when first played)
        Scene,        // loading the first screen
        Pictures,     // sprites made (the kits), rasterised or read from the raster cache
        FirstFrame,   // the rest of the first frame: update, layout, words, drawing
        PictureFile,  // writing a screenshot's PNG (screenshots only)
        Count
    };

    class Scope {
    public:
        // always: recorded even after Stop() (a screenshot's file, written after its frames).
        explicit Scope(Phase phase, bool always = false);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Phase phase_;
        Scope* outer_ = nullptr;
        std::chrono::steady_clock::time_point start_;
        double inner_ = 0.0;  // seconds taken by scopes inside this one
        bool recording_ = false;
    };

    // Records the CPU time the process spent before main: loading and linking its libraries.
    static void MarkMain();
    static void Stop();
    static void Reset();
    static double Seconds(Phase phase);
    // One line per phase in milliseconds, and the total.
    static void Print(std::ostream& out);
};

}  // namespace kickvale
