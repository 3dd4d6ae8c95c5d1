// KxNetwork: the observations against the current coordinates of the point store - the orientation of a direction
// set, the value a record's points give, the check of one record and the observation check list (see KxNetwork.h).

#include "network/KxNetwork.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxnetworkcheck
{
// Turns radians into gon, 400 to the full circle: a right angle, pi/2, becomes 100.
constexpr double kGonPerRadian = 200.0 / 3.14159265358979323846;

/// The angle (gon) brought into the period nearest to the centre.
double Cyclic(double gon, double centre)
{
    // The result lies from centre - 200 up to, but not including, centre + 200. For 390 about 0
    // the quotient is 590 / 400, its floor 1, and the result -10.
    return gon - 400.0 * std::floor((gon - centre + 200.0) / 400.0);
}

/// Into (-200, 200].
double Difference(double gon)
{
    // Cyclic can return -200 but not +200; the next line turns -200 into 200, so that two opposite
    // directions differ by +200 whichever is subtracted from the other.
    const double d = Cyclic(gon, 0.0);
    return d <= -200.0 ? d + 400.0 : d;
}

/// Into [0, 400).
double Direction(double gon)
{
    // A tiny negative angle can round to exactly 400 when the period is added, as -2e-14 does. The
    // next line makes that 0 and so keeps 400 out of the range.
    const double d = Cyclic(gon, 200.0);
    return d >= 400.0 ? d - 400.0 : d;
}

/// "" below `low` standard errors, "?" below twice that, else "??". A difference that reaches a limit only but for
/// the rounding of the coordinates' differences counts as reaching it.
QString Warning(double difference, double sigma, double low)
{
    const double d = std::fabs(difference) * (1.0 + 1e-9);
    if (d < low * sigma) return QString();
    return d < 2.0 * low * sigma ? QStringLiteral("?") : QStringLiteral("??");
}

// Null for a type that has no list of its own, such as kxNetLevelled, whose records CheckObsOfType
// puts into the list of kxNetHeight.
const char* TemplateOf(int type)
{
    switch (type) {
    case kxNetSlopeDistance: return "Network.CheckD";
    case kxNetDistance: return "Network.CheckE";
    case kxNetDirection: return "Network.CheckR";
    case kxNetBearing: return "Network.CheckK";
    case kxNetHeight: return "Network.CheckH";
    case kxNetZenith: return "Network.CheckV";
    case kxNetBaseline: return "Network.CheckB";
    default: return nullptr;
    }
}
} // namespace kxnetworkcheck

// Averages, over the targets of the set, the bearing computed from coordinates less the measured
// direction. Added to a reading, the result gives the oriented direction, as CheckObsOfType uses
// it. On false, orientation is left as it was.
bool KxNetwork::GetSetOrientation(std::int64_t set, double& orientation) const
{
    using namespace kxnetworkcheck;
    std::int64_t size = 0;
    const std::int64_t start = GetSetStart(set, &size);
    if (start < 0) return false;
    double xa = 0, ya = 0, za = 0;
    // The first record's station stands for the whole set. Records number the points from 1,
    // GetNetPointCoords from 0, hence the - 1.
    const std::uint32_t station = GetNetPointCoords(GetObs(start).from - 1, &xa, &ya, &za);
    if ((station & KxPointArray::kPosition) != KxPointArray::kPosition) return false;
    double sum = 0, first = 0;
    int count = 0;
    for (std::int64_t i = start; i < start + size; ++i) {
        const KxNetObs& r = GetObs(i);
        double xb = 0, yb = 0, zb = 0;
        const std::uint32_t target = GetNetPointCoords(r.to - 1, &xb, &yb, &zb);
        // A target at the station's own position has no bearing, so it is left out of the mean
        // just like one without a position.
        if ((target & KxPointArray::kPosition) != KxPointArray::kPosition || (xb == xa && yb == ya)) continue;
        // Each target's orientation is taken next to the first one's, so that the mean does not break at 0/400.
        double o = Cyclic(std::atan2(xb - xa, yb - ya) * kGonPerRadian - r.value, 200.0);
        if (count == 0) first = o;
        // With 399.9998 and 0.0002 the second is taken as 400.0002, so the mean is 400 and
        // Direction makes it 0; a plain mean would give 200.
        sum += Cyclic(o, first);
        ++count;
    }
    if (count == 0) return false;
    orientation = Direction(sum / count);
    return true;
}

// Only the return value tells whether the points support the result: value can be filled although
// the answer is false, for example for a distance when a position is missing.
bool KxNetwork::ComputedValue(const KxNetObs& record, double& value) const
{
    using namespace kxnetworkcheck;
    // Tested first because both numbers serve as indices right after.
    if (record.from < 1 || record.to < 1 || record.from > m_netPointCount || record.to > m_netPointCount) return false;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    const std::uint32_t a = GetNetPointCoords(record.from - 1, &x1, &y1, &z1);
    const std::uint32_t b = GetNetPointCoords(record.to - 1, &x2, &y2, &z2);
    // A missing height counts as 0 whatever z holds. With both missing, a slope distance equals
    // the horizontal one and a zenith angle between separate points is 100 gon.
    if (!(a & KxPointArray::kHeight)) z1 = 0.0;
    if (!(b & KxPointArray::kHeight)) z2 = 0.0;
    const bool positions = (a & KxPointArray::kPosition) == KxPointArray::kPosition &&
                           (b & KxPointArray::kPosition) == KxPointArray::kPosition;
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const double h = std::hypot(dx, dy);
    switch (record.type) {
    case kxNetSlopeDistance: value = std::sqrt(h * h + dz * dz); return positions;
    case kxNetDistance: value = h; return positions;
    case kxNetDirection:
    // Taking dx first measures the angle from the y axis towards the x axis: dx = 1, dy = 0 gives
    // 100 gon. Coinciding points have no bearing, hence the test of h. For a direction this is the
    // bearing too; the set's orientation is left to the caller.
    case kxNetBearing: value = Direction(std::atan2(dx, dy) * kGonPerRadian); return positions && h > 0.0;
    case kxNetLevelled:
    case kxNetHeight: value = dz; return true;
    // Counted from straight up: a target 10 m away and 10 m higher gives 50 gon, one at the same
    // height 100.
    case kxNetZenith: value = std::atan2(h, dz) * kGonPerRadian; return positions;
    default: return false;
    }
}

bool KxNetwork::CheckObs(const KxNetObs& record, double* difference, double factor) const
{
    using namespace kxnetworkcheck;
    // These types pass without a computed value, and difference is not written: a direction needs
    // the orientation of its set and a baseline its three records together.
    if (record.type == kxNetFixed || record.type == kxNetDirection || record.type == kxNetBaseline) return true;
    double computed = 0;
    if (!ComputedValue(record, computed)) return false;
    double d = record.value - computed;
    // Measured 399.999 against computed 0.001 is 399.998 apart as plain numbers, but -0.002 on the
    // circle.
    if (record.type == kxNetBearing || record.type == kxNetZenith) d = Difference(d);
    if (difference) *difference = d;
    // The sign of sigma is only a mark for a deweighted record, so its magnitude sets the limit. A
    // difference equal to the limit still passes.
    return std::fabs(d) <= factor * std::fabs(record.sigma);
}

int KxNetwork::ReportResiduals(KxReports& reports, KxFeedback& feedback) const
{
    const bool baselines = HasObsType(kxNetBaseline);
    if (baselines) {
        const auto valid = [this] { return m_project.GetDatum() && m_project.GetDatum()->IsValid(0); };
        // Baselines are compared in WGS coordinates and need a valid datum. It is tested again
        // after the query, since a successful answer alone does not prove it valid; the lambda
        // fetches the datum afresh each time.
        if (!valid() && (!m_project.QueryReductions(nullptr, feedback) || !valid())) return 0;
    }
    if (!reports.LoadTemplate(QStringLiteral("Network.CheckObs"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$TITLE"), m_title);
    reports.OutputList(1);
    if (baselines) ListWgs(reports);
    for (const int type : {kxNetDistance, kxNetDirection, kxNetBearing, kxNetHeight, kxNetSlopeDistance, kxNetZenith,
                           kxNetBaseline}) {
        // A template that cannot be loaded ends the loop, but the types listed so far are still
        // shown and the result is 1.
        if (!CheckObsOfType(type, reports)) break;
    }
    reports.ShowListReport();
    return 1;
}

// True also when the network has no record of the type, so that the caller goes on to the next
// one; false only when the template fails to load.
bool KxNetwork::CheckObsOfType(int type, KxReports& reports) const
{
    using namespace kxnetworkcheck;
    const bool heights = type == kxNetHeight;
    if (!HasObsType(type) && !(heights && HasObsType(kxNetLevelled))) return true;
    if (!reports.LoadTemplate(QString::fromLatin1(TemplateOf(type)), 1)) return false;
    KxDatum* datum = type == kxNetBaseline ? m_project.GetDatum() : nullptr;
    // The station of the last row listed. Point numbers start at 1, so 0 makes the first row show
    // its station name.
    std::int64_t previous = 0;
    // Levelled height differences go first into the list of the height differences.
    std::vector<int> types = {type};
    if (heights) types = {kxNetLevelled, kxNetHeight};
    for (const int t : types) {
        std::int64_t count = 0;
        const std::int64_t start = GetObsBlock(t, &count);
        for (std::int64_t i = start; i < start + count; ++i) {
            const KxNetObs& r = GetObs(i);
            const QString station = GetNetPointName(r.from - 1).trimmed();
            const QString target = GetNetPointName(r.to - 1).trimmed();
            if (t == kxNetBaseline) {
                // A baseline is three successive records, X, Y and Z. An incomplete triple at the
                // end is not read; elsewhere i += 2 and the loop's own step lead to the next
                // triple.
                if (i + 2 >= start + count || !datum) break;
                const KxNetObs* c = &GetObs(i);
                double a[3] = {}, b[3] = {};
                GetNetPointCoords(r.from - 1, &a[0], &a[1], &a[2]);
                GetNetPointCoords(r.to - 1, &b[0], &b[1], &b[2]);
                double wa[3] = {}, wb[3] = {};
                if (!datum->TerrestrialToWgs(a, wa, 1, 0, nullptr) || !datum->TerrestrialToWgs(b, wb, 1, 0, nullptr)) {
                    i += 2;
                    continue;
                }
                static const char* const axis[3] = {"X", "Y", "Z"};
                double diff[3] = {};
                double variance = 0;
                for (int k = 0; k < 3; ++k) {
                    const QString letter = QString::fromLatin1(axis[k]);
                    const double calc = wb[k] - wa[k];
                    diff[k] = calc - c[k].value;
                    variance += c[k].sigma * c[k].sigma;
                    reports.SetListValue(letter + QStringLiteral("VALUE"), c[k].value);
                    reports.SetListValue(letter + QStringLiteral("SIGMA"), std::fabs(c[k].sigma));
                    reports.SetListValue(letter + QStringLiteral("CALC"), calc);
                    reports.SetListValue(letter + QStringLiteral("DIFF"), diff[k]);
                }
                double local[3] = {};
                // Turns the WGS difference into the local system at the station, whose third
                // component is listed as HDIFF.
                KxDatum::WgsToLocalVector(wa, diff, local);
                const double length = std::sqrt(diff[0] * diff[0] + diff[1] * diff[1] + diff[2] * diff[2]);
                reports.SetListValue(QStringLiteral("$NAME1"), station);
                reports.SetListValue(QStringLiteral("$NAME2"), target);
                reports.SetListValue(QStringLiteral("SIGMA"), std::sqrt(variance));
                reports.SetListValue(QStringLiteral("HDIFF"), local[2]);
                reports.SetListValue(QStringLiteral("DIFF"), length);
                // The limits are 10 and 20 times the combined sigma, against 5 and 10 for the
                // other types. Three sigmas of 0.01 combine to 0.0173, so a length of 0.2 exceeds
                // 0.173 but not 0.346 and gets "?".
                reports.SetListValue(QStringLiteral("$WARN"), Warning(length, std::sqrt(variance), 10.0));
                i += 2;
                continue;
            }
            double calc = 0;
            if (!ComputedValue(r, calc)) continue;
            double value = r.value;
            bool first = r.from != previous;
            if (t == kxNetDirection) {
                const std::int64_t set = GetSetOfObs(i);
                double orientation = 0;
                if (!GetSetOrientation(set, orientation)) continue;
                // A new set shows its station again even when the set before it was measured from
                // the same point.
                first = first || GetSetStart(set, nullptr) == i;
                reports.SetListValue(QStringLiteral("MEAS"), r.value);
                // An orientation of 350 and a reading of 100 give 50, which is comparable with the
                // computed bearing; the raw reading is listed as MEAS.
                value = Direction(r.value + orientation);
            }
            if (t == kxNetBearing) value = Direction(r.value);
            // Computed less measured, the opposite sign to the difference CheckObs returns.
            double diff = calc - value;
            if (t == kxNetDirection || t == kxNetBearing || t == kxNetZenith) diff = Difference(diff);
            if (t == kxNetDirection || t == kxNetBearing) {
                double h = 0;
                // A copy posing as a distance makes ComputedValue return the horizontal length.
                // Its answer needs no test, as the same points have just given a bearing. A
                // difference of 0.01 gon over 100 m makes an offset of 0.0157 m.
                KxNetObs horizontal = r;
                horizontal.type = kxNetDistance;
                ComputedValue(horizontal, h);
                // The offset across the line (m) that the angle difference makes at the target.
                reports.SetListValue(QStringLiteral("OFFSET"), diff / kGonPerRadian * h);
            }
            if (heights) reports.SetListValue(QStringLiteral("$LEVEL"), t == kxNetLevelled ? QStringLiteral("Lev.") : QString());
            reports.SetListValue(QStringLiteral("$NAME1"), first ? station : QString());
            reports.SetListValue(QStringLiteral("$NAME2"), target);
            reports.SetListValue(QStringLiteral("VALUE"), value);
            reports.SetListValue(QStringLiteral("CALC"), calc);
            reports.SetListValue(QStringLiteral("DIFF"), diff);
            reports.SetListValue(QStringLiteral("SIGMA"), std::fabs(r.sigma));
            reports.SetListValue(QStringLiteral("$WARN"), Warning(diff, std::fabs(r.sigma), 5.0));
            previous = r.from;
        }
    }
    reports.OutputList(1);
    return true;
}
