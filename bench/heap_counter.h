// Counts the heap this benchmark process uses (live and peak bytes) through its own operator new,
// so that benchmarks can report the game's own heap apart from what drivers map.
#pragma once

#include <cstddef>

namespace bench {

/// Bytes allocated through operator new and not yet deleted.
std::size_t heapLiveBytes();
/// The largest heapLiveBytes() since the last resetHeapPeak().
std::size_t heapPeakBytes();
void resetHeapPeak();

} // namespace bench
