// KxRawSetList: a station's full readings listed by sets, one pass each for the directions (reduced to the set's
// first target), the zenith angles (with the index error from both faces) and the distances (with their
// instrument and weather corrections); every row closes with the mean of its name over the sets so far.

#include "tachy/KxRawSetList.h"

#include "tachy/KxInstruments.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTargetEstimation.h"

#include <cmath>

namespace kxrawsetlist
{
const char* const kTemplates[3][2] = {{"Raw.ListAzim1", "Raw.ListAzim2"},
                                      {"Raw.ListZeni1", "Raw.ListZeni2"},
                                      {"Raw.ListDist1", "Raw.ListDist2"}};
} // namespace kxrawsetlist

KxRawSetList::KxRawSetList(KxRawStation& station, std::vector<int64_t> bounds)
    : m_station(station), m_reports(station.Reports()), m_bounds(std::move(bounds))
{
    for (const KxRawReading& r : m_station.m_readings)
        if (IsFullReading(r) && std::find(m_names.begin(), m_names.end(), r.Name16()) == m_names.end())
            m_names.push_back(r.Name16());
}

bool KxRawSetList::IsFullReading(const KxRawReading& r)
{
    return r.code >= 20 && r.code <= 29;
}

bool KxRawSetList::ListHeading()
{
    if (!m_reports.LoadTemplate(QStringLiteral("Raw.ListStatName"), 0))
        return false;
    m_reports.SetListValue(QStringLiteral("$NAME"), m_station.TrimmedName());
    m_reports.SetListValue(QStringLiteral("HEIGHT"), m_station.GetInstrumentHeight() / 1000);
    m_reports.OutputList(1);
    if (m_station.m_instruments)
        m_station.m_instruments->GetInstrumentValues(m_station.GetFirstInstrument(), m_instrument);
    return true;
}

void KxRawSetList::ListPass(int pass)
{
    if (!m_reports.LoadTemplate(QString::fromLatin1(kxrawsetlist::kTemplates[pass][0]), 0))
        return;
    m_reports.OutputList(1);
    m_overSets.clear();
    int64_t begin = 0;
    for (size_t set = 0; set < m_bounds.size(); ++set) {
        ListSet(pass, begin, m_bounds[set], set + 1 == m_bounds.size());
        begin = m_bounds[set];
    }
}

/// One row per name seen in the set, in the order of the names.
void KxRawSetList::ListSet(int pass, int64_t begin, int64_t end, bool lastSet)
{
    m_reports.LoadTemplate(QString::fromLatin1(kxrawsetlist::kTemplates[pass][1]), 0);
    const Sums sums = SumFaces(pass, begin, end);
    const FaceSums* first = nullptr;
    for (const QString& name : m_names)
        if (const auto it = sums.find(name); it != sums.end()) {
            first = &it->second;
            break;
        }
    for (const QString& name : m_names) {
        const auto it = sums.find(name);
        if (it == sums.end())
            continue;
        const FaceSums& s = it->second;
        m_reports.SetListValue(QStringLiteral("$NAME"), name.trimmed());
        m_reports.SetListValue(QStringLiteral("HEIGHT"), s.th);
        const double value = pass == 0 ? ListDirections(name, s, *first) : pass == 1 ? ListZeniths(s)
                                                                                     : ListDistances(s);
        auto& [total, count] = m_overSets[name];
        total += value;
        ++count;
        const char16_t* result = pass == 0 ? u"ARES" : pass == 1 ? u"ZENIRES" : u"DIRES";
        Text(result, lastSet, total / count);
    }
    m_reports.OutputList(m_reports.GotListValues(0) ? 1 : 0);
}

/// The face sums of the pass's value per name over the set's full readings.
KxRawSetList::Sums KxRawSetList::SumFaces(int pass, int64_t begin, int64_t end) const
{
    Sums sums;
    for (int64_t i = begin; i < end; ++i) {
        const KxRawReading& r = m_station.m_readings[static_cast<size_t>(i)];
        if (!IsFullReading(r))
            continue;
        FaceSums& s = sums[r.Name16()];
        if (!s.seen) {
            s = FaceSums{};
            s.seen = true;
            s.th = r.th < kxtachy::kHeightGivenBelow ? r.th / 1000 : 0;
            s.temp = r.temp;
            s.press = r.press;
        }
        const int face = r.v < 200 ? 0 : 1;
        double value = pass == 0 ? r.hz : pass == 1 ? r.v : r.dist;
        if (pass == 0 && s.count[face] > 0)
            kxtachy::Fits(s.Mean(face), value, 400, 400);
        s.sum[face] += value;
        ++s.count[face];
    }
    return sums;
}

/// The face means reduced to the set's first target and their mean (brought next to the earlier sets' mean).
double KxRawSetList::ListDirections(const QString& name, const FaceSums& s, const FaceSums& first)
{
    using kxtachy::Into400;
    Text(u"AZIM1", s.Has(0), s.Has(0) ? s.Mean(0) : 0);
    Text(u"AZIM2", s.Has(1), s.Has(1) ? s.Mean(1) : 0);
    const double ref1 = first.Has(0) ? first.Mean(0) : 0;
    const double ref2 = first.Has(1) ? first.Mean(1) : 200;
    const double red1 = s.Has(0) ? Into400(s.Mean(0) - ref1) : 0;
    const double red2 = s.Has(1) ? Into400(s.Mean(1) - ref2) : 0;
    Text(u"ARED1", s.Has(0), red1);
    Text(u"ARED2", s.Has(1), red2);
    Text(u"AREDB", true, s.Has(1) ? red2 : red1);
    double diff = red2 - red1;
    kxtachy::Fits(0, diff, 400, 400);
    if (diff <= -200)
        diff += 400;
    const bool both = s.Has(0) && s.Has(1);
    Text(u"ADIFF", both, diff);
    double value = both ? red1 + diff / 2 : s.Has(0) ? red1 : red2;
    if (const auto earlier = m_overSets.find(name); earlier != m_overSets.end())
        kxtachy::Fits(earlier->second.first / earlier->second.second, value, 400, 400);
    Text(u"ARED", true, value);
    return value;
}

/// The face means, their sum and the index error; the zenith angle corrected by it.
double KxRawSetList::ListZeniths(const FaceSums& s)
{
    Text(u"ZENITH1", s.Has(0), s.Has(0) ? s.Mean(0) : 0);
    Text(u"ZENITH2", s.Has(1), s.Has(1) ? s.Mean(1) : 0);
    const bool both = s.Has(0) && s.Has(1);
    const double sum = both ? s.Mean(0) + s.Mean(1) : 0;
    Text(u"ZENISUM", both, sum);
    Text(u"INDEX", both, (400 - sum) / 2);
    const double value = both ? s.Mean(0) + (400 - sum) / 2 : s.Has(0) ? s.Mean(0) : 400 - s.Mean(1);
    Text(u"ZENITH", true, value);
    return value;
}

/// The face means and their mean with the weather and instrument corrections.
double KxRawSetList::ListDistances(const FaceSums& s)
{
    Text(u"DIST1", s.Has(0), s.Has(0) ? s.Mean(0) : 0);
    Text(u"DIST2", s.Has(1), s.Has(1) ? s.Mean(1) : 0);
    const bool both = s.Has(0) && s.Has(1);
    Text(u"DIFF", both, both ? s.Mean(1) - s.Mean(0) : 0);
    const double r = both ? (s.Mean(0) + s.Mean(1)) / 2 : s.Has(0) ? s.Mean(0) : s.Mean(1);
    m_reports.SetListValue(QStringLiteral("PRESS"), s.press > 500 ? QString::number(s.press, 'f', 4) : QString());
    m_reports.SetListValue(QStringLiteral("TEMP"), s.temp > -99 ? QString::number(s.temp, 'f', 4) : QString());
    const double mcorr = KxTargetEstimation::GetMeteoCorrection(m_instrument, s.temp, s.press, r) / 1000;
    const double icorr = KxTargetEstimation::GetDistanceCorrection(m_instrument, 0, r) / 1000;
    Text(u"MCORR", true, mcorr);
    Text(u"ICORR", true, icorr);
    const double value = r + icorr + mcorr;
    Text(u"DIST", true, value);
    return value;
}

void KxRawSetList::Text(const char16_t* name, bool present, double value)
{
    m_reports.SetListValue(QString::fromUtf16(name), present ? QString::number(value, 'f', 7) : QString());
}
