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

#include <cmath>
#include <cstring>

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

/// The hash of a target and prism: the name's characters taken four at a time, multiplied through (a cheap mix,
/// as the readings of one station are many and their names short).
uint64_t PairGroupHash(QStringView name, int prism)
{
    uint64_t h = 0x243F6A8885A308D3ull ^ static_cast<uint64_t>(static_cast<uint32_t>(prism));
    const auto mix = [&h](uint64_t chunk) {
        h = (h ^ chunk) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    qsizetype k = 0;
    for (; k + 4 <= name.size(); k += 4) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, name.data() + k, sizeof chunk);
        mix(chunk);
    }
    for (; k < name.size(); ++k)
        mix(name[k].unicode() | 0x10000ull);
    return h ^ (h >> 32);
}

/// What the pairing needs of a zenith reading, kept compact so that it walks the readings once. The members of a
/// target and prism (16 name characters) are chained in reading order through `previous` and `next`.
struct PairMember
{
    static constexpr uint32_t kNone = UINT32_MAX;
    double ih = 0;
    double th = 0;
    double v = 0;
    double dist = 0;
    uint32_t reading = 0;
    uint32_t previous = kNone;
    uint32_t next = kNone;
    bool faceTwo = false;
    bool hasDistance = false;
};

/// A reading of the same target and prism as face2 is its partner when both have both heights given and within
/// the tolerance of each other.
bool IsPartnerOf(const PairMember& c, const PairMember& face2)
{
    const auto given = [](double mm) { return mm <= kxtachy::kHeightGivenBelow; };
    return given(c.ih) && given(face2.ih) && given(c.th) && given(face2.th) &&
           std::fabs(c.ih - face2.ih) <= KxIndexCorrection::kHeightTolerance &&
           std::fabs(c.th - face2.th) <= KxIndexCorrection::kHeightTolerance;
}

/// The targets (name and prism) of a station's zenith readings: open addressing on their hashes in a table of at
/// least twice as many slots as readings; the first reading of a target stands for its key.
class PairTargets
{
public:
    static constexpr uint32_t kNew = UINT32_MAX;

    explicit PairTargets(size_t readings)
    {
        size_t slotCount = 16;
        while (slotCount < 2 * readings)
            slotCount *= 2;
        m_table.assign(slotCount, 0);
    }

    /// The target of reading r (number i), kNew after adding it as a new one.
    uint32_t Find(KxRawStation& station, const KxRawReading& r, uint32_t i)
    {
        const QStringView name = QStringView(r.name).left(16);
        const uint64_t hash = PairGroupHash(name, r.prism);
        size_t slot = hash & (m_table.size() - 1);
        for (; m_table[slot] != 0; slot = (slot + 1) & (m_table.size() - 1)) {
            const uint32_t t = m_table[slot] - 1;
            if (m_hash[t] != hash) continue;
            const KxRawReading& first = *station.GetReadingPtr(m_first[t]);
            if (first.prism == r.prism && QStringView(first.name).left(16) == name) return t;
        }
        m_table[slot] = static_cast<uint32_t>(m_hash.size() + 1);
        m_hash.push_back(hash);
        m_first.push_back(i);
        return kNew;
    }

private:
    std::vector<uint32_t> m_table; ///< target + 1, 0 = free
    std::vector<uint64_t> m_hash;  ///< per target: its hash
    std::vector<uint32_t> m_first; ///< per target: its first reading
};

/// The zenith readings of a station in reading order, each chained to the readings of its own target and prism,
/// so that a face-II reading looks only at those; faceTwoCount gets the number of face-II readings among them.
std::vector<PairMember> ChainZenithReadings(KxRawStation& station, size_t& faceTwoCount)
{
    const auto count = static_cast<size_t>(station.GetReadingCount());
    PairTargets targets(count);
    std::vector<uint32_t> targetLast; // member
    std::vector<PairMember> members;
    members.reserve(count);
    faceTwoCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const KxRawReading& r = *station.GetReadingPtr(static_cast<int64_t>(i));
        if (!IsZenithReading(r)) continue;
        const auto member = static_cast<uint32_t>(members.size());
        PairMember& m = members.emplace_back(PairMember{.ih = r.ih,
                                                        .th = r.th,
                                                        .v = r.v,
                                                        .dist = r.dist,
                                                        .reading = static_cast<uint32_t>(i),
                                                        .faceTwo = IsFaceTwo(r),
                                                        .hasDistance = HasDistance(r)});
        faceTwoCount += m.faceTwo ? 1 : 0;
        const uint32_t target = targets.Find(station, r, static_cast<uint32_t>(i));
        if (target == PairTargets::kNew) {
            targetLast.push_back(member);
            continue;
        }
        uint32_t& last = targetLast[target];
        m.previous = last;
        members[last].next = member;
        last = member;
    }
    return members;
}

/// The face-I partner (member) of member `at` searched in `step` direction (-1 back, +1 forward); kNone when
/// none. The nearest matching reading not yet taken decides: a face-II reading there ends the search in that
/// direction.
uint32_t SearchPartner(const std::vector<PairMember>& members, uint32_t at, int step, const std::vector<char>& taken)
{
    const PairMember& face2 = members[at];
    for (uint32_t j = step < 0 ? face2.previous : face2.next; j != PairMember::kNone;
         j = step < 0 ? members[j].previous : members[j].next) {
        const PairMember& c = members[j];
        if (!IsPartnerOf(c, face2) || taken[j]) continue;
        return c.faceTwo ? PairMember::kNone : j;
    }
    return PairMember::kNone;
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
    // A face-I reading serves one pair only. Marks, not a line threshold, so that a face II measured in the
    // reverse order of face I (P1 P2 P3, then P3 P2 P1) pairs every target. Each face-II reading makes a pair at
    // most: the list is made that large at once instead of being copied as it grows.
    size_t faceTwoCount = 0;
    const std::vector<PairMember> members = ChainZenithReadings(station, faceTwoCount);
    std::vector<KxIndexPair> pairs;
    pairs.reserve(faceTwoCount);
    std::vector<char> taken(members.size(), 0);
    for (uint32_t at = 0; at < members.size(); ++at) {
        const PairMember& face2 = members[at];
        if (!face2.faceTwo) continue;
        uint32_t partner = SearchPartner(members, at, -1, taken);
        if (partner == PairMember::kNone) partner = SearchPartner(members, at, 1, taken);
        if (partner == PairMember::kNone) continue;
        const PairMember& face1 = members[partner];
        taken[partner] = 1;
        KxIndexPair pair;
        pair.face1 = face1.reading;
        pair.face2 = face2.reading;
        pair.z1 = face1.v;
        pair.z2 = face2.v;
        pair.index = (400 - (face1.v + face2.v)) / 2;
        pair.dist = face1.hasDistance ? face1.dist : face2.hasDistance ? face2.dist : kDefaultDistance;
        pair.defaultDist = !face1.hasDistance && !face2.hasDistance;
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
