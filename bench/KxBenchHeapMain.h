#pragma once
// The start of a benchmark program that runs with the suite's heap settings (kxw::HeapSettings), made first as the
// programs make them, so that large blocks come and go as they do there.

#include "platform/KxHeapSettings.h"

#include <benchmark/benchmark.h>

/// Makes the heap settings, then runs the benchmarks the command line chooses with the console output.
inline int KxBenchHeapMain(int argc, char** argv)
{
    kxw::HeapSettings::Apply();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
