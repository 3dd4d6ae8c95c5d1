// KxCoorLineTable: the line table. Polylines are built step by step
// (StartLine, ContinueLine, EndLine); every later change of the table goes through ReplaceLine, which records the undo
// of kind 2 (a polyline taken out of the table belongs to the undo record from then on).

#include "coorbase/KxCoorLineTable.h"

#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"

#include "app/KxReports.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxObjectTypePro.h"
#include "files/KxFileName.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace kxcoorlines
{
/// The start of the line name series, right-aligned in 16 characters.
inline const QString kLineNameStart = QStringLiteral("        L-000000");
/// Pair tests between two progress reports.
constexpr std::int64_t kPairsPerProgress = 1000;
constexpr unsigned kRemoveArcsPicture = 1090;

QString RemoveArcsText()
{
    return kxframework::Text(11419);
}

/// The number of pairs i <= j of c polylines, the denominator of the pair-scan progress.
std::int64_t PairScanTotal(std::int64_t c)
{
    // The floor of 1 keeps an empty table from dividing by zero. Four polylines give 4 * 5 / 2 =
    // 10, while a scan over i < j makes only 6 tests, so its progress ends below 100 percent.
    return std::max<std::int64_t>(c * (c + 1) / 2, 1);
}
} // namespace kxcoorlines

// ---- Building -------------------------------------------------------------------------------------------------

KxCoorLineTable::KxCoorLineTable(State state, Reads reads, Parts parts, Calls calls)
    : m_state(state), m_reads(reads), m_parts(parts), m_calls(std::move(calls))
{}

// Opens the polyline that ContinueLine and AddLineRadius extend and EndLine closes. The table
// class owns it through m_state.line until then; the returned pointer is only for use in between.
KxCoorLine* KxCoorLineTable::StartLine(int entry, const QString* name, const QString& attributes)
{
    if (entry < 0 || entry >= static_cast<int>(m_reads.objTypes.size()))
        throw kx::InvalidArgument("KxCoorBase::StartLine: entry outside the presentation table");
    tag_OBJINFO info;
    info.pObjType = m_reads.objTypes[static_cast<std::size_t>(entry)]->GetObjectType();
    info.attributes = attributes;
    // A missing name is drawn from the lines already in the table; a polyline still being built
    // does not count towards the series.
    const QString lineName = name ? *name : GetLineNextName(1);
    // A polyline that was started but never ended is dropped here, so at most one is under
    // construction.
    delete m_state.line;
    m_state.line = new KxCoorLine(entry, lineName, m_calls.pointArray(), &info, 0, *m_reads.app);
    kxw::Trace(QStringLiteral("CoorBase.StartLine: m_base.m_pLine=%p"), static_cast<const void*>(m_state.line));
    return m_state.line;
}

// Returns 0 when no polyline has been started; otherwise the result of AddPoint is passed on.
int KxCoorLineTable::ContinueLine(std::int64_t pointIndex)
{
    return m_state.line ? m_state.line->AddPoint(pointIndex) : 0;
}

int KxCoorLineTable::ContinueLine(const char16_t* name, double x, double y, double z, unsigned validity)
{
    return m_state.line ? m_state.line->AddPoint(name, x, y, z, validity) : 0;
}

int KxCoorLineTable::AddLineRadius(double radius, unsigned kind)
{
    return m_state.line ? m_state.line->AddRadius(radius, kind) : 0;
}

// Closes the polyline under construction and appends it straight to the table, without an undo
// record and without SetWatched. Returns 0 when none was started or the polyline refuses to end.
int KxCoorLineTable::EndLine(int makeVisible)
{
    // Ownership moves to the local pointer first, so a refused polyline is freed on return and
    // m_state.line is already null for the next StartLine.
    std::unique_ptr<KxCoorLine> line(m_state.line);
    m_state.line = nullptr;
    if (!line || !line->EndLine(nullptr, 1, nullptr)) return 0;
    // The entry has to be read before release() empties the pointer.
    const int entry = line->GetObjType();
    m_state.lines.push_back(line.release());
    if (makeVisible && entry >= 0 && entry < static_cast<int>(m_reads.objTypes.size()))
        m_parts.objTypes.SetObjTypeVisibility(entry, 1);
    return 1;
}

// Builds and adds a whole polyline in one call, with an undo record, and returns its table index
// or -1. It goes through StartLine, so a polyline still under construction is discarded.
std::int64_t KxCoorLineTable::AddPolylineOfEntry(int entry, const QString* name, const QString& attributes,
                                                 const std::int64_t* points, std::int64_t count)
{
    if (!points || count < 2) return -1;
    StartLine(entry, name, attributes);
    for (std::int64_t k = 0; k < count; ++k)
        m_state.line->AddPoint(points[k]);
    std::unique_ptr<KxCoorLine> line(m_state.line);
    m_state.line = nullptr;
    if (!line->EndLine(nullptr, 1, nullptr)) return -1;
    // Index -1 with position -1 appends, which is why the new line's index is the table size less
    // one. Nothing is taken out by an insertion, so the null result can be ignored.
    ReplaceLine(-1, line.release(), -1, 1);
    m_parts.objTypes.SetObjTypeVisibility(entry, 1);
    return static_cast<std::int64_t>(m_state.lines.size()) - 1;
}

// Values from 0 up are point indices; -1 and -2 are arc markers that each use up the next radius,
// with kind 0 and 1. Entries {4, -2, 7} with radii {25.0} become AddPoint(4), AddRadius(25.0, 1),
// AddPoint(7). On a return of 0 the entries before the bad one are already in the line, so the
// caller has to discard it.
int KxCoorLineTable::AppendLineEntries(KxCoorLine& line, const std::vector<std::int64_t>& entries,
                                       const std::vector<double>& radii) const
{
    // Without a point array the count is 0, so every point index is refused.
    const std::int64_t n = m_reads.points ? m_reads.points->GetCount() : 0;
    std::size_t marker = 0;
    for (const std::int64_t value : entries) {
        if (value >= n || value < -2) return 0;
        if (value >= 0) {
            line.AddPoint(value);
            continue;
        }
        if (marker >= radii.size()) return 0;
        line.AddRadius(radii[marker++], value == -2 ? 1u : 0u);
    }
    return 1;
}

// ---- Table edits ------------------------------------------------------------------------------------------------

KxCoorLine* KxCoorLineTable::ReplaceLine(std::int64_t index, KxCoorLine* line, std::int64_t insertAt, int undo)
{
    // A negative index inserts the line, a null line removes the one at index, and both together
    // replace in place. The line becomes the table's. The caller must delete what is returned: the
    // line taken out when no undo memory took it over, otherwise null.
    const std::int64_t n = static_cast<std::int64_t>(m_state.lines.size());
    KxCoorLine* taken = nullptr;
    std::int64_t result = -1;
    if (index < 0) {
        if (!line) return nullptr;
        result = insertAt < 0 ? n : insertAt;
        // A position equal to the table size is valid and means appending.
        if (result > n) throw kx::InvalidArgument("KxCoorBase::ReplaceLine: insert position beyond the line table");
        m_state.lines.insert(m_state.lines.begin() + result, line);
    } else {
        if (index >= n) throw kx::InvalidArgument("KxCoorBase::ReplaceLine: line index outside the line table");
        taken = m_state.lines[static_cast<std::size_t>(index)];
        if (line) {
            m_state.lines[static_cast<std::size_t>(index)] = line;
            result = index;
        } else {
            m_state.lines.erase(m_state.lines.begin() + index);
        }
    }
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (memory) {
        if (taken) taken->ReleaseCoords();
        // The record owns the polyline from now on (and frees it at once while the group runs without undo).
        memory->SaveRecord(static_cast<std::uint64_t>(index < 0 ? result : index), index, result, taken, kCoorUndoLine);
        // Cleared so that callers, which delete the returned pointer, do not free a line the
        // record now owns.
        taken = nullptr;
    }
    m_parts.selection.SetWatched(KxCoorSelection::kWatchLines);
    return taken;
}

// The activation is cleared before the line goes, and also when the index is negative and nothing
// is deleted. The delete frees the line only if ReplaceLine did not hand it to the undo memory.
int KxCoorLineTable::DeleteLine(std::int64_t index, int undo)
{
    m_calls.clearActivated();
    if (index < 0) return 0;
    delete ReplaceLine(index, nullptr, -1, undo);
    return 1;
}

int KxCoorLineTable::DeleteLine(KxCoorLine* line, int undo)
{
    const std::int64_t index = m_calls.lineIndex(line);
    return index < 0 ? 0 : DeleteLine(index, undo);
}

// Deletes the selected lines as one undo group; without undo memory, or when the group cannot
// start, nothing is deleted. The result is 1 or 0, not a count.
int KxCoorLineTable::DeleteSelLines()
{
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    if (!memory || !memory->StartGroup(m_calls.selLineCount(), 0)) return 0;
    int removed = 0;
    // Runs from the end because each removal shifts the lines behind it; going forwards would skip
    // the line after a deleted one.
    for (std::int64_t i = static_cast<std::int64_t>(m_state.lines.size()) - 1; i >= 0; --i) {
        if (m_state.lines[static_cast<std::size_t>(i)]->IsSelected()) removed |= DeleteLine(i, 1);
    }
    memory->CloseGroup();
    return removed;
}

// The position in the table stays the same, so index is still right for the activation. Activating
// comes last because the old line may be freed by then.
void KxCoorLineTable::ReplaceAndActivate(std::int64_t index, KxCoorLine* line, int undo)
{
    delete ReplaceLine(index, line, -1, undo);
    m_calls.activateItem(static_cast<unsigned>(KxCoorSelection::kActiveLine), index);
}

// The reversal is done on a copy, so the undo record receives the original unchanged.
// m_reads.active must be the table index of the active line, since a negative index would make
// ReplaceLine insert the copy.
int KxCoorLineTable::ReverseLine(int undo)
{
    KxCoorLine* line = m_parts.selection.GetActiveLine();
    if (!line) return 0;
    KxCoorLine* copy = line->CopyLine(0, 0, 1);
    if (!copy) return 0;
    copy->Reverse();
    ReplaceAndActivate(m_reads.active, copy, undo);
    return 1;
}

// Works only for a line in the table. If SetArcAtVertex yields no new line, the table and the undo
// memory stay as they are.
int KxCoorLineTable::SetLineArc(KxCoorLine* line, std::int64_t entry, int ask, int undo, KxFeedback& feedback)
{
    const std::int64_t index = m_calls.lineIndex(line);
    if (index < 0) return 0;
    line->ReleaseCoords();
    KxCoorLine* arced = line->SetArcAtVertex(entry, ask, feedback);
    if (!arced) return 0;
    ReplaceAndActivate(index, arced, undo);
    return 1;
}

// Joins two different lines of the table into one that takes the place of the first. Returns 0 if
// either is not in the table or they cannot be joined.
int KxCoorLineTable::JoinLines(KxCoorLine* first, KxCoorLine* second, double hzTolerance, double vtTolerance, int undo)
{
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    if (!memory || first == second || m_calls.lineIndex(first) < 0 || m_calls.lineIndex(second) < 0) return 0;
    if (!memory->StartGroup(2, 0)) return 0;
    first->Select(1);
    second->Select(1);
    KxCoorLine* joined = first->JoinLine(second, hzTolerance, vtTolerance, 0);
    if (joined) {
        m_calls.clearActivated();
        // The index of first is looked up only after this removal, which may shift it: with second
        // at 2 and first at 5, first is at 4 afterwards.
        delete ReplaceLine(m_calls.lineIndex(second), nullptr, -1, undo);
        ReplaceAndActivate(m_calls.lineIndex(first), joined, undo);
    }
    memory->CloseGroup();
    return joined ? 1 : 0;
}

// Joins whatever pairs of the table JoinLine accepts, in one undo group. Each join makes two table
// changes, a replacement and a removal, hence twice the selected count for the group.
int KxCoorLineTable::JoinLines(double hzTolerance, double vtTolerance, int sameCode, int list, KxFeedback* progress)
{
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    if (!memory || !memory->StartGroup(2 * m_calls.selLineCount(), 0)) return 0;
    m_calls.clearActivated();
    KxReports* reports = list ? m_reads.reports : nullptr;
    // If the list template cannot be loaded, the joining goes on without a report.
    if (reports && !reports->LoadTemplate(QStringLiteral("CoorBase.JoinLines"), 1)) reports = nullptr;
    if (reports) {
        reports->SetListValue(QStringLiteral("TOLHZ"), hzTolerance);
        reports->SetListValue(QStringLiteral("TOLVT"), vtTolerance);
    }
    std::int64_t joins = 0;
    std::int64_t counter = 0;
    bool cancelled = false;
    std::int64_t n = 0;
    // The signed cast matters: an empty table gives -1 and the loop does not start, where an
    // unsigned size would wrap to a huge value.
    while (!cancelled && n < static_cast<std::int64_t>(m_state.lines.size()) - 1) {
        const std::int64_t c = static_cast<std::int64_t>(m_state.lines.size());
        const std::int64_t total = kxcoorlines::PairScanTotal(c);
        bool joined = false;
        for (std::int64_t m = n + 1; m < c && !joined; ++m) {
            // Rescans after a join can exceed the estimated number of pairs, so the counter wraps
            // and the percentage stays below 100. With 100 lines the total is 5050 and the call at
            // 1000 reports 19.8.
            if (++counter >= total) counter = 0;
            if (progress && counter % kxcoorlines::kPairsPerProgress == 0 &&
                !progress->Progress(100.0 * static_cast<double>(counter) / static_cast<double>(total))) {
                // Cancelling keeps the joins made so far; the group is still closed and they can
                // be undone together.
                cancelled = true;
                break;
            }
            KxCoorLine* a = m_state.lines[static_cast<std::size_t>(n)];
            KxCoorLine* b = m_state.lines[static_cast<std::size_t>(m)];
            KxCoorLine* result = a->JoinLine(b, hzTolerance, vtTolerance, sameCode);
            if (!result) continue;
            // The report values are read before the table changes, because a and b may be freed or
            // owned by the undo record afterwards.
            if (reports) {
                reports->SetListValue(QStringLiteral("$NAME1"), a->GetName(1));
                reports->SetListValue(QStringLiteral("$NAME2"), b->GetName(1));
                reports->SetListValue(QStringLiteral("COUNT1"), a->GetVertexCount());
                reports->SetListValue(QStringLiteral("COUNT2"), b->GetVertexCount());
                reports->SetListValue(QStringLiteral("$NAME"), a->GetName(1));
                reports->SetListValue(QStringLiteral("COUNT"), result->GetVertexCount());
            }
            a->Select(0);
            b->Select(0);
            // The replacement leaves the table size alone, so m is still valid for the removal,
            // and since m > n the removal does not move the joined line at n.
            delete ReplaceLine(n, result, -1, 1);
            delete ReplaceLine(m, nullptr, -1, 1);
            ++joins;
            joined = true;
        }
        // After a join n stays, so the lengthened line is tested again against all later lines,
        // including those refused before. This ends because each join shortens the table by one.
        if (!joined) ++n;
    }
    memory->CloseGroup();
    m_parts.selection.ClearLineSel();
    if (reports) reports->OutputList(joins > 0 ? 1 : 0);
    return joins > 0 ? 1 : 0;
}

// ---- Naming and order -------------------------------------------------------------------------------------------

QString KxCoorLineTable::GetLineMaxName()
{
    // The largest name is found by text comparison, ignoring case, and kept in m_state. The start
    // value is padded with blanks, which sort before letters and digits, so a name with a
    // character further left outranks the L- series. An empty table yields the start value itself.
    m_state.maxLineName = kxcoorlines::kLineNameStart;
    for (const KxCoorLine* line : m_state.lines) {
        const QString name = line->GetName(1);
        if (QString::compare(name, m_state.maxLineName, Qt::CaseInsensitive) > 0) m_state.maxLineName = name;
    }
    return m_state.maxLineName;
}

QString KxCoorLineTable::GetLineNextName(int aligned)
{
    QString name = GetLineMaxName().right(KxCoorLine::kNameLength).rightJustified(KxCoorLine::kNameLength, u' ');
    // IncrementName works in place on exactly kNameLength characters, which the cut and the
    // padding above guarantee. The non-const data() detaches the string, so m_state.maxLineName
    // keeps the old maximum.
    IncrementName(name.data(), KxCoorLine::kNameLength);
    return aligned ? name : name.trimmed();
}

// Returns table indices in name order and leaves the table untouched: names C, A, B give {1, 2,
// 0}. An empty table gives null and a count of 0.
std::unique_ptr<std::int64_t[]> KxCoorLineTable::SortLines(std::int64_t* count) const
{
    const std::int64_t n = static_cast<std::int64_t>(m_state.lines.size());
    if (count) *count = n;
    if (n == 0) return nullptr;
    kxw::WaitCursor wait;
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(n));
    for (const KxCoorLine* line : m_state.lines)
        names.push_back(line->GetName(1));
    std::unique_ptr<std::int64_t[]> order(new std::int64_t[static_cast<std::size_t>(n)]);
    std::iota(order.get(), order.get() + n, std::int64_t{0});
    // Equal names keep their table order. Unlike GetLineMaxName, this comparison is
    // case-sensitive.
    std::stable_sort(order.get(), order.get() + n, [&names](std::int64_t a, std::int64_t b) {
        return names[static_cast<std::size_t>(a)] < names[static_cast<std::size_t>(b)];
    });
    return order;
}

// ---- Bringing polylines in line ------------------------------------------------------------------------------

int KxCoorLineTable::UpdateAllLines(const std::vector<std::int64_t>* removed, KxFeedback* progress, double base,
                                    double span)
{
    // Updates the lines in place, without undo records. A null or empty removed list means a
    // general update of each line; otherwise each listed index is passed on in list order.
    // Cancelling returns 0 with the earlier lines already updated.
    const std::int64_t n = static_cast<std::int64_t>(m_state.lines.size());
    for (std::int64_t i = 0; i < n; ++i) {
        KxCoorLine* line = m_state.lines[static_cast<std::size_t>(i)];
        if (removed && !removed->empty()) {
            for (const std::int64_t index : *removed)
                line->UpdatePoints(index, -1);
        } else {
            line->UpdatePoints(-1, 0);
        }
        // Progress fills the caller's share of the bar: with base 50, span 50 and four lines, the
        // first line reports 62.5.
        if (progress && !progress->Progress(base + static_cast<double>(i + 1) * span / static_cast<double>(n)))
            return 0;
    }
    return 1;
}

// In each group the first point stays and the others are merged into it: {7, 12, 15} turns
// vertices 12 and 15 into 7. Changed lines are replaced with an undo record each; no undo group is
// started here.
int KxCoorLineTable::UpdateLines(const std::vector<std::vector<std::int64_t>>& groups, KxFeedback* progress,
                                 double base, double span)
{
    const std::int64_t n = static_cast<std::int64_t>(m_state.lines.size());
    std::vector<std::int64_t> merged;
    // Collects all but the first point of each group; the min keeps an empty group from stepping
    // past its end.
    for (const std::vector<std::int64_t>& group : groups)
        merged.insert(merged.end(), group.begin() + std::min<std::size_t>(group.size(), 1), group.end());
    if (n == 0 || merged.empty()) return 1;
    std::sort(merged.begin(), merged.end());
    for (std::int64_t i = 0; i < n; ++i) {
        KxCoorLine* line = m_state.lines[static_cast<std::size_t>(i)];
        // Only a polyline through a merged point can change; the others are left alone.
        if (line->CountVertices(merged) > 0) {
            // The vertices are changed on a copy, so the undo record gets the line as it was. If
            // nothing changed, the copy is dropped and the table keeps its line.
            KxCoorLine* copy = line->CopyLine(0, 0, 0);
            if (!copy) return 1;
            int changed = 0;
            for (const std::vector<std::int64_t>& group : groups) {
                for (std::size_t k = 1; k < group.size(); ++k)
                    changed |= copy->ReplaceVertex(group[k], group[0]);
            }
            if (changed) {
                copy->UpdatePoints(-1, 0);
                delete ReplaceLine(i, copy, -1, 1);
            } else {
                delete copy;
            }
        }
        // Reports after each tenth line, so 25 lines report at 10 and 20. A cancel keeps the
        // replacements already made.
        if (progress && (i + 1) % 10 == 0 &&
            !progress->Progress(base + static_cast<double>(i + 1) * span / static_cast<double>(n)))
            return 0;
    }
    return 1;
}

std::int64_t KxCoorLineTable::ScaleLineArcs(const KxTransformation* transformation, const std::int64_t* points,
                                            std::int64_t count)
{
    std::int64_t removed = 0;
    for (KxCoorLine* line : m_state.lines)
        removed += line->ScaleArcs(transformation, points, count, 1);
    return removed;
}

// Asks before arcs are lost. Counts of 2, 0 and 3 are put to the user as 5 arcs in 2 lines.
// Returns 1 without asking when no arc is affected, and otherwise only if the answer is 1.
int KxCoorLineTable::RemoveLineArcs(const KxTransformation* transformation, const std::int64_t* points,
                                    std::int64_t count, unsigned helpId, KxFeedback& feedback)
{
    std::int64_t arcs = 0;
    std::int64_t lines = 0;
    for (KxCoorLine* line : m_state.lines) {
        const std::int64_t removed = line->ScaleArcs(transformation, points, count, 0);
        arcs += removed;
        lines += removed > 0 ? 1 : 0;
    }
    if (arcs == 0) return 1;
    return feedback.Ask(QStringLiteral("CoorBase"), helpId, kxcoorlines::kRemoveArcsPicture, 10,
                        kxcoorlines::RemoveArcsText(), arcs, lines) == 1
               ? 1
               : 0;
}

// ---- Redundant polylines ----------------------------------------------------------------------------------------

std::vector<KxCoorLine*> KxCoorLineTable::RedundancyCandidates(const std::vector<KxCoorLine*>* lines) const
{
    // Null means the whole table, while an empty list means no lines at all. The result is a copy
    // of the pointers; the lines stay with their owner.
    return lines ? *lines : m_state.lines;
}

// Returns 0 for a pair that is not redundant. SelectRedundantLines reads 1 as the first line being
// the redundant one and other nonzero values as the second.
unsigned KxCoorLineTable::RedundantPair(KxCoorLine* first, KxCoorLine* second, int sameCode)
{
    if (sameCode && !KxObjectTypes::IsEqualInfo(first->GetCode(), second->GetCode())) return 0;
    return m_calls.redundantLine(first, second);
}

// Counts pairs, not lines: three lines that are all redundant to one another count as 3.
std::int64_t KxCoorLineTable::CountRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode)
{
    const std::vector<KxCoorLine*> set = RedundancyCandidates(lines);
    std::int64_t pairs = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
        for (std::size_t j = i + 1; j < set.size(); ++j)
            pairs += RedundantPair(set[i], set[j], sameCode) ? 1 : 0;
    }
    return pairs;
}

int KxCoorLineTable::HasRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode)
{
    const std::vector<KxCoorLine*> set = RedundancyCandidates(lines);
    for (std::size_t i = 0; i < set.size(); ++i) {
        for (std::size_t j = i + 1; j < set.size(); ++j) {
            if (RedundantPair(set[i], set[j], sameCode)) return 1;
        }
    }
    return 0;
}

// With select 1 all pairs are tested whatever their selection; with another value only pairs of
// which both lines are selected. The result counts redundant pairs, so one line can add to it more
// than once. A cancel returns the count so far and keeps the selection changes made.
std::int64_t KxCoorLineTable::SelectRedundantLines(int select, int sameCode, KxFeedback* progress,
                                                   const std::vector<KxCoorLine*>* lines)
{
    kxw::WaitCursor wait;
    const std::vector<KxCoorLine*> set = RedundancyCandidates(lines);
    const std::int64_t total = kxcoorlines::PairScanTotal(static_cast<std::int64_t>(set.size()));
    std::int64_t tests = 0;
    std::int64_t found = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
        for (std::size_t j = i + 1; j < set.size(); ++j) {
            if (progress && ++tests % kxcoorlines::kPairsPerProgress == 0 &&
                !progress->Progress(100.0 * static_cast<double>(tests) / static_cast<double>(total)))
                return found;
            KxCoorLine* a = set[i];
            KxCoorLine* b = set[j];
            if (sameCode && !KxObjectTypes::IsEqualInfo(a->GetCode(), b->GetCode())) continue;
            const int selectedA = a->IsSelected();
            const int selectedB = b->IsSelected();
            // Both lines are selected just for the test below, and their former state is put back
            // before the result is applied; otherwise every tested line would end up selected.
            if (select == 1) {
                a->Select(1);
                b->Select(1);
            }
            const unsigned redundant = a->IsSelected() && b->IsSelected() ? m_calls.redundantLine(a, b) : 0;
            if (select == 1) {
                a->Select(selectedA);
                b->Select(selectedB);
            }
            // With select 0 the redundant line loses its selection here and so drops out of the
            // pairs still to come, which keeps its partner from being deselected on its account.
            if (redundant) {
                (redundant == 1 ? a : b)->Select(select);
                ++found;
            }
        }
    }
    return found;
}

// Frees the table's lines without undo records. A polyline still under construction in
// m_state.line is not touched, and the clear keeps freed pointers out of the table.
void KxCoorLineTable::FreeLineTable()
{
    for (KxCoorLine* line : m_state.lines)
        delete line;
    m_state.lines.clear();
}
