// KxVerticalFromProfile: the gradient through or along the points of a longitudinal profile.

#include "axistasks/KxVerticalFromProfile.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxVtElement.h"
#include "axistasks/KxGradientTable.h"
#include "geometry/KxLine.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>

namespace kxverticalfromprofile
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kStopPicture = 1090;
constexpr unsigned kHelpId = 16870;
/// Validity bits of a profile point: station, offset and elevation.
constexpr unsigned kComplete = 7;
constexpr int kPasses = 100;
// Height differences (m) below this count as none, both for a row and when two rows compete for
// the largest.
constexpr double kNoDifference = 0.001;

QString SameStationsText()
{
    return kxframework::Text(KxVerticalFromProfile::kSameStationsText);
}

QString NotReachedText()
{
    return QString::fromUtf8(
        "Die ausgerundete Gradiente lässt sich nicht durch die Profilpunkte legen. Bitte wählen Sie "
        "einen kleineren Radius.");
}

QString TooFewPointsText()
{
    return kxframework::Text(KxVerticalFromProfile::kTooFewPointsText);
}

// Open below and closed above, so a joint exactly on the earlier point is refused and one on the
// later point is taken.
bool Between(double value, double after, double upTo)
{
    return value > after && value <= upTo;
}

/// The joint of the previous grade and the new one fitted from point s (the fit redone one point earlier while
/// none is found); s and the previous grade's count step back with it.
KxPoint Joint(const std::vector<KxPoint>& points, const KxLine& previous, KxLine& line, int& used, int& s, int& b,
              double tolerance)
{
    // On entry s is the last point of the previous grade and b the number of its points, so both
    // must step back together. The mode 1 intersection counts only between the points next to s.
    // With b at 2 the previous grade has no point left to give up, and the new line's start serves
    // as the joint; as b falls in every round, the search ends there at the latest.
    const int n = static_cast<int>(points.size());
    for (;;) {
        KxPoint joint = previous.Intersect(line, 0, 0.0);
        if (joint.Valid()) return joint;
        if (b <= 2) return line.Start();
        joint = previous.Intersect(line, 1, 0.0);
        if (joint.Valid() && (Between(joint.x, points[s - 1].x, points[s].x) ||
                              (s + 1 < n && joint.x >= points[s].x && joint.x < points[s + 1].x)))
            return joint;
        --s;
        --b;
        used = line.DefineByPoints(&points[s], n - s, tolerance, 1);
    }
}
} // namespace kxverticalfromprofile

KxVerticalFromProfile::KxVerticalFromProfile(KxFeedback& feedback, KxReports* reports)
    : m_feedback(feedback), m_reports(reports)
{}

std::vector<KxVerticalProfileRow> KxVerticalFromProfile::RowsOf(const KxProfile& profile, int* skipped)
{
    std::vector<KxVerticalProfileRow> rows;
    int same = 0;
    double last = -1.0;
    for (std::int64_t i = 0; i < profile.GetPointCount(0, -100, -100); ++i) {
        double offset = 0.0;
        KxVerticalProfileRow row;
        const unsigned flags = profile.GetPoint(i, &offset, &row.station, &row.elevation, nullptr, nullptr, 0);
        // Incomplete points drop out before the station test, so they neither count as same nor
        // move last.
        if ((flags & kxverticalfromprofile::kComplete) != kxverticalfromprofile::kComplete) continue;
        // Compared with the last point taken, not the last one seen: of 10.0000, 10.0006 and
        // 10.0012 the second is left out, but the third is kept, being 0.0012 from the first.
        if (std::fabs(row.station - last) < kSameStation) {
            ++same;
            continue;
        }
        // The profile index, which runs ahead of the row index as soon as a point has been left
        // out.
        row.key = i;
        last = row.station;
        rows.push_back(row);
    }
    if (skipped) *skipped = same;
    return rows;
}

void KxVerticalFromProfile::TellSameStations(int skipped) const
{
    // One point left out is told as 2, since it shares its station with the one that was kept.
    if (skipped <= 0) return;
    m_feedback.Ask(kxverticalfromprofile::kModule, kxverticalfromprofile::kHelpId,
                   kxverticalfromprofile::kInformationPicture, 0, kxverticalfromprofile::SameStationsText(),
                   skipped + 1);
}

std::vector<KxPoint> KxVerticalFromProfile::FitTangentPolygon(const std::vector<KxPoint>& points, double tolerance)
{
    // Consecutive grades share a point. With 7 points and a first grade through 0 to 3, b is 4 and
    // s becomes 0 - 1 + 4 = 3; a second grade through 3 to 6 moves s to 6, which ends the loop.
    // Two grades then give three TS points. Fewer than two points give an empty result, which
    // Build reports.
    const int n = static_cast<int>(points.size());
    std::vector<KxLine> lines;
    int s = 0;
    int b = 0;
    // Every round ends further on than it started: a guard against a joint search that keeps stepping back.
    for (int rounds = 0; s < n - 1 && rounds <= 2 * n; ++rounds) {
        // Kept because Joint may move s back; the next round must still start beyond this point.
        const int s0 = s;
        KxLine line;
        int used = line.DefineByPoints(&points[s], n - s, tolerance, 1);
        if (!lines.empty()) {
            KxLine& previous = lines.back();
            const KxPoint joint = kxverticalfromprofile::Joint(points, previous, line, used, s, b, tolerance);
            // Must look at the previous line's end before it is shortened to the joint below. When
            // the new line reaches no further, the advance is counted from s0 again.
            if (previous.End().x >= line.End().x) s = s0;
            // Both lines are set to the same joint, which leaves no gap and lets the starts alone
            // describe the inner TS points.
            previous.SetLine(previous.Start(), joint);
            line.SetLine(joint, line.End());
        }
        lines.push_back(line);
        b = used;
        // s - 1 + b is the last point the new grade used. The lower limit s0 + 1 forces progress
        // when the joint search has moved s back.
        s = std::max(s - 1 + b, s0 + 1);
    }
    std::vector<KxPoint> tangents;
    for (const KxLine& line : lines)
        tangents.push_back(line.Start());
    if (!lines.empty()) tangents.push_back(lines.back().End());
    return tangents;
}

std::unique_ptr<KxAxis> KxVerticalFromProfile::Build(const KxAxis& base, const std::vector<KxVerticalProfileRow>& rows,
                                                     double tolerance, double radius, int arc) const
{
    // Unchecked rows have no influence on the new gradient; only Compare and List still see them.
    std::vector<KxPoint> points;
    for (const KxVerticalProfileRow& row : rows)
        if (row.checked) points.emplace_back(row.station, row.elevation);
    const bool fit = IsFitMode(tolerance);
    // The fit takes the points in row order. Only direct mode sorts them, and the stable sort
    // keeps points of equal station in their row order.
    if (fit) {
        points = FitTangentPolygon(points, tolerance);
    } else {
        std::stable_sort(points.begin(), points.end(), [](const KxPoint& a, const KxPoint& c) { return a.x < c.x; });
    }
    // Tested after the fit, so it covers both modes, and before anything is copied.
    if (points.size() < 2) {
        m_feedback.Ask(kxverticalfromprofile::kModule, kxverticalfromprofile::kHelpId,
                       kxverticalfromprofile::kStopPicture, 0, kxverticalfromprofile::TooFewPointsText());
        return nullptr;
    }
    // All changes go to this copy, so base stays as it was whichever step fails.
    std::unique_ptr<KxAxis> axis = KxAxis::CopyAxis(base, 0, 0.0);
    if (!axis) return nullptr;
    // A curvature, not a radius: 2000 m gives 0.0005, and the sign of the radius is dropped. 0
    // stands for no rounding, so radii up to kLeast are never divided by.
    const double rounding = !fit && IsRounding(std::fabs(radius)) ? 1.0 / std::fabs(radius) : 0.0;
    // The curvature at an element's end is handed on as the start of the next, so both sides of a
    // TS point agree. Three points give elements with (0, rounding) and (rounding, 0): the outer
    // ends stay unrounded.
    double start = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double end = i + 1 < points.size() ? rounding : 0.0;
        if (!axis->AddVtElement(points[i - 1].y, points[i].y, points[i - 1].x, points[i].x, start, end)) break;
        start = end;
    }
    axis->SetGradientArc(arc);
    // One target height per TS point, in the same order. Without rounding the TS heights already
    // equal their targets.
    std::vector<double> targets;
    for (const KxPoint& point : points)
        targets.push_back(point.y);
    axis->IterateGradient(targets, kxverticalfromprofile::kPasses);
    // Heights that ran away are caught before the gradient check, so that the user is told to
    // choose a smaller radius.
    if (!KxGradientTable::IsFinite(*axis)) {
        m_feedback.Ask(kxverticalfromprofile::kModule, kxverticalfromprofile::kHelpId,
                       kxverticalfromprofile::kStopPicture, 0, kxverticalfromprofile::NotReachedText());
        return nullptr;
    }
    // Lent for the check alone and taken back before the result is tested, so the returned
    // alignment holds no pointer to objects it may outlive.
    axis->SetFeedback(&m_feedback);
    axis->SetReports(m_reports);
    const int passed = axis->CheckGradient(1, 1);
    axis->SetFeedback(nullptr);
    axis->SetReports(nullptr);
    if (!passed) return nullptr;
    return axis;
}

double KxVerticalFromProfile::Compare(const KxAxis& axis, std::vector<KxVerticalProfileRow>& rows)
{
    // Rows and elements are walked together with one running index, so both must ascend by
    // station. A row exactly on a joint belongs to the earlier element, and a row before the first
    // element is measured against that one. Rows behind the last element are not touched, so their
    // evaluated flag stays as it came in.
    double largest = 0.0;
    std::size_t r = 0;
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        double s1 = 0.0;
        double s2 = 0.0;
        element.GetStations(&s1, &s2);
        const QString grade = QString::number(element.GetGrade(), 'f', 3) + QStringLiteral(" %");
        for (; r < rows.size() && rows[r].station <= s2; ++r) {
            KxVerticalProfileRow& row = rows[r];
            row.evaluated = true;
            row.axisElevation = element.GetElevation(row.station, 1);
            row.difference = row.axisElevation - row.elevation;
            // A difference of 0.0004 becomes 0. A later row replaces the largest only when it
            // exceeds it by more than 0.001 in size: after 0.0200, -0.0206 does not but -0.0220
            // does, and it keeps its sign. Unchecked rows take part as well.
            if (std::fabs(row.difference) < kxverticalfromprofile::kNoDifference) row.difference = 0.0;
            if (std::fabs(row.difference) > std::fabs(largest) + kxverticalfromprofile::kNoDifference)
                largest = row.difference;
            row.grade = grade;
        }
    }
    return largest;
}

int KxVerticalFromProfile::List(const KxAxis& axis, const std::vector<KxVerticalProfileRow>& rows, double radius,
                                const QString& toleranceText, int arc, double largest) const
{
    // Without reports or the template nothing is written and the result is 0.
    if (!m_reports || !m_reports->LoadTemplate(QStringLiteral("Axis.CreateVertical"), 1)) return 0;
    for (const KxVerticalProfileRow& row : rows) {
        // Rows the comparison did not reach have no gradient height to print.
        if (!row.evaluated) continue;
        const QString v = QString::number(row.axisElevation, 'f', 3);
        const QString d = QString::number(row.difference, 'f', 3);
        m_reports->SetListValue(QStringLiteral("$PNAME"), QString::number(row.station, 'f', 3));
        m_reports->SetListValue(QStringLiteral("STATION"), row.station);
        m_reports->SetListValue(QStringLiteral("PELEV"), row.elevation);
        // Brackets mark the rows that had no part in forming the gradient, as in "(101.250)".
        m_reports->SetListValue(QStringLiteral("VELEV"), row.checked ? v : QStringLiteral("(%1)").arg(v));
        m_reports->SetListValue(QStringLiteral("VDIFF"), row.checked ? d : QStringLiteral("(%1)").arg(d));
        m_reports->SetListValue(QStringLiteral("$REMARK"), row.grade);
    }
    // These values apply to the whole list and are set once, before OutputList writes it.
    m_reports->SetListValue(QStringLiteral("$NAME"), axis.GetName());
    m_reports->SetListValue(QStringLiteral("RADIUS"), radius);
    m_reports->SetListValue(QStringLiteral("HTOL"), toleranceText);
    m_reports->SetListValue(QStringLiteral("MAXDIFF"), largest);
    m_reports->SetListValue(QStringLiteral("$VTYPE"), arc ? QStringLiteral("Kreis") : QStringLiteral("Parabel"));
    return m_reports->OutputList(1);
}
