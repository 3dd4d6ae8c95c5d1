// KxLineArcDialog: rounding clicked polyline vertices.

#include "clicktools/ui/KxLineArcDialog.h"

#include "clicktools/ui/KxClickToolTexts.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxBeep.h"

KxLineArcDialog::KxLineArcDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback)
    : KxArrayDialog(kTemplateId, owner), m_feedback(feedback)
{
    m_pBase = project;
    m_strResult = kxclicktext::Text(kxclicktext::kArcPrompt);
    m_nWanted = 0;
    CreateHidden(owner);
}

// With active set, the tolerance plays no part: the active polyline is returned however far away
// the click is, and CatchCoords checks the distance to its vertex itself.
KxCoorLine* KxLineArcDialog::LineAt(double x, double y, double tolerance, bool active) const
{
    if (active) return m_pBase->GetActiveLine();
    const std::int64_t line = m_pBase->GetNearestLine(x, y, tolerance, -1);
    return line >= 0 ? m_pBase->GetLine(line) : nullptr;
}

int KxLineArcDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags == 3) {
        EndTask();
        OnCancel();
        return 1;
    }
    if (flags != 1 || !m_pBase) return 0;
    bool active = m_pBase->GetActiveLine() != nullptr;
    KxCoorLine* line = LineAt(x, y, tolerance, active);
    std::int64_t entry = -1;
    // There are at most two rounds. The active polyline is tried first; when its nearest vertex is
    // too far away, the polyline nearest to the click is tried with active cleared, so a second
    // miss beeps and returns. With a tolerance of 0.5 m a vertex up to 1.5 m away is accepted.
    for (;;) {
        if (!line) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return 0;
        }
        const std::int64_t vertex = line->GetNearestVertex(x, y, &entry);
        if (vertex < 0) return 0;
        if (m_pBase->GetPoint(vertex).DistTo(x, y) <= 3.0 * tolerance) break;
        if (!active) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return 0;
        }
        active = false;
        line = LineAt(x, y, tolerance, false);
    }
    const int locked = m_pBase->LockEdit(0);
    const int set = m_pBase->SetLineArc(line, entry, 1, 1, m_feedback);
    m_pBase->LockEdit(locked);
    // Only a rounding that was set is counted and reported; the click returns 1 either way.
    if (set) {
        NotifyChanged(1, nullptr);
        ++m_nArcs;
    }
    return 1;
}
