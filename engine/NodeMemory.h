#pragma once

// The memory nodes and their link sets are made of: per-thread lists of
// freed blocks by size (multiples of 16 bytes up to 4 KiB; larger blocks go
// to the general allocator), so that trees built and freed again and again
// reuse their blocks without the general allocator's work. A block is given
// back with the size it was asked for. A thread keeps a bounded amount; its
// lists are emptied when it ends.

#include <cstddef>

void* NodeMemoryAllocate(std::size_t pSize);
void NodeMemoryRelease(void* pBlock, std::size_t pSize) noexcept;
