// KxCoorProjectUndo and the KxProject members of KxCoorBase beside it: the project undo memory.

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorEditTexts.h"
#include "coorbase/KxCoorUndo.h"
#include "utilities/KxFeedback.h"

namespace
{
/// Groups announced larger than this ask whether to go on without undo.
constexpr std::int64_t kCoorUndoGroupSize = 4000;
} // namespace

KxCoorProjectUndo::KxCoorProjectUndo(KxCoorBase& base) : m_base(base) {}

KxCoorProjectUndo::~KxCoorProjectUndo() = default;

KxCoorUndo* KxCoorProjectUndo::GetUndo()
{
    if (!m_pUndo) {
        m_pUndo = std::make_unique<KxCoorUndo>(&m_base);
        m_pUndo->SetGroupSize(kCoorUndoGroupSize);
    }
    return m_pUndo.get();
}

KxUndoMemory* KxCoorBase::GetUndoMemory()
{
    return GetUndo();
}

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
    m_base.ClearActivated();
    return GetUndo()->Undo();
}

std::int64_t KxCoorProjectUndo::Redo()
{
    m_base.ClearActivated();
    return GetUndo()->Redo();
}

void KxCoorBase::SetModified(int modified, const int* kinds, int n)
{
    GetUndo()->SetModified(modified, kinds, n);
}

void KxCoorProjectUndo::SetModifiedL(int modified)
{
    int n = 0;
    const int* kinds = KxCoorUndo::PointKinds(&n);
    m_base.SetModified(modified, kinds, n);
}

int KxCoorBase::GetModified(const int* kinds, int n) const
{
    return m_pUndo ? m_pUndo->GetModified(kinds, n) : 0;
}

void KxCoorProjectUndo::UpdateTitleModified()
{
    if (m_base.m_pDoc) m_base.m_pDoc->UpdateTitleModified();
}

int KxCoorBase::ClearUndo(KxFeedback& feedback)
{
    if (!m_pUndo || !m_pUndo->GetModified(nullptr, 0) || !m_pUndo->CanUndo())
        return 1;
    const std::int64_t answer = feedback.Ask(kxcooredit::kModule, 0, kxcooredit::kClearUndoPicture, 0,
                                             kxcooredit::Text(kxcooredit::kClearUndoQuestion));
    if (answer == -2 && !SaveModified(feedback))
        return 0;
    if (answer != 1 && answer != -2)
        return 0;
    m_pUndo->Clear(0);
    return 1;
}
