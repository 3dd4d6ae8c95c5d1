/*
 * Makes new points at the feet of given points on an alignment, names them by a mask and lists old
 * and new points side by side. CheckNames tests the mask against the name rules before Store is
 * called, as Store itself only cuts names to length. Store works in two passes: it first collects
 * the feet, their object infos and the list rows under equal indices, then adds the feet in one
 * undo group and lists as many rows as were stored. Points and stations are matched by index.
 */
#include "axistasks/KxFootPoints.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace kxfootpoints
{
constexpr unsigned kInfoPicture = 1055;
constexpr unsigned kWarningPicture = 1090;
constexpr int kNameLength = 16;
// How far to either side of the reference alignment a foot may lie and still get a station and
// distance there.
constexpr double kReferenceOffset = 50.0;

const QString& Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

QString Cut(const QString& name)
{
    return name.left(kNameLength);
}

/// What is listed of one foot besides the names.
struct Row
{
    // Holds the foot as computed together with both validities, so that the list can be written
    // after the points are stored, when it is known how many were accepted.
    QString oldName, newName;
    KxPoint3D from, to;
    std::uint32_t fromValidity = 0, toValidity = 0;
    double station = 0.0;
    QString code;
};
} // namespace kxfootpoints

KXW_REGISTER_RESOURCES(KxFootPoints)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Store picks one of these parts by the number of the height choice, so their order is fixed:
    // choice 0 lists "Keine Höhe".
    r.AddString(module, KxFootPoints::kHeightsText,
                QString::fromUtf8("Keine Höhe|Höhe von Achsgradiente|Originalhöhe|Originalhöhe - Achshöhe"));
    // The two numbers are filled in this order: the widest name found, then the longest one
    // allowed.
    r.AddString(module, KxFootPoints::kTooLongText,
                QString::fromUtf8("Die Namen der Fußpunkte haben eine Länge bis zu %d Zeichen und übersteigen damit "
                                  "die zulässige Länge von %d."));
    r.AddString(module, KxFootPoints::kConstantText,
                QString::fromUtf8("Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. Anstelle des "
                                  "Platzhalters * wird der originale Punktname eingesetzt."));
}

bool KxFootPoints::CanIncrement(const QString& mask)
{
    return KxAxisTexts::GetPointMaskType(mask) == 0;
}

bool KxFootPoints::CheckNames(const KxProject& project, const KxFootPointsInput& input)
{
    using namespace kxfootpoints;
    // A sample name made with point name "1", station 1000 and number 1 stands for all names here.
    // It is cut as Store cuts them; the uncut length is tested further down.
    const QString sample = Cut(KxAxisTexts::ConvertPointMask(input.mask, QStringLiteral("1"), 1000.0, 1, 0));
    if (!KxPointArray::CheckName(sample, 1, *m_feedback)) return false;
    // The longest name of the points whose feet can be made (every point with a position may give one).
    qsizetype longest = 0;
    for (std::int64_t i = 0; input.points && i < input.points->GetSize(); ++i) {
        const std::int64_t index = (*input.points)[i];
        // Bits 1 and 2 together mean a full plan position; names of points lacking either bit do
        // not count towards the length.
        if ((project.GetPointValidity(index) & 3u) == 3u)
            longest = std::max(longest, project.GetPointName(index, 0).trimmed().size());
    }
    // A dummy of the longest name's length, such as "NNNNN" for "P1234", is combined with the
    // number of points, the highest running number Store can reach, to get the widest name.
    const QString widest =
        KxAxisTexts::ConvertPointMask(input.mask, QString(longest, u'N'), 1000.0, input.points->GetSize(), 0);
    const int most = KxPointArray::GetNameMaxLen();
    if (widest.size() > most) {
        // The size is cast because %d expects an int, while QString sizes are wider on 64-bit
        // platforms.
        m_feedback->Ask(Module(), kHelpId, kInfoPicture, 0, kTooLongText, int(widest.size()), most);
        return false;
    }
    // A mask of type 0 gives every foot the same name, which is refused while the setting for
    // unique names is on.
    if (KxAxisTexts::GetPointMaskType(input.mask) == 0 && m_services->GetSetting(kUniqueNamesSetting) != 0) {
        m_feedback->Ask(Module(), kHelpId, kWarningPicture, 0, kConstantText);
        return false;
    }
    return true;
}

std::int64_t KxFootPoints::Store(KxProject& project, KxFootPointsInput& input, KxReports* reports)
{
    using namespace kxfootpoints;
    const KxAxis* axis = input.axis;
    if (!axis || !input.points || !input.stations) return 0;
    const QString templateName =
        input.stationAxis ? QStringLiteral("Axis.OffsetPoints2Ref") : QStringLiteral("Axis.OffsetPoints2");
    // The template is loaded only when a list is wanted. If that fails, the feet are stored all
    // the same and just the list is dropped.
    const bool list = input.list && reports && reports->LoadTemplate(templateName, 1);
    if (list) {
        reports->SetListValue(QStringLiteral("$AXIS"), axis->GetName());
        reports->SetListValue(QStringLiteral("$AXISDESC"), axis->GetDescription());
        reports->SetListValue(QStringLiteral("PARAL"), input.parallel);
        reports->SetListValue(QStringLiteral("$ELEV"),
                              kxw::LoadString(kHeightsText).section(u'|', input.heights, input.heights));
        if (input.stationAxis) {
            reports->SetListValue(QStringLiteral("$REFAXIS"), input.stationAxis->GetName());
            reports->SetListValue(QStringLiteral("$REFDESC"), input.stationAxis->GetDescription());
        }
    }
    std::vector<KxProject::TaskPoint> feet;
    std::vector<tag_OBJINFO> infos;
    std::vector<Row> rows;
    // The shorter of the two arrays sets the count, so neither is read past its end.
    const std::int64_t count = std::min(input.points->GetSize(), input.stations->GetSize());
    feet.reserve(std::size_t(count));
    infos.reserve(std::size_t(count));
    long long number = 1;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t index = (*input.points)[i];
        const KxPoint3D p = project.GetPoint3D(index);
        const std::uint32_t validity = project.GetPointValidity(index) & 7u;
        const QString oldName = project.GetPointName(index, 0).trimmed();
        const double m = (*input.stations)[i];
        const QString name =
            Cut(input.increment ? input.mask : KxAxisTexts::ConvertPointMask(input.mask, oldName, m, number, 0));
        // The number advances before any foot can be skipped, so it follows the point's place in
        // the input: if the third point has no foot, the fourth still gets number 4.
        ++number;
        // The foot is computed at the reduced station t, whereas names and list show the station m
        // as given.
        const double t = input.datum ? axis->GetReducedStation(m, input.datum, 1) : m;
        double x = 0.0, y = 0.0, footZ = 0.0;
        if (input.spatial) {
            const double point[3] = {p.x, p.y, p.z};
            double extremes[5] = {1e20, -1e20, 1e20, -1e20, -1e20}, foot[3] = {};
            if (!axis->OffsetSpatial(point, validity, input.left, input.right, extremes, nullptr, foot)) continue;
            x = foot[0];
            y = foot[1];
            footZ = foot[2];
        } else {
            double point[2] = {}, direction[4] = {};
            // Results below kBeyondEnd mean no foot for this point; it is passed over and the run
            // goes on.
            if (axis->GetPosition(t, input.parallel, point, direction, 0) < KxAxis::kBeyondEnd) continue;
            x = point[0];
            y = point[1];
        }
        // The foot starts with the validity of its point; the height choice below sets or clears
        // bit 4, which marks a valid height.
        std::uint32_t v = validity;
        double h = input.spatial ? footZ : 0.0;
        double elevation = 0.0;
        const bool onGradient = !input.spatial && axis->GetElevation(t, &elevation) != 0;
        switch (input.heights) {
        case KxFootPointsInput::kNoHeight:
            v &= ~4u;
            break;
        case KxFootPointsInput::kAxisHeight:
            // In the spatial case h already holds the foot's height, and the point's own height
            // bit decides whether it is valid.
            if (input.spatial) break;
            h = elevation;
            // The gradient alone decides here: a point without a height, validity 3, gets a foot
            // with one, validity 7, where the gradient reaches the station.
            v = onGradient ? v | 4u : v & ~4u;
            break;
        case KxFootPointsInput::kOwnHeight:
            h = p.z;
            break;
        default:
            if (input.spatial) {
                h = p.z - footZ;
            } else if ((validity & 4u) && onGradient) {
                // The height above the gradient: a point at 105.2 over a gradient at 103.0 gives
                // 2.2. Without either height there is no difference, and the bit is cleared.
                h = p.z - elevation;
            } else {
                v &= ~4u;
            }
            break;
        }
        // The mask moves on only after a foot was found, so skipped points use up no name. The new
        // mask stays in the caller's input, and a further call carries on from there.
        if (input.increment) input.mask = KxAxisTexts::ConvertPointMask(input.mask, QString(), 0.0, 0, 1);
        // A point with nothing but a height loses its last bit when the height is dropped, and
        // then there is nothing to store.
        if (v == 0) continue;
        infos.push_back(project.GetPointObjInfo(index));
        // The info pointer stays null for now and is set once all infos are collected. An invalid
        // height is stored as 0, while the list row keeps h beside its validity.
        feet.push_back({name, KxPoint3D(x, y, (v & 4u) ? h : 0.0), v, nullptr});
        rows.push_back(
            {oldName, name, p, KxPoint3D(x, y, h), validity, v, m, KxObjectTypes::CodeFromObjInfo(infos.back())});
    }
    // Addresses are taken only after the last push_back, since a vector that grows would move its
    // elements and leave earlier pointers dangling. From here on infos must not change until the
    // feet are added.
    for (std::size_t i = 0; i < feet.size(); ++i)
        feet[i].info = &infos[i];

    // The former lock state is kept and put back at the end, after the undo group is closed.
    const int locked = project.LockEdit(0);
    project.StartUndoGroup(static_cast<std::int64_t>(feet.size()), 0);
    int mode = 10;
    const std::size_t stored = project.AddTaskPoints(feet, &mode, *m_feedback);
    if (list) {
        // Only the first `stored` rows are listed; row i belongs to foot i because both were
        // appended together.
        for (std::size_t i = 0; i < stored; ++i) {
            const Row& row = rows[i];
            reports->SetListValue(QStringLiteral("$NAME1"), row.oldName);
            reports->SetListValue(QStringLiteral("$NAME2"), row.newName);
            reports->SetListValue(QStringLiteral("EAST1"),
                                  KxPointCoordTexts::FormatX(row.from.x, row.fromValidity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("NORTH1"),
                                  KxPointCoordTexts::FormatY(row.from.y, row.fromValidity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("HEIGHT1"),
                                  KxPointCoordTexts::FormatZ(row.from.z, row.fromValidity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("EAST2"),
                                  KxPointCoordTexts::FormatX(row.to.x, row.toValidity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("NORTH2"),
                                  KxPointCoordTexts::FormatY(row.to.y, row.toValidity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("HEIGHT2"),
                                  KxPointCoordTexts::FormatZ(row.to.z, row.toValidity, 0, u'.', 0));
            reports->SetListValue(QStringLiteral("AXSTAT"), row.station);
            reports->SetListValue(QStringLiteral("$INFO"), row.code);
            reports->SetListValue(QStringLiteral("$AXIS1"), axis->GetName());
            if (!input.stationAxis) continue;
            double first = 0.0, last = 0.0, result[2] = {};
            // GetMinMaxStation has to come first, as it fills the range that GetStation searches.
            // Without a hit the row is still listed, with station and distance empty.
            const bool hit = input.stationAxis->GetMinMaxStation(&first, &last, 1) &&
                             input.stationAxis->GetStation(row.to.x, row.to.y, first, last, -kReferenceOffset,
                                                           kReferenceOffset, result, nullptr) != 0;
            reports->SetListValue(QStringLiteral("$AXREFNAME"), input.stationAxis->GetName());
            reports->SetListValue(QStringLiteral("AXREFSTAT"), hit ? QString::asprintf("%.8f", result[1]) : QString());
            reports->SetListValue(QStringLiteral("AXREFDIST"), hit ? QString::asprintf("%.8f", result[0]) : QString());
        }
        if (stored > 0) reports->OutputList(1);
    }
    project.CloseUndoGroup();
    project.LockEdit(locked);
    return static_cast<std::int64_t>(stored);
}
