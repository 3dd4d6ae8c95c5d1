/*
 * Copies points from a second open project into the active one, optionally through a
 * transformation fitted on the points the two share. For a transformed load, CheckControlPoints
 * tells whether enough shared points exist, FitTransformation fills in the parameters and Load
 * applies them. FindPairs supplies the shared points to the check, the fit and the copy alike.
 * Load runs as one undo group, so a refused point leaves no partial copy.
 */
#include "ptcalc/KxLoadDb.h"

#include "api/KxProject.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "framework/KxUndoMemory.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace kxloaddb
{
const QString& Module()
{
    static const QString module = QStringLiteral("LoadDlg");
    return module;
}

struct LoadDbString
{
    unsigned id;
    const char* text;
};

const LoadDbString kLoadDbStrings[] = {
    {KxLoadDb::kNoControlPoint, "Es wurde kein Passpunkt (gleichnamiges Punktepaar) gefunden."},
    {KxLoadDb::kTooFewControlPoints,
     "Zu wenig oder ungenügende Passpunkte zur Durchführung der gewünschten Transformation."},
};

bool HasPosition(std::uint32_t validity)
{
    // Every bit of the position mask has to be set; part of a position does not count.
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

bool HasHeight(std::uint32_t validity)
{
    return (validity & KxPointArray::kHeight) != 0;
}
} // namespace kxloaddb

KXW_REGISTER_RESOURCES(KxLoadDb)
{
    // The texts contain umlauts and are decoded as UTF-8. Their ids are the ones that Tell passes
    // on, so a new message needs an entry in the table above.
    for (const kxloaddb::LoadDbString& s : kxloaddb::kLoadDbStrings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxLoadDb::KxLoadDb(KxProject& active, KxFeedback& feedback, unsigned helpId)
    : m_active(active), m_feedback(feedback), m_helpId(helpId)
{}

std::vector<KxProject*> KxLoadDb::Sources(const KxProject* active, const std::vector<KxProject*>& open)
{
    std::vector<KxProject*> sources;
    for (KxProject* project : open)
        if (project && project != active && project->GetPointCount() > 0) sources.push_back(project);
    return sources;
}

std::int64_t KxLoadDb::ActivePoint(const KxProject& project)
{
    unsigned kind = 0;
    const std::int64_t index = project.GetActiveItem(&kind);
    // An active item of another kind, or an index outside the point range, counts as no active
    // point.
    if (kind != 0 || index < 0 || index >= project.GetPointCount()) return -1;
    return index;
}

std::int64_t KxLoadDb::SelectedCount(const KxProject& project)
{
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        count += project.IsSelPoint(i) ? 1 : 0;
    return count;
}

std::vector<std::int64_t> KxLoadDb::ChosenPoints(const KxProject& source, int selection)
{
    std::vector<std::int64_t> points;
    if (selection == kActivePoint) {
        const std::int64_t active = ActivePoint(source);
        if (active >= 0) points.push_back(active);
        return points;
    }
    // Any selection value other than kActivePoint and kAllPoints means the selected points.
    // Indices come out in ascending order.
    for (std::int64_t i = 0; i < source.GetPointCount(); ++i)
        if (selection == kAllPoints || source.IsSelPoint(i)) points.push_back(i);
    return points;
}

int KxLoadDb::NeedUniqueNames(KxProject& project)
{
    // LockEdit returns the former state, which is put back whatever the check yields.
    const int locked = project.LockEdit(0);
    const int unique = project.NeedUniquePointNames(m_feedback);
    project.LockEdit(locked);
    return unique;
}

int KxLoadDb::CheckControlPoints(KxProject& source, bool position)
{
    KxPointArray* from = source.GetPointArray();
    KxPointArray* to = m_active.GetPointArray();
    if (!from || !to) return 0;
    // Pairs are formed by equal names, so names have to be unique in both projects before
    // FindPairs is called.
    if (!NeedUniqueNames(source) || !NeedUniqueNames(m_active)) return 0;
    KxIntArray sourceIndices, activeIndices;
    if (FindPairs(source, sourceIndices, activeIndices) == 0) {
        Tell(kNoControlPoint);
        return 0;
    }
    std::int64_t usable = 0;
    for (std::int64_t i = 0; i < sourceIndices.GetSize(); ++i) {
        const std::uint32_t a = from->GetValidity(sourceIndices[i]);
        const std::uint32_t b = to->GetValidity(activeIndices[i]);
        // A pair counts only if both of its points carry the wanted part. Of three pairs, one with
        // heights alone, two are usable for position, which is just enough; for height a single
        // pair will do.
        const bool both = position ? kxloaddb::HasPosition(a) && kxloaddb::HasPosition(b)
                                   : kxloaddb::HasHeight(a) && kxloaddb::HasHeight(b);
        usable += both ? 1 : 0;
    }
    if (usable < (position ? 2 : 1)) {
        Tell(kTooFewControlPoints);
        return 0;
    }
    return 1;
}

int KxLoadDb::FitTransformation(KxProject& source, bool position, bool review, KxTransformation& transformation,
                                bool* cancelled)
{
    KxCtrlTransformRequest request;
    request.kind = position ? 3u : 4u;
    request.review = review ? 2 : 0;
    request.limit = 0.1;
    request.title = source.GetName(0);
    // The elimination marks the points it leaves out in their store: it works on a copy of the shared points, so
    // that the second project keeps its point data as it is.
    std::unique_ptr<KxPointArray> shared = SharedPoints(source);
    std::unique_ptr<KxTransformation> fit =
        KxCtrlTransform::Transform(shared.get(), m_active.GetPointArray(), request, nullptr, cancelled);
    // No fit leaves `transformation` as it was; `cancelled` is handed to Transform, and no message
    // is given here.
    if (!fit) return 0;
    double params[8] = {};
    fit->GetParams(params, 8);
    // Sets either the horizontal or the vertical parameters, so two calls, one per part, can fill
    // the same transformation.
    if (position)
        transformation.SetHzParams(params);
    else
        transformation.SetVtParams(params);
    return 1;
}

std::unique_ptr<KxPointArray> KxLoadDb::SharedPoints(KxProject& source)
{
    auto shared = std::make_unique<KxPointArray>(1000, 0);
    KxPointArray* from = source.GetPointArray();
    KxIntArray sourceIndices, activeIndices;
    // When a point array is missing, FindPairs leaves both index lists empty, so the loop does not
    // reach `from`.
    FindPairs(source, sourceIndices, activeIndices);
    for (std::int64_t i = 0; i < sourceIndices.GetSize(); ++i) {
        tagPTITEM item;
        if (from->GetPoint(sourceIndices[i], &item)) shared->AddPoint(&item, -1, nullptr, 1);
    }
    return shared;
}

std::int64_t KxLoadDb::FindPairs(KxProject& source, KxIntArray& sourceIndices, KxIntArray& activeIndices)
{
    KxPointArray* from = source.GetPointArray();
    KxPointArray* to = m_active.GetPointArray();
    if (!from || !to) return 0;
    // The two lists run in parallel: entry i of each belongs to the same pair.
    return from->FindControlPoints(to, &sourceIndices, &activeIndices, 7);
}

std::vector<bool> KxLoadDb::ControlPointMarks(KxProject& source)
{
    // One mark per source point, addressed by its index, so CopyPoints can test a point without
    // searching the pairs.
    std::vector<bool> marks(static_cast<std::size_t>(source.GetPointCount()), false);
    KxIntArray sourceIndices, activeIndices;
    FindPairs(source, sourceIndices, activeIndices);
    for (std::int64_t i = 0; i < sourceIndices.GetSize(); ++i)
        if (sourceIndices[i] >= 0 && sourceIndices[i] < static_cast<std::int64_t>(marks.size()))
            marks[static_cast<std::size_t>(sourceIndices[i])] = true;
    return marks;
}

int KxLoadDb::CopyPoints(KxProject& source, const std::vector<std::int64_t>& points,
                         const KxTransformation* transformation)
{
    KxPointArray* from = source.GetPointArray();
    // Taken before the first point is added: copies bring further names into the active project,
    // and a later search could take them for control points.
    const std::vector<bool> control = transformation ? ControlPointMarks(source) : std::vector<bool>();
    // Shared by all AddTaskPoint calls of this run, so a value stored there for one point is
    // passed on with the next.
    int mode = 0;
    for (std::int64_t index : points) {
        tagPTITEM item;
        if (!from->GetPoint(index, &item)) continue;
        // The DTM and net point flags are not carried over; a point left with neither position nor
        // height is skipped.
        const std::uint32_t validity = item.validity & ~(KxPointArray::kDtmPoint | KxPointArray::kNetPoint);
        if (!(validity & (KxPointArray::kPosition | KxPointArray::kHeight))) continue;
        double p[3] = {item.x, item.y, item.z};
        if (transformation) {
            // With a transformation, shared points are not copied, as the active project already
            // has them. Without one `control` is empty and must not be indexed.
            if (control[static_cast<std::size_t>(index)]) continue;
            transformation->TransPoint(item.x, item.y, item.z, p, validity & 7u);
        }
        const QString name = QString::fromUtf16(item.name, KxPointArray::kNameLength).trimmed();
        // A negative result ends the copying; the points added so far are taken back by Load.
        if (m_active.AddTaskPoint(name, KxPoint3D(p[0], p[1], p[2]), validity, item.info, &mode, m_feedback) < 0)
            return 0;
        ++m_loaded;
    }
    return 1;
}

int KxLoadDb::Load(KxProject& source, int selection, const KxTransformation* transformation)
{
    m_loaded = 0;
    if (&source == &m_active || !source.GetPointArray() || !m_active.GetPointArray()) return 0;
    const std::vector<std::int64_t> points = ChosenPoints(source, selection);
    if (points.empty()) return 0;
    // A transformation without effect is treated as none, so the shared points are then offered
    // for copying as well.
    const KxTransformation* effective = transformation && transformation->HasEffect(7) ? transformation : nullptr;
    if (!m_active.StartUndoGroup(static_cast<std::int64_t>(points.size()), 0)) return 0;
    // Editing is unlocked for the copying and for a possible Undo; the former state returns only
    // after both.
    const int locked = m_active.LockEdit(0);
    m_active.LockView(1);
    const int copied = CopyPoints(source, points, effective);
    m_active.LockView(0);
    // The group has to be closed before Undo can take it back as a whole.
    const int recorded = m_active.CloseUndoGroup();
    // A refused point takes back the points copied before it.
    if (!copied && recorded && m_active.GetUndoMemory()) m_active.GetUndoMemory()->Undo();
    m_active.LockEdit(locked);
    if (!copied) m_loaded = 0;
    // Also 0 when nothing was refused but every chosen point was skipped.
    return copied && m_loaded > 0 ? 1 : 0;
}

void KxLoadDb::Tell(unsigned textId)
{
    m_feedback.Ask(kxloaddb::Module(), m_helpId, kPicture, 0, textId);
}
