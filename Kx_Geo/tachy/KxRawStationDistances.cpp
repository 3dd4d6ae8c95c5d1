// KxRawStation::ReduceDistances: every target's horizontal distance and height difference from its readings
// (KxTargetEstimation), stored in its target record, each distance listed with its corrections; ListVertical
// lists every zenith angle and height difference with the height difference it alone gives.

#include "tachy/KxRawStation.h"

#include "app/KxCoreServices.h"
#include "obs/KxObsSet.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxTargetEstimation.h"

#include <cmath>

namespace
{
QString Fixed7(double value)
{
    return QString::number(value, 'f', 7);
}

/// The trigonometric height difference of one zenith angle, with its refraction and curvature terms.
struct ZenithHeight
{
    double rcorr = 0;
    double ecorr = 0;
    double corr = 0;
    double hdiff = 0;
};

ZenithHeight HeightOfZenith(double e, double dh, double k, double ih1, double th1, double zenith, double radius,
                            double tol3)
{
    constexpr double rho = kxtachy::kRho;
    const double alpha = (100 - zenith) / rho;
    const double c = e / radius;
    const auto f = [&](double g) {
        const double delta = th1 + g - ih1;
        const double q = delta / e / ((g / 2 + th1) / radius + 1) - c / 2 + delta * c / (6 * radius) - c * c * c / 24;
        // The refraction term uses the exact rho / 2, not a rounded 31.83.
        return 100 - std::atan(q) * rho - e * k / radius * (rho / 2);
    };
    double g = dh;
    double i = f(g) - zenith;
    for (int step = 0; std::fabs(i) > 5 * tol3 && step < 100; ++step) {
        g += i * e / rho / std::cos(alpha);
        i = f(g) - zenith;
    }
    ZenithHeight h;
    h.rcorr = -e * e * k / (2 * radius * std::cos(alpha));
    h.ecorr = g - e * std::tan(alpha) - ih1 + th1 - h.rcorr;
    h.corr = h.ecorr + h.rcorr;
    h.hdiff = g;
    return h;
}
} // namespace

int KxRawStation::ReduceDistances(int list, int listHeights, int z100dh, double start, double range)
{
    if (!Progress(start))
        return 0;
    if (!m_instruments || !m_prisms)
        return 0;
    m_unaveraged = false;
    KxReports& reports = Reports();
    KxTargetEstimation estimation(*m_instruments, *m_prisms, reports, m_record.name, EarthRadius());
    KxTargetReadings r;
    bool headingDue = true;
    const size_t count = m_record.targets.size();
    for (size_t j = 0; j < count; ++j) {
        KxObsTarget& target = m_record.targets[j];
        r.Clear();
        std::vector<int64_t> collected;
        KxObsSet apriori;
        bool heightsGiven = false;
        int lastSetup = 0;
        for (size_t i = 0; i < m_readings.size(); ++i) {
            const KxRawReading& x = m_readings[i];
            const int kind = x.Kind();
            if (x.name != target.name || kind < 1 || kind > 7)
                continue;
            double ih = x.ih;
            double th = x.th;
            if (ih > kxtachy::kHeightGivenBelow || th > kxtachy::kHeightGivenBelow)
                ih = th = 0;
            heightsGiven = heightsGiven || std::fabs(ih) > 1e-5 || std::fabs(th) > 1e-5;
            lastSetup = x.setup;
            r.Add(kind * 10000 + x.instr * 100 + x.prism, ih, th, x.temp, x.press, x.dist, x.v, x.k);
            collected.push_back(static_cast<int64_t>(i));
            if ((kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6) && x.dist > 0.001)
                apriori.Add(1, x.sdist);
        }
        if (collected.empty())
            continue;
        if (lastSetup > 1 && !heightsGiven)
            Warn(2, 24131u, target.name.left(16).trimmed());
        const KxTargetResult result = estimation.EstimateTarget(target.name.left(16), r, z100dh);
        target.flags += static_cast<uint32_t>(result.code);
        if (target.flags == 10)
            target.flags = 9;
        target.e = result.e;
        target.sigmaE = result.sigmaE / 1000;
        target.dH = result.dh;
        target.sigmaDH = result.sigmaDH / 1000;
        if (apriori.GetCount() > 0 && apriori.GetEffectiveSigma() > target.sigmaE)
            target.sigmaE = apriori.GetEffectiveSigma();
        if (list && (result.code == 1 || result.code == 5)) {
            std::vector<size_t> listed;
            for (size_t i = 0; i < r.Size(); ++i) {
                const int kind = r.codes[i] / 10000;
                if (r.dist[i] > 1e-5 && (kind == 2 || kind == 3 || kind == 5 || kind == 6))
                    listed.push_back(i);
            }
            if (!listed.empty()) {
                if (headingDue) {
                    ListReductionStart();
                    ListStationStart();
                    list = reports.LoadTemplate(QStringLiteral("Raw.ReduceDistances1"), 0);
                    if (list)
                        reports.OutputList(1);
                    headingDue = false;
                }
                if (list)
                    list = reports.LoadTemplate(listed.size() == 1 ? QStringLiteral("Raw.ReduceDistances2")
                                                                   : QStringLiteral("Raw.ReduceDistances3"),
                                                0);
            }
            if (list && !listed.empty()) {
                KxObsSet distances;
                for (size_t i : listed) {
                    const int kind = r.codes[i] / 10000;
                    const KxReadingTerms t = estimation.GetReadingTerms(r.codes[i], r.ih[i], r.th[i]);
                    const bool slope = kind == 2 || kind == 3;
                    reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
                    reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(t.instrument));
                    reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(t.prism));
                    reports.SetListValue(QStringLiteral("IH"), r.ih[i] / 1000);
                    reports.SetListValue(QStringLiteral("TH"), r.th[i] / 1000);
                    reports.SetListValue(QStringLiteral("DOBS"), r.dist[i]);
                    double disthz = r.dist[i];
                    if (!slope)
                        for (const char* name : {"IADD", "PADD", "ICORR", "MCORR", "IMCORR", "HCORR", "CORR"})
                            reports.SetListValue(QString::fromLatin1(name), QString());
                    if (slope) {
                        const double icorr = r.temp[i] / 1000;
                        const double mcorr = r.press[i] / 1000;
                        const double hcorr = r.k[i] / 1000;
                        reports.SetListValue(QStringLiteral("IADD"), Fixed7(t.instrumentValues[KxInstrument::kAdd]));
                        reports.SetListValue(QStringLiteral("PADD"), Fixed7(t.prismValues[0]));
                        reports.SetListValue(QStringLiteral("ICORR"), Fixed7(icorr));
                        reports.SetListValue(QStringLiteral("MCORR"), Fixed7(mcorr));
                        reports.SetListValue(QStringLiteral("IMCORR"), Fixed7(icorr + mcorr));
                        reports.SetListValue(QStringLiteral("HCORR"), Fixed7(hcorr));
                        reports.SetListValue(QStringLiteral("CORR"), Fixed7(icorr + mcorr + hcorr));
                        disthz += icorr + mcorr + hcorr;
                    }
                    reports.SetListValue(QStringLiteral("DISTHZ"), disthz);
                    distances.Add(disthz, 0.001);
                }
                if (listed.size() >= 2) {
                    double sigma = std::max(distances.GetMeanSigma(), result.sigmaE / 1000);
                    bool warned = false;
                    const double off = std::fabs(distances.GetMean() - result.e);
                    if (off > 0.001) {
                        Warn(2, 24149u, target.name.left(16).trimmed());
                        m_unaveraged = true;
                        sigma = std::max(sigma, off);
                        warned = true;
                    }
                    if (sigma > m_params[KxRawParams::kTolDistance]) {
                        Warn(2, 24114u, target.name.left(16).trimmed(), sigma);
                        warned = true;
                    }
                    reports.SetListValue(QStringLiteral("DIST"), result.e);
                    reports.SetListValue(QStringLiteral("SIGMA"), sigma);
                    reports.SetListValue(QStringLiteral("$REMARK"), warned ? QStringLiteral("????") : QString());
                }
                reports.OutputList(1);
            }
        }
        if (!Progress(start + range * static_cast<double>(j) / static_cast<double>(count)))
            return 0;
    }
    if (listHeights)
        ListVertical(z100dh);
    return 1;
}

int KxRawStation::ListVertical(int z100dh)
{
    if (!m_instruments || !m_prisms)
        return 1;
    KxReports& reports = Reports();
    const double radius = EarthRadius();
    const double tol3 = KxCoreServices::Get().GetTolerance(3, 0);
    bool listing = true;
    bool headingDue = true;
    const auto heading = [&] {
        if (!headingDue)
            return;
        ListReductionStart();
        ListStationStart();
        listing = reports.LoadTemplate(QStringLiteral("Raw.ListVertical1"), 0);
        if (listing)
            reports.OutputList(1);
        headingDue = false;
    };
    for (const KxObsTarget& target : m_record.targets) {
        const uint32_t flags = target.flags;
        struct Entry
        {
            const KxRawReading* reading;
            double ih1, th1, index, faceOne;
            int instrument, prism;
        };
        std::vector<Entry> entries;
        KxObsSet group;
        double groupKey = 0;
        bool groupOpen = false;
        const auto closeGroup = [&] {
            if (group.GetCount() == 0 || !listing)
                return;
            if (reports.LoadTemplate(QStringLiteral("Raw.ListVertical4"), 0)) {
                reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
                reports.SetListValue(QStringLiteral("ZENITH"), group.GetMean());
                reports.SetListValue(QStringLiteral("SIGMA"), group.GetCount() > 1 ? group.GetMeanSigma() : 0.0);
                reports.OutputList(1);
            }
            group.Empty();
        };
        for (const KxRawReading& x : m_readings) {
            const int kind = x.Kind();
            if (x.name != target.name || !(kind == 2 || kind == 4 || kind == 5 || kind == 7))
                continue;
            if ((kind == 2 || kind == 4) && x.v <= 0.001)
                continue;
            if (x.ih >= kxtachy::kHeightGivenBelow || x.th >= kxtachy::kHeightGivenBelow)
                continue;
            KxInstrument::Values instrument;
            KxPrisms::Values prism;
            m_instruments->GetInstrumentValues(x.instr, instrument);
            m_prisms->GetPrismValues(x.prism, prism);
            Entry e{&x, (instrument[KxInstrument::kH1] + x.ih) / 1000, (prism[1] + x.th) / 1000,
                    instrument[KxInstrument::kIndex], 0, x.instr, x.prism};
            double z = x.v + e.index;
            e.faceOne = z >= 200 ? 400 - z : z;
            const bool heightKind = kind == 5 || kind == 7;
            const bool trig = flags < 8 && flags != 4 && flags != 6;
            const bool horizontalSight = (flags == 4 || flags == 6) && z100dh && std::fabs(e.faceOne - 100) <= 0.001;
            if (heightKind || trig || horizontalSight) {
                entries.push_back(e);
                continue;
            }
            if (flags != 8 && flags != 9)
                continue;
            heading();
            if (!listing)
                continue;
            const double key = e.ih1 - e.th1;
            if (groupOpen && std::fabs(key - groupKey) > 1e-6 && group.GetCount() > 1)
                closeGroup();
            groupKey = key;
            groupOpen = true;
            if (!reports.LoadTemplate(QStringLiteral("Raw.ListVertical2"), 0))
                continue;
            group.Add(e.faceOne, 1);
            reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
            reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(e.instrument));
            reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(e.prism));
            reports.SetListValue(QStringLiteral("IH"), e.ih1);
            reports.SetListValue(QStringLiteral("TH"), e.th1);
            reports.SetListValue(QStringLiteral("ZENITH1"), Fixed7(x.v));
            reports.SetListValue(QStringLiteral("ZENITH2"), Fixed7(e.faceOne));
            reports.SetListValue(QStringLiteral("ICORR"), Fixed7(e.index));
            for (const char* name : {"RCORR", "ECORR", "CORR", "HDIFF"})
                reports.SetListValue(QString::fromLatin1(name), QString());
            reports.OutputList(1);
        }
        closeGroup();
        if (entries.empty())
            continue;
        heading();
        if (!listing)
            continue;
        listing = reports.LoadTemplate(entries.size() == 1 ? QStringLiteral("Raw.ListVertical2")
                                                           : QStringLiteral("Raw.ListVertical3"),
                                       0);
        if (!listing)
            continue;
        KxObsSet heights;
        for (const Entry& e : entries) {
            const KxRawReading& x = *e.reading;
            const int kind = x.Kind();
            reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
            reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(e.instrument));
            reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(e.prism));
            reports.SetListValue(QStringLiteral("IH"), e.ih1);
            reports.SetListValue(QStringLiteral("TH"), e.th1);
            double hdiff = 0;
            const auto empty = [&reports](std::initializer_list<const char*> names) {
                for (const char* name : names)
                    reports.SetListValue(QString::fromLatin1(name), QString());
            };
            if (kind == 5 || kind == 7) {
                reports.SetListValue(QStringLiteral("ZENITH1"), Fixed7(x.v));
                empty({"ZENITH2", "ICORR", "RCORR", "ECORR", "CORR"});
                hdiff = x.v + e.ih1 - e.th1;
            } else {
                reports.SetListValue(QStringLiteral("ZENITH1"), Fixed7(x.v));
                reports.SetListValue(QStringLiteral("ZENITH2"), Fixed7(e.faceOne));
                reports.SetListValue(QStringLiteral("ICORR"), Fixed7(e.index));
                if (flags < 8 && flags != 4 && flags != 6) {
                    const ZenithHeight h =
                        HeightOfZenith(target.e, target.dH, x.k, e.ih1, e.th1, e.faceOne, radius, tol3);
                    reports.SetListValue(QStringLiteral("RCORR"), Fixed7(h.rcorr));
                    reports.SetListValue(QStringLiteral("ECORR"), Fixed7(h.ecorr));
                    reports.SetListValue(QStringLiteral("CORR"), Fixed7(h.corr));
                    hdiff = h.hdiff;
                } else {
                    empty({"RCORR", "ECORR", "CORR"});
                    hdiff = e.ih1 - e.th1;
                }
            }
            reports.SetListValue(QStringLiteral("HDIFF"), Fixed7(hdiff));
            heights.Add(hdiff, 1);
        }
        if (entries.size() >= 2) {
            reports.SetListValue(QStringLiteral("HEIGHT"), heights.GetMean());
            reports.SetListValue(QStringLiteral("SIGMA"), heights.GetMeanSigma());
            const bool bad = heights.GetMeanSigma() > m_params[KxRawParams::kTolHeight];
            if (bad)
                Warn(2, 24113u, target.name.left(16).trimmed(), heights.GetMeanSigma());
            reports.SetListValue(QStringLiteral("$REMARK"), bad ? QStringLiteral("????") : QString());
        }
        reports.OutputList(1);
    }
    return 1;
}
