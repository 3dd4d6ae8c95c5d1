/*
 * Traces a line downhill over a terrain model and holds it as a sequence of named points. Compute
 * comes first: it replaces the points and the object type, which the list, the lengths and the
 * hand-over to the project then only read. Distances and grades are derived from neighbouring
 * points on demand, so nothing has to be kept in step with the trace. The name helpers are static
 * and need no trace.
 */
#include "tasks/KxDtmFlowLineTask.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "display/KxDtmFlowLine.h"
#include "files/KxFileName.h"
#include "geometry/KxPoint3D.h"
#include "model/KxDtmBase.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxdtmflowlinetask
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;
/// The elevation search of the start position (m) and no refinement of the surface.
constexpr double kStartTolerance = 0.001;
constexpr double kStartRefinement = 1.0;
/// The temporary list the flow line is written into, and its template.
constexpr int kTmpList = 1;
const QString kTemplate = QStringLiteral("Dtm.ListGradient");
/// The decision on a name that exists, asked afresh for the first point.
constexpr int kAskAfresh = 10;
} // namespace kxdtmflowlinetask

KXW_REGISTER_RESOURCES(KxDtmFlowLineTask)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxDtmFlowLineTask::kEmptyPointName,
                QString::fromUtf8("Ein leerer Punktname ist nicht erlaubt."));
    r.AddString(module, KxDtmFlowLineTask::kEmptyLineName, QString::fromUtf8("Ein leerer Liniename ist nicht erlaubt."));
}

KxDtmFlowLineTask::KxDtmFlowLineTask(KxDtmBase& model, KxFeedback& feedback) : m_model(model), m_feedback(feedback)
{
}

QString KxDtmFlowLineTask::ProposeLineName(const KxProject& project)
{
    // The start value also serves a project without lines, whose first proposal is then L-000001.
    QString greatest = QStringLiteral("L-000000").rightJustified(kNameLength, u' ');
    for (std::int64_t line = 0; line < project.GetLineCount(0); ++line) {
        // Right alignment ranks a longer number higher: L-100 beats L-99 because a blank sorts
        // before a letter, while a left-aligned comparison would prefer L-99. Of names longer than
        // the field, only the end counts.
        const QString name = project.GetLineName(line).right(kNameLength).rightJustified(kNameLength, u' ');
        if (QString::compare(name, greatest, Qt::CaseInsensitive) > 0) greatest = name;
    }
    return NextName(greatest);
}

QString KxDtmFlowLineTask::NextName(const QString& name)
{
    // IncrementName changes the characters in place and is told the field length, so the string
    // must be padded to exactly that length first.
    QString field = name.trimmed().right(kNameLength).rightJustified(kNameLength, u' ');
    IncrementName(field.data(), kNameLength);
    return field.trimmed();
}

bool KxDtmFlowLineTask::Compute(double x, double y, const QString& startName, const tag_OBJINFO& info,
                                QString* nextName)
{
    using namespace kxdtmflowlinetask;
    // Emptied before the name is checked, so a refused call cannot leave the previous flow line to
    // be listed or stored.
    m_points.clear();
    m_info = info;
    const QString name = startName.trimmed().right(kNameLength);
    if (name.isEmpty()) {
        m_feedback.Ask(kModule, 0, kPicture, 0, kEmptyPointName);
        return false;
    }
    double z = 0.0;
    m_model.InterpolateElevation(x, y, &z, kStartTolerance, kStartRefinement);
    m_points.push_back({name, x, y, z});
    // Each step starts from the point found before it. The size includes the start point, so the
    // limit allows kMaxSteps steps and one point more; it is tested first, which spares a further
    // descent once it is reached.
    for (double nx = 0.0, ny = 0.0, nz = 0.0;
         static_cast<std::int64_t>(m_points.size()) <= kMaxSteps &&
         KxDtmFlowLine::GetSteepestDescent(m_model, x, y, z, &nx, &ny, &nz);) {
        m_points.push_back({NextName(m_points.back().name), nx, ny, nz});
        x = nx;
        y = ny;
        z = nz;
    }
    if (nextName) *nextName = NextName(m_points.back().name);
    return true;
}

KxDtmFlowLineTask::Leg KxDtmFlowLineTask::LegTo(std::size_t k) const
{
    // An index beyond the last point also gives empty texts instead of reading outside the vector.
    if (k == 0 || k >= m_points.size()) return {};
    const KxDtmFlowPoint& from = m_points[k - 1];
    const KxDtmFlowPoint& to = m_points[k];
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    const double rise = to.z - from.z;
    // Downhill grades are negative: a rise of -0.5 m over 20 m gives -2.5 percent. A leg without
    // plan distance gets 0, which avoids the division by zero.
    const double grade = distance > 0.0 ? rise * 100.0 / distance : 0.0;
    return {FormatDouble(distance, 3), FormatDouble(rise, 3), FormatDouble(grade, 3)};
}

double KxDtmFlowLineTask::Length() const
{
    double sum = 0.0;
    // Starting at 1 pairs each point with its predecessor; no point or a single one gives 0.
    for (std::size_t k = 1; k < m_points.size(); ++k)
        sum += std::hypot(m_points[k].x - m_points[k - 1].x, m_points[k].y - m_points[k - 1].y);
    return sum;
}

double KxDtmFlowLineTask::Length3D() const
{
    double sum = 0.0;
    for (std::size_t k = 1; k < m_points.size(); ++k) {
        const double distance = std::hypot(m_points[k].x - m_points[k - 1].x, m_points[k].y - m_points[k - 1].y);
        // The plan distance and the height difference form a right angle: 3 m and 4 m give 5 m.
        sum += std::hypot(distance, m_points[k].z - m_points[k - 1].z);
    }
    return sum;
}

bool KxDtmFlowLineTask::WriteList(KxReports& reports, const QString& lineName) const
{
    using namespace kxdtmflowlinetask;
    reports.OpenTmpList(kTmpList, 0);
    if (!reports.LoadTemplate(kTemplate, 1)) return false;
    reports.SetListValue(QStringLiteral("$LINE"), lineName.trimmed());
    // An untyped line has no object type to ask, so its layer stays empty.
    reports.SetListValue(QStringLiteral("$LAYER"), m_info.pObjType ? m_info.pObjType->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(m_points.size()));
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const KxDtmFlowPoint& p = m_points[k];
        // The row of the first point gets empty leg texts, since no leg leads to it.
        const Leg leg = LegTo(k);
        reports.SetListValue(QStringLiteral("INDEX"), static_cast<std::int64_t>(k + 1));
        reports.SetListValue(QStringLiteral("$NAME"), p.name);
        reports.SetListValue(QStringLiteral("EAST"), p.x);
        reports.SetListValue(QStringLiteral("NORTH"), p.y);
        reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
        reports.SetListValue(QStringLiteral("DIST"), leg.distance);
        reports.SetListValue(QStringLiteral("RISE"), leg.rise);
        reports.SetListValue(QStringLiteral("GRADE"), leg.grade);
    }
    reports.SetListValue(QStringLiteral("LENGTH"), Length());
    reports.SetListValue(QStringLiteral("LEN3D"), Length3D());
    reports.OutputList(1);
    return true;
}

KxDtmFlowLineTask::Stored KxDtmFlowLineTask::Store(KxProject& project, const QString& lineName) const
{
    using namespace kxdtmflowlinetask;
    // Both refusals come before the lock and the undo group, so they leave the project untouched.
    // This one is silent; the missing line name is told to the user.
    if (m_points.size() < 2) return Stored::kTooFewPoints;
    if (lineName.trimmed().isEmpty()) {
        m_feedback.Ask(kModule, 0, kPicture, 0, kEmptyLineName);
        return Stored::kNoLineName;
    }
    // The returned lock state is put back on both ways out below; a new early return has to do the
    // same.
    const int locked = project.LockEdit(0);
    // Announces one entry for each point and one for the polyline: 5 points make 6.
    if (!project.StartUndoGroup(static_cast<std::int64_t>(m_points.size()) + 1, 0)) {
        project.LockEdit(locked);
        return Stored::kNoUndoGroup;
    }
    std::vector<std::int64_t> added;
    added.reserve(m_points.size());
    // Declared outside the loop and passed by address, so that a decision taken at one point can
    // hold for those after it.
    int mode = kAskAfresh;
    for (const KxDtmFlowPoint& p : m_points) {
        const std::int64_t index =
            project.AddTaskPoint(p.name, KxPoint3D(p.x, p.y, p.z), kValidity, m_info, &mode, m_feedback);
        // A negative index is a refusal. Leaving the loop leaves added shorter than m_points,
        // which is how the refusal is recognised below.
        if (index < 0) break;
        added.push_back(index);
    }
    Stored result = Stored::kPointRefused;
    if (added.size() == m_points.size()) {
        const auto count = static_cast<std::int64_t>(added.size());
        // The project names a typed polyline itself; an untyped one takes the name given.
        const std::int64_t line = m_info.pObjType ? project.AddTaskPolyline(added.data(), count, m_info)
                                                  : project.AddPolyline(lineName.trimmed(), added.data(), count);
        result = line >= 0 ? Stored::kDone : Stored::kLineRefused;
    }
    // Reached after a refusal as well, so that the points already added remain one undo step; the
    // group is closed before the lock state returns, the reverse of the opening order.
    project.CloseUndoGroup();
    project.LockEdit(locked);
    return result;
}
