// KxRawStation::ReportSets: the list of a station's full readings (codes 20-29) by sets - the stretches in which
// every target is seen in both faces once - with the face means of directions, zenith angles and distances, the
// directions reduced to the set's first target, the index error from both faces and the corrected distances.

#include "tachy/KxRawStation.h"

#include "tachy/KxInstruments.h"
#include "tachy/KxTargetEstimation.h"

#include <cmath>
#include <map>

namespace
{
bool IsFullReading(const KxRawReading& r)
{
    return r.code >= 20 && r.code <= 29;
}

QString SetsFixed7(double value)
{
    return QString::number(value, 'f', 7);
}

double SetsInto400(double value)
{
    double v = std::fmod(value, 400.0);
    return v < 0 ? v + 400 : v;
}

/// The face sums of one name in one set (face I index 0, face II index 1).
struct FaceSums
{
    double sum[2] = {0, 0};
    int count[2] = {0, 0};
    double th = 0;
    double temp = 0;
    double press = 0;
    bool seen = false;

    bool Has(int face) const { return count[face] > 0; }
    double Mean(int face) const { return sum[face] / count[face]; }
};
} // namespace

bool KxRawStation::FindSetBounds(std::vector<int64_t>& bounds) const
{
    bounds.clear();
    std::map<QString, std::pair<int, double>> states; // name: state (1 face I, 2 face II, 3 both), last direction
    for (const KxRawReading& r : m_readings)
        if (IsFullReading(r))
            states.emplace(r.Name16(), std::make_pair(0, 0.0));
    if (states.empty())
        return false;
    const auto clear = [&states] {
        for (auto& [name, state] : states)
            state = {0, 0.0};
    };
    for (size_t i = 0; i < m_readings.size(); ++i) {
        const KxRawReading& r = m_readings[i];
        if (!IsFullReading(r))
            continue;
        const bool faceOne = r.v < 200;
        const double x = faceOne ? r.hz : r.hz + 200;
        auto& [state, last] = states[r.Name16()];
        if (state == 0) {
            state = faceOne ? 1 : 2;
            last = x;
            continue;
        }
        double y = x;
        const bool allBoth = std::all_of(states.begin(), states.end(), [](const auto& s) { return s.second.first == 3; });
        if (!kxtachy::Fits(last, y, 400, 0.1) || (state == 3 && allBoth)) {
            bounds.push_back(static_cast<int64_t>(i));
            clear();
            state = faceOne ? 1 : 2;
            last = x;
            continue;
        }
        if ((state == 1 && !faceOne) || (state == 2 && faceOne))
            state = 3;
        last = x;
    }
    if (std::any_of(states.begin(), states.end(), [](const auto& s) { return s.second.first != 0; }))
        bounds.push_back(GetReadingCount());
    return true;
}

int KxRawStation::ReportSets(int listDates)
{
    std::vector<int64_t> bounds;
    if (!FindSetBounds(bounds))
        return ListStation(listDates);
    std::vector<QString> names;
    for (const KxRawReading& r : m_readings)
        if (IsFullReading(r) && std::find(names.begin(), names.end(), r.Name16()) == names.end())
            names.push_back(r.Name16());
    KxReports& reports = Reports();
    if (!reports.LoadTemplate(QStringLiteral("Raw.ListStatName"), 0))
        return 0;
    reports.SetListValue(QStringLiteral("$NAME"), TrimmedName());
    reports.SetListValue(QStringLiteral("HEIGHT"), GetInstrumentHeight() / 1000);
    reports.OutputList(1);
    KxInstrument::Values instrument{};
    if (m_instruments)
        m_instruments->GetInstrumentValues(GetFirstInstrument(), instrument);
    const auto text = [&reports](const char16_t* name, bool present, double value) {
        reports.SetListValue(QString::fromUtf16(name), present ? SetsFixed7(value) : QString());
    };
    static const char* const templates[3][2] = {{"Raw.ListAzim1", "Raw.ListAzim2"},
                                                  {"Raw.ListZeni1", "Raw.ListZeni2"},
                                                  {"Raw.ListDist1", "Raw.ListDist2"}};
    for (int pass = 0; pass < 3; ++pass) {
        if (!reports.LoadTemplate(QString::fromLatin1(templates[pass][0]), 0))
            continue;
        reports.OutputList(1);
        std::map<QString, std::pair<double, int>> overSets;
        int64_t begin = 0;
        for (size_t set = 0; set < bounds.size(); ++set) {
            const int64_t end = bounds[set];
            const bool lastSet = set + 1 == bounds.size();
            reports.LoadTemplate(QString::fromLatin1(templates[pass][1]), 0);
            std::map<QString, FaceSums> sums;
            for (int64_t i = begin; i < end; ++i) {
                const KxRawReading& r = m_readings[static_cast<size_t>(i)];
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
            const FaceSums* first = nullptr;
            for (const QString& name : names)
                if (const auto it = sums.find(name); it != sums.end()) {
                    first = &it->second;
                    break;
                }
            for (const QString& name : names) {
                const auto it = sums.find(name);
                if (it == sums.end())
                    continue;
                const FaceSums& s = it->second;
                reports.SetListValue(QStringLiteral("$NAME"), name.trimmed());
                reports.SetListValue(QStringLiteral("HEIGHT"), s.th);
                double value = 0;
                if (pass == 0) {
                    text(u"AZIM1", s.Has(0), s.Has(0) ? s.Mean(0) : 0);
                    text(u"AZIM2", s.Has(1), s.Has(1) ? s.Mean(1) : 0);
                    const double ref1 = first->Has(0) ? first->Mean(0) : 0;
                    const double ref2 = first->Has(1) ? first->Mean(1) : 200;
                    const double red1 = s.Has(0) ? SetsInto400(s.Mean(0) - ref1) : 0;
                    const double red2 = s.Has(1) ? SetsInto400(s.Mean(1) - ref2) : 0;
                    text(u"ARED1", s.Has(0), red1);
                    text(u"ARED2", s.Has(1), red2);
                    text(u"AREDB", true, s.Has(1) ? red2 : red1);
                    double diff = red2 - red1;
                    kxtachy::Fits(0, diff, 400, 400);
                    if (diff <= -200)
                        diff += 400;
                    const bool both = s.Has(0) && s.Has(1);
                    text(u"ADIFF", both, diff);
                    value = both ? red1 + diff / 2 : s.Has(0) ? red1 : red2;
                    if (const auto earlier = overSets.find(name); earlier != overSets.end())
                        kxtachy::Fits(earlier->second.first / earlier->second.second, value, 400, 400);
                    text(u"ARED", true, value);
                } else if (pass == 1) {
                    text(u"ZENITH1", s.Has(0), s.Has(0) ? s.Mean(0) : 0);
                    text(u"ZENITH2", s.Has(1), s.Has(1) ? s.Mean(1) : 0);
                    const bool both = s.Has(0) && s.Has(1);
                    const double sum = both ? s.Mean(0) + s.Mean(1) : 0;
                    text(u"ZENISUM", both, sum);
                    text(u"INDEX", both, (400 - sum) / 2);
                    value = both ? s.Mean(0) + (400 - sum) / 2 : s.Has(0) ? s.Mean(0) : 400 - s.Mean(1);
                    text(u"ZENITH", true, value);
                } else {
                    text(u"DIST1", s.Has(0), s.Has(0) ? s.Mean(0) : 0);
                    text(u"DIST2", s.Has(1), s.Has(1) ? s.Mean(1) : 0);
                    const bool both = s.Has(0) && s.Has(1);
                    text(u"DIFF", both, both ? s.Mean(1) - s.Mean(0) : 0);
                    const double r = both ? (s.Mean(0) + s.Mean(1)) / 2 : s.Has(0) ? s.Mean(0) : s.Mean(1);
                    reports.SetListValue(QStringLiteral("PRESS"),
                                         s.press > 500 ? QString::number(s.press, 'f', 4) : QString());
                    reports.SetListValue(QStringLiteral("TEMP"), s.temp > -99 ? QString::number(s.temp, 'f', 4) : QString());
                    const double mcorr = KxTargetEstimation::GetMeteoCorrection(instrument, s.temp, s.press, r) / 1000;
                    const double icorr = KxTargetEstimation::GetDistanceCorrection(instrument, 0, r) / 1000;
                    text(u"MCORR", true, mcorr);
                    text(u"ICORR", true, icorr);
                    value = r + icorr + mcorr;
                    text(u"DIST", true, value);
                }
                auto& [total, count] = overSets[name];
                total += value;
                ++count;
                const char16_t* result = pass == 0 ? u"ARES" : pass == 1 ? u"ZENIRES" : u"DIRES";
                text(result, lastSet, total / count);
            }
            reports.OutputList(reports.GotListValues(0) ? 1 : 0);
            begin = end;
        }
    }
    return 1;
}
