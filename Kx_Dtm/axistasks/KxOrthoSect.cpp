/*
 * Measures from one alignment square across to another and turns the crossings into project
 * points. Compute fills the rows, and Store names and adds one point for each of them, so Store
 * depends on the last Compute. The rows stay until the next Compute or Clear. A missing gradient
 * travels through the rows as a huge height, which Store turns into a point without height.
 */
#include "axistasks/KxOrthoSect.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxorthosect
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNoIntersectionText = 16991;
/// The windows of IntersectOrtho: the first alignment's station range and the second's lengthened one (m).
constexpr double kOwnWindow = 0.001;
constexpr double kOtherWindow = KxAxisIntersections::kPerpendicularReach + 0.001;
constexpr double kNoHeight = 1e99;

// Gives 1e100 when there is no gradient or none at this station. The value must stay above
// kNoHeight, because Store recognises a missing height by that limit.
double ElevationOf(const KxAxis& axis, double station)
{
    double elevation = 0.0;
    if (axis.GetVtElementCount() == 0 || !axis.GetElevation(station, &elevation)) return 1e100;
    return elevation;
}

KxAxisCrossPoint PointAt(const KxAxis& axis, double station, double offset, double height)
{
    double q[2] = {}, direction[4] = {};
    axis.GetPosition(station, offset, q, direction, 1);
    return {q[0], q[1], height};
}
} // namespace kxorthosect

KXW_REGISTER_RESOURCES(KxOrthoSect)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kxorthosect::kNoIntersectionText,
                QStringLiteral("Es wurde kein Schnittpunkt gefunden"));
}

KxOrthoSect::KxOrthoSect(KxFeedback& feedback) : m_feedback(feedback) {}

// A distance that is not a number fails both comparisons and so gives false.
bool KxOrthoSect::PreviewAllowed(const KxOrthoSectOptions& options)
{
    return std::fabs(options.parallel1) <= kMaxParallel && std::fabs(options.parallel2) <= kMaxParallel;
}

std::int64_t KxOrthoSect::Compute(const KxAxis& first, const KxAxis& second, const KxDoubleArray& stations,
                                  const KxOrthoSectOptions& options, KxReports* reports)
{
    using namespace kxorthosect;
    // Cleared before the range checks, so a run that ends early leaves no rows of the previous
    // one.
    m_rows.clear();
    double from = 0.0, to = 0.0, otherFrom = 0.0, otherTo = 0.0;
    if (!first.GetMinMaxStation(&from, &to, 1) || !second.GetMinMaxStation(&otherFrom, &otherTo, 1)) return 0;
    KxDoubleArray crossings;
    for (const double s : stations) {
        // A station up to 1 mm outside the first alignment still counts, so rounding at its ends
        // loses no row.
        if (s < from - kOwnWindow || s > to + kOwnWindow) continue;
        first.IntersectOrthoSingle(second, s, options.left, options.right, crossings, nullptr, nullptr, 0.0);
        for (const double h : crossings) {
            if (h < otherFrom - kOtherWindow || h > otherTo + kOtherWindow) continue;
            // The window above still lets through crossings on the lengthened ends; the element
            // lookup drops those that lie on no element.
            if (second.GetHzElement(h, 0) < 0) continue;
            KxOrthoSectRow row;
            row.station = s;
            row.otherStation = h;
            row.first = PointAt(first, s, options.parallel1, 0.0);
            row.second = PointAt(second, h, options.parallel2, ElevationOf(second, h));
            // The distance is horizontal; the elevation of the second point has no part in it.
            row.length = std::hypot(row.second.east - row.first.east, row.second.north - row.first.north);
            m_rows.push_back(row);
        }
    }
    // The list is computed afresh from the same stations and options, not written from m_rows. A
    // change to the row rules above therefore does not reach the list.
    if (reports) {
        std::vector<KxAxisCrossPoint> points, otherPoints;
        KxDoubleArray pointStations;
        KxAxisIntersections(first, reports)
            .IntersectOrtho(second, stations, options.left, options.right, points, otherPoints, pointStations, 1,
                            options.parallel1, options.parallel2);
    }
    return static_cast<std::int64_t>(m_rows.size());
}

QString KxOrthoSect::PointName(const QString& mask, double station, long long number)
{
    return KxAxisTexts::ConvertPointMask(mask, QString(), station, number, 0, kMaxName).left(kMaxName);
}

std::size_t KxOrthoSect::Store(KxProject& project, const QString& mask, const tag_OBJINFO& info)
{
    // Leaves before the lock and the undo group, so an empty result creates no empty undo step.
    if (m_rows.empty()) return 0;
    std::vector<KxProject::TaskPoint> points;
    points.reserve(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const KxOrthoSectRow& row = m_rows[i];
        KxProject::TaskPoint point;
        const bool height = row.second.height < kxorthosect::kNoHeight;
        point.name = PointName(mask, row.station, static_cast<long long>(i + 1));
        point.point.x = row.second.east;
        point.point.y = row.second.north;
        point.point.z = height ? row.second.height : 0.0;
        // A point without elevation gets z 0, and validity 3 instead of 7 tells that this 0 is no
        // height.
        point.validity = height ? 7u : 3u;
        // Only the address is stored, so the caller's info must outlive the AddTaskPoints call.
        point.info = &info;
        points.push_back(point);
    }
    // The earlier lock state is kept and put back once the undo group is closed.
    const int lock = project.LockEdit(0);
    project.StartUndoGroup(0, 0);
    int mode = 0;
    const std::size_t added = project.AddTaskPoints(points, &mode, m_feedback);
    project.CloseUndoGroup();
    project.LockEdit(lock);
    return added;
}

void KxOrthoSect::TellNoIntersection()
{
    m_feedback.Ask(kxorthosect::kModule, 0, kxorthosect::kInfoPicture, 0, kxorthosect::kNoIntersectionText);
}
