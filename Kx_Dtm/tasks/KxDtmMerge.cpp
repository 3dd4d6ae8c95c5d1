/*
 * Adds a second terrain model to the first by copying points into the first model's project and
 * triangulating everything again. Run checks the evaluated state and suspends unique names; Merge
 * then saves the old model, collects its lines and holes, copies points and rebuilds the
 * triangulation, the kept lines, the new border and the holes. Model point numbers change as soon
 * as membership changes, so whatever must outlive the rebuild is held as project indices or
 * coordinates. A failure after copying has begun goes through RollBack, while success is recorded
 * in the same undo group as the copied points.
 */
#include "tasks/KxDtmMerge.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint3D.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmRingIndex.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxdtmmerge
{
const char16_t* const kNotPossibleText =
    u"Das DGM kann nicht hinzugefügt werden, da es vollständig innerhalb des bestehenden DGMs liegt.";
// The parts after the bars are the answers; ReportState goes on only when Ask returns 1.
const char16_t* const kUnfavourableText =
    u"Die Schnittpunkte sind ungünstig gewählt, so dass die neue Außengrenze Teile der ursprünglichen DGM-Gebiete "
    u"entfernt.\nMöchten Sie trotzdem fortfahren? |&Ja|&Abbrechen";
const char16_t* const kSelfCrossingText =
    u"Das DGM kann nicht hinzugefügt werden.\nDie neue Außengrenze schneidet sich selbst und ist somit ungültig. Bitte "
    u"ändern Sie die Parameter für die neue Außengrenze.";
// The first number names the model the parallel belongs to, the second the model whose border it
// crosses; ReportState passes them in this order.
const char16_t* const kParallelCountText =
    u"Das DGM kann nicht hinzugefügt werden.\nDie Parallele zu DGM %d schneidet die Außengrenze von DGM %d nicht genau "
    u"zweimal. Bitte ändern Sie die Parameter für die neue Außengrenze.";
const char16_t* const kCopyFailedText =
    u"Das DGM kann nicht hinzugefügt werden.\nEin oder mehrere Punkte konnten nicht zum ursprünglichen Projekt "
    u"hinzugefügt werden. Sind bereits identische Punkte vorhanden?";
const char16_t* const kBorderCountText =
    u"Das DGM kann nicht hinzugefügt werden.\nIn beiden DGMs muss jeweils genau eine Außengrenze festgelegt sein, DGM "
    u"%d besitzt jedoch %d Außengrenzen.";
// The order of the two parts matters: StatusText takes part 0 for a refusing state and part 1
// otherwise.
const char16_t* const kStatusText = u"Hinzufügen nicht möglich (siehe Hilfe)|Hinzufügen des DGMs möglich";
const char16_t* const kAddingPointsText = u"Punkte hinzufügen";
const char16_t* const kUniqueNamesText =
    u"Die aktuellen Projekteinstellungen verlangen eindeutige Punktnamen. Beim Hinzufügen von DGMs müssen jedoch "
    u"identische Punktnamen zugelassen sein.\n\nDie eindeutigen Punktnamen werden deshalb außer Kraft gesetzt.";
const char16_t* const kRolledBackText =
    u"Das DGM wurde nicht hinzugefügt.\nDie Triangulation ist fehlgeschlagen oder wurde abgebrochen. Die "
    u"hinzugefügten Punkte und das ursprüngliche DGM wurden wiederhergestellt.";

const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1050;
constexpr unsigned kQuestionPicture = 1080;
// One distance serves the lookup of points by position, the test against the first model's outline
// and the triangulation, so these steps agree on which points coincide.
constexpr double kTolerance = 0.001;
/// Validity of a copied point: position and height.
constexpr std::uint32_t kCopiedValidity = 7;
/// Undo record kinds of the model (the line table and the points joining or leaving).
constexpr unsigned kUndoLineKind = 22;
constexpr unsigned kUndoPointKind = 23;

/// Core setting 50 (unique point names) switched off while the merge runs and given back on every way out.
class UniqueNamesSuspension
{
public:
    UniqueNamesSuspension(KxCoreServices& services, KxFeedback& feedback) : m_services(services)
    {
        m_previous = m_services.GetSetting(KxCoreServices::kUnique);
        // Any value other than 1 is left as it is, and no message appears. The destructor then
        // merely writes the same value back.
        if (m_previous != 1) return;
        feedback.Ask(kModule, KxDtmMerge::kHelpId, kPicture, 1, KxDtmMerge::kUniqueNames);
        m_services.SetSetting(0, KxCoreServices::kUnique);
    }
    UniqueNamesSuspension(const UniqueNamesSuspension&) = delete;
    UniqueNamesSuspension& operator=(const UniqueNamesSuspension&) = delete;
    ~UniqueNamesSuspension() { m_services.SetSetting(m_previous, KxCoreServices::kUnique); }

private:
    KxCoreServices& m_services;
    int m_previous = 0;
};

/// The edit lock of the project released while the merge writes, restored afterwards.
class EditUnlock
{
public:
    // LockEdit(0) releases the lock and returns the state before, which the destructor hands back.
    // A null project is allowed and makes both ends do nothing.
    explicit EditUnlock(KxProject* project) : m_project(project), m_locked(project ? project->LockEdit(0) : 0) {}
    EditUnlock(const EditUnlock&) = delete;
    EditUnlock& operator=(const EditUnlock&) = delete;
    ~EditUnlock()
    {
        if (m_project) m_project->LockEdit(m_locked);
    }

private:
    KxProject* m_project;
    int m_locked;
};

/// Per model point number (index = number) whether it lies on an outer border or is hidden (all its lines hidden).
void ClassifyPoints(KxDtmBase& base, std::vector<char>& onBorder, std::vector<char>& invisible)
{
    const std::int64_t points = base.GetPointCount(0);
    // Model point numbers start at 1, so the vectors have one extra slot and index 0 stays unused.
    onBorder.assign(static_cast<std::size_t>(points + 1), 0);
    std::vector<char> visible(static_cast<std::size_t>(points + 1), 0);
    std::int64_t count = 0;
    const std::int64_t* table = base.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        // A table row has five values: the first two are the numbers of the end points, the last
        // holds the flags.
        const std::int64_t* row = table + 5 * r;
        for (int e = 0; e < 2; ++e) {
            if (row[e] < 1 || row[e] > points) continue;
            if (row[4] & KxDtmCore::kOuterBorder) onBorder[static_cast<std::size_t>(row[e])] = 1;
            if (!(row[4] & KxDtmCore::kHidden)) visible[static_cast<std::size_t>(row[e])] = 1;
        }
    }
    invisible.assign(visible.size(), 0);
    // One visible line is enough to make a point visible. A point without any line counts as
    // invisible as well.
    for (std::size_t n = 1; n < visible.size(); ++n)
        invisible[n] = !visible[n];
}

void SaveLineRecord(KxUndoMemory& undo, std::int64_t row, std::int64_t sign, const std::int64_t* values)
{
    // The values are copied into a block of their own, because the row in the line table does not
    // survive the rebuild. The block goes to the undo memory and is not released here.
    auto* block = static_cast<std::int64_t*>(::operator new(5 * sizeof(std::int64_t)));
    std::copy_n(values, 5, block);
    undo.SaveRecord(static_cast<std::uint64_t>(row), sign, 0, block, kUndoLineKind);
}
} // namespace kxdtmmerge

KXW_REGISTER_RESOURCES(KxDtmMerge)
{
    using namespace kxdtmmerge;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxDtmMerge::kNotPossible), QString::fromUtf16(kNotPossibleText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kUnfavourable), QString::fromUtf16(kUnfavourableText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kSelfCrossing), QString::fromUtf16(kSelfCrossingText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kParallelCount), QString::fromUtf16(kParallelCountText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kCopyFailed), QString::fromUtf16(kCopyFailedText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kBorderCount), QString::fromUtf16(kBorderCountText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kStatus), QString::fromUtf16(kStatusText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kAddingPoints), QString::fromUtf16(kAddingPointsText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kUniqueNames), QString::fromUtf16(kUniqueNamesText));
    r.AddString(module, static_cast<int>(KxDtmMerge::kRolledBack), QString::fromUtf16(kRolledBackText));
}

KxDtmMerge::KxDtmMerge(KxDtmFacade& model1, KxDtmFacade& model2, KxCoreServices& services, KxFeedback& feedback)
    : m_model1(model1), m_model2(model2), m_services(services), m_feedback(feedback)
{
}

QString KxDtmMerge::StatusText(int state)
{
    const QStringList parts = QString::fromUtf16(kxdtmmerge::kStatusText).split(QLatin1Char('|'));
    // QStringList::value gives an empty string if a part is missing, where plain indexing would
    // run out of range.
    return parts.value(KxDtmMergeState::Refuses(state) ? 0 : 1);
}

bool KxDtmMerge::CheckBorderCounts(bool considerBorder1, bool considerBorder2)
{
    using namespace kxdtmmerge;
    const std::pair<KxDtmFacade*, bool> models[2] = {{&m_model1, considerBorder1}, {&m_model2, considerBorder2}};
    for (int k = 0; k < 2; ++k) {
        KxDtmBase* base = models[k].first->GetDtmBase();
        // A model is checked only if its border is to be considered and it has a base at all.
        if (!models[k].second || !base) continue;
        const int borders = base->GetBorderCount();
        if (borders <= 1) continue;
        // k counts from 0 while the message speaks of model 1 and 2, hence k + 1.
        m_feedback.Ask(kModule, kHelpId, kPicture, 0, kBorderCount, k + 1, borders);
        return false;
    }
    return true;
}

// Shows the message that belongs to the state and returns whether the merge may go on. The state
// is changed in one case only, when the user accepts a new border that cuts off parts of the old
// areas.
bool KxDtmMerge::ReportState(int& state, KxFeedback& feedback)
{
    using namespace kxdtmmerge;
    switch (state) {
    case KxDtmMergeState::kNone:
        return false;
    case KxDtmMergeState::kInsideModel1:
        feedback.Ask(kModule, kHelpId, kPicture, 0, kNotPossible);
        return false;
    case KxDtmMergeState::kLeavesOutside:
        if (feedback.Ask(kModule, kHelpId, kQuestionPicture, 0, kUnfavourable) != 1) return false;
        // The consent turns the state into one that can be merged. It reaches the caller through
        // the reference only; Run looks at the state inside the evaluation it is given.
        state = KxDtmMergeState::kApart;
        return true;
    case KxDtmMergeState::kSelfCrossing:
        feedback.Ask(kModule, kHelpId, kPicture, 0, kSelfCrossing);
        return false;
    case KxDtmMergeState::kParallel2Count:
        // Arguments 2 and 1 produce the text about the parallel to model 2 and the border of model
        // 1; the next case swaps them.
        feedback.Ask(kModule, kHelpId, kPicture, 0, kParallelCount, 2, 1);
        return false;
    case KxDtmMergeState::kParallel1Count:
        feedback.Ask(kModule, kHelpId, kPicture, 0, kParallelCount, 1, 2);
        return false;
    default:
        return KxDtmMergeState::Merges(state);
    }
}

int KxDtmMerge::Run(const KxDtmMergeState& evaluation, bool considerBorder1, bool considerBorder2)
{
    // All refusals come before the suspension of unique names, so a run that cannot start neither
    // shows that message nor touches the setting.
    if (!KxDtmMergeState::Merges(evaluation.GetState())) return kRefused;
    if (!m_model1.GetProject() || !m_model1.GetDtmBase() || !m_model2.GetDtmBase()) return kRefused;
    const kxdtmmerge::UniqueNamesSuspension names(m_services, m_feedback);
    return Merge(evaluation, considerBorder1, considerBorder2);
}

void KxDtmMerge::Snapshot()
{
    KxDtmBase& base = *m_model1.GetDtmBase();
    std::int64_t count = 0;
    const std::int64_t* table = base.GetLineTable(&count);
    // A copy is needed because Triangulate clears the table behind this pointer.
    m_oldRows.assign(table, table + 5 * count);
    KxPointArray& points = *base.GetPointArray();
    // Membership is kept by index in the point array and not by model number, as the numbers shift
    // when points join or leave.
    m_oldMembers.assign(static_cast<std::size_t>(points.GetCount()), 0);
    for (std::int64_t k = 0; k < points.GetCount(); ++k)
        m_oldMembers[static_cast<std::size_t>(k)] = (points.GetValidity(k) & KxPointArray::kDtmPoint) != 0;
}

void KxDtmMerge::Restore()
{
    KxDtmBase& base = *m_model1.GetDtmBase();
    // The order matters: lines refer to points by model number, and the old numbers are valid
    // again only when exactly the old points are flagged. So the lines go first, then the flags
    // are reset, and the old rows return last. Points copied by the merge lie beyond m_oldMembers
    // and stay out.
    base.ClearLines();
    KxPointDtmSubset& subset = base.GetPointArray()->DtmSubset();
    subset.ClearFlags();
    for (std::size_t k = 0; k < m_oldMembers.size(); ++k)
        if (m_oldMembers[k]) subset.SetFlag(static_cast<std::int64_t>(k), 1);
    for (std::size_t r = 0; r + 4 < m_oldRows.size(); r += 5)
        base.AddLine(m_oldRows[r], m_oldRows[r + 1], m_oldRows[r + 2], m_oldRows[r + 3], m_oldRows[r + 4], nullptr);
    // The copied points may have changed the height range, so it must not be reused.
    base.InvalidateMinMaxHeight();
}

void KxDtmMerge::RecordModelChange()
{
    using namespace kxdtmmerge;
    KxUndoMemory* undo = m_model1.GetProject()->GetUndoMemory();
    if (!undo) return;
    // Undo replays backwards: the new lines leave from the end of the table, the points return to their old
    // membership on an empty table, and the old lines join again in ascending order.
    const auto oldCount = static_cast<std::int64_t>(m_oldRows.size() / 5);
    for (std::int64_t r = oldCount - 1; r >= 0; --r)
        SaveLineRecord(*undo, r, -1, m_oldRows.data() + 5 * r);
    KxPointArray& points = *m_model1.GetDtmBase()->GetPointArray();
    for (std::int64_t k = 0; k < points.GetCount(); ++k) {
        // Points copied by this merge have an index beyond the snapshot and count as non-members
        // before.
        const bool before = k < static_cast<std::int64_t>(m_oldMembers.size()) && m_oldMembers[static_cast<std::size_t>(k)];
        const bool after = (points.GetValidity(k) & KxPointArray::kDtmPoint) != 0;
        // Only points whose membership differs get a record, with 1 for joining and -1 for
        // leaving.
        if (before != after) undo->SaveRecord(static_cast<std::uint64_t>(k), after ? 1 : -1, 0, nullptr, kUndoPointKind);
    }
    std::int64_t count = 0;
    const std::int64_t* table = m_model1.GetDtmBase()->GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r)
        SaveLineRecord(*undo, r, 1, table + 5 * r);
}

void KxDtmMerge::SelectModelPoints()
{
    KxProject& project = *m_model1.GetProject();
    const KxPointArray& points = *m_model1.GetDtmBase()->GetPointArray();
    // Replaces the whole selection: members of the merged model become selected, and all other
    // points of the array are deselected.
    for (std::int64_t k = 0; k < points.GetCount(); ++k)
        project.SetPointSel(k, (points.GetValidity(k) & KxPointArray::kDtmPoint) ? 1 : 0);
}

int KxDtmMerge::RollBack(unsigned textId)
{
    // The model is put back directly, since RecordModelChange runs only after a success and the
    // undo group holds no model records yet. This also takes the copied points out of the model
    // before Undo removes them from the project.
    Restore();
    KxProject* project = m_model1.GetProject();
    // The group must be closed before Undo can take it back as a whole.
    project->CloseUndoGroup();
    if (KxUndoMemory* undo = project->GetUndoMemory()) undo->Undo();
    project->RefreshView(0);
    m_feedback.Ask(kxdtmmerge::kModule, kHelpId, kxdtmmerge::kPicture, 0, textId);
    return kRolledBackResult;
}

bool KxDtmMerge::ShowProgress(double percent)
{
    // Small merges show no progress and just report whether a stop has happened. Once m_stopped is
    // set it stays set, so every later step ends as well.
    if (!m_large || m_stopped) return !m_stopped;
    if (!m_feedback.Progress(percent)) m_stopped = true;
    return !m_stopped;
}

std::int64_t KxDtmMerge::NumberOf(std::int64_t projectIndex) const
{
    KxDtmBase& base = *m_model1.GetDtmBase();
    // The subset index starts at 0 and model numbers at 1, so index 4 becomes number 5, and 0 is
    // free to mean that the point is not in the model.
    const std::int64_t index = base.GetPointArray()->DtmSubset().GetIndex(projectIndex);
    return index >= 0 ? index + 1 : 0;
}

std::int64_t KxDtmMerge::NumberAt(double x, double y) const
{
    // Points from the second model are found by position, because their indices belong to another
    // project and mean nothing in this one.
    const std::int64_t index = m_model1.GetDtmBase()->GetNearestPoint(x, y, kxdtmmerge::kTolerance);
    return index >= 0 ? index + 1 : 0;
}

// Collects what has to be forced into the new triangulation. A null outline stands for the first
// model, where everything visible qualifies; for the second model the outline filters lines and
// holes, and CopyPoints must have filled m_copiedNumbers2 before.
void KxDtmMerge::KeepLines(KxDtmFacade& model, const KxDtmRingIndex* outline1, std::vector<KeptLine>& lines,
                           std::vector<KeptRing>& holes)
{
    KxDtmBase& base = *model.GetDtmBase();
    std::vector<char> onBorder;
    std::vector<char> invisible;
    kxdtmmerge::ClassifyPoints(base, onBorder, invisible);
    const bool second = outline1 != nullptr;
    const auto copied = [this, second](std::int64_t n) {
        return !second || (n < static_cast<std::int64_t>(m_copiedNumbers2.size()) && m_copiedNumbers2[n]);
    };
    std::int64_t count = 0;
    const std::int64_t* table = base.GetLineTable(&count);
    std::vector<char> taken(static_cast<std::size_t>(count), 0);
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        const std::int64_t info = row[4];
        if (info & KxDtmCore::kHidden) continue;
        const bool touches = onBorder[row[0]] || onBorder[row[1]];
        // Ordinary lines touching the outer border are given up, so the triangulation can join the
        // two models there; breaklines are kept even then.
        if (touches && !(info & KxDtmCore::kBreakLine)) continue;
        if (!copied(row[0]) || !copied(row[1])) continue;
        const KxPoint a = base.GetPoint(row[0] - 1);
        const KxPoint b = base.GetPoint(row[1] - 1);
        // A line of the second model that meets the first model's outline would cut into its area,
        // so it is dropped.
        if (second && outline1->Meets(a.x, a.y, b.x, b.y)) continue;
        // Indices and coordinates are both stored, as ForceLines finds the ends by index for model
        // 1 and by position for model 2. The hole flag is removed because holes are rebuilt as
        // whole rings.
        lines.push_back({base.GetRealIndex(row[0] - 1), base.GetRealIndex(row[1] - 1), a.x, a.y, b.x, b.y,
                         info & ~KxDtmCore::kHoleBorder});
    }
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t info = table[5 * r + 4];
        if (!(info & KxDtmCore::kHoleBorder) || taken[r]) continue;
        KxIntArray ring;
        if (!base.GetBorder(&ring, r + 1, 0, 1, 0)) continue;
        KeptRing hole;
        bool keep = true;
        for (std::int64_t k = 0; k < ring.GetSize(); ++k) {
            const std::int64_t n = ring[k];
            if (k + 1 < ring.GetSize()) {
                const std::int64_t line = base.GetLineIndex(n, ring[k + 1]);
                // Marks each edge of the ring as seen, so that the outer loop does not trace the
                // same hole again from its next edge.
                if (line > 0) taken[line - 1] = 1;
            }
            const KxPoint p = base.GetPoint(n - 1);
            // One vertex that was not copied, or one edge that meets the outline, discards the
            // whole hole. The loop still runs to the end so that all its edges get marked.
            keep = keep && copied(n);
            // The new vertex has not been appended yet, so back() is the vertex before it and the
            // two form one edge.
            if (second && k > 0 && outline1->Meets(hole.xs.back(), hole.ys.back(), p.x, p.y)) keep = false;
            hole.indices.push_back(base.GetRealIndex(n - 1));
            hole.xs.push_back(p.x);
            hole.ys.push_back(p.y);
        }
        if (keep) holes.push_back(std::move(hole));
    }
}

bool KxDtmMerge::CopyPoints(const KxDtmRingIndex& outline1, bool considerBorder2)
{
    KxDtmBase& base2 = *m_model2.GetDtmBase();
    KxProject& project1 = *m_model1.GetProject();
    std::vector<char> onBorder;
    std::vector<char> invisible;
    kxdtmmerge::ClassifyPoints(base2, onBorder, invisible);
    const std::int64_t points = base2.GetPointCount(0);
    m_copiedNumbers2.assign(static_cast<std::size_t>(points + 1), 0);
    const std::int64_t before = project1.GetPointCount();
    std::int64_t toAdd = 0;
    for (std::int64_t m = 0; m < points; ++m) {
        // When the second border counts, points with only hidden lines stay behind; they also
        // remain unmarked, which keeps their lines and holes out in KeepLines.
        if (considerBorder2 && invisible[m + 1]) continue;
        double x = 0.0, y = 0.0, z = 0.0;
        char16_t name[17] = {};
        tag_OBJINFO info;
        base2.GetPoint(m, &x, &y, &z, name, &info);
        if (outline1.PosToRing(x, y, kxdtmmerge::kTolerance) != 1) continue;
        // Counted before the attempt, so a refused point makes the final comparison fail.
        ++toAdd;
        int mode = 1;
        const std::int64_t index =
            project1.AddTaskPoint(QString::fromUtf16(name), KxPoint3D(x, y, z), kxdtmmerge::kCopiedValidity, info, &mode,
                                  m_feedback);
        kxw::Trace(QStringLiteral("Dtm.AddDtm: ToBeAdded: Name: %16s Index: %Id Index2: %Id x: %f y: %f"),
                   QString::fromUtf16(name), index, base2.GetRealIndex(m), x, y);
        if (index < 0) continue;
        // Pairs the new index in the first project with the index the point has in the second.
        m_copied.emplace_back(index, base2.GetRealIndex(m));
        m_copiedNumbers2[static_cast<std::size_t>(m + 1)] = 1;
    }
    kxw::Trace(QStringLiteral("Dtm.AddDtm: Number of points to be added of DTM2:  %Id"), toAdd);
    kxw::Trace(QStringLiteral("Dtm.AddDtm: Number of points added :               %Id"),
               static_cast<std::int64_t>(m_copied.size()));
    kxw::Trace(QStringLiteral("Dtm.AddDtm: Number of points in new base :         %Id"), project1.GetPointCount());
    // Both counts are needed. If 120 points were wanted and one add returned a point that already
    // existed, 120 pairs are listed but the project grew by only 119, and the copy counts as
    // failed.
    return project1.GetPointCount() - before == toAdd && static_cast<std::int64_t>(m_copied.size()) == toAdd;
}

bool KxDtmMerge::Triangulate(bool considerBorder1)
{
    KxDtmBase& base = *m_model1.GetDtmBase();
    KxPointDtmSubset& subset = base.GetPointArray()->DtmSubset();
    // Lines are cleared before the flags change, since their rows use numbers that belong to the
    // old membership.
    base.ClearLines();
    subset.ClearFlags();
    // Hidden points of the first model rejoin only if its border is not considered. They remain in
    // the project in either case.
    for (std::size_t k = 0; k < m_oldMembers.size(); ++k)
        if (m_oldMembers[k] && !(considerBorder1 && m_invisible1[k])) subset.SetFlag(static_cast<std::int64_t>(k), 1);
    for (const auto& copied : m_copied)
        subset.SetFlag(copied.first, 1);
    base.InvalidateMinMaxHeight();
    // A stop noticed earlier counts as a failure even if the triangulation itself succeeds.
    return base.TriangulateAll(0, m_feedback, kxdtmmerge::kTolerance, 1) != 0 && !m_stopped;
}

bool KxDtmMerge::ForceLines(const std::vector<KeptLine>& lines, bool byIndex, double start, double share)
{
    KxDtmBase& base = *m_model1.GetDtmBase();
    const auto total = static_cast<double>(std::max<std::size_t>(lines.size(), 1));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k % 100 == 0 && !ShowProgress(start + share * static_cast<double>(k) / total)) return false;
        const KeptLine& line = lines[k];
        const std::int64_t a = byIndex ? NumberOf(line.a) : NumberAt(line.ax, line.ay);
        const std::int64_t b = byIndex ? NumberOf(line.b) : NumberAt(line.bx, line.by);
        // Lines whose end points are not in the new model, or whose ends fall on the same point,
        // are passed over and do not fail the merge.
        if (a <= 0 || b <= 0 || a == b) continue;
        int removed = 0;
        if (!base.TriangulateLine(a, b, nullptr, 0, &removed, m_feedback)) continue;
        // Forcing the edge does not bring back its meaning, so the breakline flag is set again;
        // all other old flags are dropped.
        if (const std::int64_t index = base.GetLineIndex(a, b)) base.SetLineInfo(index, line.info & KxDtmCore::kBreakLine);
    }
    return !m_stopped;
}

bool KxDtmMerge::ForceHoles(const std::vector<KeptRing>& holes, bool byIndex, double start, double share)
{
    const auto total = static_cast<double>(std::max<std::size_t>(holes.size(), 1));
    for (std::size_t k = 0; k < holes.size(); ++k) {
        if (k % 100 == 0 && !ShowProgress(start + share * static_cast<double>(k) / total)) return false;
        const KeptRing& hole = holes[k];
        std::vector<std::int64_t> ring;
        for (std::size_t v = 0; v < hole.indices.size(); ++v)
            ring.push_back(byIndex ? NumberOf(hole.indices[v]) : NumberAt(hole.xs[v], hole.ys[v]));
        // A single vertex without a point, marked by 0, makes the ring unusable, so the hole is
        // left out as a whole.
        if (std::find(ring.begin(), ring.end(), 0) != ring.end()) continue;
        const auto count = static_cast<std::int64_t>(ring.size());
        // The area is hidden only after the ring was accepted as a hole border. The 1 selects a
        // hole here, where SetBorder passes 0 for the outer border.
        if (m_model1.SetPolylineInfo(ring.data(), count, 1, m_feedback, 0))
            m_model1.HideAreaOfPolyline(ring.data(), count, 1, 0, m_feedback, 0);
    }
    return !m_stopped;
}

bool KxDtmMerge::SetBorder(const std::vector<KxDtmMergeVertex>& border)
{
    std::vector<std::int64_t> ring;
    for (const KxDtmMergeVertex& v : border)
        ring.push_back(NumberAt(v.x, v.y));
    // The ring calls need the first number repeated at the end, so an open border is closed here.
    if (!ring.empty() && ring.front() != ring.back()) ring.push_back(ring.front());
    // The smallest closed ring is a triangle with four entries, such as 5, 8, 11, 5.
    if (ring.size() < 4 || std::find(ring.begin(), ring.end(), 0) != ring.end()) return !m_stopped;
    const auto count = static_cast<std::int64_t>(ring.size());
    KxSilentFeedback quiet;
    // Small merges get a silent feedback, so no progress appears for them here either.
    KxFeedback& progress = m_large ? m_feedback : static_cast<KxFeedback&>(quiet);
    // Each call needs the one before it: the border's edges must exist as lines before they can be
    // marked, and the outside can be hidden only along a marked border.
    if (m_model1.TriangulatePolyline(ring.data(), count, progress, 0.0, 100.0, 0) &&
        m_model1.SetPolylineInfo(ring.data(), count, 0, progress, 0))
        m_model1.HideAreaOfPolyline(ring.data(), count, 0, 0, progress, 0);
    return !m_stopped;
}

int KxDtmMerge::Merge(const KxDtmMergeState& evaluation, bool considerBorder1, bool considerBorder2)
{
    KxProject& project = *m_model1.GetProject();
    KxDtmBase& base1 = *m_model1.GetDtmBase();
    m_copied.clear();
    m_stopped = false;
    // The snapshot must be taken before the first change, because both Restore and
    // RecordModelChange compare with it or return to it.
    Snapshot();
    std::vector<char> onBorder1;
    std::vector<char> invisibleByNumber;
    kxdtmmerge::ClassifyPoints(base1, onBorder1, invisibleByNumber);
    // Turns visibility by model number into visibility by project index, as Triangulate needs it
    // after the numbers have become invalid.
    m_invisible1.assign(m_oldMembers.size(), 0);
    for (std::int64_t n = 1; n < static_cast<std::int64_t>(invisibleByNumber.size()); ++n)
        m_invisible1[static_cast<std::size_t>(base1.GetRealIndex(n - 1))] = invisibleByNumber[n];
    std::vector<KeptLine> lines1;
    std::vector<KeptRing> holes1;
    // Must happen before Triangulate empties the line table; afterwards the old lines and holes
    // could no longer be read.
    KeepLines(m_model1, nullptr, lines1, holes1);
    kxw::Trace(QStringLiteral("Dtm.AddDtm: Number of points in pBase1: %Id "), project.GetPointCount());
    kxw::Trace(QStringLiteral("Dtm.AddDtm: Number of points in DTM1:   %Id "), base1.GetPointCount(0));
    kxw::Trace(QStringLiteral("Dtm.AddDtm: Number of points in DTM2:   %Id "), m_model2.GetDtmBase()->GetPointCount(0));

    const kxdtmmerge::EditUnlock unlock(&project);
    // Nothing has been changed up to here, so a plain refusal is enough and no rollback is needed.
    if (!project.StartUndoGroup(static_cast<std::int64_t>(m_oldRows.size() / 2), 0)) return kRefused;
    const KxDtmRingIndex outline1(evaluation.Outline1().xs, evaluation.Outline1().ys);
    const std::int64_t before = project.GetPointCount();
    if (!CopyPoints(outline1, considerBorder2)) return RollBack(kCopyFailed);
    m_large = static_cast<std::int64_t>(m_copied.size()) > 1000 || before > 1000;
    if (m_large) m_feedback.Progress(kxw::LoadString(kAddingPoints));
    std::vector<KeptLine> lines2;
    std::vector<KeptRing> holes2;
    // Comes after CopyPoints because only lines and holes whose points were all copied may be
    // kept.
    KeepLines(m_model2, &outline1, lines2, holes2);

    // The new outer border goes in before the holes: hiding the outside of a border drops the holes within it.
    const bool built = Triangulate(considerBorder1) && ForceLines(lines1, true, 0.0, 40.0) &&
                       ForceLines(lines2, false, 40.0, 40.0) && SetBorder(evaluation.NewBorder()) &&
                       ForceHoles(holes1, true, 80.0, 10.0) && ForceHoles(holes2, false, 90.0, 10.0);
    // The chain stops at the first step that fails or is cancelled, and the rest is skipped. Its
    // progress runs from 0 to 40 for the first lines, to 80 for the second, then to 90 and 100 for
    // the holes.
    if (!built) return RollBack(kRolledBack);
    ShowProgress(100.0);
    if (m_large) m_feedback.EndProgress();
    // Written only once the result stands, and before the group is closed, so that a single undo
    // takes back the copied points and the model change together.
    RecordModelChange();
    SelectModelPoints();
    project.CloseUndoGroup();
    project.SetModified(1, nullptr, 0);
    project.RefreshView(0);
    return kMerged;
}
