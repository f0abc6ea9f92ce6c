#pragma once

#include <cstdint>

namespace mpcorb {

// How many bytes of memory this process can still take without pushing the
// machine into swapping or the out-of-memory killer: the least of the system's
// available memory (MemAvailable) and what the address-space (RLIMIT_AS) and
// data-size (RLIMIT_DATA) limits leave this process. The largest value where
// none of them is known.
std::uint64_t AvailableMemory() noexcept;

// Throws std::bad_alloc where `bytes` more than AvailableMemory() would be needed.
// Checked before a buffer for a whole file is taken: the allocation itself would
// succeed on Linux and the machine would run out of memory while it is filled.
void RequireMemory(std::uint64_t bytes);

}  // namespace mpcorb
