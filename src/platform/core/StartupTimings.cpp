/*
 * Adds up seconds per phase in one global table. Scopes form a stack through g_innermost, and on
 * closing each one passes its full time to the scope around it, which subtracts that from its own,
 * so no time is counted twice.
 */
#include "platform/core/StartupTimings.h"

#include <time.h>

#include <array>
#include <cstdio>
#include <ostream>

namespace kickvale {
namespace {

using Phase = StartupTimings::Phase;

std::array<double, static_cast<std::size_t>(Phase::Count)> g_seconds{};
bool g_stopped = false;
StartupTimings::Scope* g_innermost = nullptr;

constexpr const char* kNames[] = {"libraries", "store",       "sounds",      "scene",
                                  "pictures",  "first frame", "picture file"};
// Names are looked up by phase number, so they must stay in the order of Phase.
static_assert(std::size(kNames) == static_cast<std::size_t>(Phase::Count));

double& Slot(Phase phase) {
    return g_seconds[static_cast<std::size_t>(phase)];
}

}  // namespace

// Whether to record is settled at the start: a scope already open when Stop() is called still adds
// its time.
StartupTimings::Scope::Scope(Phase phase, bool always)
    : phase_(phase),
      outer_(g_innermost),
      start_(std::chrono::steady_clock::now()),
      recording_(always || !g_stopped) {
    g_innermost = this;
}

StartupTimings::Scope::~Scope() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    g_innermost = outer_;
    // The outer scope gets the full time, even from a scope that is not recorded. With 10 ms
    // outside and 4 ms inside, the inner phase gains 4 and the outer one 6.
    if (outer_) outer_->inner_ += seconds;
    if (recording_) Slot(phase_) += seconds - inner_;
}

void StartupTimings::MarkMain() {
    timespec cpu{};
    // If the clock cannot be read, the phase keeps its value.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0) {
        Slot(Phase::Libraries) += static_cast<double>(cpu.tv_sec) + cpu.tv_nsec * 1e-9;
    }
}

void StartupTimings::Stop() {
    g_stopped = true;
}

void StartupTimings::Reset() {
    g_seconds.fill(0.0);
    g_stopped = false;
}

double StartupTimings::Seconds(Phase phase) {
    return Slot(phase);
}

void StartupTimings::Print(std::ostream& out) {
    out << "start-up, ms:\n";
    double total = 0.0;
    char line[64];
    for (std::size_t i = 0; i < g_seconds.size(); ++i) {
        // This phase is listed only when a picture was written.
        if (static_cast<Phase>(i) == Phase::PictureFile && g_seconds[i] == 0.0) continue;
        std::snprintf(line, sizeof line, "  %-13s %7.1f\n", kNames[i], g_seconds[i] * 1e3);
        out << line;
        total += g_seconds[i];
    }
    std::snprintf(line, sizeof line, "  %-13s %7.1f\n", "total", total * 1e3);
    out << line;
}

}  // namespace kickvale
