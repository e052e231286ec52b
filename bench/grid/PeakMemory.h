#pragma once
// The process's resident memory as /proc/self/status gives it, and its peak set back to the
// current size, for benchmarks that report the peak memory an operation adds.

#include <fstream>
#include <string>

namespace zfw::bench {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when unread.
inline long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Sets the process's peak resident size back to its current size.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace zfw::bench
