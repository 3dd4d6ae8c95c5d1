// KxDistDialog: picking the points, the leg readings, the rubber band and the list of the polar and follow
// distance tool.

#include "clicktools/ui/KxDistDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "clicktools/ui/KxClickToolTexts.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QPolygon>
#include <cmath>

namespace kxdistdialog
{
/// The field texts of the slope values ("%.8f").
QString Fixed8(double value)
{
    return kxw::Format(QStringLiteral("%.8f"), value);
}
QString Dist(double value, int fewer)
{
    return KxStdFile::FormatDist(value, fewer, u'.', 0);
}
} // namespace kxdistdialog

// Measures distances between clicked points, either from the first point to each later one (polar)
// or from point to point (follow). CatchPoint adds the point and lets ComputeLeg work out the leg,
// show its reading and, if a list template was loaded, pass it to WriteLeg. Between clicks
// CatchCoords moves the rubber band and may show a live reading to the cursor. The constructor
// prepares the report list and the destructor outputs it, so the list covers the tool's whole
// life. All distances share the reduction datum chosen at the start.
KxDistDialog::KxDistDialog(kxw::Wnd* owner, KxCoorBase* project, int polar)
    : KxArrayDialog(kTemplateId, owner), m_bPolar(polar ? 1 : 0)
{
    m_pBase = project;
    m_strResult = kxclicktext::Text(kxclicktext::kStartPrompt);
    KxDatum* datum = project ? project->GetDatum() : nullptr;
    if (datum && project->CanReduceObs() && KxDatum::PresetReduction()) m_pReduceDatum = datum;
    m_pReports = KxCoreServices::Get().GetReports(1);
    if (m_pReports) {
        if (m_pReduceDatum) m_pReduceDatum->Report(*m_pReports, QString(), 1);
        const QString name =
            m_bPolar ? QStringLiteral("ToolDlg.CalculatePolar") : QStringLiteral("ToolDlg.CalculateFollow");
        m_bTemplate = m_pReports->LoadTemplate(name, 1) == 1 ? 1 : 0;
        if (m_bTemplate) kxw::Trace(QStringLiteral("KxDistDialog::KxDistDialog: List template loaded!"));
    }
    if (m_bTemplate)
        m_pReports->SetListValue(
            QStringLiteral("$REDUCE"),
            kxclicktext::Text(m_pReduceDatum ? kxclicktext::kReduction : kxclicktext::kNoReduction));
    CreateHidden(owner);
    m_nWanted = kWantPoint;
}

KxDistDialog::~KxDistDialog()
{
    // m_bTemplate is set only after a template was loaded from m_pReports; without one there is no
    // list to finish.
    if (!m_bTemplate || !m_pReports) return;
    // Fewer than two points make no leg, so the list is closed with 0 instead of the 1 used for a
    // filled one.
    if (GetSize() < 2) {
        m_pReports->OutputList(0);
        return;
    }
    if (!m_bPolar) {
        m_pReports->SetListValue(QStringLiteral("HZLEN"), m_dHzSum);
        m_pReports->SetListValue(QStringLiteral("HZLENCOOR"), m_dHzCoordSum);
        // Slope lengths exist only if some leg had heights. A sum of zero leaves both fields empty
        // instead of printing a length of 0.
        const bool slopes = m_dSlopeSum > 0.0;
        m_pReports->SetListValue(QStringLiteral("3DLEN"), slopes ? kxdistdialog::Dist(m_dSlopeSum, 0) : QString());
        m_pReports->SetListValue(QStringLiteral("3DLENCOOR"),
                                 slopes ? kxdistdialog::Dist(m_dSlopeCoordSum, 0) : QString());
    }
    m_pReports->OutputList(1);
}

KxLegEnd KxDistDialog::End(std::int64_t index) const
{
    KxLegEnd end;
    // An index outside the project gives a default end, so callers need no check of their own, for
    // example when GetAt returned -1.
    if (!m_pBase || index < 0 || index >= m_pBase->GetPointCount()) return end;
    end.name = m_pBase->GetPointName(index, 0);
    end.validity = m_pBase->GetPointValidity(index);
    const KxPoint p = m_pBase->GetPoint(index);
    end.east = p.x;
    end.north = p.y;
    end.height = m_pBase->GetPoint3D(index).z;
    return end;
}

int KxDistDialog::CatchPoint(std::int64_t index)
{
    m_ptCursor.Invalidate();
    Add(index);
    if (GetSize() >= 2) {
        ComputeLeg();
        // Freezes the reading: while this flag is set, cursor moves no longer overwrite the leg
        // just measured.
        m_bLegShown = 1;
    }
    NotifyChanged(0, nullptr);
    return 1;
}

QString KxDistDialog::Reading(double dist, double bearing) const
{
    const QString suffix = m_pReduceDatum ? kxclicktext::Text(kxclicktext::kReducedMark) : QString();
    return kxw::Format(kxclicktext::Text(kxclicktext::kDistFormat), kxdistdialog::Dist(dist, 1), suffix) +
           KxHexEdit::GonToUser(bearing, -11, 1);
}

void KxDistDialog::ComputeLeg()
{
    const std::int64_t n = GetSize();
    // With the points 5, 8, 9 picked, the third click measures 5 to 9 in polar mode and 8 to 9 in
    // follow mode. Both need at least two entries, which CatchPoint checks before the call.
    const KxLegEnd from = End(m_bPolar ? GetAt(0) : GetAt(n - 2));
    const KxLegEnd to = End(GetAt(n - 1));
    m_last = KxDistLeg::Compute(from, to, m_pReduceDatum);
    m_strResult = Reading(m_last.dist, m_last.bearing);
    if (m_last.heights)
        m_strResult +=
            kxw::Format(kxclicktext::Text(kxclicktext::kHeightFormat), KxStdFile::FormatDeltaH(m_last.dH, 1, u'.', 0),
                        m_last.hasSlope ? kxdistdialog::Dist(m_last.Slope(), 1) : QString());
    if (m_bTemplate) WriteLeg(from, to, m_last);
}

void KxDistDialog::WriteLeg(const KxLegEnd& from, const KxLegEnd& to, const KxDistLeg& leg)
{
    using kxdistdialog::Fixed8;
    KxReports& r = *m_pReports;
    // The digit is appended to the field names, so the same code fills $NAME1, EAST1 and so on for
    // the start and $NAME2, EAST2 for the target.
    const auto coordinates = [&r](const KxLegEnd& end, const QString& digit) {
        r.SetListValue(QStringLiteral("$NAME") + digit, end.name);
        r.SetListValue(QStringLiteral("EAST") + digit, KxStdFile::FormatX(end.east, end.validity, 0, u'.', 0));
        r.SetListValue(QStringLiteral("NORTH") + digit, KxStdFile::FormatY(end.north, end.validity, 0, u'.', 0));
        r.SetListValue(QStringLiteral("HEIGHT") + digit,
                       end.HasHeight() ? KxStdFile::FormatZ(end.height, end.validity, 0, u'.', 0) : QString());
    };
    // Two entries mean that this is the first leg: it sets the start point's fields, restarts the
    // horizontal sums and fixes the bearing that polar mode refers to.
    const bool first = GetSize() == 2;
    if (first) {
        coordinates(from, QStringLiteral("1"));
        m_dHzSum = 0.0;
        m_dHzCoordSum = 0.0;
        m_dFirstBearing = leg.bearing;
    }
    coordinates(to, QStringLiteral("2"));
    // A coordinate difference is known only where both ends have that coordinate, so the validity
    // bits are combined with AND: 7 and 3 leave 3.
    const std::uint32_t common = from.validity & to.validity;
    r.SetListValue(QStringLiteral("DEAST"), KxStdFile::FormatX(leg.dEast, common, 0, u'.', 0));
    r.SetListValue(QStringLiteral("DNORTH"), KxStdFile::FormatY(leg.dNorth, common, 0, u'.', 0));
    const auto field = [&r](const char* key, bool given, double value) {
        r.SetListValue(QString::fromLatin1(key), given ? Fixed8(value) : QString());
    };
    field("SDIST", leg.heights, leg.slopeDist);
    field("SDISTCOOR", leg.heights, leg.slopeDistCoord);
    // The arguments are evaluated before the lambda looks at its flag, so the condition has to be
    // repeated here to keep Slope from being called for a leg without one. The inverse values
    // below are guarded the same way.
    field("SLOPE", leg.hasSlope, leg.hasSlope ? leg.Slope() : 0.0);
    field("SLOPEN", leg.hasInverse, leg.hasInverse ? leg.Inverse() : 0.0);
    field("SLOPEA", leg.heights, leg.vAngle);
    field("SLOPECOOR", leg.hasSlopeCoord, leg.hasSlopeCoord ? leg.SlopeCoord() : 0.0);
    field("SLOPENCOOR", leg.hasSlopeCoord && leg.dH != 0.0, leg.dH != 0.0 ? leg.InverseCoord() : 0.0);
    field("SLOPEACOOR", leg.heights, leg.vAngleCoord);
    field("DELTAH", leg.heights, leg.dH);
    r.SetListValue(QStringLiteral("AZIMUTH"), leg.bearing);
    if (m_bPolar) {
        double reduced = leg.bearing - m_dFirstBearing;
        // The plain difference can fall outside a full circle of 400: a first bearing of 390 and a
        // next one of 10 give -380, which is the same direction as 20.
        AdaptCyclically(200.0, &reduced, 400.0, 1e20);
        r.SetListValue(QStringLiteral("AZIMRED"), reduced);
    }
    r.SetListValue(QStringLiteral("HZDIST"), leg.dist);
    r.SetListValue(QStringLiteral("HZDISTCOOR"), leg.coordDist);
    // Written as the deviation from 1 in parts per million: a scale of 1.0004 gives 400.
    r.SetListValue(QStringLiteral("SCALE"), (leg.scale - 1.0) * 1000000.0);
    // The sums grow only while a template is in use, because WriteLeg is not called otherwise; the
    // destructor reads them under the same condition.
    m_dHzSum += leg.dist;
    m_dHzCoordSum += leg.coordDist;
    m_dSlopeSum += leg.slopeDist;
    m_dSlopeCoordSum += leg.slopeDistCoord;
}

std::int64_t KxDistDialog::BandStart() const
{
    // On an empty list both branches yield -1, which End and PointPosition turn into an end or
    // position without data.
    return m_bPolar ? GetAt(0) : GetAt(GetSize() - 1);
}

void KxDistDialog::ShowLiveReading()
{
    const KxLegEnd from = End(BandStart());
    const double dx = m_ptCursor.x - from.east;
    const double dy = m_ptCursor.y - from.north;
    const double w = std::hypot(dx, dy);
    const double bearing = ArcTan(dx, dy, 2, 1);
    // Reducing a distance needs a height. When the start point has none, the datum's site level
    // stands in for it; without a datum the point's own value is passed on.
    const double height = from.HasHeight() || !m_pReduceDatum ? from.height : m_pReduceDatum->GetSiteLevel();
    // The live text has the same form as that of a finished leg but no height part, since the
    // cursor has no height.
    m_strResult = Reading(KxDistLeg::Reduce(m_pReduceDatum, from.east, from.north, height, w, bearing), bearing);
}

int KxDistDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags == 0 && GetSize() > 0) {
        m_ptCursor = KxPoint(x, y);
        // The band follows the cursor in either case; only the text waits until the frozen leg has
        // been released.
        if (!m_bLegShown) ShowLiveReading();
        NotifyChanged(0, nullptr);
    } else if (flags == 3) {
        // The first event with flag 3 after a measured leg just releases the frozen reading, and
        // the next one cancels the tool. The old flag is saved because it is cleared before the
        // decision.
        const int shown = m_bLegShown;
        m_bLegShown = 0;
        if (!shown) OnCancel();
    }
    return 1;
}

void KxDistDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double)
{
    if (!dc || GetSize() == 0) return;
    const QPoint first = GetDrawPoint(PointPosition(GetAt(0)), pixelX, orgX, pixelY, orgY);
    QPolygon polygon;
    for (std::int64_t i = 0; i < GetSize(); ++i) {
        const KxPoint p = PointPosition(GetAt(i));
        // Points without position are left out of the drawing. In follow mode the line then runs
        // straight from the neighbour before to the neighbour after.
        if (!p.Valid()) continue;
        const QPoint d = GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
        // Polar mode draws one ray from the first point to each later one; follow mode collects
        // the points and draws them as one line after the loop.
        if (m_bPolar && i > 0) {
            dc->MoveTo(first);
            dc->LineTo(d);
        }
        polygon << d;
    }
    if (!m_bPolar && polygon.size() > 1) dc->Polyline(polygon);
    const KxPoint start = PointPosition(BandStart());
    if (!m_ptCursor.Valid() || !start.Valid()) return;
    // The pen is saved because SelectDottedPen replaces it, and it is selected again at the end so
    // that later drawing by the view is not dotted.
    const QPen pen = dc->GetPen();
    SelectDottedPen(dc, colour);
    dc->MoveTo(GetDrawPoint(start, pixelX, orgX, pixelY, orgY));
    dc->LineTo(GetDrawPoint(m_ptCursor, pixelX, orgX, pixelY, orgY));
    dc->SelectPen(pen);
}
