/*
 * Turns one alignment into printed tables by loading a report template, filling its named fields
 * and closing with OutputList. The horizontal table and the join table walk the horizontal
 * elements in index order, while the gradient table leaves its rows to SetVtRow, which combines
 * the two elements that meet at a point. Values that exist in some rows alone are passed as text,
 * so that an empty string can leave the cell blank where a number would have to show zero. The
 * KxAxis members at the end wrap the alignment in a temporary lister, so no state outlives a call.
 */
#include "axis/KxAxisLists.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxaxislists
{
/// The kind of a rounding: part 0 parabola, part 1 circle.
QString RoundingKind(int arc)
{
    // value() yields an empty string when the loaded text has too few parts, so a missing string
    // gives a blank kind and no out-of-range access.
    return kxw::LoadString(KxAxisLists::kRoundingKindsText).split(u'|').value(arc ? 1 : 0);
}

QString Radius(double curvature)
{
    return KxAxisTexts::FormatRadius(curvature, 4, 0, 0);
}

void Set(KxReports& reports, const char* name, double value)
{
    reports.SetListValue(QString::fromLatin1(name), value);
}

void Set(KxReports& reports, const char* name, const QString& text)
{
    reports.SetListValue(QString::fromLatin1(name), text);
}

// Fills the end-point fields of element `index`, which the caller must keep within the table.
// `row` picks the field set: 0 writes the names ending in E, used for the end of the whole
// alignment, 1 the names ending in 2, used for the current row.
void SetEnd(KxReports& reports, const KxAxis& axis, std::int64_t index, int row)
{
    KxPoint end, tangent;
    double curvature = 0.0;
    const double phi = axis.GetElementEnd(index, &end, &tangent, &curvature);
    Set(reports, row ? "EAST2" : "EASTE", end.x);
    Set(reports, row ? "NORTH2" : "NORTHE", end.y);
    Set(reports, row ? "STATION2" : "STATIONE", axis.GetHzElement(index)->GetEndStation());
    Set(reports, row ? "AZIMUTH2" : "AZIMUTHE", phi);
    Set(reports, row ? "RADIUS2" : "RADIUSE", Radius(curvature));
}

/// The value with the decimals; a value that rounds to zero shows no sign.
QString Fixed(double value, int decimals)
{
    QString text = FormatDouble(value, decimals);
    const auto nonZero = [](QChar c) { return c >= u'1' && c <= u'9'; };
    // Rounding can leave a bare minus: -0.00001 with 4 decimals becomes -0.0000, holds no digit
    // from 1 to 9 and is shown as 0.0000, while -0.00012 becomes -0.0001 and keeps its sign.
    if (text.startsWith(u'-') && std::none_of(text.cbegin(), text.cend(), nonZero)) text.remove(0, 1);
    return text;
}
} // namespace kxaxislists

// ---- Horizontal elements ---------------------------------------------------------------------------------------

int KxAxisLists::ListHzElements(KxReports& reports) const
{
    using namespace kxaxislists;
    if (!reports.LoadTemplate(QStringLiteral("Axis.List1"), 1)) return 0;
    const std::int64_t count = m_axis.GetHzElementCount();
    Set(reports, "$AXIS", m_axis.GetName());
    Set(reports, "$AXDESC", m_axis.GetDescription());
    // The test keeps index -1 away from SetEnd. An alignment without elements still outputs its
    // heading and returns 1.
    if (count > 0) SetEnd(reports, m_axis, count - 1, 0);
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        QString clothoid;
        const QString kind = element.GetTypeText(&clothoid);
        KxPoint start, tangent;
        double curvature = 0.0;
        const double phi = element.GetStart(&start, &tangent, &curvature);
        // Called directly because Set has no integer overload and would turn the number into a
        // double.
        reports.SetListValue(QStringLiteral("ELEMNO"), static_cast<std::int64_t>(i + 1));
        Set(reports, "$ELEMENT", kind);
        Set(reports, "$KLOTOA", clothoid);
        Set(reports, "EAST1", start.x);
        Set(reports, "NORTH1", start.y);
        Set(reports, "STATION1", element.GetStartStation());
        Set(reports, "AZIMUTH1", phi);
        Set(reports, "RADIUS1", Radius(curvature));
        SetEnd(reports, m_axis, i, 1);
        Set(reports, "LENGTH", element.GetEndStation() - element.GetStartStation());
        // GetKind fills this array along with the kind. For kind 2 the entries 1 and 2 are listed
        // as the centre; other kinds leave both cells blank.
        double arc[3] = {};
        const bool isArc = element.GetKind(arc) == 2;
        Set(reports, "EASTC", isArc ? Fixed(arc[1], 4) : QString());
        Set(reports, "NORTHC", isArc ? Fixed(arc[2], 4) : QString());
    }
    reports.OutputList(1);
    return 1;
}

// ---- Gradient points -------------------------------------------------------------------------------------------

int KxAxisLists::ListVtElements(KxReports& reports, const QString& laneDescription) const
{
    using namespace kxaxislists;
    const std::int64_t count = m_axis.GetVtElementCount();
    // Tested before the template is loaded, so an alignment without gradient leaves the list as it
    // stands.
    if (count == 0) return 0;
    if (!reports.LoadTemplate(QStringLiteral("Axis.List2"), 0)) return 0;
    Set(reports, "$AXIS", m_axis.GetName());
    Set(reports, "$AXISDESC", m_axis.GetDescription());
    Set(reports, "$VTYPE", RoundingKind(m_axis.GetGradientArc()));
    Set(reports, "$VTLANE", laneDescription);
    // n elements have n + 1 points, hence the <=: with 3 elements, rows 0 to 2 are starts and row
    // 3 is the end of the last.
    for (std::int64_t row = 0; row <= count; ++row)
        SetVtRow(reports, row);
    reports.OutputList(1);
    return 1;
}

// Writes one gradient point; `row` runs from 0 to the element count, which must not be 0. The
// incoming tangent length and grade come from element row - 1, the outgoing ones from element row.
// The first point has no incoming side and the last no outgoing side, so those parts become zero
// or blank.
void KxAxisLists::SetVtRow(KxReports& reports, std::int64_t row) const
{
    using namespace kxaxislists;
    const std::int64_t count = m_axis.GetVtElementCount();
    const bool first = row == 0, last = row == count;
    const KxVtElement& element = *m_axis.GetVtElement(last ? count - 1 : row);
    double t2 = 0.0, curvature = 0.0, h = 0.0;
    const double station = last ? element.GetEnd(&h) : element.GetStart(&h, &t2, &curvature);
    double t1 = 0.0;
    if (!first) m_axis.GetVtElement(row - 1)->GetEnd(nullptr, &t1);
    const double g2 = element.GetGrade();
    const double g1 = first ? 0.0 : m_axis.GetVtElement(row - 1)->GetGrade();
    // The second argument selects the height on the unrounded tangents (0) or on the rounded
    // gradient (1); HDIFF is the first minus the second.
    const double straight = element.GetElevation(station, 0), onGradient = element.GetElevation(station, 1);
    const bool inner = !first && !last;
    QString bend;
    if (inner) element.GetRoundingKind(station, &bend);
    reports.SetListValue(QStringLiteral("POINTNO"), static_cast<std::int64_t>(row + 1));
    Set(reports, "STATION", station);
    Set(reports, "HPOINT", straight);
    Set(reports, "HAXIS", onGradient);
    Set(reports, "RADIUS", inner ? Radius(curvature) : QString());
    Set(reports, "GRADIENT", last ? QString() : Fixed(g2, 8));
    Set(reports, "$BEND", bend);
    Set(reports, "LENGTH", last ? QString() : Fixed(element.GetEnd(nullptr) - element.GetStart(nullptr), 4));
    Set(reports, "TANLEN", last ? 0.0 : t2);
    Set(reports, "TANSUM", t1 + (last ? 0.0 : t2));
    Set(reports, "HDIFF", straight - onGradient);
    // Start and end of the rounding, found by going back t1 on the incoming grade and forward t2
    // on the outgoing one. Grades are in percent: at station 500, height 100, t1 = t2 = 20, g1 = 2
    // and g2 = -1 the start is 480 at 99.6 and the end 520 at 99.8.
    Set(reports, "STATTA", inner ? Fixed(station - t1, 6) : QString());
    Set(reports, "HTA", inner ? Fixed(straight - g1 * 0.01 * t1, 6) : QString());
    Set(reports, "STATTE", inner ? Fixed(station + t2, 6) : QString());
    Set(reports, "HTE", inner ? Fixed(straight + g2 * 0.01 * t2, 6) : QString());
}

// ---- Join differences ------------------------------------------------------------------------------------------

int KxAxisLists::ListHzDifferences(KxReports& reports) const
{
    using namespace kxaxislists;
    if (!reports.LoadTemplate(QStringLiteral("Axis.List3"), 0)) return 0;
    Set(reports, "$AXIS", m_axis.GetName());
    Set(reports, "$AXISDESC", m_axis.GetDescription());
    const std::int64_t count = m_axis.GetHzElementCount();
    // The station reached by adding up element lengths. If the first element runs from 0 to 100
    // and the second claims to start at 100.002, SDIFF shows -0.00200.
    double running = count > 0 ? m_axis.GetHzElement(0)->GetStartStation() : 0.0;
    KxPoint previousEnd;
    double previousPhi = 0.0, previousCurvature = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        KxPoint start, end, tangent;
        double k1 = 0.0, k2 = 0.0;
        const double phi1 = element.GetStart(&start, &tangent, &k1);
        const double phi2 = element.GetEnd(&end, &tangent, &k2);
        reports.SetListValue(QStringLiteral("ELEMNO"), static_cast<std::int64_t>(i + 1));
        Set(reports, "STATION", element.GetStartStation());
        Set(reports, "EAST1", start.x);
        Set(reports, "NORTH1", start.y);
        Set(reports, "BEARING1", phi1);
        Set(reports, "RADIUS1", Radius(k1));
        const bool joint = i > 0;
        double bearing = previousPhi - phi1;
        // Brings the difference to within half a circle of zero. At a join across north, 399.9999
        // - 0.0001 = 399.9998 gon becomes -0.0002.
        AdaptCyclically(0.0, &bearing, 400.0, 200.0);
        // A straight has no finite radius, so RDIFF needs curvature on both sides; this also keeps
        // zero out of the divisions. Curvatures 0.002 and 0.0025 give 500 - 400 = 100.
        const bool radii = std::fabs(previousCurvature) > 1e-9 && std::fabs(k1) > 1e-9;
        const double de = previousEnd.x - start.x, dn = previousEnd.y - start.y;
        Set(reports, "SDIFF", joint ? Fixed(running - element.GetStartStation(), 5) : QString());
        Set(reports, "EDIFF", joint ? Fixed(de, 5) : QString());
        Set(reports, "NDIFF", joint ? Fixed(dn, 5) : QString());
        Set(reports, "HZDIFF", joint ? Fixed(std::hypot(de, dn), 5) : QString());
        Set(reports, "BDIFF", joint ? Fixed(bearing, 8) : QString());
        Set(reports, "RDIFF", joint && radii ? Fixed(1.0 / previousCurvature - 1.0 / k1, 5) : QString());
        Set(reports, "EAST2", end.x);
        Set(reports, "NORTH2", end.y);
        Set(reports, "BEARING2", phi2);
        Set(reports, "RADIUS2", Radius(k2));
        running += element.GetEndStation() - element.GetStartStation();
        previousEnd = end;
        previousPhi = phi2;
        previousCurvature = k2;
    }
    reports.OutputList(1);
    return 1;
}

// ---- The forwarding members of KxAxis ------------------------------------------------------------------------

int KxAxis::ListHzElements(KxReports& reports) const
{
    return KxAxisLists(*this).ListHzElements(reports);
}

int KxAxis::ListVtElements(KxReports& reports, const QString& laneDescription) const
{
    return KxAxisLists(*this).ListVtElements(reports, laneDescription);
}

int KxAxis::ListHzDifferences(KxReports& reports) const
{
    return KxAxisLists(*this).ListHzDifferences(reports);
}
