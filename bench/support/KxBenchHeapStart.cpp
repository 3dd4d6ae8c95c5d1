// Linked into every benchmark program: the suite's heap settings (kxw::HeapSettings) are made before main, as the
// programs make them first thing, so that the benchmarks' blocks come and go from the heap as they do for a user.

#include "platform/KxHeapSettings.h"

namespace
{
const bool kxBenchHeapSettingsMade = kxw::HeapSettings::Apply();
} // namespace
