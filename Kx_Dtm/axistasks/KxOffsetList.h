#pragma once
// KxOffsetList: the rules of the offsets list (distances across an alignment, negative to the left): offsets are
// kept ascending and unique within 0.0005 m; a start, end and step give a series that is anchored at 0 when it runs
// from the left side to the right; the summary shows the first two offsets, the zero offset and the last one.
// Offsets in metres. No state; any thread.

#include <QString>

#include <cstdint>
#include <vector>

class KxDoubleArray;

/// What one add of the offsets dialog asks for (m).
struct KxOffsetRequest
{
    bool hasStart = false;
    bool hasEnd = false;
    double start = 0.0;
    double end = 0.0;
    double step = 0.0;
};

class KxOffsetList
{
public:
    /// Offsets closer than this (m) count as one.
    static constexpr double kTolerance = 0.0005;

    /// Inserts the offset at its ascending place; -1 when one within the tolerance is already there, else its index.
    static std::int64_t Add(KxDoubleArray& offsets, double offset);
    /// The offsets one add asks for, in ascending order.
    static std::vector<double> Series(const KxOffsetRequest& request);
    /// The summary: "-10.000, -5.000, 0.000 ... 10.000".
    static QString Summary(const KxDoubleArray& offsets);
};
