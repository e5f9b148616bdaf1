#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A process's resident memory, as the kernel counts it, in KiB: this process's own, or that of
// the process whose status file is named.
namespace ProcessMemory {

inline long statusKb(const char *key, const char *statusFile = "/proc/self/status")
{
    std::FILE *f = std::fopen(statusFile, "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

inline long residentKb() { return statusKb("VmRSS"); }
inline long peakKb() { return statusKb("VmHWM"); }

// Starts a new peak from what is resident now, so a peak read later belongs to what ran
// in between. False where the kernel does not allow it.
inline bool restartPeak()
{
    std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

} // namespace ProcessMemory
