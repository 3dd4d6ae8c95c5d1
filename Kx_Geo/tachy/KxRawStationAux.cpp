// The auxiliary reductions of a raw station: the subtense bar (a horizontal distance from the parallactic angle
// of the two bar marks, before the distances are reduced), eccentric targets (centred after the distances are
// reduced) and hidden-point rods (several prisms on one rod; a line through them gives the rod's tip).

#include "tachy/KxRawStation.h"

#include "obs/KxObsSet.h"
#include "tachy/KxPrisms.h"

#include <cmath>

namespace
{
constexpr double kAuxRho = kxtachy::kRho;

QString Fixed7Aux(double value)
{
    return QString::number(value, 'f', 7);
}

double Into400Aux(double value)
{
    double v = std::fmod(value, 400.0);
    return v < 0 ? v + 400 : v;
}

/// Distinct 17-character target keys of the readings that pass the filter, in order of first appearance.
template <class Filter>
std::vector<QString> KeysOf(const std::vector<KxRawReading>& readings, Filter filter)
{
    std::vector<QString> keys;
    for (const KxRawReading& r : readings)
        if (filter(r) && std::find(keys.begin(), keys.end(), r.name) == keys.end())
            keys.push_back(r.name);
    return keys;
}

bool HasAll(uint32_t flags)
{
    return (flags & 7u) == 7u;
}
} // namespace

int KxRawStation::ApplySubtenseBar(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    const auto isBar = [](const KxRawReading& r) { return r.code >= 90 && r.code <= 99; };
    const std::vector<QString> keys = KeysOf(m_readings, isBar);
    if (keys.empty())
        return 1;
    const std::array<double, 2> bar = KxPrisms::GetSubtenseBar();
    const double b = bar[0];
    const double a = bar[1];
    const double c = m_params[KxRawParams::kTolSubtense];
    KxReports& reports = Reports();
    if (list) {
        ListReductionStart();
        ListStationStart();
        list = reports.LoadTemplate(QStringLiteral("Raw.ApplySubtenseBar1"), 0);
        if (list)
            reports.OutputList(1);
        if (list)
            list = reports.LoadTemplate(QStringLiteral("Raw.ApplySubtenseBar2"), 0);
    }
    const int64_t insertAt = GetReadingCount();
    for (size_t t = 0; t < keys.size(); ++t) {
        std::vector<const KxRawReading*> bars;
        double sigmaSum = 0;
        for (const KxRawReading& r : m_readings)
            if (isBar(r) && r.name == keys[t]) {
                bars.push_back(&r);
                sigmaSum += r.shz;
            }
        KxRawReading made = *bars.front();
        made.code = 10 + bars.front()->code % 10;
        made.instr = 0;
        made.prism = 0;
        made.dist = made.hz = made.v = made.sdist = made.shz = made.sv = 0;
        const double meanSigma = sigmaSum / static_cast<double>(bars.size());
        KxObsSet angles(400);
        // Pairs of the two marks, set-up by set-up: two groups of directions within c of their running means.
        struct Group
        {
            double mean = 0;
            int count = 0;
        };
        Group left;
        Group right;
        int pairSetup = bars.front()->setup;
        const auto closePair = [&] {
            if (left.count == 0 || right.count == 0)
                return;
            double l = left.mean;
            double r = right.mean;
            double gamma = r - l;
            kxtachy::Fits(0, gamma, 400, 400);
            if (gamma <= -200)
                gamma += 400;
            if (gamma < 0) {
                std::swap(l, r);
                gamma = -gamma;
            }
            if (angles.CanAdd(gamma, c)) {
                angles.Add(gamma, meanSigma);
                if (list) {
                    reports.SetListValue(QStringLiteral("$NAME"), keys[t].left(16).trimmed());
                    reports.SetListValue(QStringLiteral("LEFT"), l);
                    reports.SetListValue(QStringLiteral("RIGHT"), r);
                    reports.SetListValue(QStringLiteral("PARALL"), gamma);
                }
            } else {
                Warn(2, 24133u, keys[t].left(16).trimmed(), QString::number(c, 'f', 4));
            }
        };
        const auto joins = [&](Group& g, double hz) {
            double x = hz;
            if (g.count > 0 && !kxtachy::Fits(g.mean, x, 400, c))
                return false;
            g.mean = (g.mean * g.count + x) / (g.count + 1);
            ++g.count;
            return true;
        };
        for (const KxRawReading* r : bars) {
            if (r->setup != pairSetup || !(joins(left, r->hz) || joins(right, r->hz))) {
                closePair();
                left = Group{};
                right = Group{};
                pairSetup = r->setup;
                joins(left, r->hz);
            }
        }
        closePair();
        if (bars.size() < 2 || angles.GetCount() == 0) {
            Warn(2, 24134u, keys[t].left(16).trimmed());
        } else {
            const double gamma = angles.GetMean();
            double sigma = angles.GetMeanSigma();
            if (sigma < 1e-7)
                sigma = angles.GetEffectiveSigma();
            const double d = b / (2 * std::tan(gamma / kAuxRho / 2)) + a;
            if (list) {
                reports.SetListValue(QStringLiteral("ANGLE"), gamma);
                reports.SetListValue(QStringLiteral("DIST"), d);
                reports.SetListValue(QStringLiteral("ASIGMA"), sigma);
                const double s = std::sin(gamma / kAuxRho);
                reports.SetListValue(QStringLiteral("DSIGMA"), b / (s * s) / kAuxRho * sigma);
                reports.OutputList(1);
                list = reports.LoadTemplate(QStringLiteral("Raw.ApplySubtenseBar2"), 0);
            }
            made.dist = d;
            made.sdist = std::fabs(b / (2 * std::tan((gamma + sigma) / kAuxRho / 2)) + a - d);
            InsertReading(insertAt, made);
        }
        if (!Progress(start + range * static_cast<double>(t) / static_cast<double>(keys.size())))
            return 0;
    }
    // The template loaded for a next bar target waits for its output: discarded, so that the next list is not
    // taken for a nested one.
    if (list)
        reports.OutputList(reports.GotListValues(0) ? 1 : 0);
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
            heightGiven = heightGiven || r.th < kxtachy::kHeightGivenBelow;
            const int position = r.Eccentric();
            if (position == 0 || position >= 5) {
                centric = true;
                continue;
            }
            const double e = r.ecc / 1000;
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
            if (centric)
                Warn(2, 24118u, name);
            const Entry entry = entries.front();
            const double e0 = target.e;
            const double hz0 = target.hz;
            double e1 = e0;
            double hz1 = hz0;
            bool applicable = false;
            if (entry.position == 1 || entry.position == 3) {
                applicable = target.flags != 0;
                e1 = entry.position == 1 ? e0 + entry.e : e0 - entry.e;
            } else {
                applicable = target.Has(kxObsDistance) && target.Has(kxObsDirection);
                e1 = std::sqrt(e0 * e0 + entry.e * entry.e);
                const double turn = std::atan2(entry.e, e0) * kAuxRho;
                hz1 = entry.position == 2 ? hz0 + turn : hz0 - turn;
            }
            if (!applicable) {
                Warn(2, 24119u, name);
            } else {
                target.e = e1;
                target.hz = Into400Aux(hz1);
                target.sigmaE = std::sqrt(target.sigmaE * target.sigmaE + 2.5e-5);
                const double turn = 0.005 / e1 * kAuxRho;
                target.sigmaHz = std::sqrt(target.sigmaHz * target.sigmaHz + turn * turn);
                if (list && (target.Has(kxObsDistance) || target.Has(kxObsDirection))) {
                    reports.SetListValue(QStringLiteral("$NAME"), name);
                    reports.SetListValue(QStringLiteral("ECCENT"), Fixed7Aux(entry.e));
                    reports.SetListValue(QStringLiteral("$WHERE"), where.value(entry.position - 1));
                    reports.SetListValue(QStringLiteral("XDIST"), Fixed7Aux(target.Has(kxObsDistance) ? e0 : e1));
                    reports.SetListValue(QStringLiteral("CDIST"), Fixed7Aux(e1));
                    reports.SetListValue(QStringLiteral("XAZIM"), Fixed7Aux(target.Has(kxObsDirection) ? hz0 : hz1));
                    reports.SetListValue(QStringLiteral("CAZIM"), Fixed7Aux(target.hz));
                }
            }
        }
        target.flags = (target.flags & 3u) | (heightGiven ? kxObsHeight : 0u);
        if (!Progress(start + range * static_cast<double>(k) / static_cast<double>(keys.size())))
            return 0;
    }
    if (list)
        reports.OutputList(1);
    return 1;
}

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
    const double a = std::atan2(sy, sz);
    const double beta = std::atan2(sx, sy * std::sin(a) + sz * std::cos(a));
    direction = {std::sin(beta), std::cos(beta) * std::sin(a), std::cos(beta) * std::cos(a)};
    tip = {xm - hm * direction.x, ym - hm * direction.y, zm - hm * direction.z};
    double spread = 0;
    double height = 0;
    for (size_t i = 0; i < n; ++i) {
        height = std::max(height, std::fabs(h[i]));
        for (size_t j = i + 1; j < n; ++j)
            spread = std::max(spread, std::sqrt(std::pow(p[i].x - p[j].x, 2) + std::pow(p[i].y - p[j].y, 2) +
                                                 std::pow(p[i].z - p[j].z, 2)));
    }
    return spread >= 0.07 * height ? 1 : 0;
}

int KxRawStation::ApplyHiddenPointRod(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    int64_t rods = 0;
    for (const KxObsTarget& t : m_record.targets)
        rods += t.name.size() > 16 && t.name.at(16) != u'0';
    if (rods < 2)
        return 1;
    KxReports& reports = Reports();
    if (list) {
        ListReductionStart();
        ListStationStart();
        list = reports.LoadTemplate(QStringLiteral("Raw.ApplyHiddenPointRod1"), 0);
        if (list)
            reports.OutputList(1);
    }
    const double tolerance = std::min(m_params[KxRawParams::kTolDistance], m_params[KxRawParams::kTolHeight]);
    // Prism number and target height of every rod target (one reading each).
    std::vector<int> prismOf(m_record.targets.size(), 0);
    std::vector<double> thOf(m_record.targets.size(), 0);
    for (const KxRawReading& r : m_readings)
        if (const int64_t t = FindTarget(r, 0); t >= 0 && r.SetChar() != u'0') {
            prismOf[t] = r.prism;
            thOf[t] = r.th < kxtachy::kHeightGivenBelow ? r.th : 0;
        }
    const auto isRod = [this](size_t t) {
        return m_record.targets[t].name.size() > 16 && m_record.targets[t].name.at(16) != u'0';
    };
    int64_t used = 0;
    for (size_t r = 0; r < TargetSlots(); ++r) {
        if (!isRod(r) || !HasAll(m_record.targets[r].flags))
            continue;
        KxPrisms::Values values{};
        if (m_prisms)
            m_prisms->GetPrismValues(prismOf[r], values);
        const size_t count = static_cast<size_t>(values[4]);
        std::vector<size_t> members{r};
        for (size_t o = r + 1; o < TargetSlots() && members.size() < std::max<size_t>(count, 1); ++o)
            if (isRod(o) && HasAll(m_record.targets[o].flags) && prismOf[o] == prismOf[r] &&
                m_record.targets[o].name.left(16) == m_record.targets[r].name.left(16))
                members.push_back(o);
        std::vector<double> heights;
        std::vector<KxRodPoint> points;
        for (size_t m : members) {
            const KxObsTarget& t = m_record.targets[m];
            const double hzr = t.hz / kAuxRho;
            heights.push_back((values[2] + thOf[m] + values[3]) / 1000);
            points.push_back({t.e * std::sin(hzr), t.e * std::cos(hzr), t.dH});
        }
        const QString name = m_record.targets[r].name.left(16).trimmed();
        if (members.size() < count)
            Warn(2, 24110u, name, static_cast<int64_t>(members.size()));
        if (members.size() < 2)
            continue;
        for (size_t i = 1; i < members.size(); ++i)
            m_record.targets[members[i]].flags = 0;
        KxRodPoint tip;
        KxRodPoint direction;
        const int fitted = FitRodLine(heights, points, tip, direction);
        double top = -1e300;
        for (const KxRodPoint& p : points)
            top = std::max(top, p.z);
        if (top < tip.z)
            Warn(1, 24108u, name);
        const double tipE = std::hypot(tip.x, tip.y);
        const double tipHz = Into400Aux(std::atan2(tip.x, tip.y) * kAuxRho);
        if (list && reports.LoadTemplate(QStringLiteral("Raw.ApplyHiddenPointRod2"), 0)) {
            for (size_t i = 0; i < members.size(); ++i) {
                const KxRodPoint on = {tip.x + heights[i] * direction.x, tip.y + heights[i] * direction.y,
                                       tip.z + heights[i] * direction.z};
                const double diff = std::sqrt(std::pow(points[i].x - on.x, 2) + std::pow(points[i].y - on.y, 2) +
                                              std::pow(points[i].z - on.z, 2));
                reports.SetListValue(QStringLiteral("$NAME"), name);
                reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(prismOf[r]));
                reports.SetListValue(QStringLiteral("HEIGHT"), heights[i] - (values[2] + values[3]) / 1000);
                reports.SetListValue(QStringLiteral("AZIM"), m_record.targets[members[i]].hz);
                reports.SetListValue(QStringLiteral("DIST"), m_record.targets[members[i]].e);
                reports.SetListValue(QStringLiteral("DIFF"), diff);
                reports.SetListValue(QStringLiteral("$REMARK"), diff > tolerance ? QStringLiteral("????") : QString());
            }
            reports.SetListValue(QStringLiteral("$TNAME"), name);
            reports.SetListValue(QStringLiteral("TAZIM"), tipHz);
            reports.SetListValue(QStringLiteral("TDIST"), tipE);
            reports.SetListValue(QStringLiteral("HDIFF"), tip.z);
            reports.OutputList(1);
        }
        KxObsTarget& target = m_record.targets[r];
        target.e = tipE;
        target.hz = tipHz;
        target.dH = tip.z;
        if (!fitted)
            Warn(2, 24109u, name);
        used += static_cast<int64_t>(members.size()) + 1;
        if (!Progress(start + range * static_cast<double>(r) / static_cast<double>(m_record.targets.size())))
            return 0;
    }
    if (used < rods)
        Warn(2, 24111u);
    // Repeated tips of one point merge into their means.
    for (size_t r = 0; r < TargetSlots(); ++r) {
        if (!isRod(r) || !HasAll(m_record.targets[r].flags))
            continue;
        KxObsTarget& target = m_record.targets[r];
        double e = target.e, hz = target.hz, dh = target.dH, spread = 0;
        int merged = 1;
        for (size_t o = r + 1; o < TargetSlots(); ++o) {
            KxObsTarget& other = m_record.targets[o];
            if (!isRod(o) || !HasAll(other.flags) || other.name.left(16) != target.name.left(16))
                continue;
            double ohz = other.hz;
            kxtachy::Fits(hz, ohz, 400, 400);
            const double dHz = (ohz - hz) * e / kAuxRho;
            spread = std::max(spread, std::sqrt(std::pow(other.e - e, 2) + dHz * dHz + std::pow(other.dH - dh, 2)) / 2);
            e = (e * merged + other.e) / (merged + 1);
            hz = (hz * merged + ohz) / (merged + 1);
            dh = (dh * merged + other.dH) / (merged + 1);
            ++merged;
            other.flags = 0;
        }
        if (merged < 2)
            continue;
        target.e = e;
        target.hz = Into400Aux(hz);
        target.dH = dh;
        if (list && reports.LoadTemplate(QStringLiteral("Raw.ApplyHiddenPointRod3"), 0)) {
            reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
            reports.SetListValue(QStringLiteral("DIST"), e);
            reports.SetListValue(QStringLiteral("AZIM"), target.hz);
            reports.SetListValue(QStringLiteral("HDIFF"), dh);
            reports.SetListValue(QStringLiteral("SIGMA"), spread);
            reports.SetListValue(QStringLiteral("$REMARK"), spread > tolerance ? QStringLiteral("????") : QString());
            reports.OutputList(1);
        }
    }
    return 1;
}
