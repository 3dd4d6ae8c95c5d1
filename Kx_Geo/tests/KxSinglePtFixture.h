#pragma once
// KxSinglePtFixture: the single point N of the point stack tests, tied to the known points A, B, C, D by a direction
// set measured at N, distances from N, a levelled height difference from A, another from B and a GNSS baseline
// C -> N, as PtStack::Calculate would hand them over (plain and working table alike, records numbered by the point
// array A = 1 ... D = 4, 0 the point N). The distance N-D carries a 0.6 m blunder, N-C one of 0.05 m.
// The values and the reference solutions come from tests/data/singlept/singlept_oracle.py (numpy).

#include "obs/KxObsTable.h"
#include "points/KxPointArray.h"
#include "ptstack/PtStack.h"

#include <QString>

namespace kxsingleptfixture
{
/// Row keys of the fixture in the engine's order (kinds 3 to 9, records in table order).
enum Key : qsizetype
{
    kDistA = 0,
    kDistB,
    kDistC,
    kDistD,
    kDirA,
    kDirB,
    kDirC,
    kDirD,
    kLevelledA,
    kHeightB,
    kGnssEast,
    kGnssNorth,
    kGnssHeight,
    kRows
};

/// The reference solutions (singlept_oracle.py).
struct Reference
{
    double east, north, s0, sigmaEast, sigmaNorth;
};
inline constexpr Reference kAllOn{1080.000467, 1950.007312, 0.012523, 0.008252, 0.007514};
inline constexpr Reference kWithoutDistC{1080.001510, 1949.999682, 0.002079, 0.001372, 0.001353};
inline constexpr double kHeight = 101.500000;
inline constexpr double kHeightSigma = 0.002303;
inline constexpr double kHeightWithoutLevelled = 101.490000;
inline constexpr double kHeightSigmaWithoutLevelled = 0.020000;

struct SinglePtFixture
{
    KxPointArray points{1000, 0};
    KxObsTable plain;
    KxObsTable working;
    PTSTACKPOS result;

    explicit SinglePtFixture(unsigned mask = 7)
    {
        AddKnown(u"A", 1000, 2000, 100);
        AddKnown(u"B", 1200, 2050, 102);
        AddKnown(u"C", 1100, 1800, 98);
        AddKnown(u"D", 900, 1900, 101);
        for (KxObsTable* table : {&plain, &working})
            Fill(*table, mask);
        result.x1 = result.x2 = 1080.01;
        result.y1 = result.y2 = 1949.99;
        result.z1 = result.z2 = 101.5;
    }

    void AddKnown(const char16_t* name, double x, double y, double z)
    {
        int mode = 0;
        points.AddPoint(name, 7, x, y, z, nullptr, nullptr, -1, &mode, 1);
    }

    static void Fill(KxObsTable& t, unsigned mask)
    {
        if (mask & 3) {
            const double distances[4] = {94.3438, 156.2020, 151.3775, 187.4154};
            const double directions[4] = {298.43914, 18.64739, 154.43861, 245.62639};
            for (int k = 0; k < 4; ++k)
                t.Add(KxNetObs{kxNetDistance, 0, 0, k + 1, distances[k], 0.003}, 0);
            for (int k = 0; k < 4; ++k)
                t.Add(KxNetObs{kxNetDirection, 0, 0, k + 1, directions[k], 0.0003}, k == 0 ? 1 : -1);
        }
        if (mask & 4) {
            t.Add(KxNetObs{kxNetLevelled, 0, 1, 0, 1.502, 0.001}, 0);
            t.Add(KxNetObs{kxNetHeight, 0, 2, 0, -0.530, 0.01}, 0);
        }
        const double baseline[3] = {-19.994, 149.996, 3.510};
        int first = 0;
        int last = 0;
        PtStack::GetComponentRange(first, last, mask);
        for (int c = first; c <= last; ++c)
            t.Add(KxNetObs{kxNetBaseline, 0, 3, 0, baseline[c - 1], 0.005}, 0);
    }
};
} // namespace kxsingleptfixture
