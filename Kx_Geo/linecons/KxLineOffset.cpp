// KxLineOffset: dropping the project's points onto a measurement line or an alignment.

#include "linecons/KxLineOffset.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxlineoffset
{
bool HasPosition(std::uint32_t validity)
{
    // Every bit of the position mask must be set, whereas the height test below is content with
    // any bit of its mask.
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

bool HasHeight(std::uint32_t validity)
{
    return (validity & KxPointArray::kHeight) != 0;
}

QString Height(double value)
{
    // Line heights and differences are computed values without validity bits of their own, so
    // position and height are passed as present to have the number formatted.
    return KxStdFile::FormatZ(value, KxPointArray::kPosition | KxPointArray::kHeight, 0, u'.', 0);
}

/// A number with three decimals, trailing zeros dropped.
QString Trimmed(double value)
{
    return FormatDouble(value, 3, 0, 1);
}

/// A dropped point before ordering (found in name order): its station on the plan line and its row.
struct Found
{
    double station = 0.0;
    KxLineOffset::Row row;
};
} // namespace kxlineoffset

KxLineOffset::KxLineOffset(KxProject& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

bool KxLineOffset::HasSelection() const
{
    const std::int64_t n = m_project.GetPointCount();
    for (std::int64_t i = 0; i < n; ++i)
        if (m_project.IsSelPoint(i)) return true;
    return false;
}

// Builds the two tie rows first, then filters the points by selection, position and corridor, and
// sorts what is left if asked. The list and the attribute writes both work from the returned rows,
// while m_dropped holds the same points without the tie rows.
std::vector<KxLineOffset::Row> KxLineOffset::DropOnRefLine(const KxRefLine& line, const KxRefLine::Values& values,
                                                           const Settings& settings)
{
    using namespace kxlineoffset;
    m_dropped.clear();
    std::vector<Row> rows;
    const double scale = line.Scale();
    // Tie rows bypass the selection and corridor tests, and their height fields stay at kNotSet,
    // so their height columns come out empty.
    for (int k = 0; k < 2; ++k) {
        Row tie;
        tie.index = k == 0 ? values.point1 : values.point2;
        tie.tie = true;
        tie.abscissa = k == 0 ? values.abscissa1 : values.abscissa2;
        tie.ordinate = k == 0 ? values.ordinate1 : values.ordinate2;
        tie.foot = line.LineToPlan(tie.abscissa, 0.0);
        rows.push_back(tie);
    }
    KxPointArray* store = m_project.GetPointArray();
    const std::int64_t n = m_project.GetPointCount();
    const KxPoint f1 = line.F1();
    const double length = line.PlanLength();
    // Unit vector of the plan line, which needs two distinct ends. For F1 (0, 0) and F2 (30, 40)
    // the length is 50 and the vector (0.6, 0.8); a point at (10, 20) then has station 6 + 16 =
    // 22.
    const double ue = (line.F2().x - f1.x) / length, un = (line.F2().y - f1.y) / length;
    std::vector<Found> found;
    for (std::int64_t position = 0; position < n; ++position) {
        // With a point array the loop position is a rank in the array's order and must be turned
        // into the real index; without one the position is the index itself. All later calls need
        // the real index.
        const std::int64_t i = store ? store->GetRealIndex(static_cast<std::uint64_t>(position), 0) : position;
        if (i < 0 || (settings.selectedOnly && !m_project.IsSelPoint(i))) continue;
        const std::uint32_t validity = m_project.GetPointValidity(i);
        if (!HasPosition(validity)) continue;
        const KxPoint3D p = m_project.GetPoint3D(i);
        Found f;
        line.PlanToLine(KxPoint(p.x, p.y), &f.row.abscissa, &f.row.ordinate);
        // The corridor holds plan distances.
        const double d = f.row.ordinate * scale;
        // Both limits belong to the corridor. With scale 1.0001 an ordinate of 60 is 60.006 in
        // plan and falls outside a right limit of 60.
        if (d < settings.left || d > settings.right) continue;
        // This station serves only the ordering; the list shows the abscissa instead.
        f.station = (p.x - f1.x) * ue + (p.y - f1.y) * un;
        f.row.index = i;
        f.row.foot = line.LineToPlan(f.row.abscissa, 0.0);
        // Both the line and the point need heights; otherwise both fields keep kNotSet, which
        // later code reads as "no heights".
        if (line.HasHeights() && HasHeight(validity)) {
            f.row.lineHeight = line.LineHeight(f.row.abscissa);
            // Positive when the point lies below the line: line height 101.5 and point height
            // 101.2 give 0.3.
            f.row.difference = f.row.lineHeight - p.z;
        }
        found.push_back(f);
    }
    // The stable sort leaves points with equal stations in the order they were found; any sort
    // value other than 1 keeps that order for all.
    if (settings.sort == 1)
        std::stable_sort(found.begin(), found.end(),
                         [](const Found& a, const Found& b) { return a.station < b.station; });
    // m_dropped is filled after the sort, so its order matches the rows behind the two tie rows.
    for (const Found& f : found) {
        rows.push_back(f.row);
        m_dropped.push_back(f.row.index);
    }
    return rows;
}

QString KxLineOffset::LineName(const KxRefLine::Values& values) const
{
    return m_project.GetPointName(values.point1, 0).trimmed() + QStringLiteral(" - ") +
           m_project.GetPointName(values.point2, 0).trimmed();
}

void KxLineOffset::WriteHeader(const KxRefLine& line, const KxRefLine::Values& values, const Settings& settings,
                               KxReports& reports) const
{
    // The length comes from the tie points carried into the plan, the distance from their line
    // coordinates. With 100.01 in plan and 100 on the line, DIFF is 0.01.
    const double length =
        line.LineToPlan(values.abscissa2, values.ordinate2).DistTo(line.LineToPlan(values.abscissa1, values.ordinate1));
    const double distance =
        KxRefLine::LineDistance(values.ordinate1, values.abscissa1, values.ordinate2, values.abscissa2);
    // Both ends are taken at ordinate 0, so the azimuth is that of the line itself, from abscissa
    // 1 towards abscissa 2, even if the tie points lie beside it.
    const KxPoint from = line.LineToPlan(values.abscissa1, 0.0), to = line.LineToPlan(values.abscissa2, 0.0);
    reports.SetListValue(QStringLiteral("LENGTH"), length);
    reports.SetListValue(QStringLiteral("DIST"), distance);
    reports.SetListValue(QStringLiteral("DIFF"), length - distance);
    reports.SetListValue(QStringLiteral("FACTOR"), line.Scale());
    // The scale's deviation from 1 in parts per million: 1.0001 gives 100.
    reports.SetListValue(QStringLiteral("SCALE"), (line.Scale() - 1.0) * 1000000.0);
    reports.SetListValue(QStringLiteral("AZIMUTH"), ArcTan(to.x - from.x, to.y - from.y, 2, 1));
    reports.SetListValue(QStringLiteral("LEFT"), settings.left);
    reports.SetListValue(QStringLiteral("RIGHT"), settings.right);
}

void KxLineOffset::WriteRow(const Row& row, KxReports& reports) const
{
    using namespace kxlineoffset;
    // The point's data is read from the project again here, so the row shows the object
    // information as it stands after any attribute writes.
    const std::uint32_t validity = m_project.GetPointValidity(row.index);
    const KxPoint3D p = m_project.GetPoint3D(row.index);
    const tag_OBJINFO info = m_project.GetPointObjInfo(row.index);
    reports.SetListValue(QStringLiteral("$NAME"), m_project.GetPointName(row.index, 0).trimmed());
    reports.SetListValue(QStringLiteral("EAST"), KxStdFile::FormatX(p.x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxStdFile::FormatY(p.y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxStdFile::FormatZ(p.z, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("$INFO"), KxObjectTypes::CodeFromObjInfo(info));
    reports.SetListValue(QStringLiteral("$TEXT"), info.pObjType ? info.pObjType->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), info.pObjType ? info.pObjType->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("EASTL"), row.foot.x);
    reports.SetListValue(QStringLiteral("NORTHL"), row.foot.y);
    reports.SetListValue(QStringLiteral("ABS"), row.abscissa);
    reports.SetListValue(QStringLiteral("ORD"), row.ordinate);
    // The line height alone decides for both columns, because DropOnRefLine sets it together with
    // the difference.
    const bool heights = row.lineHeight != KxRefLine::kNotSet;
    reports.SetListValue(QStringLiteral("HEIGHTL"), heights ? Height(row.lineHeight) : QString());
    reports.SetListValue(QStringLiteral("DELTAH"), heights ? Height(row.difference) : QString());
}

void KxLineOffset::WriteAttributes(const std::vector<Row>& rows, const KxRefLine::Values& values,
                                   const Settings& settings)
{
    using namespace kxlineoffset;
    // The cast gives null when the facade is of another kind; stations are then written as plain
    // numbers with three decimals, as they are when FormatStation returns an empty text.
    const KxAxes* axes = dynamic_cast<const KxAxes*>(m_project.MakeFacade(KxCoorFacadeKind::Axes));
    const QString name = LineName(values);
    // The edit lock is released before the writes and its previous state put back after the group
    // is closed, so the calling task finds it as it was.
    const int lock = m_project.LockEdit(0);
    m_project.StartUndoGroup(static_cast<std::int64_t>(m_dropped.size()), 0);
    for (const Row& row : rows) {
        if (row.tie) continue;
        const bool heights = row.lineHeight != KxRefLine::kNotSet;
        // The slots are the caller's own and are reused for each point. Kinds 4 and 5 must
        // therefore be emptied for a point without heights, or it would get the values of the
        // point before it. Slots of other kinds keep what they hold.
        for (tag_ATTRIB& slot : *settings.attributes) {
            switch (slot.number) {
            case 1:
                slot.value = name;
                break;
            case 2: {
                const QString station = axes ? axes->FormatStation(row.abscissa, 3, 0) : QString();
                slot.value = station.isEmpty() ? FormatDouble(row.abscissa, 3) : station;
                break;
            }
            case 3:
                slot.value = FormatDouble(row.ordinate, 3);
                break;
            case 4:
                slot.value = heights ? FormatDouble(row.difference, 3) : QString();
                break;
            case 5:
                slot.value = heights ? FormatDouble(row.lineHeight, 3) : QString();
                break;
            default:
                break;
            }
        }
        // The object information is read, given the attributes and written back as a whole, so
        // that its other contents are carried along.
        tag_OBJINFO info = m_project.GetPointObjInfo(row.index);
        KxObjectTypes::AssignAttributes(&info, *settings.attributes);
        m_project.SetPointObjInfo(row.index, info, 1);
    }
    m_project.CloseUndoGroup();
    m_project.LockEdit(lock);
}

int KxLineOffset::ComputeRefLine(const KxRefLine& line, const KxRefLine::Values& values, const Settings& settings,
                                 KxReports& reports)
{
    // Tested before the temporary list is opened, so a refused run leaves the reports untouched.
    if (settings.selectedOnly && !HasSelection()) {
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1095, 0, kNoSelectionText);
        return 0;
    }
    const std::vector<Row> rows = DropOnRefLine(line, values, settings);
    reports.OpenTmpList(1, 1);
    if (reports.LoadTemplate(QStringLiteral("Geo.OffsetPoints1a"), 1) == 1) reports.OutputList(1);
    if (reports.LoadTemplate(
            values.reduction ? QStringLiteral("Geo.OffsetPoints1c") : QStringLiteral("Geo.OffsetPoints1b"), 1) == 1) {
        WriteHeader(line, values, settings, reports);
        reports.OutputList(1);
    }
    // Only this template decides the result; the header parts before it are left out when they do
    // not load. Attributes are written even if the rows cannot be listed, and WriteAttributes
    // relies on the null test made here.
    const bool listed = reports.LoadTemplate(QStringLiteral("Geo.OffsetPoints1d"), 1) == 1;
    if (settings.writeAttributes && settings.attributes && !m_dropped.empty()) WriteAttributes(rows, values, settings);
    if (!listed) return 0;
    for (const Row& row : rows)
        WriteRow(row, reports);
    return reports.OutputList(1) ? 1 : 0;
}

int KxLineOffset::StationRange(const KxLineAxis& axis, double widening, double* from, double* to)
{
    if (!axis.GetMinMaxStation(from, to, 1)) return 0;
    // A closed alignment has no ends to prolong. An open one from 0 to 250 widened by 40 runs from
    // -40 to 290.
    if (!axis.IsClosed(0.00001)) {
        *from -= widening;
        *to += widening;
    }
    return 1;
}

double KxLineOffset::HalfDiagonal(const KxProject& project)
{
    // The extent starts inside out, so that the first point with a position sets all four limits;
    // if none does, minX stays above maxX and the result is 0. An extent of 300 by 400 gives 250.
    double minX = 1e100, minY = 1e100, maxX = -1e100, maxY = -1e100;
    const std::int64_t n = project.GetPointCount();
    for (std::int64_t i = 0; i < n; ++i) {
        if (!kxlineoffset::HasPosition(project.GetPointValidity(i))) continue;
        const KxPoint3D p = project.GetPoint3D(i);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (minX > maxX) return 0.0;
    return 0.5 * std::hypot(maxX - minX, maxY - minY);
}

int KxLineOffset::ComputeAxis(const KxLineAxis& axis, const QString& lineName, const Settings& settings, KxDatum* datum,
                              KxReports& reports)
{
    // Cleared before the tests, so a refused run does not leave the indexes of an earlier one
    // behind.
    m_dropped.clear();
    if (settings.left >= settings.right) {
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1055, 0, kLimitsText);
        return 0;
    }
    KxLineAxisOffsetRequest request;
    if (!StationRange(axis, HalfDiagonal(m_project), &request.stationFrom, &request.stationTo)) return 0;
    reports.OpenTmpList(1, 1);
    request.selectedOnly = settings.selectedOnly;
    request.left = settings.left;
    request.right = settings.right;
    // The alignment gets the address of the member itself, so the indexes it stores there are what
    // Dropped() returns afterwards.
    request.indexes = &m_dropped;
    request.lineName = lineName;
    request.stationOrder = settings.sort;
    request.writeAttributes = settings.writeAttributes;
    request.attributes = settings.attributes;
    // The datum alone switches the reduction on; a null datum means lengths without it.
    request.reduce = datum ? 1 : 0;
    request.datum = datum;
    return axis.OffsetPoints(m_project, request, reports) ? 1 : 0;
}
