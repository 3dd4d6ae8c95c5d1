// KxOffsetDialog: the reference alignment, the perpendiculars of clicked points, their readings and list.

#include "clicktools/ui/KxOffsetDialog.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxLineAxis.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "clicktools/KxDistLeg.h"
#include "clicktools/ui/KxClickToolTexts.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

namespace kxoffsetdialog
{
/// The search window beyond the ends: this part of the reference's length plus kBeyond (m).
constexpr double kWiden = 0.2;
constexpr double kBeyond = 100.0;
/// The search window to either side (m).
constexpr double kAside = 1000.0;
/// A station this near to an element's end lies on it (m).
constexpr double kAtEnd = 0.0005;

QString Dist(double value, int fewer)
{
    return KxStdFile::FormatDist(value, fewer, u'.', 0);
}

/// The marker of a station at the start or end of a horizontal element; empty elsewhere.
QString ElementMarker(const KxLineAxis& axis, double station)
{
    // The ends of the elements are compared until one lies within 0.5 mm: with an element from 100
    // to 150, station 150.0004 gets the marker and 150.001 does not. The caller passes the
    // unreduced station, as the element limits are not reduced either.
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        double s1 = 0.0, s2 = 0.0;
        axis.GetElementMinMaxStation(i, &s1, &s2);
        if (std::abs(station - s1) <= kAtEnd || std::abs(station - s2) <= kAtEnd)
            return QStringLiteral("<---------------");
    }
    return QString();
}
} // namespace kxoffsetdialog

// The reduction datum and the reference are settled first, because the report and the list values
// below depend on them. Either may stay null: without a datum the readings stay unreduced, without
// a reference every clicked point is refused.
KxOffsetDialog::KxOffsetDialog(kxw::Wnd* owner, KxCoorBase* project) : KxArrayDialog(kTemplateId, owner)
{
    m_pBase = project;
    m_strResult = kxclicktext::Text(kxclicktext::kPointPrompt);
    KxDatum* datum = project ? project->GetDatum() : nullptr;
    if (datum && project->CanReduceObs() && KxDatum::PresetReduction()) m_pReduceDatum = datum;
    KxAxes* axes = project ? project->GetAxes(1) : nullptr;
    KxCoorLine* line = project ? project->GetActiveLine() : nullptr;
    // An active polyline with full 2D positions goes first and gets a line axis of its own; the
    // active alignment is only asked when there is no such polyline.
    if (axes && line && line->IsFull2D())
        m_pReference = axes->CreateLineAxis(project->GetLineIndex(line), 1, line->GetName(1));
    else if (axes && project->GetActiveAxis() >= 0)
        m_pReference = axes->GetLineAxis(project->GetActiveAxis());
    m_pReports = KxCoreServices::Get().GetReports(1);
    if (m_pReports) {
        if (m_pReduceDatum) m_pReduceDatum->Report(*m_pReports, QString(), 1);
        // m_bTemplate can be 1 only when there is a report writer, which is why WriteRecord may
        // use m_pReports without a check.
        m_bTemplate = m_pReports->LoadTemplate(QStringLiteral("ToolDlg.CalculateOffset"), 1) == 1 ? 1 : 0;
    }
    if (m_bTemplate) {
        m_pReports->SetListValue(QStringLiteral("$LINE"), m_pReference ? m_pReference->GetName() : QString());
        m_pReports->SetListValue(
            QStringLiteral("$REDUCE"),
            kxclicktext::Text(m_pReduceDatum ? kxclicktext::kReduction : kxclicktext::kNoReduction));
    }
    CreateHidden(owner);
    m_nWanted = kWantPoint;
}

KxOffsetDialog::~KxOffsetDialog()
{
    if (m_bTemplate && m_pReports) m_pReports->OutputList(m_bRecordWritten);
}

// Measured points, the live reading and the drawing all get their perpendicular here, so they
// share one search window. Without a reference or a station range the foot keeps code 0, which
// callers must test before using the other fields.
KxOffsetFoot KxOffsetDialog::FootOf(double east, double north) const
{
    using namespace kxoffsetdialog;
    KxOffsetFoot foot;
    double first = 0.0, last = 0.0;
    if (!m_pReference || !m_pReference->GetMinMaxStation(&first, &last, 1)) return foot;
    // A reference from station 0 to 500 is widened by 0.2 * 500 + 100 = 200 m, so stations from
    // -200 to 700 are searched.
    const double widen = kWiden * (last - first) + kBeyond;
    double result[2] = {0.0, 0.0};
    double at[2] = {0.0, 0.0};
    foot.code = m_pReference->GetStation(east, north, first - widen, last + widen, -kAside, kAside, result, at);
    foot.offset = result[0];
    foot.station = result[1];
    foot.footEast = at[0];
    foot.footNorth = at[1];
    return foot;
}

void KxOffsetDialog::Reduce(double east, double north, double height, double bearing, double* station,
                            double* offset) const
{
    if (!m_pReduceDatum) return;
    // The distance is reduced without its sign, which is then restored: an offset of -12.5 m goes
    // in as 12.5 and comes out negative, still on the left. The axis reduces the station
    // separately.
    const double reduced = KxDistLeg::Reduce(m_pReduceDatum, east, north, height, std::abs(*offset), bearing);
    *offset = *offset < 0.0 ? -reduced : reduced;
    *station = m_pReference->GetReducedStation(*station, m_pReduceDatum, 0);
}

QString KxOffsetDialog::Reading(double station, double offset) const
{
    const QString suffix = m_pReduceDatum ? kxclicktext::Text(kxclicktext::kReducedMark) : QString();
    return kxw::Format(kxclicktext::Text(kxclicktext::kOffsetFormat), kxoffsetdialog::Dist(station, 1), suffix,
                       kxoffsetdialog::Dist(offset, 1), suffix);
}

// The cursor position is dropped so that no rubber line is drawn until the mouse moves again. A
// refused point beeps but still returns 1, and it is not added to the clicked points.
int KxOffsetDialog::CatchPoint(std::int64_t index)
{
    m_ptCursor.Invalidate();
    if (!ComputeOffset(index)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 1;
    }
    Add(index);
    NotifyChanged(0, nullptr);
    m_bPointShown = 1;
    return 1;
}

// Members and status line are written only after a position and a foot were found, so a refused
// point leaves the previous reading and the getters unchanged.
int KxOffsetDialog::ComputeOffset(std::int64_t index)
{
    const KxPoint p = PointPosition(index);
    if (!m_pReference || !p.Valid()) return 0;
    const KxOffsetFoot foot = FootOf(p.x, p.y);
    if (foot.code == 0) return 0;
    double station = foot.station;
    double offset = foot.offset;
    m_dBearing = ArcTan(foot.footEast - p.x, foot.footNorth - p.y, 2, 1);
    double fx = foot.footEast, fy = foot.footNorth, rx = 0.0, ry = 0.0;
    m_pReference->GetPosition(station, 0.0, &fx, &fy);
    // The positions at offsets 0 and 1 of the same station differ by the unit normal to the right,
    // from which the tangent follows. On a reference running due east the difference is (0, -1),
    // and ArcTan(1, 0) gives 100 gon. This needs the unreduced station, so it comes before Reduce
    // changes it.
    m_pReference->GetPosition(station, 1.0, &rx, &ry);
    // The right normal (cos t, -sin t) of the tangent bearing t.
    m_dTangent = ArcTan(-(ry - fy), rx - fx, 2, 0);
    const int hasHeight = (m_pBase->GetPointValidity(index) & KxPointArray::kHeight) ? 1 : 0;
    const double height = hasHeight ? m_pBase->GetPoint3D(index).z : 0.0;
    double elevation = 0.0;
    const int hasElevation = m_pReference->GetElevation(station, &elevation);
    double scale = 1.0;
    if (m_pReduceDatum) {
        // The reduction uses the mean of point height and gradient when both are known, else the
        // one that is known, else the site level: 100 m and 104 m give 102 m.
        double h = m_pReduceDatum->GetSiteLevel();
        if (hasHeight && hasElevation)
            h = (height + elevation) / 2.0;
        else if (hasElevation)
            h = elevation;
        else if (hasHeight)
            h = height;
        Reduce(p.x, p.y, h, m_dBearing, &station, &offset);
        // This is the reduced over the unreduced offset. A point on the axis has offset 0 and
        // takes 1, which avoids a division by zero.
        scale = foot.offset != 0.0 ? offset / foot.offset : 1.0;
    }
    m_dFootEast = fx;
    m_dFootNorth = fy;
    m_dStation = station;
    m_dOffset = offset;
    m_strResult = Reading(station, offset);
    if (hasHeight && hasElevation) {
        // The gradient is a percentage of the offset: 0.5 m of height over 25 m gives 2. At offset
        // 0 it is left empty.
        const double dh = height - elevation;
        m_strResult +=
            kxw::Format(kxclicktext::Text(kxclicktext::kHeightFormat), KxStdFile::FormatDeltaH(dh, 1, u'.', 0),
                        offset != 0.0 ? kxoffsetdialog::Dist(dh * 100.0 / std::abs(offset), 1) : QString());
    }
    if (m_bTemplate) WriteRecord(index, foot, height, hasHeight, elevation, hasElevation, scale);
    return 1;
}

void KxOffsetDialog::WriteRecord(std::int64_t index, const KxOffsetFoot& foot, double height, int hasHeight,
                                 double elevation, int hasElevation, double scale)
{
    KxReports& r = *m_pReports;
    const std::uint32_t validity = m_pBase->GetPointValidity(index);
    const KxPoint p = m_pBase->GetPoint(index);
    r.SetListValue(QStringLiteral("$NAME"), m_pBase->GetPointName(index, 0));
    r.SetListValue(QStringLiteral("EAST"), KxStdFile::FormatX(p.x, validity, 0, u'.', 0));
    r.SetListValue(QStringLiteral("NORTH"), KxStdFile::FormatY(p.y, validity, 0, u'.', 0));
    r.SetListValue(QStringLiteral("HEIGHT"), hasHeight ? KxStdFile::FormatZ(height, validity, 0, u'.', 0) : QString());
    r.SetListValue(QStringLiteral("LEAST"), m_dFootEast);
    r.SetListValue(QStringLiteral("LNORTH"), m_dFootNorth);
    r.SetListValue(QStringLiteral("STATION"), m_dStation);
    r.SetListValue(QStringLiteral("STATIONCOOR"), foot.station);
    r.SetListValue(QStringLiteral("DIST"), m_dOffset);
    r.SetListValue(QStringLiteral("DISTCOOR"), foot.offset);
    r.SetListValue(QStringLiteral("AZIMUTH"), m_dBearing);
    r.SetListValue(QStringLiteral("TANGENT"), m_dTangent);
    // The list gets the deviation from 1 in parts per million: a scale of 0.9998 becomes -200.
    r.SetListValue(QStringLiteral("SCALE"), (scale - 1.0) * 1000000.0);
    r.SetListValue(QStringLiteral("HAXIS"), hasElevation ? kxw::Format(QStringLiteral("%.6f"), elevation) : QString());
    r.SetListValue(QStringLiteral("HDIFF"),
                   hasElevation && hasHeight ? kxw::Format(QStringLiteral("%.6f"), elevation - height) : QString());
    // A negative code picks one of the texts separated by bars: -1 takes section 0 and -2 section
    // 1. Code 1 leaves the remark empty.
    r.SetListValue(QStringLiteral("$REMARK"),
                   foot.code < 0
                       ? kxclicktext::Text(kxclicktext::kRemarks).section(u'|', -foot.code - 1, -foot.code - 1)
                       : QString());
    r.SetListValue(QStringLiteral("$ELEMENT"), kxoffsetdialog::ElementMarker(*m_pReference, foot.station));
    m_bRecordWritten = 1;
}

void KxOffsetDialog::ShowLiveReading()
{
    const KxOffsetFoot foot = FootOf(m_ptCursor.x, m_ptCursor.y);
    // When the cursor has no perpendicular, the previous text stays.
    if (foot.code == 0) return;
    double station = foot.station;
    double offset = foot.offset;
    if (m_pReduceDatum) {
        double h = m_pReduceDatum->GetSiteLevel();
        m_pReference->GetElevation(station, &h);
        Reduce(foot.footEast, foot.footNorth, h,
               ArcTan(m_ptCursor.x - foot.footEast, m_ptCursor.y - foot.footNorth, 2, 1), &station, &offset);
    }
    m_strResult = Reading(station, offset);
}

int KxOffsetDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags == 0) {
        m_ptCursor = KxPoint(x, y);
        if (!m_bPointShown) ShowLiveReading();
        NotifyChanged(0, nullptr);
    } else if (flags == 3) {
        // After a measured point the first right click only clears the flag, so that the cursor
        // reading runs again. A right click with the flag already cleared ends the tool, even
        // before any point was measured.
        const int shown = m_bPointShown;
        m_bPointShown = 0;
        if (!shown) OnCancel();
    }
    return 1;
}

void KxOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double)
{
    if (!dc || !m_pReference) return;
    double first = 0.0, last = 0.0;
    const double transform[4] = {pixelX, orgX, pixelY, orgY};
    if (m_pReference->GetMinMaxStation(&first, &last, 1)) m_pReference->Draw(*dc, transform, 0.0, first, last);
    // The feet are computed again at every draw from the stored point indices, so the lines follow
    // the current point positions.
    for (std::int64_t i = 0; i < GetSize(); ++i) {
        const KxPoint p = PointPosition(GetAt(i));
        const KxOffsetFoot foot = FootOf(p.x, p.y);
        if (!p.Valid() || foot.code == 0) continue;
        dc->MoveTo(GetDrawPoint(p, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(foot.footEast, foot.footNorth, pixelX, orgX, pixelY, orgY));
    }
    if (!m_ptCursor.Valid()) return;
    const KxOffsetFoot foot = FootOf(m_ptCursor.x, m_ptCursor.y);
    if (foot.code == 0) return;
    // The caller's pen is kept here and put back at the end, because the dotted pen is meant for
    // the cursor line alone.
    const QPen pen = dc->GetPen();
    SelectDottedPen(dc, colour);
    dc->MoveTo(GetDrawPoint(foot.footEast, foot.footNorth, pixelX, orgX, pixelY, orgY));
    dc->LineTo(GetDrawPoint(m_ptCursor, pixelX, orgX, pixelY, orgY));
    dc->SelectPen(pen);
}
