// KxGradientTable: building the gradient of a TS point table and converting heights and rounding values.

#include "axistasks/KxGradientTable.h"

#include "axis/KxAxis.h"
#include "axis/KxVtElement.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>

namespace kxgradienttable
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr unsigned kTooLongPicture = 1085;
constexpr unsigned kNoConversionPicture = 1105;
constexpr double kNoRounding = 0.001;
constexpr double kZeroCurvature = 1e-12;
constexpr double kSettled = 1e-10;
constexpr double kLeastShift = 0.001;

QString TooLongText()
{
    return kxframework::Text(KxGradientTable::kTangentsTooLongText);
}

// The placeholder takes the station of the row at which the refused element would have ended;
// Create passes it along with this text.
QString SameStationText()
{
    return QString::fromUtf8("Zwei TS-Punkte haben dieselbe Station %.4f. Bitte ändern oder löschen Sie einen von "
                             "ihnen.");
}

QString NoConversionText()
{
    return kxframework::Text(KxGradientTable::kNoConversionText);
}

double CurvatureOf(const KxGradientRow& row)
{
    return row.hasRounding && std::fabs(row.rounding) > kNoRounding ? 1.0 / std::fabs(row.rounding) : 0.0;
}
} // namespace kxgradienttable

KxGradientTable::KxGradientTable(KxFeedback& feedback, KxReports* reports) : m_feedback(feedback), m_reports(reports) {}

// A gradient of n elements gives n + 1 rows, because neighbouring elements share a TS point. The
// start of element 0 is read separately, hence the early return for an empty gradient.
std::vector<KxGradientRow> KxGradientTable::RowsOf(const KxAxis& axis)
{
    std::vector<KxGradientRow> rows;
    const std::int64_t count = axis.GetVtElementCount();
    if (count == 0) return rows;
    KxGradientRow first;
    first.station = axis.GetVtElement(std::int64_t{0})->GetStart(&first.height);
    rows.push_back(first);
    for (std::int64_t i = 0; i < count; ++i) {
        KxGradientRow row;
        double curvature = 0.0;
        row.station = axis.GetVtElement(i)->GetEnd(&row.height, nullptr, &curvature);
        // The end of the last element is the last TS point, which has no rounding; the other ends
        // are inner points.
        if (i + 1 < count) {
            row.hasRounding = true;
            // A straight inner point keeps hasRounding with the value 0, which CurvatureOf turns
            // back into curvature 0 when the rows are built again.
            row.rounding = curvature <= kxgradienttable::kZeroCurvature ? 0.0 : 1.0 / std::fabs(curvature);
        }
        rows.push_back(row);
    }
    return rows;
}

// Create and Build take the rows in the order given and do not sort them, so rows edited out of
// order must pass through here first.
void KxGradientTable::Sort(std::vector<KxGradientRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const KxGradientRow& a, const KxGradientRow& b) { return a.station < b.station; });
}

std::unique_ptr<KxAxis> KxGradientTable::Build(const KxAxis& base, const std::vector<KxGradientRow>& rows, int arc)
{
    if (rows.size() < 2) return nullptr;
    std::unique_ptr<KxAxis> axis = KxAxis::CopyAxis(base, 0, 0.0);
    if (!axis) return nullptr;
    axis->SetGradientArc(arc);
    // The curvature at the end of one element is carried over as the start of the next, so both
    // elements at a TS point get the same value. The gradient begins with 0, as its first point
    // has no rounding.
    double startCurvature = 0.0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const KxGradientRow& from = rows[i - 1];
        const KxGradientRow& to = rows[i];
        const double endCurvature = i + 1 < rows.size() ? kxgradienttable::CurvatureOf(to) : 0.0;
        // Stopping at the first refusal keeps element i between rows i and i + 1. Create
        // recognises the stop by the element count.
        if (!axis->AddVtElement(from.height, to.height, from.station, to.station, startCurvature, endCurvature)) break;
        startCurvature = endCurvature;
    }
    return axis;
}

// Works in the order build, adjust, check. On a failure the axis is reset and the reason stays in
// the result, so callers need only test the axis pointer.
KxGradientTable::Result KxGradientTable::Create(const KxAxis& base, const std::vector<KxGradientRow>& rows, int arc,
                                                int heightKind, int definition, int check) const
{
    Result result;
    // Build reads the roundings as radii even when they are tangent lengths. In that case the
    // curvatures are provisional until Adjust applies the lengths.
    result.axis = Build(base, rows, arc);
    if (!result.axis) {
        result.failure = Failure::TooFewRows;
        return result;
    }
    const std::int64_t built = result.axis->GetVtElementCount();
    // A complete gradient has one element fewer than rows. With 5 rows and the third element
    // refused, built is 2, 3 < 5 holds, and failedRow is 3, the zero-based row where that element
    // would have ended.
    if (built + 1 < static_cast<std::int64_t>(rows.size())) {
        result.failure = Failure::Refused;
        result.failedRow = static_cast<int>(built + 1);
        result.axis.reset();
        m_feedback.Ask(kxgradienttable::kModule, 16740, kxgradienttable::kTooLongPicture, 0,
                       kxgradienttable::SameStationText(), rows[static_cast<std::size_t>(built + 1)].station);
        return result;
    }
    if (!Adjust(*result.axis, rows, heightKind, definition, result)) {
        result.axis.reset();
        return result;
    }
    if (check) {
        // Feedback and reports are lent to the axis for the check alone and taken back before it
        // goes to the caller, so the result keeps no pointer to objects it does not own.
        result.axis->SetFeedback(&m_feedback);
        result.axis->SetReports(m_reports);
        const int passed = result.axis->CheckGradient(1, 1);
        result.axis->SetFeedback(nullptr);
        result.axis->SetReports(nullptr);
        if (!passed) {
            result.failure = Failure::CheckFailed;
            result.axis.reset();
        }
    }
    return result;
}

// With radii and TS heights nothing is left to do, as Build has already set the curvatures.
// Tangent lengths are applied at the start of each round, axis heights are approached at its end.
bool KxGradientTable::Adjust(KxAxis& axis, const std::vector<KxGradientRow>& rows, int heightKind, int definition,
                             Result& result) const
{
    std::vector<double> targets;
    std::vector<double> tangents;
    for (const KxGradientRow& row : rows) {
        targets.push_back(row.height);
        // Points without rounding enter as 0, so that the index in this list stays the index of
        // the TS point.
        tangents.push_back(row.hasRounding ? row.rounding : 0.0);
    }
    const bool byTangents = definition == kTangentLength;
    for (int round = 0;; ++round) {
        double change = 0.0;
        if (byTangents) {
            const std::int64_t failed = axis.ApplyVtTangents(tangents, &change);
            if (failed > 0) {
                result.failure = Failure::TangentsTooLong;
                result.failedRow = static_cast<int>(failed);
                m_feedback.Ask(kxgradienttable::kModule, 16740, kxgradienttable::kTooLongPicture, 0,
                               kxgradienttable::TooLongText());
                return false;
            }
        }
        if (heightKind != kAxisHeights) return true;
        // Moving the TS heights alters the curvatures that belong to fixed tangent lengths. Hence
        // one pass here, after which the next round applies the lengths again; radii stay fixed
        // and can use all passes at once.
        axis.IterateGradient(targets, byTangents ? 1 : kMaxPasses);
        // The change was measured before this round's height pass, so it tells how far the
        // previous pass disturbed the curvatures. Radii count as settled after their single call.
        const bool settled = !byTangents || change <= kxgradienttable::kSettled;
        if (settled && IsFinite(axis)) return true;
        // With radii this is reached just for heights that are not finite. With tangent lengths
        // and a bound of 100, the round with index 99 is the last.
        if (!IsFinite(axis) || round + 1 >= m_maxRounds) {
            result.failure = Failure::NoConvergence;
            m_feedback.Ask(kxgradienttable::kModule, 16740, kxgradienttable::kNoConversionPicture, 0,
                           kxgradienttable::NoConversionText());
            return false;
        }
    }
}

std::vector<double> KxGradientTable::AxisHeightsOf(const KxAxis& axis)
{
    std::vector<double> heights;
    const std::int64_t count = axis.GetVtElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        double s1 = 0.0;
        double s2 = 0.0;
        const KxVtElement& element = *axis.GetVtElement(i);
        element.GetStations(&s1, &s2);
        heights.push_back(element.GetElevation(s1, 1));
        // The loop reads element starts, so the last TS point has to come from the end of the last
        // element.
        if (i + 1 == count) heights.push_back(element.GetElevation(s2, 1));
    }
    return heights;
}

std::vector<double> KxGradientTable::TsHeightsOf(const KxAxis& axis)
{
    std::vector<double> heights;
    const std::int64_t count = axis.GetVtElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        heights.push_back(axis.GetVtElement(i)->GetStartElevation());
        if (i + 1 == count) heights.push_back(axis.GetVtElement(i)->GetEndElevation());
    }
    return heights;
}

bool KxGradientTable::ToAxisHeights(const KxAxis& base, std::vector<KxGradientRow>& rows, int arc, int definition,
                                    int* failedRow) const
{
    const Result built = Create(base, rows, arc, kTsHeights, definition, 1);
    if (failedRow) *failedRow = built.failedRow;
    if (!built.axis) return false;
    const std::vector<double> heights = AxisHeightsOf(*built.axis);
    // After a successful Create there is one height per row, in row order. Stations and roundings
    // stay as they are.
    for (std::size_t i = 0; i < rows.size() && i < heights.size(); ++i)
        rows[i].height = heights[i];
    return true;
}

bool KxGradientTable::ToTsHeights(const KxAxis& base, std::vector<KxGradientRow>& rows, int arc, int definition,
                                  int* failedRow) const
{
    // The heights in the rows are the targets here; Adjust moves the TS heights of the built axis
    // until they are met, and those are then copied back.
    const Result built = Create(base, rows, arc, kAxisHeights, definition, 1);
    if (failedRow) *failedRow = built.failedRow;
    if (!built.axis) return false;
    const std::vector<double> heights = TsHeightsOf(*built.axis);
    for (std::size_t i = 0; i < rows.size() && i < heights.size(); ++i)
        rows[i].height = heights[i];
    return true;
}

bool KxGradientTable::ChangeDefinition(const KxAxis& base, std::vector<KxGradientRow>& rows, int arc, int heightKind,
                                       int from, int to, int* failedRow) const
{
    if (failedRow) *failedRow = -1;
    // This comes before the comparison of the definitions, so with circles a change from tangent
    // lengths to tangent lengths is refused too.
    if (to == kTangentLength && arc == kCircle) return false;
    if (from == to) return true;
    // Built without the gradient check, so findings there do not block the change. The rows'
    // heights are read as heightKind says and are not rewritten.
    const Result built = Create(base, rows, arc, heightKind, from, 0);
    if (failedRow) *failedRow = built.failedRow;
    if (!built.axis) return false;
    const KxAxis& axis = *built.axis;
    const std::int64_t count = axis.GetVtElementCount();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KxGradientRow& row = rows[i];
        row.hasRounding = false;
        row.rounding = 0.0;
        const auto element = static_cast<std::int64_t>(i);
        // The rounding of TS point i is read at the start of element i. With 4 rows and 3
        // elements, rows 1 and 2 get a value, while rows 0 and 3 stay without one.
        if (i == 0 || element >= count) continue;
        double tangent = 0.0;
        double curvature = 0.0;
        axis.GetVtElement(element)->GetStart(nullptr, &tangent, &curvature);
        if (to == kTangentLength) {
            row.hasRounding = true;
            row.rounding = tangent;
        } else if (curvature > kxgradienttable::kZeroCurvature) {
            row.hasRounding = true;
            row.rounding = 1.0 / curvature;
        }
    }
    return true;
}

void KxGradientTable::Shift(std::vector<KxGradientRow>& rows, int column, double shift)
{
    // One shift for all rows leaves their differences alone, and the rounding values are not
    // touched.
    for (KxGradientRow& row : rows)
        (column == 0 ? row.station : row.height) += shift;
}

bool KxGradientTable::IsShift(double shift)
{
    return std::fabs(shift) >= kxgradienttable::kLeastShift;
}

bool KxGradientTable::IsFinite(const KxAxis& axis)
{
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        if (!std::isfinite(element.GetStartElevation()) || !std::isfinite(element.GetEndElevation())) return false;
    }
    return true;
}

bool KxGradientTable::TangentPointValue(const KxAxis& axis, std::int64_t n, int kind, double* value)
{
    const std::int64_t count = axis.GetVtElementCount();
    if (n < 1 || n > count + 1) return false;
    // TS points are counted from 1, elements from 0. With 4 elements, n = 2 reads the start of
    // element 1 and n = 5 the end of element 3.
    const KxVtElement& element = *axis.GetVtElement(n <= count ? n - 1 : count - 1);
    double height = 0.0;
    const double station = n <= count ? element.GetStart(&height) : element.GetEnd(&height);
    *value = kind == 0 ? station : height;
    return true;
}
