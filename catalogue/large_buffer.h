#pragma once

#include <cstddef>
#include <memory>

namespace mpcorb {

// A buffer of `size` bytes whose content is left unset: nothing is written before
// the file's bytes are. A large one is backed by huge pages where the system
// allows it (see AdviseHugePages).
std::unique_ptr<char[]> AllocateLargeBuffer(std::size_t size);

// Asks the system to back the memory at [data, data + size) with huge pages. The
// first touch of fresh memory costs a page fault per page, and on a 300 MB
// catalogue 4 KiB pages make those faults cost more than reading the file; with
// 2 MiB pages there are 512 times fewer. Small or unsupported ranges are left
// alone; nothing fails.
void AdviseHugePages(void* data, std::size_t size) noexcept;

// Gives the whole pages inside [data, data + size) back to the system while the
// buffer stays: what they held is lost, and they take memory again only when
// written. Where the system cannot, nothing happens.
void ReleasePages(void* data, std::size_t size) noexcept;

}  // namespace mpcorb
