// KxCoorProjectUndo: the project undo memory.

#include "coorbase/KxCoorProjectUndo.h"

#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorEditTexts.h"
#include "coorbase/KxCoorUndo.h"
#include "utilities/KxFeedback.h"

#include <utility>

namespace
{
/// Groups announced larger than this ask whether to go on without undo.
constexpr std::int64_t kCoorUndoGroupSize = 4000;
} // namespace

// Both pointers are kept as references to the store's own, so a memory or document set there later
// is seen here, and the store must outlive this object.
KxCoorProjectUndo::KxCoorProjectUndo(std::unique_ptr<KxCoorUndo>& undo, KxCoorDocLink* const& doc, Calls calls)
    : m_pUndo(undo), m_pDoc(doc), m_calls(std::move(calls))
{}

KxCoorUndo* KxCoorProjectUndo::GetUndo()
{
    // The new memory goes into the store's pointer, so later calls find the same one.
    if (!m_pUndo) {
        m_pUndo = m_calls.makeUndo();
        m_pUndo->SetGroupSize(kCoorUndoGroupSize);
    }
    return m_pUndo.get();
}

// A mere query does not create the memory; without one the answer is 0.
int KxCoorProjectUndo::CanUndo() const
{
    return m_pUndo ? m_pUndo->CanUndo() : 0;
}

int KxCoorProjectUndo::CanRedo() const
{
    return m_pUndo ? m_pUndo->CanRedo() : 0;
}

std::int64_t KxCoorProjectUndo::Undo()
{
    // The activation is cleared even when there turns out to be no step to undo.
    m_calls.clearActivated();
    return GetUndo()->Undo();
}

std::int64_t KxCoorProjectUndo::Redo()
{
    m_calls.clearActivated();
    return GetUndo()->Redo();
}

void KxCoorProjectUndo::SetModified(int modified, const int* kinds, int n)
{
    // Marking kinds as saved (0) also creates the memory if there is none.
    GetUndo()->SetModified(modified, kinds, n);
}

void KxCoorProjectUndo::SetModifiedL(int modified)
{
    int n = 0;
    const int* kinds = KxCoorUndo::PointKinds(&n);
    SetModified(modified, kinds, n);
}

int KxCoorProjectUndo::GetModified(const int* kinds, int n) const
{
    return m_pUndo ? m_pUndo->GetModified(kinds, n) : 0;
}

void KxCoorProjectUndo::UpdateTitleModified()
{
    if (m_pDoc) m_pDoc->UpdateTitleModified();
}

int KxCoorProjectUndo::ClearUndo(KxFeedback& feedback, const std::function<int(KxFeedback&)>& saveModified)
{
    // With no memory, no unsaved change or no step to undo, the caller may go on unasked and the
    // memory stays as it is.
    if (!m_pUndo || !m_pUndo->GetModified(nullptr, 0) || !m_pUndo->CanUndo())
        return 1;
    const std::int64_t answer = feedback.Ask(kxcooredit::kModule, 0, kxcooredit::kClearUndoPicture, 0,
                                             kxcooredit::Text(kxcooredit::kClearUndoQuestion));
    // Saving comes before the clearing, so a failed save returns 0 with every step kept. Answer -2
    // with a save returning 1 passes both tests and reaches Clear; answer 1 gets there without
    // saving.
    if (answer == -2 && !saveModified(feedback)) return 0;
    if (answer != 1 && answer != -2)
        return 0;
    m_pUndo->Clear(0);
    return 1;
}
