// KxFacadeCutReport: the computation and orientation lists of the facade points by intersection.

#include "linecons/KxFacadeCutReport.h"

#include "app/KxReports.h"
#include "obsmodel/KxObsStation.h"

namespace kxfacadecutreport
{
constexpr double kOrientationFactor = 10.0;
} // namespace kxfacadecutreport

// Without reports the object starts as failed, which makes Add and Finish return before they use
// the pointer.
KxFacadeCutReport::KxFacadeCutReport(KxReports* reports, Facade facade)
    : m_reports(reports), m_facade(std::move(facade)), m_failed(reports == nullptr)
{}

bool KxFacadeCutReport::WriteFacade()
{
    // Set before the template is loaded, so the facade's heading is attempted once only.
    m_facadeWritten = true;
    if (!m_reports->LoadTemplate(QStringLiteral("Geo.CalcFacade2"), 0)) return false;
    m_reports->SetListValue(QStringLiteral("$TITLE"), m_facade.title);
    m_reports->SetListValue(QStringLiteral("$NAME"), m_facade.name);
    m_reports->SetListValue(QStringLiteral("PAR"), m_facade.parallel);
    m_reports->OutputList(1);
    return true;
}

bool KxFacadeCutReport::OpenStation(const QString& name)
{
    // The list of the station before is output before the next template is loaded. The flag is
    // cleared at once, so that a failed load leaves nothing pending.
    if (m_pending) m_reports->OutputList(1);
    m_pending = false;
    if (!m_reports->LoadTemplate(QStringLiteral("Geo.CalcFacade3"), 0)) return false;
    m_reports->SetListValue(QStringLiteral("$SNAME"), name);
    m_pending = true;
    return true;
}

// Results must arrive grouped by station, since each change of station opens a new block: the
// order A, B, A gives three. The first call also writes the facade's heading. After a failed
// template, all further results are ignored.
void KxFacadeCutReport::Add(std::int64_t station, const QString& stationName, const KxFacadeCut::Target& target,
                            const KxFacadeCut::Result& r)
{
    if (m_failed) return;
    if (!m_facadeWritten && !WriteFacade()) {
        m_failed = true;
        return;
    }
    // Testing the pending flag as well opens a block on the first call and after Finish, even if
    // the station equals the stored one.
    if (station != m_station || !m_pending) {
        m_station = station;
        if (!OpenStation(stationName)) {
            m_failed = true;
            return;
        }
    }
    KxReports& reports = *m_reports;
    reports.SetListValue(QStringLiteral("$NAME"), r.name);
    reports.SetListValue(QStringLiteral("AZIM"), target.direction);
    reports.SetListValue(QStringLiteral("DIST"), r.distance);
    reports.SetListValue(QStringLiteral("ZENIT1"), r.zenith1);
    reports.SetListValue(QStringLiteral("RCORR"), r.curvature);
    reports.SetListValue(QStringLiteral("KCORR"), r.refraction);
    reports.SetListValue(QStringLiteral("ZCORR"), r.curvature + r.refraction);
    reports.SetListValue(QStringLiteral("ZENIT2"), r.zenith2);
    reports.SetListValue(QStringLiteral("IMINT"), target.instrumentMinusTarget);
    reports.SetListValue(QStringLiteral("RISE"), r.rise);
    // The effect of both angle corrections on the height, as the difference of the two rises.
    reports.SetListValue(QStringLiteral("HCORR"), r.correctedRise - r.rise);
    reports.SetListValue(QStringLiteral("CRISE"), r.correctedRise);
    reports.SetListValue(QStringLiteral("EAST"), r.x);
    reports.SetListValue(QStringLiteral("NORTH"), r.y);
    reports.SetListValue(QStringLiteral("HEIGHT"), r.height);
}

// Needed after the last Add, because a station's block is otherwise output only when the next one
// opens. A second call does nothing.
void KxFacadeCutReport::Finish()
{
    if (!m_failed && m_pending) m_reports->OutputList(1);
    m_pending = false;
}

void KxFacadeCutReport::ListOrientations(KxReports& reports, const std::vector<const KxObsStation*>& stations)
{
    if (reports.LoadTemplate(QStringLiteral("Geo.CalcFacade1"), 1)) reports.OutputList(1);
    // Stays true until one station's orientation has been computed, so stations that fail at the
    // start do not use up the mark of the first. Null entries are skipped, and a missing heading
    // template does not stop the stations.
    bool first = true;
    for (const KxObsStation* station : stations) {
        if (!station) continue;
        KxOrientationFit fit;
        if (station->CalcOrientation(fit, kxfacadecutreport::kOrientationFactor, reports, first)) first = false;
    }
}
