// KxDtmFacade: the model's points chosen from the project, diagonal exchange, hiding against a ring and the active
// point.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "model/KxDtmBase.h"
#include "platform/KxBeep.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cstdlib>
#include <vector>

namespace
{
// Chooses the project points that enter the model and edits its triangulation through the line
// table, whose rows hold five numbers: two point numbers counted from 1 in the first two places
// and the info bits in the fifth. Rows are counted from 0 in the facade's own methods, while
// several calls of the base count lines from 1, hence the many shifts by one. Each edit opens an
// undo group, hands the undo memory to the base and closes the group again whether or not the edit
// succeeded. Hiding first places the points against the ring, then derives new info bits row by
// row and stores them together.
const QString kDtmEditsModule = QStringLiteral("Dtm");
/// Validity bits of a point with position and height.
constexpr std::uint32_t kDtmEditsSpatial = 0x7;
/// Rows between two progress reports of the hiding pass.
constexpr std::int64_t kDtmEditsProgressRows = 1000;
/// The strings of the messages on the points chosen for the model.
constexpr unsigned kDtmEditsSkippedText = 16987;
constexpr unsigned kDtmEditsTooFewText = 16988;
} // namespace

KXW_REGISTER_RESOURCES(KxDtmFacadeEdits)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The %1 takes the number of skipped points that SelectDtmPoints passes in; without it the
    // message would lose the count.
    r.AddString(module, kDtmEditsSkippedText,
                QString::fromUtf8("In den selektierten Punkten waren %1 ohne Höhe bzw. ohne gültige Lage, die nicht in "
                                  "das DGM einbezogen werden."));
    r.AddString(module, kDtmEditsTooFewText,
                QString::fromUtf8("Es wurden weniger als 3 Raumpunkte gefunden, so dass ein DGM nicht möglich ist."));
}

// Rebuilds the subset from nothing, so flags of an earlier choice do not survive. Points that are
// not selected are passed over without being counted as skipped. With selectedOnly set and no
// project, no point counts as selected and the result is the message on too few points.
std::int64_t KxDtmFacade::SelectDtmPoints(int selectedOnly, KxFeedback& feedback)
{
    if (!GetDtmBase() || !m_pPoints || m_pPoints->GetCount() == 0) return 0;
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    subset.ClearFlags();
    std::int64_t skipped = 0;
    for (std::int64_t k = 0; k < m_pPoints->GetCount(); ++k) {
        if (selectedOnly && !(m_pProject && m_pProject->IsSelPoint(k))) continue;
        // All three bits must be set: a validity of 3 gives 3 & 7 = 3 and the point is skipped, 15
        // gives 7 and it is taken.
        if ((m_pPoints->GetValidity(k) & kDtmEditsSpatial) == kDtmEditsSpatial) {
            subset.SetFlag(k, 1);
        } else {
            ++skipped;
        }
    }
    if (selectedOnly && skipped > 0)
        feedback.Ask(kDtmEditsModule, 0, 0, 0, kxw::LoadString(kDtmEditsSkippedText).arg(skipped));
    const std::int64_t count = subset.GetCount();
    // The message does not change the result: a caller still receives 0, 1 or 2 and has to test
    // for at least 3 itself.
    if (count < 3) feedback.Ask(kDtmEditsModule, 0, 0, 0, kDtmEditsTooFewText);
    return count;
}

// Returns 1 only for a swap that took place. The group is closed before the outcome is judged, so
// a refused swap leaves no group open; it only beeps, and LinesChanged is not called.
int KxDtmFacade::ExchangeDiagonale(std::int64_t row, KxRect* changed, int undo)
{
    if (RowInfo(row) < 0 || !StartGroup(undo, 1)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int swapped = m_pBase->SwapDiagonal(row, changed, memory);
    CloseGroup(undo);
    if (swapped != 1) {
        kxw::Beep::Current().MessageBeep(kxw::MB_OK);
        return 0;
    }
    LinesChanged(memory);
    return 1;
}

// The first end point whose class is not 0 decides for the whole line: classes 0 and 2 give 2
// without a geometric test. Only when both ends have class 0 is the line itself tested, and the
// sign of that answer is dropped.
int KxDtmFacade::RowPosToRing(const std::int64_t* row, const std::vector<std::int64_t>& classes,
                              const std::int64_t* ring, std::int64_t count) const
{
    const std::int64_t first = classes[static_cast<std::size_t>(row[0] - 1)];
    if (first != 0) return static_cast<int>(first);
    const std::int64_t second = classes[static_cast<std::size_t>(row[1] - 1)];
    if (second != 0) return static_cast<int>(second);
    return std::abs(m_pBase->GetLinePosToRing(ring, count, row[0], row[1], 1e-6));
}

// Position 2 stands for inside the ring and 1 for outside. With a = 1 the inner rows become part
// of a hole and b is ignored. With a = 0, b = 1 shows inner rows again, and b = 0 hides the outer
// ones, which also lose their outer border bit. Other combinations return the info unchanged.
std::int64_t KxDtmFacade::HiddenInfo(std::int64_t info, int position, unsigned a, unsigned b)
{
    if (a == 1) return position == 2 ? info | KxDtmCore::kInHole : info;
    if (a != 0) return info;
    if (b == 1) return position == 2 ? info & ~KxDtmCore::kOutside : info;
    if (b == 0 && position == 1) return (info | KxDtmCore::kOutside) & ~KxDtmCore::kOuterBorder;
    return info;
}

void KxDtmFacade::RemoveHolesInside(const std::int64_t* ring, std::int64_t count, KxUndoMemory* undo)
{
    std::vector<KxDtmPoint> hole;
    for (std::int64_t line = 1; line <= m_pBase->GetLineCount(); ++line) {
        if (!(m_pBase->GetLineInfo(line) & KxDtmCore::kHoleBorder)) continue;
        m_pBase->GetBorder(hole, line, 0);
        // A closed border repeats its first point at the end, so the smallest one, a triangle, has
        // 4 entries; shorter or open borders are left alone.
        if (hole.size() < 4 || hole.front() != hole.back()) continue;
        // The first edge alone stands for the whole hole.
        if (m_pBase->GetLinePosToRing(ring, count, hole[0].index, hole[1].index, 1e-6) != 2) continue;
        m_pBase->RemoveHole(line - 1, undo);
    }
}

int KxDtmFacade::HideAreaOfPolyline(const std::int64_t* ring, std::int64_t count, unsigned a, unsigned b,
                                    KxFeedback& feedback, int undo)
{
    KxDtmBase* base = ValidBase();
    // StartGroup comes last in the condition, so that none of the other refusals leaves an open
    // group behind.
    if (!base || !ring || count < 3 || base->GetPointCount(0) < 3 || !StartGroup(undo, 1)) return 0;
    const int result = HideRows(ring, count, a, b, feedback, UndoMemory(undo));
    CloseGroup(undo);
    return result;
}

int KxDtmFacade::HideRows(const std::int64_t* ring, std::int64_t count, unsigned a, unsigned b, KxFeedback& feedback,
                          KxUndoMemory* memory)
{
    KxDtmBase* base = m_pBase.get();
    // The holes go before the table is read, so that the walk below starts from the infos as they
    // are after the removal.
    if (a == 0) RemoveHolesInside(ring, count, memory);
    if (!feedback.Progress(0.1)) return 0;
    std::vector<std::int64_t> classes(static_cast<std::size_t>(base->GetPointCount(0)));
    if (base->GetAllPosToRing(classes.data(), ring, count, 1e-4) != 0) return 0;
    std::vector<std::int64_t> changes;
    int result = 1;
    std::int64_t lines = 0;
    const std::int64_t* table = base->GetLineTable(&lines);
    for (std::int64_t r = 0; r < lines; ++r) {
        const std::int64_t* row = table + 5 * r;
        const std::int64_t info = HiddenInfo(row[4], RowPosToRing(row, classes, ring, count), a, b);
        // Changes are collected as pairs of line number from 1 and new info, and written after the
        // loop, so the table stays as it is while it is being walked.
        if (info != row[4]) changes.insert(changes.end(), {r + 1, info});
        // With 2500 rows the reports come at row 1000 with 40 percent and at row 2000 with 80
        // percent.
        if (r % kDtmEditsProgressRows == 0 && r > 0 &&
            !feedback.Progress(100.0 * static_cast<double>(r) / static_cast<double>(lines))) {
            result = 0;
            break;
        }
    }
    kxw::Trace(QStringLiteral("Dtm.HideAreaOfPolyline(): done"));
    // A stopped pass keeps the rows it changed but records nothing of them.
    KxUndoMemory* recording = result ? memory : nullptr;
    ApplyInfos(changes, recording);
    base->InvalidateTriangleNumbers();
    LinesChanged(recording);
    return result;
}

// Takes the first point of the active row and turns its number, counted from 1, into the project's
// point index; -1 means that there is no active row.
std::int64_t KxDtmFacade::GetActivePoint() const
{
    const std::int64_t row = ActiveRow();
    if (row < 0) return -1;
    std::int64_t count = 0;
    const std::int64_t* table = m_pBase->GetLineTable(&count);
    return m_pBase->GetRealIndex(table[5 * row] - 1);
}

int KxDtmFacade::IndentBorderLine(std::int64_t row, int undo)
{
    if (!m_pBase || RowInfo(row) < 0 || !StartGroup(undo, 1)) return 0;
    KxUndoMemory* memory = UndoMemory(undo);
    const int result = m_pBase->IndentBorderLine(row, memory);
    CloseGroup(undo);
    return Changed(result, memory);
}
