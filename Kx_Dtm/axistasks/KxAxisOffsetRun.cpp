/*
 * Checks the input of an offset run, carries the run out through KxAxis::OffsetPoints and keeps
 * its results for display. CheckInput is a separate step that Run does not repeat, so callers
 * check first. Run replaces the stations, point indices and window of the previous run.
 * PointStations then works from the kept indices and window, on demand, and expects the axis and
 * project that Run was given. Texts holding several entries are stored as one string and taken
 * apart by position.
 */
#include "axistasks/KxAxisOffsetRun.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisOffsetPoints.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxaxisoffsetrun
{
constexpr unsigned kStopPicture = 1095;
constexpr unsigned kInfoPicture = 1050;
/// "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt. ..." of the base library.
constexpr unsigned kNothingDoneText = 1004;
} // namespace kxaxisoffsetrun

KXW_REGISTER_RESOURCES(KxAxisOffsetRun)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the entries matters, because Text picks them by position.
    r.AddString(module, KxAxisOffsetRun::kModesText, QStringLiteral("Standard|3D-Spezial"));
    r.AddString(module, KxAxisOffsetRun::kNoSelectionText,
                QString::fromUtf8("Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist "
                                  "jederzeit möglich."));
    r.AddString(module, KxAxisOffsetRun::kBadWindowText,
                QString::fromUtf8("Der vorgegebene Lösungsbereich (Station, Achsabstand) ist ungültig."));
    r.AddString(module, KxAxisOffsetRun::kSortText, QStringLiteral("Punktname|Station"));
    // Numbers and names alternate, so the name of attribute n is part 2n - 1: part 1 is
    // "Achsname", part 3 is "Station".
    r.AddString(module, KxAxisOffsetRun::kAttributesText,
                QString::fromUtf8("1|Achsname|2|Station|3|Seitl. Abstand|4|dH Achse-Punkt|5|Achshöhe|6|dH "
                                  "Punkt-Achse|7|Name der Bezugsachse|8|Station auf Bezugsachse"));
}

const QString& KxAxisOffsetRun::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

QString KxAxisOffsetRun::Text(unsigned id, int part)
{
    const QString text = kxw::LoadString(id);
    // Parts count from 0, so part 1 of "Punktname|Station" is "Station"; a part beyond the last
    // gives an empty string, a negative one the whole text.
    return part < 0 ? text : text.section(u'|', part, part);
}

std::int64_t KxAxisOffsetRun::SelectedCount(const KxProject& project)
{
    std::int64_t count = 0;
    const std::int64_t points = project.GetPointCount();
    for (std::int64_t i = 0; i < points; ++i)
        count += project.IsSelPoint(i) ? 1 : 0;
    return count;
}

std::int64_t KxAxisOffsetRun::NearestShownPoint(KxProject& project, double x, double y, double tolerance)
{
    KxPointArray* points = project.GetPointArray();
    // Written as a negation so that a tolerance that is not a number is refused along with
    // negative ones.
    if (!points || !(tolerance >= 0.0)) return -1;
    // The square is only a coarse filter, and the distance test below cuts it to a circle. With a
    // tolerance of 5, a point 4 east and 4 north lies in the square but is 5.66 away and is
    // dropped.
    const KxRect square(x - tolerance, y - tolerance, x + tolerance, y + tolerance);
    std::int64_t nearest = -1;
    double best = tolerance;
    for (const std::int64_t i : points->GetPointsInRects(&square, 1)) {
        // Both low validity bits must be set, so a point with validity 7 passes as well as one
        // with 3.
        if (i >= project.GetPointCount() || (project.GetPointValidity(i) & 3u) != 3u || !project.IsPointShown(i))
            continue;
        const KxPoint3D p = project.GetPoint3D(i);
        // best starts at the tolerance, so a point exactly that far away is still accepted as the
        // first hit; among equally near points the one met first stays.
        const double d = std::hypot(p.x - x, p.y - y);
        // A position that is not a number is never near.
        if (!(d <= best) || (d == best && nearest >= 0)) continue;
        best = d;
        nearest = i;
    }
    return nearest;
}

KxAxisOffsetRun::Check KxAxisOffsetRun::CheckInput(const KxProject& project, const KxAxisOffsetInput& input)
{
    using namespace kxaxisoffsetrun;
    // Points are counted only when the run is limited to the selection, as the count walks through
    // the whole project.
    if (input.selectedOnly && SelectedCount(project) == 0) {
        m_feedback->Ask(Module(), kHelpId, kStopPicture, 0, kNoSelectionText);
        return kNoSelection;
    }
    // Equal limits pass, so a window may be a single station or offset. If both ranges are
    // reversed, one message appears and the stations are reported.
    const bool stations = input.stationFrom > input.stationTo;
    if (stations || input.left > input.right) {
        m_feedback->Ask(Module(), kHelpId, kStopPicture, 0, kBadWindowText);
        return stations ? kBadStations : kBadOffsets;
    }
    return kValid;
}

int KxAxisOffsetRun::Run(const KxAxis& axis, KxProject& project, const KxAxisOffsetInput& input, KxReports& reports)
{
    m_stations.RemoveAll();
    m_indices.RemoveAll();
    m_pointStations.RemoveAll();
    m_pointStationsKept = false;
    // Kept for PointStations. The datum is stored only when reducing, so a null datum there means
    // plain stations.
    m_window = {input.stationFrom, input.stationTo, input.left, input.right, input.reduce ? input.datum : nullptr};
    std::vector<double> stations;
    std::vector<std::int64_t> indices;
    KxOffsetPointsRequest request;
    request.selectedOnly = input.selectedOnly;
    request.stationFrom = input.stationFrom;
    request.stationTo = input.stationTo;
    request.offsetFrom = input.left;
    request.offsetTo = input.right;
    request.parallel = input.parallel;
    request.stations = &stations;
    request.indexes = &indices;
    request.spatial = input.spatial;
    request.stationOrder = input.stationSort;
    request.writeAttributes = input.writeAttributes;
    request.attributes = input.attributes;
    request.reduce = input.reduce;
    request.datum = input.reduce ? input.datum : nullptr;
    request.reference = input.stationAxis;
    request.referenceMode = input.stationMode;
    // Fills the two local vectors through the pointers in the request; they are copied to the
    // members even when the result is 0.
    const int listed = axis.OffsetPoints(project, request, reports);
    // Sized at once: growing a large array row by row would copy it over and over.
    m_stations.SetSize(static_cast<std::int64_t>(stations.size()));
    for (std::size_t i = 0; i < stations.size(); ++i)
        m_stations.SetAt(static_cast<std::int64_t>(i), stations[i]);
    m_indices.SetSize(static_cast<std::int64_t>(indices.size()));
    for (std::size_t i = 0; i < indices.size(); ++i)
        m_indices.SetAt(static_cast<std::int64_t>(i), indices[i]);
    if (!listed) {
        m_feedback->Ask(Module(), kHelpId, kxaxisoffsetrun::kInfoPicture, 0, kxaxisoffsetrun::kNothingDoneText);
        return 0;
    }
    return 1;
}

// The listed stations come ascending: each point's own is found again by the same search as the run's.
const KxDoubleArray& KxAxisOffsetRun::PointStations(const KxAxis& axis, const KxProject& project)
{
    // A flag rather than the array size marks the work as done, so an empty run is remembered too.
    // Until the next Run, later calls return the kept values whatever axis or project they pass.
    if (m_pointStationsKept) return m_pointStations;
    m_pointStationsKept = true;
    const Window& w = m_window;
    m_pointStations.SetSize(m_indices.GetSize());
    // Entry i belongs to the point m_indices[i], which m_stations does not promise: points listed
    // with stations 20 and 10 give 20, 10 here but 10, 20 there.
    for (std::int64_t i = 0; i < m_indices.GetSize(); ++i) {
        const KxPoint3D p = project.GetPoint3D(m_indices[i]);
        double result[2] = {};
        axis.GetStation(p.x, p.y, w.stationFrom, w.stationTo, w.left, w.right, result, nullptr);
        // Reduced with the datum of the run, so the values are of the kind that run asked for.
        m_pointStations.SetAt(i, w.datum ? axis.GetReducedStation(result[1], w.datum, 0) : result[1]);
    }
    return m_pointStations;
}
