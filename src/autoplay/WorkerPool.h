#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kickvale {

// Runs copies of a program side by side, at most a given number at a time, each with its own
// argument vector (never through a shell), and hands back what each wrote on its standard
// output. The solver spreads its layouts over the machine's cores this way: each worker is a
// process of its own, so the game's process-wide state (the current engine, the hand-over
// values, the sound manager) is never shared.
class WorkerPool {
public:
    struct Result {
        int exitCode = -1;  // -1: killed by a signal, or never started
        std::string output;
        double seconds = 0.0;
    };

    // The program running now, to start workers of itself; empty where it cannot be told.
    static std::string ThisProgram();
    // At most this many at a time by default: the machine's cores.
    static int Cores();

    // False, with the reason, when a worker could not be started; every worker started is
    // waited for either way.
    static bool Run(const std::string& program, const std::vector<std::vector<std::string>>& jobs,
                    int parallel, const std::function<void(std::size_t, const Result&)>& done,
                    std::string& error);
};

}  // namespace kickvale
