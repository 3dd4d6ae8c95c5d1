// The design heights of a pavement book at project points: the station and offset of a point on the book's
// alignment, and there the gradient's height plus the surface's rise against the lane that carries the gradient.

#include "surface/KxSurface.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

KXW_REGISTER_RESOURCES(KxSurfaceHeights)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxSurface::kExtensionTexts, QStringLiteral("In Querneigung|Horizontal"));
}

namespace kxsurfaceheights
{
/// How far (m) before the book's first and beyond its last station a point is still looked for.
constexpr double kStationMargin = 0.1;
/// The validity bit of a height.
constexpr std::uint32_t kHeightBit = 4;
constexpr std::uint32_t kNewValidity = 7;
constexpr int kAskAfresh = 10;
constexpr int kDecimals = 8;
constexpr unsigned kBeforeStartText = 16019;
constexpr unsigned kBeyondEndText = 16020;

QString Fixed(double value)
{
    return QString::number(value, 'f', kDecimals);
}

/// The remark of a foot before the alignment's start ("üS") or beyond its end ("tW").
QString Remark(int where)
{
    return where == -1 ? kxw::LoadString(kBeforeStartText) : where == -2 ? kxw::LoadString(kBeyondEndText) : QString();
}

/// The distance of the point from the edge of the lane inward of the one that holds it (the alignment for lanes 1
/// and -1); beyond the lanes from the outer edge of the outermost one of its side.
double OffLane(const KxSurface& book, double station, double offset, const KxLane* lane)
{
    const int index = lane ? lane->GetIndex() : 0;
    if (index == 1 || index == -1) return offset;
    if (index != 0) return offset - book.GetOffset(station, index > 0 ? index - 1 : index + 1, 0);
    const int outermost = offset >= 0.0 ? book.GetRlaneCount() : -book.GetLlaneCount();
    return outermost == 0 ? offset : offset - book.GetOffset(station, outermost, 0);
}

/// What the attribute items of a point are filled from; the height difference is text (empty: none).
struct AttributeValues
{
    QString axis;
    double station = 0.0;
    double offset = 0.0;
    const KxLane* lane = nullptr;
    QString difference;
    double design = 0.0;
    /// The distance from the previous lane (the height check only).
    const double* offLane = nullptr;
};

QString Three(double value)
{
    return QString::number(value, 'f', 3);
}

/// Fills the items by their kinds (1 alignment, 2 station, 3 offset, 4 lane, 5 crossfall, 6 height difference,
/// 7 design height, 8 distance from the previous lane) and stores them in the point's object information, with undo.
/// An item the computation does not fill (the distance without one) leaves its attribute as it was.
void WriteAttributes(KxProject& project, std::int64_t index, std::vector<tag_ATTRIB>& items, const AttributeValues& v)
{
    std::vector<tag_ATTRIB> filled;
    filled.reserve(items.size());
    for (tag_ATTRIB& item : items) {
        switch (item.number) {
        case 1:
            item.value = v.axis;
            break;
        case 2:
            item.value = KxAxisTexts::FormatStation(v.station, 3, 0);
            break;
        case 3:
            item.value = Three(v.offset);
            break;
        case 4:
            item.value = v.lane ? v.lane->GetCode(1) : QStringLiteral("????");
            break;
        case 5:
            item.value = v.lane ? Three(v.lane->GetCrossfall(v.station, 1, 0)) + QStringLiteral(" %") : QString();
            break;
        case 6:
            item.value = v.difference;
            break;
        case 7:
            item.value = Three(v.design);
            break;
        case 8:
            if (!v.offLane) continue;
            item.value = Three(*v.offLane);
            break;
        default:
            continue;
        }
        filled.push_back(item);
    }
    tag_OBJINFO info = project.GetPointObjInfo(index);
    KxObjectTypes::AssignAttributes(&info, filled);
    project.SetPointObjInfo(index, info, 1);
}
} // namespace kxsurfaceheights

KxSurface::DesignWindow KxSurface::GetDesignWindow(double extension) const
{
    DesignWindow window;
    if (!GetMinMaxStation(window.first, window.last) || window.first > window.last) return window;
    window.valid = true;
    window.right = GetMaxRwidth() + extension;
    window.left = GetMaxLwidth() + extension;
    return window;
}

int KxSurface::DesignHeight(const KxAxis& axis, const DesignWindow& window, double x, double y, double extension,
                            int horizontal, double shift, double result[2], double& height) const
{
    using namespace kxsurfaceheights;
    if (!window.valid) return 0;
    const int where = axis.GetStation(x, y, window.first - kStationMargin, window.last + kStationMargin, -window.left,
                                      window.right, result, nullptr);
    if (where == 0) return 0;
    const double offset = result[0];
    const double station = result[1];
    if (offset >= 0.0 ? offset > GetRwidth(station) + extension : -offset > GetLwidth(station) + extension) return 0;
    double elevation = 0.0;
    if (axis.GetElevation(station, &elevation) != 1) return 0;
    double rise = 0.0;
    GetRise(station, offset, rise, extension, 1, horizontal);
    height = elevation + shift + rise;
    return where;
}

std::int64_t KxSurface::InterpolateElevations(PointChoice choice, double extension, double shift,
                                              double heightTolerance, KxReports* reports, KxFeedback& feedback,
                                              std::vector<tag_ATTRIB>* attributes)
{
    using namespace kxsurfaceheights;
    KxProject* project = GetBase();
    const KxAxis* axis = GetAxis();
    if (!project || !axis) return 0;
    if (reports && reports->LoadTemplate(QStringLiteral("Surface.Interpolate"), 1)) {
        reports->SetListValue(QStringLiteral("$AXIS"), m_axisName);
        reports->SetListValue(QStringLiteral("$AXISDESC"), GetAxisDesc());
        reports->SetListValue(QStringLiteral("SHIFT"), shift);
        reports->SetListValue(QStringLiteral("EXTEND"), extension);
        reports->SetListValue(QStringLiteral("$VTLANE"), GetLaneDescription(GetLane(GetVtIndex(1)), 1));
    } else {
        reports = nullptr;
    }
    const std::int64_t count = project->GetPointCount();
    std::int64_t changed = 0;
    // The book's extents are the same for every point.
    const DesignWindow window = GetDesignWindow(extension);
    const int locked = attributes ? project->LockEdit(1) : 0;
    const bool group = project->StartUndoGroup(count, 0) != 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const bool hasHeight = (project->GetPointValidity(i) & kHeightBit) != 0;
        if (choice == PointChoice::Selected && !project->IsSelPoint(i)) continue;
        if (choice == PointChoice::WithoutHeight && hasHeight) continue;
        const KxPoint3D point = project->GetPoint3D(i);
        double at[2] = {0.0, 0.0};
        double height = 0.0;
        const int where = DesignHeight(*axis, window, point.x, point.y, extension, 0, shift, at, height);
        if (where == 0 || (hasHeight && !(std::fabs(height - point.z) > heightTolerance))) continue;
        if (!project->SetTaskPointHeight(i, height, feedback)) continue;
        ++changed;
        const KxLane* lane = GetLane(at[1], at[0]);
        if (attributes)
            WriteAttributes(*project, i, *attributes,
                            {m_axisName, at[1], at[0], lane, hasHeight ? Three(height - point.z) : QString(), height});
        if (!reports) continue;
        const std::uint32_t validity = project->GetPointValidity(i);
        const QString old = hasHeight ? KxPointCoordTexts::FormatZ(point.z, kHeightBit, 0, u'.', 0) : QString();
        reports->SetListValue(QStringLiteral("$NAME"), project->GetPointName(i, 0));
        reports->SetListValue(QStringLiteral("EAST"), KxPointCoordTexts::FormatX(point.x, validity, 0, u'.', 0));
        reports->SetListValue(QStringLiteral("NORTH"), KxPointCoordTexts::FormatY(point.y, validity, 0, u'.', 0));
        reports->SetListValue(QStringLiteral("HEIGHT"), old);
        reports->SetListValue(QStringLiteral("STATION"), at[1]);
        reports->SetListValue(QStringLiteral("OFFSET"), at[0]);
        reports->SetListValue(QStringLiteral("OLDHGT"), old);
        reports->SetListValue(QStringLiteral("NEWHGT"), height);
        reports->SetListValue(QStringLiteral("$LANE"), lane ? lane->GetCode(1) : QStringLiteral("????"));
        reports->SetListValue(QStringLiteral("$TYPE"), lane ? lane->GetTypeDescription() : QString());
        reports->SetListValue(QStringLiteral("$REMARK"), Remark(where));
    }
    if (group) project->CloseUndoGroup();
    if (attributes) project->LockEdit(locked);
    if (reports) reports->OutputList(changed > 0 ? 1 : 0);
    return changed;
}

int KxSurface::Check(int all, double extension, int extensionMode, double shift, KxReports* reports, KxProject* target,
                     KxFeedback& feedback, CheckResult* result, std::vector<tag_ATTRIB>* attributes) const
{
    using namespace kxsurfaceheights;
    KxProject* project = GetBase();
    const KxAxis* axis = GetAxis();
    if (!project || !axis) return 0;
    if (reports && reports->LoadTemplate(QStringLiteral("Surface.Check"), 1)) {
        reports->SetListValue(QStringLiteral("$AXIS"), m_axisName);
        reports->SetListValue(QStringLiteral("$AXISDESC"), GetAxisDesc());
        reports->SetListValue(QStringLiteral("SHIFT"), shift);
        reports->SetListValue(QStringLiteral("EXTEND"), extension);
        reports->SetListValue(QStringLiteral("$EXTTYPE"),
                              kxw::LoadString(kExtensionTexts).section(u'|', extensionMode, extensionMode));
        reports->SetListValue(QStringLiteral("$VTLANE"), GetLaneDescription(GetLane(GetVtIndex(1)), 1));
    } else {
        reports = nullptr;
    }
    CheckResult found;
    int mode = kAskAfresh, done = 1;
    const std::int64_t count = project->GetPointCount();
    // The attributes of all points are one undo step, made while the project is locked for the user's edits.
    const DesignWindow window = GetDesignWindow(extension);
    const int locked = attributes ? project->LockEdit(1) : 0;
    const bool group = attributes && project->StartUndoGroup(count, 0) != 0;
    for (std::int64_t i = 0; done && i < count; ++i) {
        const std::uint32_t validity = project->GetPointValidity(i);
        if (!(validity & kHeightBit) || (!all && !project->IsSelPoint(i))) continue;
        const KxPoint3D point = project->GetPoint3D(i);
        double at[2] = {0.0, 0.0};
        double height = 0.0;
        const int where = DesignHeight(*axis, window, point.x, point.y, extension, extensionMode, shift, at, height);
        if (where == 0) continue;
        const double difference = point.z - height;
        found.minimum = found.compared == 0 ? difference : std::min(found.minimum, difference);
        found.maximum = found.compared == 0 ? difference : std::max(found.maximum, difference);
        ++found.compared;
        // The lane and the distance from the previous one only for the attributes and the list, the name only for
        // the list and the new project.
        const bool described = attributes || reports;
        const KxLane* lane = described ? GetLane(at[1], at[0]) : nullptr;
        const QString name = reports || target ? project->GetPointName(i, 0) : QString();
        const double offLane = described ? OffLane(*this, at[1], at[0], lane) : 0.0;
        if (attributes)
            WriteAttributes(*project, i, *attributes,
                            {m_axisName, at[1], at[0], lane, Three(difference), height, &offLane});
        if (reports) {
            reports->SetListValue(QStringLiteral("$NAME"), name);
            reports->SetListValue(QStringLiteral("EAST"), KxPointCoordTexts::FormatX(point.x, validity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("NORTH"), KxPointCoordTexts::FormatY(point.y, validity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("HEIGHT"), KxPointCoordTexts::FormatZ(point.z, validity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("STATION"), at[1]);
            reports->SetListValue(QStringLiteral("OFFSET"), at[0]);
            reports->SetListValue(QStringLiteral("SHEIGHT"), height);
            reports->SetListValue(QStringLiteral("HDIFF"), difference);
            reports->SetListValue(QStringLiteral("OFFLANE"), offLane);
            reports->SetListValue(QStringLiteral("$LANE"), lane ? lane->GetCode(1) : QStringLiteral("????"));
            reports->SetListValue(QStringLiteral("$TYPE"), lane ? lane->GetTypeDescription() : QString());
            reports->SetListValue(QStringLiteral("$REMARK"), Remark(where));
        }
        if (target && target->AddTaskPoint(name, KxPoint3D(point.x, point.y, difference), kNewValidity,
                                           project->GetPointObjInfo(i), &mode, feedback) < 0)
            done = 0;
    }
    if (group) project->CloseUndoGroup();
    if (attributes) project->LockEdit(locked);
    if (reports) {
        reports->SetListValue(QStringLiteral("MIN"), found.compared ? Fixed(found.minimum) : QString());
        reports->SetListValue(QStringLiteral("MAX"), found.compared ? Fixed(found.maximum) : QString());
        reports->OutputList(found.compared > 0 ? 1 : 0);
    }
    if (result) *result = found;
    return done && found.compared > 0 ? 1 : 0;
}
