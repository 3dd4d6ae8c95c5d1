#include "tachy/KxRefractionDetermination.h"

#include "app/KxReports.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
const QString& RefractModule()
{
    static const QString module = QStringLiteral("Refract");
    return module;
}

/// A zenith angle above 200 gon folded into face I.
double RefractFaceOne(double zenith)
{
    return zenith > 200 ? 400 - zenith : zenith;
}

QString TrimmedName16(const QString& name)
{
    return name.left(16).trimmed();
}

/// The normal equations of E, dH and k, packed lower triangle (N00, N10, N11, N20, N21, N22) with two work
/// cells, and the right side.
struct RefractNormals
{
    double n[9] = {};
    double r[3] = {};

    void Add(const KxObservationRow& row)
    {
        const double p = 1e-4 / (row.sigma * row.sigma);
        const double a[3] = {row.dE, row.dH, row.dK};
        int at = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j <= i; ++j)
                n[at++] += p * a[i] * a[j];
            r[i] += p * a[i] * row.residual;
        }
    }
};

constexpr double kZenithGiven = 9e-6;   ///< a zenith angle (gon) counts as measured above this
constexpr double kWindowSlack = 1e-9;   ///< days: a reading exactly at the window's end lies inside
constexpr int kMaxUpdates = 50;
} // namespace

KxRefractionDetermination::KxRefractionDetermination(KxRawData& data, KxReports* reports)
    : m_data(data), m_reports(reports)
{
}

KxReports& KxRefractionDetermination::Reports() const
{
    return kxtachy::ReportsOr(m_reports);
}

KxRefractionDetermination::Status KxRefractionDetermination::Evaluate(int fDate, int fTime)
{
    m_data.SelectAll(1);
    KxRawParams params;
    params.value.fill(0);
    params[KxRawParams::kEarthRadius] = kEarthRadius;
    if (!m_data.PostLoad(fDate, fTime, 0, 0, &params, 0, nullptr))
        return kNotLoaded;
    for (int64_t s = 0; s < m_data.GetStationCount(); ++s)
        if (m_data.GetStation(s)->GetState() < 1)
            return kNotLoaded;
    ResetMarks();
    IndexPairs();
    m_results.clear();
    KxReports& reports = Reports();
    reports.OpenTmpList(1, 0);
    m_listing = reports.LoadTemplate(QStringLiteral("Raw.EvaluateRefraction1"), 0) != 0;
    if (m_listing) {
        reports.SetListValue(QStringLiteral("$FILE"), m_data.GetFileName());
        reports.OutputList(1);
    }
    for (int64_t s = 0; s < m_data.GetStationCount(); ++s) {
        KxRawStation* station = m_data.GetStation(s);
        for (int64_t i = 0; i < station->GetReadingCount(); ++i) {
            const KxRawReading& r = *station->GetReadingPtr(i);
            if (!IsCandidate(r, IsUsed(s, i)))
                continue;
            m_listing = reports.LoadTemplate(QStringLiteral("Raw.EvaluateRefraction2"), 0) != 0;
            if (m_listing) {
                KxTime stamp;
                stamp.SetTime(r.time, 0);
                reports.SetListValue(QStringLiteral("$SNAME"), TrimmedName16(station->GetName()));
                reports.SetListValue(QStringLiteral("$TNAME"), TrimmedName16(r.name));
                reports.SetListValue(QStringLiteral("$DATE"), stamp.FormatDate());
            }
            const bool ok = GatherObs(s, i) && ComputeCoefficient(s, i);
            if (m_listing)
                reports.OutputList(ok ? 1 : 0);
        }
    }
    m_listing = false;
    return m_results.empty() ? kNoResult : kDone;
}

bool KxRefractionDetermination::IsCandidate(const KxRawReading& r, bool used) const
{
    const int kind = r.Kind();
    return !used && (kind == KxRawReading::kSlopeFull || kind == KxRawReading::kZenith) && r.v > kZenithGiven;
}

bool KxRefractionDetermination::IsUsed(int64_t station, int64_t reading) const
{
    if (station < 0 || station >= static_cast<int64_t>(m_used.size()))
        return false;
    const std::vector<char>& marks = m_used[station];
    return reading >= 0 && reading < static_cast<int64_t>(marks.size()) && marks[reading];
}

void KxRefractionDetermination::ResetMarks()
{
    m_used.assign(m_data.GetStationCount(), {});
    for (int64_t s = 0; s < m_data.GetStationCount(); ++s)
        m_used[s].assign(m_data.GetStation(s)->GetReadingCount(), 0);
}

QString KxRefractionDetermination::PairKey(const QString& a, const QString& b)
{
    return a < b ? a + QChar(0) + b : b + QChar(0) + a;
}

void KxRefractionDetermination::IndexPairs()
{
    m_pairs.clear();
    for (int64_t s = 0; s < m_data.GetStationCount(); ++s) {
        KxRawStation* station = m_data.GetStation(s);
        const QString name = TrimmedName16(station->GetName());
        for (int64_t i = 0; i < station->GetReadingCount(); ++i) {
            const QString target = TrimmedName16(station->GetReadingPtr(i)->name);
            if (target != name)
                m_pairs[PairKey(name, target)].push_back({s, i, station->GetReadingPtr(i)->time});
        }
    }
    for (std::vector<Ref>& refs : m_pairs)
        std::stable_sort(refs.begin(), refs.end(), [](const Ref& x, const Ref& y) { return x.time < y.time; });
}

bool KxRefractionDetermination::GatherObs(int64_t stationIndex, int64_t readingIndex)
{
    if (m_used.size() != static_cast<size_t>(m_data.GetStationCount()))
        ResetMarks();
    KxRawStation* station = m_data.GetStation(stationIndex);
    if (!station || readingIndex < 0 || readingIndex >= station->GetReadingCount())
        return false;
    const KxRawReading& c = *station->GetReadingPtr(readingIndex);
    const QString a = TrimmedName16(station->GetName());
    const QString b = TrimmedName16(c.name);
    m_entries.Clear();
    m_entries.Add(c.Kind() * 10000 + c.instr * 100 + c.prism, c.ih, c.th, c.temp, c.press, 0, c.v, 0);
    m_used[stationIndex][readingIndex] = 1;
    ListEntry(c, 1, c.Kind());
    int nE = 0, nS = 0, nZf = 1, nZr = 0, nH = 0;
    const double span = m_timeSpan / 1440.0 + kWindowSlack;
    const auto found = m_pairs.constFind(PairKey(a, b));
    if (found == m_pairs.constEnd())
        return false;
    // The readings of the pair lie in time order: the zenith angles of the window come first (a binary search
    // finds its start), then the distances and height differences of the whole pair, whatever their time.
    const std::vector<Ref>& refs = found.value();
    const auto byTime = [](const Ref& ref, double t) { return ref.time < t; };
    const size_t lo = std::lower_bound(refs.begin(), refs.end(), c.time - span, byTime) - refs.begin();
    // Adds what reading `ref` gives; false when the entries are full (told once).
    const auto take = [&](const Ref& ref, bool windowPass) {
        KxRawStation* other = m_data.GetStation(ref.station);
        const KxRawReading& r = *other->GetReadingPtr(ref.reading);
        const int direction = TrimmedName16(other->GetName()) == a ? 1 : -1;
        char& used = m_used[ref.station][ref.reading];
        const bool kind2 = r.Kind() == KxRawReading::kSlopeFull;
        const int u = kind2 && !windowPass ? int(KxRawReading::kSlope) : r.Kind();
        const RefractTake t = TakeValues(r, u, direction, used || !windowPass);
        if (!t.Any() || (windowPass && !t.zenith))
            return 0;
        if (m_entries.Size() >= static_cast<size_t>(kMaxEntries)) {
            // Told once per pair (a pair observed all day long would fill the error file otherwise); what is
            // not kept is neither counted nor marked used, so a zenith angle left out may serve another pair.
            kxtachy::Report(Reports(), 2, RefractModule(), 1000u, kMaxEntries);
            return -1;
        }
        nE += t.horizontal;
        nS += t.slope;
        nH += t.height;
        nZf += t.zenith && direction > 0;
        nZr += t.zenith && direction < 0;
        if (t.zenith)
            used = 1;
        m_entries.Add(t.kind * 10000 + r.instr * 100 + r.prism, r.ih, r.th, r.temp, r.press, t.dist, t.v, 0);
        ListEntry(r, direction, t.kind);
        return 1;
    };
    bool full = false;
    std::vector<size_t> taken; // ascending: the readings the window pass took
    for (size_t i = lo; i < refs.size() && refs[i].time <= c.time + span && !full; ++i) {
        const int result = take(refs[i], true);
        full = result < 0;
        if (result > 0)
            taken.push_back(i);
    }
    size_t next = 0;
    for (size_t i = 0; i < refs.size() && !full; ++i) {
        if (next < taken.size() && taken[next] == i) {
            ++next;
            continue;
        }
        full = take(refs[i], false) < 0;
    }
    return nE + nS >= 1 && nZf >= 1 && (nZr >= 1 || nH >= 1);
}

KxRefractionDetermination::RefractTake KxRefractionDetermination::TakeValues(const KxRawReading& r, int u,
                                                                              int direction, bool zenithSpent) const
{
    RefractTake t;
    t.kind = u;
    if ((u == 5 || u == 6) && r.dist > m_minDistance) {
        t.dist = r.dist;
        t.horizontal = true;
    }
    if ((u == 2 || u == 3) && r.dist > m_minDistance && r.ih < kxtachy::kHeightGivenBelow &&
        r.th < kxtachy::kHeightGivenBelow) {
        t.dist = r.dist;
        t.slope = true;
    }
    if ((u == 5 || u == 7) && std::fabs(r.ih) < 1e-4 && std::fabs(r.th) < 1e-4 && r.instr == 0 && r.prism == 0) {
        t.v = direction * r.v;
        t.height = true;
    } else if (u == 5 && t.horizontal) {
        // A horizontal distance whose height difference carries heights or numbers enters alone, as a slope
        // distance without its zenith angle does.
        t.kind = 6;
    }
    if ((u == 2 || u == 4) && r.v > kZenithGiven && !zenithSpent) {
        t.v = r.v;
        t.zenith = true;
        if (direction < 0)
            t.kind = u == 2 ? 8 : 9;
    }
    return t;
}

bool KxRefractionDetermination::CalcRefraction(const QString& stationName, const QString& target, double& e,
                                               double& dh, double& k)
{
    KxTargetEstimation estimation(*m_data.GetInstruments(), *m_data.GetPrisms(), Reports(), stationName,
                                  kEarthRadius, m_data.GetTolerances());
    k = 0;
    if (estimation.ApproximateTarget(target, m_entries, e, dh) != 5)
        return false;
    double lastE = -9e16;
    double lastH = -9e16;
    bool converged = false;
    for (int pass = 1;; ++pass) {
        RefractNormals normals;
        bool blunder = false;
        const auto add = [&](const KxReadingTerms& terms, double observed, int type) {
            const KxObservationRow row = KxTargetEstimation::EvalObservation(e, dh, k, terms, observed, type,
                                                                             kEarthRadius);
            if (converged && std::fabs(row.residual) > 20 * row.sigma)
                blunder = true;
            normals.Add(row);
        };
        for (size_t i = 0; i < m_entries.Size(); ++i) {
            const KxReadingTerms t = estimation.GetReadingTerms(m_entries.codes[i], m_entries.ih[i], m_entries.th[i]);
            const double d = m_entries.dist[i];
            const double z = m_entries.v[i];
            const double slope = d + (m_entries.temp[i] + m_entries.press[i]) / 1000;
            const double zenith = RefractFaceOne(z + t.instrumentValues[KxInstrument::kIndex]);
            switch (t.kind) {
            case 2:
            case 3:
            case 8: {
                const int sign = t.kind == 8 ? -1 : 1;
                if (d >= 1e-12)
                    add(t, slope, sign * KxTargetEstimation::kSlope);
                if (t.kind != 3 && z >= 1e-12)
                    add(t, zenith, sign * KxTargetEstimation::kZenith);
                break;
            }
            case 4:
            case 9:
                if (z >= 1e-12)
                    add(t, zenith, t.kind == 9 ? KxTargetEstimation::kReverseZenith : KxTargetEstimation::kZenith);
                break;
            case 5:
            case 6:
                if (d >= 1e-12)
                    add(t, d, KxTargetEstimation::kHorizontal);
                if (t.kind == 5)
                    add(t, z, KxTargetEstimation::kHeight);
                break;
            case 7:
                add(t, z, KxTargetEstimation::kHeight);
                break;
            default:
                break;
            }
        }
        if (blunder)
            return false;
        if (converged)
            return true;
        if (KxTargetEstimation::InvertPacked(normals.n, 9, 3, 1e-12) != 0)
            return false;
        const double* q = normals.n;
        const double* r = normals.r;
        e += q[0] * r[0] + q[1] * r[1] + q[3] * r[2];
        dh += q[1] * r[0] + q[2] * r[1] + q[4] * r[2];
        k += q[3] * r[0] + q[4] * r[1] + q[5] * r[2];
        converged = std::fabs(e - lastE) + std::fabs(dh - lastH) < 1e-4;
        if (pass > kMaxUpdates)
            return false;
        lastE = e;
        lastH = dh;
    }
}

bool KxRefractionDetermination::ComputeCoefficient(int64_t stationIndex, int64_t readingIndex)
{
    KxRawStation* station = m_data.GetStation(stationIndex);
    if (!station || readingIndex < 0 || readingIndex >= station->GetReadingCount())
        return false;
    const KxRawReading& c = *station->GetReadingPtr(readingIndex);
    double e = 0;
    double dh = 0;
    double k = 0;
    if (!CalcRefraction(station->GetName(), c.name, e, dh, k))
        return false;
    if (m_results.size() >= static_cast<size_t>(kMaxResults))
        return false;
    m_results.push_back({c.time, k});
    if (m_listing)
        Reports().SetListValue(QStringLiteral("VALUE"), k);
    return true;
}

void KxRefractionDetermination::ListEntry(const KxRawReading& r, int direction, int u)
{
    if (!m_listing)
        return;
    KxReports& reports = Reports();
    // Every field of the row is set, an absent value as an empty text, so that the row is written whole.
    const auto number = [&reports](const char16_t* name, bool present, double value) {
        if (present)
            reports.SetListValue(QString::fromUtf16(name), value);
        else
            reports.SetListValue(QString::fromUtf16(name), QString());
    };
    const QStringList labels = kxtachy::Text(22083).split(u'|');
    const bool zenith = u == 2 || u == 4 || u == 8 || u == 9;
    QString time;
    if (zenith) {
        KxTime stamp;
        stamp.SetTime(r.time, 0);
        time = stamp.FormatTime();
    }
    KxInstrument::Values instrument{};
    m_data.GetInstruments()->GetInstrumentValues(r.instr, instrument);
    KxPrisms::Values prism{};
    m_data.GetPrisms()->GetPrismValues(r.prism, prism);
    double ih = (instrument[KxInstrument::kH1] + r.ih) / 1000;
    double th = (prism[1] + r.th) / 1000;
    if (u == 8 || u == 9)
        std::swap(ih, th);
    const bool slope = u == 2 || u == 3 || u == 8;
    const bool horizontal = u == 5 || u == 6;
    reports.SetListValue(QStringLiteral("$TIME"), time);
    reports.SetListValue(QStringLiteral("$FOREB"), labels.value(direction > 0 ? 0 : 1));
    reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(r.instr));
    reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(r.prism));
    reports.SetListValue(QStringLiteral("SHEIGHT"), ih);
    reports.SetListValue(QStringLiteral("THEIGHT"), th);
    reports.SetListValue(QStringLiteral("$DIST"), slope ? labels.value(2) : horizontal ? labels.value(3) : QString());
    number(u"DIST", slope || horizontal, r.dist);
    number(u"ZENITH", zenith, RefractFaceOne(r.v + instrument[KxInstrument::kIndex]));
    number(u"HDIFF", u == 5 || u == 7, r.v);
}
