// The checks of the point stack engine: single observations against a computed position, and the switching off
// of the observations that contradict it.

#include "ptstack/PtStack.h"

#include "obs/KxObsTable.h"
#include "ptstack/PtStackObs.h"

#include <cmath>

namespace
{
// Compares the observations of a point stack with the values that follow from a trial position and
// sets the group of those beyond tolerance to -1. PtStack::CheckObs chooses the kinds by its check
// mask; StackCheckKind passes single observations to PtStack::CheckObservation, while
// StackCheckBaselines judges GNSS components in groups. Both paths take their coordinate
// differences from StackEndsOf, where index -1 stands for the trial position. The result is the
// number of records newly switched off, and the tables are changed in place.
struct StackEnds
{
    double dx = 0;
    double dy = 0;
    double dz = 0;
    double d = 0;
};

/// The coordinates of point index `index`, the computed point for -1.
void StackEndOf(KxPointArray& points, const double position[3], std::int64_t index, double end[3])
{
    // Records carry point numbers starting at 1, with 0 for the computed point. Callers pass the
    // number minus 1, so the computed point arrives here as -1.
    if (index < 0) {
        end[0] = position[0];
        end[1] = position[1];
        end[2] = position[2];
        return;
    }
    points.GetPoint(index, &end[0], &end[1], &end[2]);
}

StackEnds StackEndsOf(KxPointArray& points, const double position[3], std::int64_t from, std::int64_t to)
{
    double station[3];
    double target[3];
    StackEndOf(points, position, from, station);
    StackEndOf(points, position, to, target);
    StackEnds e;
    // The vector runs from station to target, the sense in which height differences and baseline
    // components are observed. Swapping the ends would flip the sign of dz against the observed
    // value.
    e.dx = target[0] - station[0];
    e.dy = target[1] - station[1];
    e.dz = target[2] - station[2];
    e.d = std::hypot(e.dx, e.dy);
    return e;
}

/// The computed angle brought within 200 gon of the value.
double StackNear(double value, double computed)
{
    // Keeps the difference small across the zero direction: for a value of 399.98 a computed 0.01
    // becomes 400.01, so they differ by -0.03 and not by 399.97 gon.
    AdaptCyclically(value, &computed, 400, 200);
    return computed;
}

/// The number of GNSS components each baseline has in the tables of the mask.
qsizetype StackBaselineSize(unsigned mask)
{
    // Must agree with PtStack::GetComponentRange for the same mask, because StackCheckBaselines
    // numbers the records of a group as first + i over this count. A mixed mask such as 5 counts
    // as three components.
    const unsigned m = mask & 7;
    if (m == 3)
        return 2;
    if (m == 4)
        return 1;
    return 3;
}

/// Checks one kind's block of single observations; with `orient` the directions of each set are turned onto the
/// set's first active direction first.
std::int64_t StackCheckKind(KxPointArray& points, KxObsTable& table, const double position[3], int kind, int orient,
                            const double* tolerances)
{
    std::int64_t off = 0;
    const qsizetype start = table.GetStartOf(kind);
    const qsizetype end = start + table.GetCountOf(kind);
    int set = -1;
    double correction = 0;
    for (qsizetype k = start; k < end; ++k) {
        KxNetObs& o = table.GetObs(k);
        if (!PtStackObs::IsActive(o))
            continue;
        double computed[3];
        double value = o.value;
        if (orient && kind == kxNetDirection) {
            const int s = table.GetStationIndex(k);
            if (s != set) {
                set = s;
                PtStack::CheckObservation(points, position, o.from - 1, o.to - 1, kind, value, o.sigma, computed, 0,
                                          tolerances);
                // The set's first active direction becomes the reference and gets a difference of
                // 0 itself. If 50.00 was measured and 150.02 computed, the correction is 100.02,
                // and a later direction of 120.00 in the set is checked as 220.02.
                correction = computed[0] - value;
            }
            // Only the local copy is turned; the record keeps its value.
            value += correction;
        }
        if (!PtStack::CheckObservation(points, position, o.from - 1, o.to - 1, kind, value, o.sigma, computed, 0,
                                       tolerances)) {
            PtStackObs::SwitchOff(o);
            ++off;
        }
    }
    return off;
}

/// Checks the baselines group by group; a failing group is switched off as a whole.
std::int64_t StackCheckBaselines(KxPointArray& points, KxObsTable& table, const double position[3], unsigned checkMask,
                            unsigned mask, const double* tolerances)
{
    // A component can fail a group only if it is both to be checked and present in the records.
    // With checkMask 7 and mask 3 the height tolerance is never applied.
    const bool plan = (checkMask & 3) && (mask & 3);
    const bool height = (checkMask & 4) && (mask & 4);
    const double tolP = PtStackObs::PositionTolerance(tolerances);
    const double tolH = PtStackObs::HeightTolerance(tolerances);
    int first = 0;
    int last = 0;
    PtStack::GetComponentRange(first, last, mask);
    const qsizetype size = StackBaselineSize(mask);
    const qsizetype start = table.GetStartOf(kxNetBaseline);
    const qsizetype end = start + table.GetCountOf(kxNetBaseline);
    std::int64_t off = 0;
    // Steps by whole groups; records at the end that do not fill a group are left alone.
    for (qsizetype g = start; g + size <= end; g += size) {
        // The first record speaks for its group, which relies on groups being switched off as a
        // whole, as done below.
        if (!PtStackObs::IsActive(table.GetObs(g)))
            continue;
        bool fails = false;
        for (qsizetype i = 0; i < size; ++i) {
            const KxNetObs& o = table.GetObs(g + i);
            const int component = first + static_cast<int>(i);
            const StackEnds e = StackEndsOf(points, position, o.from - 1, o.to - 1);
            const double computed = component == 1 ? e.dx : (component == 2 ? e.dy : e.dz);
            const double deviation = std::fabs(o.value - computed);
            if (component < 3 && plan && deviation > tolP)
                fails = true;
            if (component == 3 && height && deviation > tolH)
                fails = true;
        }
        if (!fails)
            continue;
        for (qsizetype i = 0; i < size; ++i)
            PtStackObs::SwitchOff(table.GetObs(g + i));
        // Counts records, not baselines: one failing three-component baseline adds 3.
        off += size;
    }
    return off;
}
} // namespace

std::int64_t PtStack::CheckObs(KxPointArray& points, KxObsTable& table, const double position[3], unsigned checkMask,
                               unsigned mask, int orient, const double* tolerances)
{
    std::int64_t off = 0;
    if (checkMask & 3) {
        for (int kind : {kxNetDistance, kxNetDirection, kxNetBearing})
            off += StackCheckKind(points, table, position, kind, orient, tolerances);
    }
    if (checkMask & 4) {
        for (int kind : {kxNetLevelled, kxNetHeight})
            off += StackCheckKind(points, table, position, kind, 0, tolerances);
    }
    // A zenith angle depends on the plan distance as well as the height difference, so it is
    // checked only when all three component bits are set.
    if ((checkMask & 7) == 7)
        off += StackCheckKind(points, table, position, kxNetZenith, 0, tolerances);
    off += StackCheckBaselines(points, table, position, checkMask, mask, tolerances);
    return off;
}

// Returns 1 when the observation fits and 0 when it exceeds its tolerance; a deviation equal to
// the tolerance still fits. `computed` receives the computed value, observed minus computed, and
// for angles the same difference as a deviation in metres. PtStackReport prints these three, so
// their order matters there too.
int PtStack::CheckObservation(KxPointArray& points, const double position[3], std::int64_t from, std::int64_t to,
                              int kind, double value, double /*sigma*/, double computed[3], int component,
                              const double* tolerances)
{
    const double tolP = PtStackObs::PositionTolerance(tolerances);
    const double tolH = PtStackObs::HeightTolerance(tolerances);
    const StackEnds e = StackEndsOf(points, position, from, to);
    computed[0] = computed[1] = computed[2] = 0;
    switch (kind) {
    case kxNetDistance:
        computed[0] = e.d;
        computed[1] = value - e.d;
        return std::fabs(computed[1]) > tolP ? 0 : 1;
    case kxNetDirection:
    case kxNetBearing:
        computed[0] = StackNear(value, PtStackObs::Bearing(e.dx, e.dy));
        computed[1] = value - computed[0];
        // Turns the angle difference into a lateral offset, so the tolerance in metres tightens
        // with distance: 0.05 gon is about 0.16 m at 200 m and passes the default 0.3, but about
        // 0.39 m at 500 m and fails.
        computed[2] = computed[1] * e.d / kRhoGon;
        return std::fabs(computed[2]) > tolP ? 0 : 1;
    case kxNetLevelled:
    case kxNetHeight:
        computed[0] = e.dz;
        computed[1] = value - e.dz;
        return std::fabs(computed[1]) > tolH ? 0 : 1;
    case kxNetZenith: {
        computed[0] = StackNear(value, ArcTan(e.d, e.dz, KxAngleGon, 1));
        computed[1] = value - computed[0];
        const double sine = std::sin(computed[0] / kRhoGon);
        // The height difference is d times the cotangent of the zenith angle, hence the squared
        // sine. At 50 gon and 100 m, a difference of 0.1 gon gives 0.1 * 100 / 63.66 / 0.5, about
        // 0.31 m. The zero test avoids a division by zero on a vertical sight.
        computed[2] = sine == 0 ? 0 : computed[1] * e.d / kRhoGon / (sine * sine);
        return std::fabs(computed[2]) > tolH ? 0 : 1;
    }
    case kxNetBaseline:
        computed[0] = component == 1 ? e.dx : (component == 2 ? e.dy : e.dz);
        computed[1] = value - computed[0];
        // A single tolerance serves all components here, the mean of the pair, 0.4 m by default.
        // StackCheckBaselines applies the two tolerances separately instead.
        return std::fabs(computed[1]) > (tolP + tolH) / 2 ? 0 : 1;
    default:
        return 1;
    }
}
