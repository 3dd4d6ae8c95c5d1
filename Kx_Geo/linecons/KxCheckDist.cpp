// KxCheckDist: taped distances against the distances of the coordinates.

#include "linecons/KxCheckDist.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "linecons/KxLineDefReduction.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kxcheckdist
{
// Bit of a point's validity that says its height is set. FindEnds tests it, because the z of
// GetPoint3D does not tell on its own whether it is a real height.
constexpr std::uint32_t kHeightValid = 0x4;
const QString kModule = QStringLiteral("CheckDlg");
constexpr unsigned kPicture = 1090;

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace kxcheckdist

KXW_REGISTER_RESOURCES(KxCheckDist)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxCheckDist::kNotFound, QStringLiteral("Anfangs- oder Endpunkt wurden nicht gefunden."));
    r.AddString(
        module, KxCheckDist::kNoHeights,
        QStringLiteral("Die 3D-Strecke kann nicht berechnet werden, da Höhen im Anfangs- oder Endpunkt fehlen."));
}

/// The two points of a distance with their heights, the bearing and the height the reduction uses.
struct KxCheckDist::Ends
{
    KxPoint3D a, b;
    bool heightA = false, heightB = false;

    bool BothHeights() const { return heightA && heightB; }
    double PlaneDistance() const { return std::hypot(b.x - a.x, b.y - a.y); }
    // Zero unless a space distance is wanted and both heights exist, so callers can always take
    // hypot(plane, dz) without a branch. With a plane distance of 4 and heights 100 and 103 that
    // gives 5 in space and 4 otherwise.
    double HeightDifference(bool space) const { return space && BothHeights() ? b.z - a.z : 0.0; }
    // The mean of both heights, else the one that exists: 100 and 110 give 105, 100 alone gives
    // 100. Without any height the result is empty and ReduceAt leaves the choice to HeightOr.
    std::optional<double> Height() const
    {
        if (BothHeights()) return (a.z + b.z) / 2.0;
        if (heightB) return b.z;
        if (heightA) return a.z;
        return std::nullopt;
    }
    // Bearing from a to b in gon, from 0 up to 400, counted from the y axis towards the x axis.
    // That is why dx is the first argument of atan2; the factor is 200/pi. dx = 1, dy = 0 gives
    // 100.
    double Bearing() const
    {
        double bearing = std::atan2(b.x - a.x, b.y - a.y) * 63.66197723;
        // atan2 returns negative angles for points on the negative x side: dx = -1, dy = 0 gives
        // -100, which becomes 300.
        if (bearing < 0.0) bearing += 400.0;
        return bearing;
    }
};

KxCheckDist::KxCheckDist(const KxProject* project, KxLineDefReduction* reduction, KxFeedback& feedback)
    : m_project(project), m_reduction(reduction), m_feedback(feedback)
{}

int KxCheckDist::Decimals()
{
    return KxStdFile::GetDecimals(2) - 1;
}

std::int64_t KxCheckDist::DiffMm(double computed, double measured)
{
    // Positive when the coordinates give the longer distance: computed 25.013 against measured
    // 25.000 gives 13.
    return IntOfDouble((computed - measured) * 1000.0);
}

QString KxCheckDist::RowText(const Row& row, int decimals)
{
    using kxcheckdist::Fixed;
    // An empty mark still takes its column, so the fields keep their places: with two decimals a
    // plane row reads "A|B|12.50||12.51|10".
    return QStringList{row.start,
                       row.end,
                       Fixed(row.measured, decimals),
                       row.mark3D,
                       Fixed(row.computed, decimals),
                       QString::number(DiffMm(row.computed, row.measured))}
        .join(u'|');
}

// Looks both names up and fills ends only when both are found; on false, ends is untouched.
// Without a project no name is found.
bool KxCheckDist::FindEnds(const QString& start, const QString& end, Ends& ends) const
{
    if (!m_project) return false;
    const std::int64_t a = m_project->GetPointIndex(start, nullptr);
    const std::int64_t b = m_project->GetPointIndex(end, nullptr);
    if (a < 0 || b < 0) return false;
    ends.a = m_project->GetPoint3D(a);
    ends.b = m_project->GetPoint3D(b);
    ends.heightA = (m_project->GetPointValidity(a) & kxcheckdist::kHeightValid) != 0;
    ends.heightB = (m_project->GetPointValidity(b) & kxcheckdist::kHeightValid) != 0;
    return true;
}

// Direction 0 takes a distance from the plane of the coordinates into the measuring horizon, 1
// takes it back; WriteReport uses both. The reduction is evaluated at the first point, with the
// height and bearing of the pair. Switched off or without a reduction object, the distance comes
// back unchanged.
double KxCheckDist::ReduceAt(const Ends& ends, double distance, int direction) const
{
    if (!m_reduce || !m_reduction) return distance;
    const double position[3] = {ends.a.x, ends.a.y, m_reduction->HeightOr(ends.Height())};
    return m_reduction->ReduceDist(position, distance, ends.Bearing(), direction);
}

KxCheckDist::Distance KxCheckDist::Compute(const QString& start, const QString& end, bool space) const
{
    Ends ends;
    Distance result;
    if (!FindEnds(start, end, ends)) return result;
    result.found = true;
    result.space = space && ends.BothHeights();
    const double dz = ends.HeightDifference(space);
    // Only the plane part is reduced; the height difference is joined afterwards and must not pass
    // through the reduction. Unreduced, a plane part of 40 and a height difference of 30 give 50.
    result.value = std::hypot(ReduceAt(ends, ends.PlaneDistance(), 0), dz);
    return result;
}

bool KxCheckDist::MakeEntry(const QString& start, const QString& end, double measured, bool space, Row& row) const
{
    using namespace kxcheckdist;
    Distance distance = Compute(start, end, space);
    if (!distance.found) {
        m_feedback.Ask(kModule, 0, kPicture, 0, kNotFound);
        return false;
    }
    // Missing heights do not stop the entry: the user is told and the row is made with the plane
    // distance.
    if (space && !distance.space) m_feedback.Ask(kModule, 0, kPicture, 0, kNoHeights);
    // The mark follows what was computed, not what was asked for, so a later Recompute does not
    // ask for a space distance the user was told is impossible.
    row = {start, end, measured, distance.space ? QStringLiteral("3D") : QString(), distance.value};
    return true;
}

bool KxCheckDist::MakeLoaded(const QString& start, const QString& end, double measured, const QString& mark,
                             Row& row) const
{
    // The row is filled before the points are looked up, so on false it still holds the names, the
    // measured value and the mark, with a computed distance of 0.
    row = {start, end, measured, mark, 0.0};
    return Recompute(row);
}

// Works silently, unlike MakeEntry. On false the old computed value stays; a marked row whose
// points lack a height gets the plane distance and keeps its mark.
bool KxCheckDist::Recompute(Row& row) const
{
    const Distance distance = Compute(row.start, row.end, !row.mark3D.isEmpty());
    if (!distance.found) return false;
    row.computed = distance.value;
    return true;
}

int KxCheckDist::WriteReport(const std::vector<Row>& rows, const Tolerance& tolerance, KxReports& reports) const
{
    if (reports.LoadTemplate(QStringLiteral("Geo.CheckDistance"), 1) != 1) return 0;
    reports.SetListValue(QStringLiteral("$REDUCE"),
                         m_reduce ? QStringLiteral("Die gerechnete Strecke bezieht sich auf den Messhorizont")
                                  : QStringLiteral("Die gerechnete Strecke bezieht sich auf die Koordinatenebene"));
    reports.SetListValue(QStringLiteral("TOL1"), tolerance.a);
    reports.SetListValue(QStringLiteral("TOL2"), tolerance.b);
    reports.SetListValue(QStringLiteral("TOL3"), tolerance.c);
    // Distances are derived anew from the current coordinates; the stored computed value of the
    // row is not read. Rows with a vanished point are left out.
    for (const Row& row : rows) {
        Ends ends;
        if (!FindEnds(row.start, row.end, ends)) continue;
        const bool space = !row.mark3D.isEmpty() && ends.BothHeights();
        const double dz = ends.HeightDifference(!row.mark3D.isEmpty());
        const double plane = ends.PlaneDistance();
        // A measured distance shorter than its height difference has no horizontal part.
        const double horizontal = std::sqrt(std::max(0.0, row.measured * row.measured - dz * dz));
        const double computedHorizon = ReduceAt(ends, plane, 0);
        // The measured distance goes the opposite way to the computed one, from the horizon into
        // the plane, so that each pair below compares values of the same level: DIST1 with DIST2,
        // DIST1COOR with DIST2COOR.
        const double measuredPlane = ReduceAt(ends, horizontal, 1);
        const double dist1 = row.measured;
        const double dist1Coor = std::hypot(measuredPlane, dz);
        const double dist2 = std::hypot(computedHorizon, dz);
        const double dist2Coor = std::hypot(plane, dz);
        // With the default coefficients and D = 100 m the limit is 0.05 + 0.03 + 0.08 = 0.16 m.
        const double limit = tolerance.a + tolerance.b * dist2 + tolerance.c * std::sqrt(dist2);
        reports.SetListValue(QStringLiteral("$NAME1"), row.start);
        reports.SetListValue(QStringLiteral("$NAME2"), row.end);
        reports.SetListValue(QStringLiteral("DIST1"), dist1);
        reports.SetListValue(QStringLiteral("DIST1COOR"), dist1Coor);
        reports.SetListValue(QStringLiteral("DIST2"), dist2);
        reports.SetListValue(QStringLiteral("DIST2COOR"), dist2Coor);
        reports.SetListValue(QStringLiteral("DIFF"), dist2 - dist1);
        reports.SetListValue(QStringLiteral("DIFFCOOR"), dist2Coor - dist1Coor);
        reports.SetListValue(QStringLiteral("TOL"), limit);
        // Only the difference in the measuring horizon is judged, and one exactly at the limit
        // still passes.
        reports.SetListValue(QStringLiteral("$NOTOK"),
                             std::abs(dist2 - dist1) > limit ? QStringLiteral("!") : QString());
        // Any non-empty mark of a loaded file, such as "x", prints as "3D" once both heights were
        // used.
        reports.SetListValue(QStringLiteral("$3D"), space ? QStringLiteral("3D") : row.mark3D);
    }
    reports.OutputList(1);
    return 1;
}
