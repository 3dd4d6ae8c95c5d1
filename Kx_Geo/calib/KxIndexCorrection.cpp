#include "calib/KxIndexCorrection.h"

#include "app/KxReports.h"
#include "obs/KxObsSet.h"
#include "points/KxPointArray.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QHash>
#include <cmath>

namespace
{
bool IsZenithReading(const KxRawReading& r)
{
    return r.Kind() == KxRawReading::kSlopeFull || r.Kind() == 4;
}

bool IsFaceTwo(const KxRawReading& r)
{
    return IsZenithReading(r) && r.v >= 200;
}

bool HasDistance(const KxRawReading& r)
{
    const int kind = r.Kind();
    return (kind == 2 || kind == 3 || kind == 5 || kind == 6) && r.dist > 0.001;
}

bool IsPartnerOf(const KxRawReading& c, const KxRawReading& face2)
{
    const auto given = [](double mm) { return mm <= kxtachy::kHeightGivenBelow; };
    return IsZenithReading(c) && c.prism == face2.prism && given(c.ih) && given(face2.ih) && given(c.th) &&
           given(face2.th) && std::fabs(c.ih - face2.ih) <= KxIndexCorrection::kHeightTolerance &&
           std::fabs(c.th - face2.th) <= KxIndexCorrection::kHeightTolerance &&
           QStringView(c.name).left(16) == QStringView(face2.name).left(16);
}

/// A target and prism of the readings: the 16 name characters as stored in the station (no copies).
struct PairGroupKey
{
    QStringView name;
    int prism;
    bool operator==(const PairGroupKey& other) const { return prism == other.prism && name == other.name; }
};

size_t qHash(const PairGroupKey& key, size_t seed)
{
    return qHashMulti(seed, key.name, key.prism);
}

/// The zenith readings of a station grouped by target and prism, each group in reading order, so that a face-II
/// reading looks only at the readings of its own target.
struct PairIndex
{
    std::vector<std::vector<int64_t>> groups;
    std::vector<size_t> groupOf;    ///< per reading: its group
    std::vector<size_t> positionOf; ///< per reading: its place in the group
};

PairIndex IndexZenithReadings(KxRawStation& station)
{
    PairIndex index;
    const auto count = static_cast<size_t>(station.GetReadingCount());
    index.groupOf.assign(count, 0);
    index.positionOf.assign(count, 0);
    QHash<PairGroupKey, size_t> groups;
    for (size_t i = 0; i < count; ++i) {
        const KxRawReading& r = *station.GetReadingPtr(static_cast<int64_t>(i));
        if (!IsZenithReading(r)) continue;
        const PairGroupKey key{QStringView(r.name).left(16), r.prism};
        const auto found = groups.constFind(key);
        const size_t group = found != groups.constEnd() ? *found : groups.size();
        if (group == index.groups.size()) {
            groups.insert(key, group);
            index.groups.emplace_back();
        }
        index.groupOf[i] = group;
        index.positionOf[i] = index.groups[group].size();
        index.groups[group].push_back(static_cast<int64_t>(i));
    }
    return index;
}

/// The face-I partner of reading `at` searched in `step` direction (-1 back, +1 forward); -1 when none. The nearest
/// matching reading not yet taken decides: a face-II reading there ends the search in that direction.
int64_t SearchPartner(KxRawStation& station, const PairIndex& index, int64_t at, int step,
                      const std::vector<char>& taken)
{
    const KxRawReading& face2 = *station.GetReadingPtr(at);
    const std::vector<int64_t>& group = index.groups[index.groupOf[static_cast<size_t>(at)]];
    for (auto j = static_cast<int64_t>(index.positionOf[static_cast<size_t>(at)]) + step;
         j >= 0 && j < static_cast<int64_t>(group.size()); j += step) {
        const int64_t i = group[static_cast<size_t>(j)];
        const KxRawReading& c = *station.GetReadingPtr(i);
        if (!IsPartnerOf(c, face2) || taken[static_cast<size_t>(i)]) continue;
        return IsFaceTwo(c) ? -1 : i;
    }
    return -1;
}

QString FormatDate(double day, const char* pattern)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.Format(QString::fromLatin1(pattern));
}
} // namespace

KxIndexCorrection::KxIndexCorrection(KxRawData& data) : m_data(data)
{
    m_constSigma.fill(0.0003);
    m_distSigma.fill(0.1);
}

void KxIndexCorrection::TakeInstrumentValues()
{
    KxInstruments* instruments = m_data.GetInstruments();
    KxIntArray* used = m_data.GetUsedInstruments();
    for (int n = 0; n < kInstrumentCount; ++n) {
        if (!used->IsInArray(n)) continue;
        KxInstrument::Values values{};
        instruments->GetInstrumentValues(n, values);
        m_constSigma.at(n) = values[KxInstrument::kSigVt] / 1000;
        m_distSigma.at(n) = 0.1;
        m_index.at(n) = values[KxInstrument::kIndex];
    }
}

void KxIndexCorrection::SetCounts(const int64_t* counts)
{
    std::copy(counts, counts + kInstrumentCount, m_counts.begin());
}

std::vector<KxIndexPair> KxIndexCorrection::FindPairs(KxRawStation& station, double constSigma, double distSigma)
{
    std::vector<KxIndexPair> pairs;
    // A face-I reading serves one pair only. Marks, not a line threshold, so that a face II measured in the
    // reverse order of face I (P1 P2 P3, then P3 P2 P1) pairs every target.
    std::vector<char> taken(static_cast<size_t>(station.GetReadingCount()), 0);
    const PairIndex index = IndexZenithReadings(station);
    for (int64_t at = 0; at < station.GetReadingCount(); ++at) {
        const KxRawReading& face2 = *station.GetReadingPtr(at);
        if (!IsFaceTwo(face2)) continue;
        int64_t partner = SearchPartner(station, index, at, -1, taken);
        if (partner < 0) partner = SearchPartner(station, index, at, 1, taken);
        if (partner < 0) continue;
        const KxRawReading& face1 = *station.GetReadingPtr(partner);
        taken[static_cast<size_t>(partner)] = 1;
        KxIndexPair pair;
        pair.face1 = partner;
        pair.face2 = at;
        pair.z1 = face1.v;
        pair.z2 = face2.v;
        pair.index = (400 - (face1.v + face2.v)) / 2;
        pair.dist = HasDistance(face1) ? face1.dist : HasDistance(face2) ? face2.dist : kDefaultDistance;
        pair.defaultDist = !HasDistance(face1) && !HasDistance(face2);
        pair.sigma = constSigma + distSigma / pair.dist;
        pairs.push_back(pair);
    }
    return pairs;
}

bool KxIndexCorrection::Evaluate(int n, KxReports& reports)
{
    m_data.SelectAll(1);
    if (!m_data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr)) return false;
    KxInstrument::Values values{};
    const QString name = m_data.GetInstruments()->GetInstrumentValues(n, values);
    reports.OpenTmpList(1, 0);
    const bool listing = reports.LoadTemplate(QStringLiteral("Raw.EvaluateIndexCorr"), 1) != 0;
    if (listing) {
        reports.SetListValue(QStringLiteral("INSTR"), n);
        reports.SetListValue(QStringLiteral("$NAME"), name);
        reports.SetListValue(QStringLiteral("$DATE1"), FormatDate(values[KxInstrument::kCalDate], "%2m/%2Y"));
        reports.SetListValue(QStringLiteral("$DATE2"), FormatDate(values[KxInstrument::kCalDate], "%3B/%2Y"));
        reports.SetListValue(QStringLiteral("$SIGVT1"), QString::asprintf("%.2f", m_constSigma.at(n) * 1000));
        reports.SetListValue(QStringLiteral("$SIGVT2"), QString::asprintf("%.2f", m_distSigma.at(n)));
    }
    KxObsSet set(5, 0);
    for (int64_t s = 0; s < m_data.GetStationCount(); ++s) {
        KxRawStation* station = m_data.GetStation(s);
        if (station->GetFirstInstrument() != n) continue;
        for (const KxIndexPair& pair : FindPairs(*station, m_constSigma.at(n), m_distSigma.at(n)))
            set.Add(pair.index, pair.sigma);
    }
    m_index.at(n) = set.GetMean();
    m_sigma.at(n) = set.GetMeanSigma();
    if (listing) {
        ListPairs(n, m_index.at(n), reports);
        reports.SetListValue(QStringLiteral("INDEX"), m_index.at(n));
        reports.SetListValue(QStringLiteral("SIGMA"), m_sigma.at(n));
        reports.OutputList(1);
    }
    reports.CloseAllTmpLists(listing ? 1 : 0);
    m_evaluated.at(n) = 1;
    return true;
}

bool KxIndexCorrection::StoreResult(int n, KxInstruments& table) const
{
    return PutResult(n, table) && table.SaveData() != 0;
}

bool KxIndexCorrection::PutResult(int n, KxInstruments& table) const
{
    if (!IsEvaluated(n) || table.IsFreeNumber(n)) return false;
    KxTime now;
    table.SetInstrumentValue(n, KxInstrument::kIndex, m_index.at(n));
    table.SetInstrumentValue(n, KxInstrument::kSigVt, m_constSigma.at(n) * 1000);
    table.SetInstrumentValue(n, KxInstrument::kCalDate, now.GetTime(0));
    table.SetModified(1);
    return true;
}

void KxIndexCorrection::ListPairs(int n, double mean, KxReports& reports)
{
    QString previous;
    bool first = true;
    for (int64_t i = 0; i < m_data.GetStationCount(); ++i) {
        KxRawStation* station = m_data.GetStation(m_data.GetSortedIndex(i));
        if (station->GetFirstInstrument() != n) continue;
        for (const KxIndexPair& pair : FindPairs(*station, m_constSigma.at(n), m_distSigma.at(n))) {
            const bool same = !first && KxPointArray::CompareName(station->GetName(), previous) == 0;
            first = false;
            previous = station->GetName();
            reports.SetListValue(QStringLiteral("$SNAME"), same ? QString() : station->GetName());
            reports.SetListValue(QStringLiteral("$TNAME"), station->GetReadingPtr(pair.face1)->Name16());
            reports.SetListValue(QStringLiteral("ZENITH1"), pair.z1);
            reports.SetListValue(QStringLiteral("ZENITH2"), pair.z2);
            reports.SetListValue(QStringLiteral("ZCORR"), pair.index);
            reports.SetListValue(QStringLiteral("DCORR"), mean - pair.index);
            const QString dist = QString::asprintf("%5.1f", pair.dist);
            reports.SetListValue(QStringLiteral("$DIST"), pair.defaultDist ? u'(' + dist + u')' : dist);
            reports.SetListValue(QStringLiteral("ZSIG"), pair.sigma);
        }
    }
}
