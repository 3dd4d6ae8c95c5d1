// KxParamTransTask: the chosen points, their new coordinates, the reports and the change of the given-parameter tasks.

#include "partrans/KxParamTransTask.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "points/KxPointArray.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxparamtranstask
{
/// The item kind of an active point in KxProject::GetActiveItem.
constexpr unsigned kPointItem = 0;
// Reduces a validity word to the components that can be transformed. The position counts only when
// every bit of its mask is set, so a partly valid position is dropped, while the height is judged
// on its own. WriteRows uses the result to ask whether the parameters affect the point at all.
std::uint32_t ComponentsOf(std::uint32_t validity)
{
    std::uint32_t components = 0;
    if ((validity & KxPointArray::kPosition) == KxPointArray::kPosition) components |= KxPointArray::kPosition;
    if (validity & KxPointArray::kHeight) components |= KxPointArray::kHeight;
    return components;
}

// The coordinate texts of a report row: empty for a component the point does not have.
QString EastText(double value, std::uint32_t validity)
{
    return validity & KxPointArray::kPosition ? KxPointArray::FormatX(value, validity, 0, u'.', 0) : QString();
}

QString NorthText(double value, std::uint32_t validity)
{
    return validity & KxPointArray::kPosition ? KxPointArray::FormatY(value, validity, 0, u'.', 0) : QString();
}

QString HeightText(double value, std::uint32_t validity)
{
    return validity & KxPointArray::kHeight ? KxPointArray::FormatZ(value, validity, 0, u'.', 0) : QString();
}

/// The parameters the project transforms with: twelve for a spatial transformation, else eight.
int ParamsOf(const KxTransformation& trans, double params[12])
{
    // The buffer must hold twelve values even when eight are filled. The callers zero it first, so
    // the unused tail is defined, and they pass the returned count on together with the array.
    const int count = trans.IsType3D() ? 12 : 8;
    trans.GetParams(params, count);
    return count;
}
} // namespace kxparamtranstask

const QString KxParamTransTask::kByParametersReport = QStringLiteral("Trans.ByParameters");
const QString KxParamTransTask::kMoveReport = QStringLiteral("Trans.MoveXYZ");

KxParamTransTask::KxParamTransTask(KxProject* project) : m_project(project) {}

KxFeedback& KxParamTransTask::Feedback() const
{
    // Falling back to the silent feedback lets CheckArcs and Apply pass on a reference without
    // testing for null.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

std::int64_t KxParamTransTask::ActivePoint() const
{
    if (!m_project) return -1;
    unsigned kind = 0;
    const std::int64_t active = m_project->GetActiveItem(&kind);
    // The index means a point only when the active item is of the point kind, so the kind is
    // tested along with the range. An index at or beyond the current point count is treated as no
    // active point.
    if (kind != kxparamtranstask::kPointItem || active < 0 || active >= m_project->GetPointCount()) return -1;
    return active;
}

bool KxParamTransTask::HasSelection() const
{
    if (!m_project) return false;
    for (std::int64_t i = 0; i < m_project->GetPointCount(); ++i)
        if (m_project->IsSelPoint(i)) return true;
    return false;
}

// Sorts positions into the list instead of the points themselves, so that names[k] keeps belonging
// to points[k] during the sort. Points 4, 7, 9 named B, A, A give the order 1, 2, 0 and so the
// result 7, 9, 4.
std::vector<std::int64_t> KxParamTransTask::InNameOrder(std::vector<std::int64_t> points) const
{
    std::vector<QString> names(points.size());
    // The names are fetched once per point here, so the comparisons of the sort do not query the
    // project again.
    for (std::size_t k = 0; k < points.size(); ++k)
        names[k] = m_project->GetPointName(points[k], 1);
    std::vector<std::size_t> order(points.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // Stable, so points with equal names keep the order they came in, which from ChosenPoints is
    // the store order.
    std::stable_sort(order.begin(), order.end(),
                     [&names](std::size_t a, std::size_t b) { return names[a] < names[b]; });
    std::vector<std::int64_t> sorted;
    sorted.reserve(points.size());
    for (std::size_t k : order)
        sorted.push_back(points[k]);
    return sorted;
}

std::vector<std::int64_t> KxParamTransTask::ChosenPoints(int scope) const
{
    if (!m_project) return {};
    // The active point is returned whether or not it is selected, and a single point needs no
    // sorting.
    if (scope == kActivePoint) {
        const std::int64_t active = ActivePoint();
        return active >= 0 ? std::vector<std::int64_t>{active} : std::vector<std::int64_t>{};
    }
    std::vector<std::int64_t> points;
    // Any scope other than the active point and all points is handled as the selection.
    for (std::int64_t i = 0; i < m_project->GetPointCount(); ++i)
        if (scope == kAllPoints || m_project->IsSelPoint(i)) points.push_back(i);
    return InNameOrder(std::move(points));
}

int KxParamTransTask::HasResiduals(const KxTransformation& trans)
{
    KxCollocation* collocation = trans.GetCollocation();
    // A missing interpolation and a refused preparation both give 0. The preparation is tried here
    // with silent feedback; NewCoordinates and Corrections read values without preparing anything,
    // so this is the place to ask before passing residuals as true.
    return collocation && collocation->PrepareInterpolation(-1, KxFeedback::Silent()) ? 1 : 0;
}

KxPoint3D KxParamTransTask::NewCoordinates(const KxTransformation& trans, double x, double y, double z, bool residuals)
{
    // Starts as the old coordinates, so a component that the call does not write would keep its
    // old value.
    double p[3] = {x, y, z};
    trans.TransPoint(x, y, z, p, 7);
    if (residuals && trans.GetCollocation()) {
        // The position is copied before p changes, so the north correction is read at the same
        // place as the east one and not at a point already shifted east. The height gets no
        // correction.
        const KxPoint at(p[0], p[1]);
        p[0] += trans.GetCollocation()->GetValue(at, 0);
        p[1] += trans.GetCollocation()->GetValue(at, 1);
    }
    return KxPoint3D(p[0], p[1], p[2]);
}

int KxParamTransTask::WriteRows(KxReports& reports, const KxTransformation& trans,
                                const std::vector<std::int64_t>& points, bool residuals) const
{
    int rows = 0;
    for (std::int64_t index : points) {
        const std::uint32_t validity = m_project->GetPointValidity(index);
        const std::uint32_t components = kxparamtranstask::ComponentsOf(validity);
        // Points the parameters do not change get no row and are not counted, so the returned
        // count can be zero for a list that is not empty.
        if (!trans.HasEffect(components)) continue;
        const KxPoint3D old = m_project->GetPoint3D(index);
        // Every field of a row is set, so that the columns of the rows stay together; a coordinate the point does
        // not have is an empty text.
        reports.SetListValue(QStringLiteral("$NAME"), m_project->GetPointName(index, 0));
        reports.SetListValue(QStringLiteral("EAST1"), kxparamtranstask::EastText(old.x, validity));
        reports.SetListValue(QStringLiteral("NORTH1"), kxparamtranstask::NorthText(old.y, validity));
        reports.SetListValue(QStringLiteral("HEIGHT1"), kxparamtranstask::HeightText(old.z, validity));
        ++rows;
        // A spatial transformation needs all three coordinates of the point.
        const bool complete = components == (KxPointArray::kPosition | KxPointArray::kHeight);
        // With a validity of 0 all three new texts come out empty, so an incomplete point under a
        // spatial transformation keeps its row with the old coordinates but shows no new ones.
        const std::uint32_t shown = trans.IsType3D() && !complete ? 0u : validity;
        // A missing height enters the calculation as 0. This does not show in the report, because
        // the height text of such a point stays empty.
        const double z = components & KxPointArray::kHeight ? old.z : 0.0;
        const KxPoint3D moved = NewCoordinates(trans, old.x, old.y, z, residuals);
        reports.SetListValue(QStringLiteral("EAST2"), kxparamtranstask::EastText(moved.x, shown));
        reports.SetListValue(QStringLiteral("NORTH2"), kxparamtranstask::NorthText(moved.y, shown));
        reports.SetListValue(QStringLiteral("HEIGHT2"), kxparamtranstask::HeightText(moved.z, shown));
    }
    return rows;
}

void KxParamTransTask::ReportByParameters(KxReports& reports, const KxTransformation& trans,
                                          const std::vector<std::int64_t>& points, bool residuals) const
{
    // The template has to be loaded before the first value is set; without it nothing is written
    // to the list.
    if (!m_project || !reports.LoadTemplate(kByParametersReport, 1)) return;
    using T = KxTransformation;
    reports.SetListValue(QStringLiteral("$BASE"), m_project->GetName(0));
    reports.SetListValue(QStringLiteral("$PARNAME"), trans.GetName());
    const struct
    {
        const char* field;
        int index;
    } head[] = {{"MOVEX", T::kTx},  {"MOVEY", T::kTy},  {"MOVEZ", T::kTz},  {"MAT11", T::kA11},
                {"MAT12", T::kA12}, {"MAT13", T::kA13}, {"MAT21", T::kA21}, {"MAT22", T::kA22},
                {"MAT23", T::kA23}, {"MAT31", T::kA31}, {"MAT32", T::kA32}, {"MAT33", T::kA33}};
    for (const auto& h : head)
        reports.SetListValue(QString::fromLatin1(h.field), trans.GetParam(h.index));
    // WriteRows runs first, as the argument, so all rows are set before the list is put out. The
    // flag tells whether there is at least one.
    reports.OutputList(WriteRows(reports, trans, points, residuals) > 0);
}

void KxParamTransTask::ReportMove(KxReports& reports, const KxTransformation& trans,
                                  const std::vector<std::int64_t>& points) const
{
    if (!m_project || !reports.LoadTemplate(kMoveReport, 1)) return;
    using T = KxTransformation;
    reports.SetListValue(QStringLiteral("$BASE"), m_project->GetName(0));
    reports.SetListValue(QStringLiteral("MOVE1"), trans.GetParam(T::kTx));
    reports.SetListValue(QStringLiteral("MOVE2"), trans.GetParam(T::kTy));
    reports.SetListValue(QStringLiteral("MOVE3"), trans.GetParam(T::kTz));
    reports.SetListValue(QStringLiteral("FACTOR1"), trans.GetParam(T::kA11));
    reports.SetListValue(QStringLiteral("FACTOR2"), trans.GetParam(T::kA22));
    reports.SetListValue(QStringLiteral("FACTOR3"), trans.GetParam(T::kA33));
    // The rows are calculated without residuals, since this report covers only shift and scale.
    reports.OutputList(WriteRows(reports, trans, points, false) > 0);
}

// Fills one east and one north value per entry of the list, in the same order, so that they can be
// handed over beside the list. The transformation must carry an interpolation, as it is used
// without a test; Apply checks that before calling.
void KxParamTransTask::Corrections(const KxTransformation& trans, const std::vector<std::int64_t>* points,
                                   std::vector<double>& east, std::vector<double>& north) const
{
    KxCollocation* collocation = trans.GetCollocation();
    const std::int64_t n = points ? std::int64_t(points->size()) : m_project->GetPointCount();
    // Sizing and zeroing up front keeps the index k aligned with the list: a point skipped below
    // simply retains corrections of 0.
    east.assign(std::size_t(n), 0.0);
    north.assign(std::size_t(n), 0.0);
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t index = points ? (*points)[std::size_t(k)] : k;
        const std::uint32_t validity = m_project->GetPointValidity(index);
        if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        const KxPoint3D old = m_project->GetPoint3D(index);
        // The interpolation is evaluated at the transformed position, as in NewCoordinates, so
        // that the reported and the applied corrections are taken at the same place.
        const KxPoint at = trans.TransPoint(old.x, old.y);
        east[std::size_t(k)] = collocation->GetValue(at, 0);
        north[std::size_t(k)] = collocation->GetValue(at, 1);
    }
}

int KxParamTransTask::CheckArcs(const KxTransformation& trans, int scope, const std::vector<std::int64_t>& points)
{
    if (!m_project) return 0;
    // With nothing to change no arc can be lost, so the answer is yes without asking.
    if (scope != kAllPoints && points.empty()) return 1;
    double params[12] = {};
    const int count = kxparamtranstask::ParamsOf(trans, params);
    // A null list stands for all points, which is why an empty list must not get this far for the
    // other scopes.
    return m_project->CheckTaskArcs(params, count, scope == kAllPoints ? nullptr : &points, Feedback());
}

int KxParamTransTask::Apply(const KxTransformation& trans, int scope, const std::vector<std::int64_t>& points,
                            bool residuals, bool arcsAsked)
{
    if (!m_project) return 0;
    // An active point that disappeared leaves nothing to change; an empty list would mean all points.
    if (scope != kAllPoints && points.empty()) return 1;
    const std::vector<std::int64_t>* listed = scope == kAllPoints ? nullptr : &points;
    double params[12] = {};
    const int count = kxparamtranstask::ParamsOf(trans, params);
    // Both stay empty when no residuals are wanted, and are passed to the project that way.
    std::vector<double> east;
    std::vector<double> north;
    // The corrections are derived from the old coordinates and so have to be collected before the
    // project changes the points.
    if (residuals && trans.GetCollocation()) Corrections(trans, listed, east, north);
    const int done =
        m_project->TransformTaskPointList(params, count, listed, east, north, arcsAsked ? 1 : 0, Feedback());
    // The view is refreshed only after a change that was taken; a declined one leaves it alone.
    if (done) m_project->RefreshView(6);
    return done;
}
