#pragma once
// KxWgsExportCheck: what the export of a project's points into a WGS point file asks before it writes. A WGS export
// from a reference system that is not WGS-based needs heights for a geographic file (the points without height get
// the mean terrain height: question 24403) and complete points for a cartesian file (points without position and
// height are left out: question 24404); a local-ellipsoid export or a WGS-based system asks only for a cartesian
// file (24404). Only the first button ("&Ja") lets the export go on.

#include <cstdint>

class KxFeedback;
class KxPointArray;

class KxWgsExportCheck
{
public:
    enum Test : int
    {
        kNoTest = 0,
        kHeights = 1,  ///< a geographic WGS file from a system that is not WGS-based
        kComplete = 2, ///< a cartesian file
    };

    /// The points concerned: all (or the selected), those with position and height, those with position only.
    struct Counts
    {
        std::int64_t total = 0;
        std::int64_t complete = 0;
        std::int64_t heightless = 0;
    };

    /// wgs 1 WGS 84, 0 local ellipsoid; kind 1 cartesian, 2 geographic.
    static Test Choose(int wgs, bool wgsBasedDatum, int kind);
    static Counts Count(const KxPointArray& points, bool selectedOnly);
    /// Asks the test's question when it applies; true when the export goes on. siteLevel: the mean terrain
    /// height (m); helpId: the asking dialog's.
    static bool Confirm(Test test, const Counts& counts, double siteLevel, unsigned helpId, KxFeedback& feedback);
};
