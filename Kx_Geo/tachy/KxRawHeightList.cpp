// KxRawHeightList: every zenith angle and height difference of each target listed with its reductions. The
// readings that enter the target's heights are listed together with the height difference each gives and their
// mean; zenith angles of a target known by zenith angles only are listed on their own, grouped by instrument
// minus target height.

#include "tachy/KxRawHeightList.h"

#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawStation.h"

#include <cmath>

namespace kxrawheightlist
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

/// Targets whose heights come from their zenith angles with distances.
bool Trigonometric(uint32_t flags)
{
    return flags < 8 && flags != 4 && flags != 6;
}
} // namespace kxrawheightlist

KxRawHeightList::KxRawHeightList(KxRawStation& station, int z100dh)
    : m_station(station), m_reports(station.Reports()), m_z100dh(z100dh), m_radius(station.EarthRadius()),
      m_tol3(station.Tolerances().angle)
{
}

void KxRawHeightList::ListTarget(const KxObsTarget& target)
{
    m_entries.clear();
    m_group.Empty();
    m_groupKey = 0;
    m_groupOpen = false;
    CollectEntries(target);
    CloseGroup(target);
    if (m_entries.empty())
        return;
    Heading();
    if (!m_listing)
        return;
    m_listing = m_reports.LoadTemplate(m_entries.size() == 1 ? QStringLiteral("Raw.ListVertical2")
                                                             : QStringLiteral("Raw.ListVertical3"),
                                       0);
    if (m_listing)
        ListEntries(target);
}

/// The zenith angles and height differences of the target with both heights given; those that do not enter its
/// heights are listed on their own for a target known by zenith angles only.
void KxRawHeightList::CollectEntries(const KxObsTarget& target)
{
    for (const KxRawReading& x : m_station.m_readings) {
        const int kind = x.Kind();
        if (x.name != target.name || !(kind == 2 || kind == 4 || kind == 5 || kind == 7))
            continue;
        if ((kind == 2 || kind == 4) && x.v <= 0.001)
            continue;
        if (x.ih >= kxtachy::kHeightGivenBelow || x.th >= kxtachy::kHeightGivenBelow)
            continue;
        const Entry e = MakeEntry(x);
        if (EntersHeights(target, e))
            m_entries.push_back(e);
        else if (target.flags == 8 || target.flags == 9)
            ListZenithAlone(target, e);
    }
}

KxRawHeightList::Entry KxRawHeightList::MakeEntry(const KxRawReading& x) const
{
    KxInstrument::Values instrument;
    KxPrisms::Values prism;
    m_station.m_instruments->GetInstrumentValues(x.instr, instrument);
    m_station.m_prisms->GetPrismValues(x.prism, prism);
    Entry e{&x, (instrument[KxInstrument::kH1] + x.ih) / 1000, (prism[1] + x.th) / 1000,
            instrument[KxInstrument::kIndex], 0, x.instr, x.prism};
    double z = x.v + e.index;
    e.faceOne = z >= 200 ? 400 - z : z;
    return e;
}

/// Height differences always; zenith angles of a target with trigonometric heights, or horizontal sights of a
/// target with a height difference only.
bool KxRawHeightList::EntersHeights(const KxObsTarget& target, const Entry& e) const
{
    const int kind = e.reading->Kind();
    const uint32_t flags = target.flags;
    const bool horizontalSight = (flags == 4 || flags == 6) && m_z100dh && std::fabs(e.faceOne - 100) <= 0.001;
    return kind == 5 || kind == 7 || kxrawheightlist::Trigonometric(flags) || horizontalSight;
}

void KxRawHeightList::Heading()
{
    if (!m_headingDue)
        return;
    m_station.ListReductionStart();
    m_station.ListStationStart();
    m_listing = m_reports.LoadTemplate(QStringLiteral("Raw.ListVertical1"), 0);
    if (m_listing)
        m_reports.OutputList(1);
    m_headingDue = false;
}

/// A zenith angle that gives no height, in its group of equal instrument minus target heights.
void KxRawHeightList::ListZenithAlone(const KxObsTarget& target, const Entry& e)
{
    using kxrawheightlist::Fixed7;
    Heading();
    if (!m_listing)
        return;
    const double key = e.ih1 - e.th1;
    if (m_groupOpen && std::fabs(key - m_groupKey) > 1e-6 && m_group.GetCount() > 1)
        CloseGroup(target);
    m_groupKey = key;
    m_groupOpen = true;
    if (!m_reports.LoadTemplate(QStringLiteral("Raw.ListVertical2"), 0))
        return;
    m_group.Add(e.faceOne, 1);
    m_reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
    m_reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(e.instrument));
    m_reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(e.prism));
    m_reports.SetListValue(QStringLiteral("IH"), e.ih1);
    m_reports.SetListValue(QStringLiteral("TH"), e.th1);
    m_reports.SetListValue(QStringLiteral("ZENITH1"), Fixed7(e.reading->v));
    m_reports.SetListValue(QStringLiteral("ZENITH2"), Fixed7(e.faceOne));
    m_reports.SetListValue(QStringLiteral("ICORR"), Fixed7(e.index));
    SetEmpty({"RCORR", "ECORR", "CORR", "HDIFF"});
    m_reports.OutputList(1);
}

void KxRawHeightList::CloseGroup(const KxObsTarget& target)
{
    if (m_group.GetCount() == 0 || !m_listing)
        return;
    if (m_reports.LoadTemplate(QStringLiteral("Raw.ListVertical4"), 0)) {
        m_reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
        m_reports.SetListValue(QStringLiteral("ZENITH"), m_group.GetMean());
        m_reports.SetListValue(QStringLiteral("SIGMA"), m_group.GetCount() > 1 ? m_group.GetMeanSigma() : 0.0);
        m_reports.OutputList(1);
    }
    m_group.Empty();
}

void KxRawHeightList::ListEntries(const KxObsTarget& target)
{
    KxObsSet heights;
    for (const Entry& e : m_entries)
        heights.Add(ListEntry(target, e), 1);
    if (m_entries.size() >= 2)
        ListMean(target, heights);
    m_reports.OutputList(1);
}

/// One row of the target's heights; the height difference it gives (m).
double KxRawHeightList::ListEntry(const KxObsTarget& target, const Entry& e)
{
    using kxrawheightlist::Fixed7;
    const KxRawReading& x = *e.reading;
    m_reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
    m_reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(e.instrument));
    m_reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(e.prism));
    m_reports.SetListValue(QStringLiteral("IH"), e.ih1);
    m_reports.SetListValue(QStringLiteral("TH"), e.th1);
    double hdiff = 0;
    if (x.Kind() == 5 || x.Kind() == 7) {
        m_reports.SetListValue(QStringLiteral("ZENITH1"), Fixed7(x.v));
        SetEmpty({"ZENITH2", "ICORR", "RCORR", "ECORR", "CORR"});
        hdiff = x.v + e.ih1 - e.th1;
    } else {
        hdiff = ListZenith(target, e);
    }
    m_reports.SetListValue(QStringLiteral("HDIFF"), Fixed7(hdiff));
    return hdiff;
}

/// The zenith columns of a row: the trigonometric height with its reductions, or a horizontal sight.
double KxRawHeightList::ListZenith(const KxObsTarget& target, const Entry& e)
{
    using kxrawheightlist::Fixed7;
    const KxRawReading& x = *e.reading;
    m_reports.SetListValue(QStringLiteral("ZENITH1"), Fixed7(x.v));
    m_reports.SetListValue(QStringLiteral("ZENITH2"), Fixed7(e.faceOne));
    m_reports.SetListValue(QStringLiteral("ICORR"), Fixed7(e.index));
    if (!kxrawheightlist::Trigonometric(target.flags)) {
        SetEmpty({"RCORR", "ECORR", "CORR"});
        return e.ih1 - e.th1;
    }
    const kxrawheightlist::ZenithHeight h =
        kxrawheightlist::HeightOfZenith(target.e, target.dH, x.k, e.ih1, e.th1, e.faceOne, m_radius, m_tol3);
    m_reports.SetListValue(QStringLiteral("RCORR"), Fixed7(h.rcorr));
    m_reports.SetListValue(QStringLiteral("ECORR"), Fixed7(h.ecorr));
    m_reports.SetListValue(QStringLiteral("CORR"), Fixed7(h.corr));
    return h.hdiff;
}

void KxRawHeightList::ListMean(const KxObsTarget& target, const KxObsSet& heights)
{
    m_reports.SetListValue(QStringLiteral("HEIGHT"), heights.GetMean());
    m_reports.SetListValue(QStringLiteral("SIGMA"), heights.GetMeanSigma());
    const bool bad = heights.GetMeanSigma() > m_station.m_params[KxRawParams::kTolHeight];
    if (bad)
        m_station.Warn(2, 24113u, target.name.left(16).trimmed(), heights.GetMeanSigma());
    m_reports.SetListValue(QStringLiteral("$REMARK"), bad ? QStringLiteral("????") : QString());
}

void KxRawHeightList::SetEmpty(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        m_reports.SetListValue(QString::fromLatin1(name), QString());
}
