// KxRawDistanceReduction: every target's horizontal distance and height difference from its readings, stored in
// its target record, each distance listed with its corrections (instrument, atmosphere, reduction to the
// horizontal) and, with several, their mean against the estimated distance.

#include "tachy/KxRawDistanceReduction.h"

#include "obs/KxObsSet.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawStation.h"

#include <cmath>

namespace kxrawdistancereduction
{
QString Fixed7(double value)
{
    return QString::number(value, 'f', 7);
}
} // namespace kxrawdistancereduction

KxRawDistanceReduction::KxRawDistanceReduction(KxRawStation& station, int list, int z100dh)
    : m_station(station), m_reports(station.Reports()),
      m_estimation(*station.m_instruments, *station.m_prisms, m_reports, station.m_record.name,
                   station.EarthRadius(), station.Tolerances()),
      m_list(list), m_z100dh(z100dh)
{
}

bool KxRawDistanceReduction::ReduceTarget(KxObsTarget& target)
{
    KxObsSet apriori;
    const Collected collected = CollectReadings(target, apriori);
    if (!collected.any)
        return false;
    if (collected.lastSetup > 1 && !collected.heightsGiven)
        m_station.Warn(2, 24131u, target.name.left(16).trimmed());
    const KxTargetResult result = m_estimation.EstimateTarget(target.name.left(16), m_r, m_z100dh);
    StoreResult(target, result, apriori);
    if (m_list && (result.code == 1 || result.code == 5))
        ListTarget(target, result);
    return true;
}

/// The readings of kinds 1 to 7 of the target into the working arrays (heights 0 where one is not given), their
/// a-priori distance sigmas into `apriori`.
KxRawDistanceReduction::Collected KxRawDistanceReduction::CollectReadings(const KxObsTarget& target,
                                                                          KxObsSet& apriori)
{
    Collected collected;
    m_r.Clear();
    for (const KxRawReading& x : m_station.m_readings) {
        const int kind = x.Kind();
        if (x.name != target.name || kind < 1 || kind > 7)
            continue;
        double ih = x.ih;
        double th = x.th;
        if (ih > kxtachy::kHeightGivenBelow || th > kxtachy::kHeightGivenBelow)
            ih = th = 0;
        collected.heightsGiven = collected.heightsGiven || std::fabs(ih) > 1e-5 || std::fabs(th) > 1e-5;
        collected.lastSetup = x.setup;
        m_r.Add(kind * 10000 + x.instr * 100 + x.prism, ih, th, x.temp, x.press, x.dist, x.v, x.k);
        collected.any = true;
        if ((kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6) && x.dist > 0.001)
            apriori.Add(1, x.sdist);
    }
    return collected;
}

/// Flags 8 and 2 become 9; the a-priori sigma of the distances replaces a smaller estimated one.
void KxRawDistanceReduction::StoreResult(KxObsTarget& target, const KxTargetResult& result,
                                         const KxObsSet& apriori) const
{
    target.flags += static_cast<uint32_t>(result.code);
    if (target.flags == 10)
        target.flags = 9;
    target.e = result.e;
    target.sigmaE = result.sigmaE / 1000;
    target.dH = result.dh;
    target.sigmaDH = result.sigmaDH / 1000;
    if (apriori.GetCount() > 0 && apriori.GetEffectiveSigma() > target.sigmaE)
        target.sigmaE = apriori.GetEffectiveSigma();
}

/// The readings of the working arrays that give a distance of kinds 2, 3, 5 or 6.
std::vector<size_t> KxRawDistanceReduction::ListedReadings() const
{
    std::vector<size_t> listed;
    for (size_t i = 0; i < m_r.Size(); ++i) {
        const int kind = m_r.codes[i] / 10000;
        if (m_r.dist[i] > 1e-5 && (kind == 2 || kind == 3 || kind == 5 || kind == 6))
            listed.push_back(i);
    }
    return listed;
}

void KxRawDistanceReduction::ListTarget(const KxObsTarget& target, const KxTargetResult& result)
{
    const std::vector<size_t> listed = ListedReadings();
    if (listed.empty())
        return;
    ListHeading(listed.size());
    if (!m_list)
        return;
    KxObsSet distances;
    for (size_t i : listed)
        distances.Add(ListReading(target, i), 0.001);
    if (listed.size() >= 2)
        ListMean(target, result, distances);
    m_reports.OutputList(1);
}

/// The headings before the first listed distance of the station, then the template of the target.
void KxRawDistanceReduction::ListHeading(size_t listed)
{
    if (m_headingDue) {
        m_station.ListReductionStart();
        m_station.ListStationStart();
        m_list = m_reports.LoadTemplate(QStringLiteral("Raw.ReduceDistances1"), 0);
        if (m_list)
            m_reports.OutputList(1);
        m_headingDue = false;
    }
    if (m_list)
        m_list = m_reports.LoadTemplate(listed == 1 ? QStringLiteral("Raw.ReduceDistances2")
                                                    : QStringLiteral("Raw.ReduceDistances3"),
                                        0);
}

/// One distance with its corrections (slope distances only); its horizontal distance (m).
double KxRawDistanceReduction::ListReading(const KxObsTarget& target, size_t i)
{
    using kxrawdistancereduction::Fixed7;
    const int kind = m_r.codes[i] / 10000;
    const KxReadingTerms t = m_estimation.GetReadingTerms(m_r.codes[i], m_r.ih[i], m_r.th[i]);
    const bool slope = kind == 2 || kind == 3;
    m_reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
    m_reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(t.instrument));
    m_reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(t.prism));
    m_reports.SetListValue(QStringLiteral("IH"), m_r.ih[i] / 1000);
    m_reports.SetListValue(QStringLiteral("TH"), m_r.th[i] / 1000);
    m_reports.SetListValue(QStringLiteral("DOBS"), m_r.dist[i]);
    double disthz = m_r.dist[i];
    if (!slope)
        for (const char* name : {"IADD", "PADD", "ICORR", "MCORR", "IMCORR", "HCORR", "CORR"})
            m_reports.SetListValue(QString::fromLatin1(name), QString());
    if (slope) {
        const double icorr = m_r.temp[i] / 1000;
        const double mcorr = m_r.press[i] / 1000;
        const double hcorr = m_r.k[i] / 1000;
        m_reports.SetListValue(QStringLiteral("IADD"), Fixed7(t.instrumentValues[KxInstrument::kAdd]));
        m_reports.SetListValue(QStringLiteral("PADD"), Fixed7(t.prismValues[0]));
        m_reports.SetListValue(QStringLiteral("ICORR"), Fixed7(icorr));
        m_reports.SetListValue(QStringLiteral("MCORR"), Fixed7(mcorr));
        m_reports.SetListValue(QStringLiteral("IMCORR"), Fixed7(icorr + mcorr));
        m_reports.SetListValue(QStringLiteral("HCORR"), Fixed7(hcorr));
        m_reports.SetListValue(QStringLiteral("CORR"), Fixed7(icorr + mcorr + hcorr));
        disthz += icorr + mcorr + hcorr;
    }
    m_reports.SetListValue(QStringLiteral("DISTHZ"), disthz);
    return disthz;
}

/// The mean of several distances against the estimated one, with the warnings of distances that cannot be
/// averaged or scatter beyond the station's tolerance.
void KxRawDistanceReduction::ListMean(const KxObsTarget& target, const KxTargetResult& result,
                                      const KxObsSet& distances)
{
    double sigma = std::max(distances.GetMeanSigma(), result.sigmaE / 1000);
    bool warned = false;
    const double off = std::fabs(distances.GetMean() - result.e);
    if (off > 0.001) {
        m_station.Warn(2, 24149u, target.name.left(16).trimmed());
        m_station.m_unaveraged = true;
        sigma = std::max(sigma, off);
        warned = true;
    }
    if (sigma > m_station.m_params[KxRawParams::kTolDistance]) {
        m_station.Warn(2, 24114u, target.name.left(16).trimmed(), sigma);
        warned = true;
    }
    m_reports.SetListValue(QStringLiteral("DIST"), result.e);
    m_reports.SetListValue(QStringLiteral("SIGMA"), sigma);
    m_reports.SetListValue(QStringLiteral("$REMARK"), warned ? QStringLiteral("????") : QString());
}
