#pragma once
// The native raw file read record by record once, as the raw benchmarks measure it and compare against it.

#include "rawfile/KxRawFile.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <functional>

/// Reads every record of the file, handing each to `take` (may be empty); false when it does not open.
inline bool ReadRawRecords(const QString& path, const std::function<void(const KxRawRecord&)>& take)
{
    KxSilentFeedback feedback;
    KxRawFile file(feedback);
    if (!file.Open(path, 1)) return false;
    KxRawRecord record;
    double sum = 0.0;
    uint64_t line = 1;
    for (int code = file.Read(record, line); code >= 0; code = file.Read(record, ++line)) {
        sum += record.values[0];
        if (take) take(record);
    }
    file.Close(0);
    benchmark::DoNotOptimize(sum);
    return true;
}

/// Reads every record of the file; false (and the benchmark stopped with an error) when it does not open.
inline bool ReadAllRawRecords(benchmark::State& state, const QString& path)
{
    if (ReadRawRecords(path, {})) return true;
    state.SkipWithError("the file does not open");
    return false;
}
