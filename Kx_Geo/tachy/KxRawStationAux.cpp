// The auxiliary reductions of a raw station: the subtense bar (a horizontal distance from the parallactic angle
// of the two bar marks, before the distances are reduced), eccentric targets (centred after the distances are
// reduced) and hidden-point rods (several prisms on one rod; a line through them gives the rod's tip). The
// working values and steps of the subtense bar and the rods live in KxRawSubtenseBar and KxRawHiddenPointRod.

#include "tachy/KxRawStation.h"

#include "tachy/KxRawHiddenPointRod.h"
#include "tachy/KxRawSubtenseBar.h"

#include <cmath>

namespace
{
// Units of the 400 circle per radian: atan2 results and small angles are multiplied by it before
// they meet a direction.
constexpr double kAuxRho = kxtachy::kRho;

QString Fixed7Aux(double value)
{
    return QString::number(value, 'f', 7);
}

/// Distinct 17-character target keys of the readings that pass the filter, in order of first appearance.
template <class Filter>
std::vector<QString> KeysOf(const std::vector<KxRawReading>& readings, Filter filter)
{
    // The search through the collected keys keeps first appearance, so targets are reduced and
    // listed in the order in which they were observed. The keys are copies, so a caller's loop
    // holds no reference into the readings.
    std::vector<QString> keys;
    for (const KxRawReading& r : readings)
        if (filter(r) && std::find(keys.begin(), keys.end(), r.name) == keys.end())
            keys.push_back(r.name);
    return keys;
}
} // namespace

int KxRawStation::ApplySubtenseBar(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    const std::vector<QString> keys = KeysOf(m_readings, KxRawSubtenseBar::IsBarReading);
    if (keys.empty())
        return 1;
    KxRawSubtenseBar bar(*this, list);
    for (size_t t = 0; t < keys.size(); ++t) {
        bar.ReduceTarget(keys[t]);
        // The share is taken before counting the target just done: with four keys it reports 0,
        // 0.25, 0.5 and 0.75 of the range. A cancel here leaves without bar.Finish().
        if (!Progress(start + range * static_cast<double>(t) / static_cast<double>(keys.size())))
            return 0;
    }
    bar.Finish();
    return 1;
}

int KxRawStation::CenterObservations(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    const std::vector<QString> keys =
        KeysOf(m_readings, [](const KxRawReading& r) { return r.Eccentric() >= 1 && r.Eccentric() <= 4; });
    if (keys.empty())
        return 1;
    KxReports& reports = Reports();
    if (list) {
        ListReductionStart();
        ListStationStart();
        // From here on list also tells whether the template was loaded; at 0 the centring still
        // runs, but no row is filled and nothing is put out.
        list = reports.LoadTemplate(QStringLiteral("Raw.CenterObservations"), 0);
    }
    const QStringList where = kxtachy::Text(24107).split(u'|');
    for (size_t k = 0; k < keys.size(); ++k) {
        const auto found = std::find_if(m_record.targets.begin(), m_record.targets.end(),
                                        [&](const KxObsTarget& t) { return t.name == keys[k]; });
        if (found == m_record.targets.end())
            continue;
        KxObsTarget& target = *found;
        const QString name = keys[k].left(16).trimmed();
        struct Entry
        {
            int position;
            double e;
        };
        std::vector<Entry> entries;
        bool heightGiven = false;
        bool centric = false;
        bool tooMany = false;
        for (const KxRawReading& r : m_readings) {
            if (r.name != keys[k])
                continue;
            // Taken from every reading of the key up to a break, centric ones included, because
            // the height flag set at the end of the loop depends on it.
            heightGiven = heightGiven || r.th < kxtachy::kHeightGivenBelow;
            const int position = r.Eccentric();
            if (position == 0 || position >= 5) {
                centric = true;
                continue;
            }
            const double e = r.ecc / 1000;
            // Only the entry before is compared, so a repeated eccentricity collapses into one
            // while a change and return (A, B, A) counts as three and the target is rejected as
            // ambiguous.
            if (!entries.empty() && entries.back().position == position && std::fabs(entries.back().e - e) <= 1e-6)
                continue;
            if (entries.size() == 10) {
                tooMany = true;
                break;
            }
            entries.push_back({position, e});
        }
        if (tooMany || entries.size() > 1) {
            Warn(2, 24117u, name);
        } else if (entries.size() == 1) {
            // Centric readings mixed with eccentric ones only cause a warning; the centring below
            // is still applied to the target.
            if (centric)
                Warn(2, 24118u, name);
            const Entry entry = entries.front();
            const double e0 = target.e;
            const double hz0 = target.hz;
            double e1 = e0;
            double hz1 = hz0;
            bool applicable = false;
            // Positions 1 and 3 lie along the line of sight: the offset lengthens or shortens the
            // distance and leaves the direction alone, so one value of either kind is enough.
            if (entry.position == 1 || entry.position == 3) {
                applicable = target.flags != 0;
                e1 = entry.position == 1 ? e0 + entry.e : e0 - entry.e;
            } else {
                // Positions 2 and 4 lie square to the line of sight, so distance and direction are
                // both needed. With e0 = 30 and an offset of 0.4 the distance becomes 30.0027 and
                // the direction turns by 0.8488, forward for 2 and back for 4.
                applicable = target.Has(kxObsDistance) && target.Has(kxObsDirection);
                e1 = std::sqrt(e0 * e0 + entry.e * entry.e);
                const double turn = std::atan2(entry.e, e0) * kAuxRho;
                hz1 = entry.position == 2 ? hz0 + turn : hz0 - turn;
            }
            if (!applicable) {
                Warn(2, 24119u, name);
            } else {
                target.e = e1;
                target.hz = kxtachy::Into400(hz1);
                // The centring adds an uncertainty of 0.005 (squared: 2.5e-5) to the distance, and
                // the same length seen from e1 to the direction. A sigmaE of 0.003 grows to
                // 0.0058; at e1 = 50 the direction's share is 0.0064.
                target.sigmaE = std::sqrt(target.sigmaE * target.sigmaE + 2.5e-5);
                const double turn = 0.005 / e1 * kAuxRho;
                target.sigmaHz = std::sqrt(target.sigmaHz * target.sigmaHz + turn * turn);
                if (list && (target.Has(kxObsDistance) || target.Has(kxObsDirection))) {
                    reports.SetListValue(QStringLiteral("$NAME"), name);
                    reports.SetListValue(QStringLiteral("ECCENT"), Fixed7Aux(entry.e));
                    reports.SetListValue(QStringLiteral("$WHERE"), where.value(entry.position - 1));
                    // A value the target does not have is listed with its centred figure in both
                    // columns, so the row shows no change for it.
                    reports.SetListValue(QStringLiteral("XDIST"), Fixed7Aux(target.Has(kxObsDistance) ? e0 : e1));
                    reports.SetListValue(QStringLiteral("CDIST"), Fixed7Aux(e1));
                    reports.SetListValue(QStringLiteral("XAZIM"), Fixed7Aux(target.Has(kxObsDirection) ? hz0 : hz1));
                    reports.SetListValue(QStringLiteral("CAZIM"), Fixed7Aux(target.hz));
                }
            }
        }
        // Runs for rejected targets too: the two lowest flag bits stay, and the height flag is set
        // anew from the readings.
        target.flags = (target.flags & 3u) | (heightGiven ? kxObsHeight : 0u);
        if (!Progress(start + range * static_cast<double>(k) / static_cast<double>(keys.size())))
            return 0;
    }
    if (list)
        reports.OutputList(1);
    return 1;
}

// Expects at least one point and a height for each, in the same order. The tip and direction are
// written even when the result is 0, so the caller must look at the result first.
int KxRawStation::FitRodLine(const std::vector<double>& h, const std::vector<KxRodPoint>& p, KxRodPoint& tip,
                             KxRodPoint& direction)
{
    const size_t n = p.size();
    double hm = 0, xm = 0, ym = 0, zm = 0;
    for (size_t i = 0; i < n; ++i) {
        hm += h[i];
        xm += p[i].x;
        ym += p[i].y;
        zm += p[i].z;
    }
    hm /= static_cast<double>(n);
    xm /= static_cast<double>(n);
    ym /= static_cast<double>(n);
    zm /= static_cast<double>(n);
    double sx = 0, sy = 0, sz = 0;
    for (size_t i = 0; i < n; ++i) {
        sx += (p[i].x - xm) * (h[i] - hm);
        sy += (p[i].y - ym) * (h[i] - hm);
        sz += (p[i].z - zm) * (h[i] - hm);
    }
    // The sums give the direction in which the coordinates grow with h; the two angles scale it to
    // unit length without a division. If all sums are zero it becomes (0, 0, 1), straight up.
    const double a = std::atan2(sy, sz);
    const double beta = std::atan2(sx, sy * std::sin(a) + sz * std::cos(a));
    direction = {std::sin(beta), std::cos(beta) * std::sin(a), std::cos(beta) * std::cos(a)};
    // Goes back from the mean point by the mean height to h = 0. Heights 1 and 2 at z 11 and 12
    // give means 1.5 and 11.5, so the tip is at z 10.
    tip = {xm - hm * direction.x, ym - hm * direction.y, zm - hm * direction.z};
    double spread = 0;
    double height = 0;
    for (size_t i = 0; i < n; ++i) {
        height = std::max(height, std::fabs(h[i]));
        for (size_t j = i + 1; j < n; ++j)
            spread = std::max(spread, std::sqrt(std::pow(p[i].x - p[j].x, 2) + std::pow(p[i].y - p[j].y, 2) +
                                                 std::pow(p[i].z - p[j].z, 2)));
    }
    // Points close together fix the direction poorly for their reach to the tip: with a largest
    // height of 2 they must span at least 0.14.
    return spread >= 0.07 * height ? 1 : 0;
}

int KxRawStation::ApplyHiddenPointRod(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    KxRawHiddenPointRod rod(*this);
    if (rod.Rods() < 2)
        return 1;
    rod.Start(list);
    // Progress is reported, and a cancel noticed, only after a target for which FitTip succeeds; a
    // cancel skips the warnings and the merging of the tips.
    for (size_t r = 0; r < TargetSlots(); ++r)
        if (rod.FitTip(r) &&
            !Progress(start + range * static_cast<double>(r) / static_cast<double>(m_record.targets.size())))
            return 0;
    rod.WarnUnused();
    rod.MergeTips();
    return 1;
}
