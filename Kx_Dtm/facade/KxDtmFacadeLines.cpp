// KxDtmFacade: a model line, ring or breakline copied into the project as a polyline, and the kind of a line as
// the user edits it.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "facade/KxDtmLineInfoDecision.h"
#include "facade/KxDtmLineNameDecision.h"
#include "model/KxDtmBase.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

namespace kxdtmfacadelines
{
/// A visible breakline that is not marked yet (info masked with these bits is the breakline bit).
constexpr std::int64_t kUnmarkedRidge = 0x33;
} // namespace kxdtmfacadelines

// Follows a breakline from the row in both directions, first at the head, then at the tail, until
// SoleRidgeAt gives a negative row. If the row joins 4 and 5 and rows 3-4 and 5-6 continue it, the
// chain grows from 4,5 to 3,4,5 and then to 3,4,5,6.
std::vector<std::int64_t> KxDtmFacade::BreaklineChain(std::int64_t row)
{
    std::int64_t count = 0;
    const std::int64_t* table = m_pBase->GetLineTable(&count);
    std::vector<std::int64_t> chain{table[5 * row], table[5 * row + 1]};
    // The chain's rows carry the mark bit while it is followed, so that no row is taken twice.
    m_pBase->SetLineInfo(row + 1, table[5 * row + 4] | KxDtmCore::kMark);
    for (const bool head : {true, false}) {
        for (;;) {
            const std::int64_t end = head ? chain.front() : chain.back();
            const std::int64_t next = SoleRidgeAt(end, kxdtmfacadelines::kUnmarkedRidge);
            if (next < 0) break;
            table = m_pBase->GetLineTable(&count);
            const std::int64_t* line = table + 5 * next;
            m_pBase->SetLineInfo(next + 1, line[4] | KxDtmCore::kMark);
            // A row may name the shared point in either place: for end 4, both 4,7 and 7,4
            // continue with 7.
            const std::int64_t other = line[0] == end ? line[1] : line[0];
            if (head) {
                chain.insert(chain.begin(), other);
            } else {
                chain.push_back(other);
            }
        }
    }
    // Marks left behind would make these rows look already taken to the next walk.
    m_pBase->ClearLineMarks();
    return chain;
}

// The border bits are tested before the breakline, so a line that is both yields the whole ring. A
// line of neither kind yields its two end points, and a border that cannot be followed yields an
// empty list.
std::vector<std::int64_t> KxDtmFacade::LinePoints(std::int64_t row)
{
    const std::int64_t info = m_pBase->GetLineInfo(row + 1);
    if (info & (KxDtmCore::kOuterBorder | KxDtmCore::kHoleBorder)) {
        KxIntArray ring;
        // The sign tells GetBorder which border is meant: row 6 becomes -7 for the outer border
        // and 7 for a hole.
        const std::int64_t start = (info & KxDtmCore::kOuterBorder) ? -(row + 1) : row + 1;
        if (m_pBase->GetBorder(&ring, start, 0, 1, 0) != 1) return {};
        return std::vector<std::int64_t>(ring.GetData(), ring.GetData() + ring.GetSize());
    }
    if ((info & kxdtmfacadelines::kUnmarkedRidge) == KxDtmCore::kBreakLine) return BreaklineChain(row);
    std::int64_t count = 0;
    const std::int64_t* table = m_pBase->GetLineTable(&count);
    return {table[5 * row], table[5 * row + 1]};
}

// The undo group opens only once the name is accepted and at least two points are found, so a
// cancelled copy leaves no empty group.
int KxDtmFacade::CopyLineToDatabase(std::int64_t row, KxFeedback& feedback)
{
    KxDtmBase* base = ValidBase();
    if (!base || !m_pProject || base->GetPointCount(0) < 3 || row < 0 || row >= base->GetLineCount()) return 0;
    KxDtmLineNameDecision decision(m_pProject);
    if (!feedback.Decide(decision)) return 0;
    const std::vector<std::int64_t> numbers = LinePoints(row);
    if (numbers.size() < 2) return 0;
    std::vector<std::int64_t> indices;
    // Line points count from 1 and GetRealIndex from 0, so number 1 asks for model point 0; the
    // polyline needs the project's indices.
    for (const std::int64_t number : numbers)
        indices.push_back(base->GetRealIndex(number - 1));
    if (!m_pProject->StartUndoGroup(1, 0)) return 0;
    const std::int64_t line = m_pProject->AddNamedTaskPolyline(
        decision.name, indices.data(), static_cast<std::int64_t>(indices.size()), decision.info);
    m_pProject->CloseUndoGroup();
    return line >= 0 ? 1 : 0;
}

// The decision's accepted flag counts here, not the return value of Decide. An unchanged info
// returns 0 before a group is opened.
int KxDtmFacade::EditLineInfo(std::int64_t row, int undo, KxFeedback& feedback)
{
    const std::int64_t info = RowInfo(row);
    if (info < 0) return 0;
    std::int64_t count = 0;
    const std::int64_t* line = m_pBase->GetLineTable(&count) + 5 * row;
    KxDtmLineInfoDecision decision(info, PointName(line[0]), PointName(line[1]));
    feedback.Decide(decision);
    if (!decision.accepted || decision.newInfo == info) return 0;
    if (!StartGroup(undo, 1)) return 0;
    const int stored = SetLineInfo(row, decision.newInfo, undo);
    CloseGroup(undo);
    return stored;
}
