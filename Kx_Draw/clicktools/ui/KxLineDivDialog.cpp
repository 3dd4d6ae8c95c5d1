// KxLineDivDialog: dividing the current polyline at clicked vertices.

#include "clicktools/ui/KxLineDivDialog.h"

#include "clicktools/ui/KxClickToolTexts.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxBeep.h"

#include <memory>

KxLineDivDialog::KxLineDivDialog(kxw::Wnd* owner, KxCoorBase* project, KxCoorLine* active)
    : KxArrayDialog(kTemplateId, owner), m_pCurrent(active)
{
    m_pBase = project;
    m_strResult = kxclicktext::Text(kxclicktext::kDividePrompt);
    m_nWanted = 0;
    CreateHidden(owner);
}

int KxLineDivDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags == 3) {
        OnCancel();
        return 1;
    }
    if (flags != 1 || !m_pCurrent || !m_pBase) return 0;
    std::int64_t entry = -1;
    // GetNearestVertex gives two numbers: the project point, used for the distance check, and the
    // entry within the polyline, which is where Divide cuts.
    const std::int64_t vertex = m_pCurrent->GetNearestVertex(x, y, &entry);
    if (vertex < 0 || entry < 0) return 0;
    if (m_pBase->GetPoint(vertex).DistTo(x, y) > 3.0 * tolerance) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 0;
    }
    Divide(entry);
    return 1;
}

void KxLineDivDialog::Divide(std::int64_t entry)
{
    // Both parts are built before the project is touched, so when either is missing the method
    // leaves the polyline as it was, and the unique_ptr frees the other part.
    std::unique_ptr<KxCoorLine> first(m_pCurrent->DivideLine(entry, 1));
    std::unique_ptr<KxCoorLine> second(m_pCurrent->DivideLine(entry, 0));
    if (!first || !second) return;
    const std::int64_t index = m_pBase->GetLineIndex(m_pCurrent);
    if (index < 0) return;
    m_pCurrent->ReleaseCoords();
    const int locked = m_pBase->LockEdit(0);
    // The undo group makes the two replacements one step. Ownership of each part is given up by
    // release(), and kept stays as a plain pointer for ActivateLine and the next click.
    m_pBase->StartUndoGroup(0, 0);
    KxCoorLine* kept = first.release();
    m_pBase->ReplaceLine(index, kept, -1, 1);
    m_pBase->ReplaceLine(-1, second.release(), -1, 1);
    m_pBase->CloseUndoGroup();
    m_pBase->ActivateLine(kept);
    m_pBase->LockEdit(locked);
    m_pCurrent = kept;
    NotifyChanged(0, nullptr);
}
