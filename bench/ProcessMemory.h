#pragma once

namespace kickvale {

// What the long-session benchmarks read of their own process's memory (Linux).
class ProcessMemory {
public:
    // Resident now.
    static double ResidentMiB();
    // The highest resident size so far.
    static double PeakMiB();
};

}  // namespace kickvale
