#pragma once
// Figures the programs report about themselves (start-up timing, memory), read from the
// system the same way wherever they are printed.
#include <cstdint>

namespace platform {

// Nanoseconds of the monotonic clock: differences time a phase, never the wall clock.
int64_t MonotonicNs();
// The resident memory of this process in KiB (VmRSS); 0 where the system does not say.
long ResidentKb();

} // namespace platform
