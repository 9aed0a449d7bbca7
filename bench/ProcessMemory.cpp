/*
 * Reads the process's current and peak resident size from Linux and converts both to MiB.
 */
#include "ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace kickvale {

double ProcessMemory::ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    // Both fields count pages, hence the page size below; if the file cannot be read, the result
    // is 0.
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double ProcessMemory::PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace kickvale
