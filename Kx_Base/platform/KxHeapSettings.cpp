#include "platform/KxHeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kxw
{
bool HeapSettings::Apply()
{
#if defined(__GLIBC__)
    // Either setting ends the adaptive thresholds, so both are made.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1;
    const bool kept = mallopt(M_TRIM_THRESHOLD, kKeptTop) == 1;
    const bool joined = mallopt(M_MXFAST, kFastListsUpTo) == 1;
    return mapped && kept && joined;
#else
    return false;
#endif
}
} // namespace kxw
