#pragma once
// KxNASRead: the NAS (ALKIS) reader's static services. For now it holds the window tests that the importers use to
// pick the features of an area of interest; the reader that fills the record lists (nas/KxNASRecords.h) joins it
// later. All members are static; the class keeps no state.

#include <cstdint>

class KxRect;

class KxNASRead
{
public:
    /// 1 when neither coordinate is 1e100 and the area (may be null) is empty or holds the point (edges
    /// included), else 0. Plan metres, x east, y north.
    static int CheckExtents(double x, double y, const KxRect* area);
    /// 0 for no vertices or when any coordinate is 1e100; else 1 when at least one vertex passes the point test.
    static int CheckExtents(const double* xs, const double* ys, std::int64_t count, const KxRect* area);
};
