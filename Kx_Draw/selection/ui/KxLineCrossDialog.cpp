// KxLineCrossDialog: the end of the crossing-line selection.

#include "selection/ui/KxLineCrossDialog.h"

KxLineCrossDialog::KxLineCrossDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxPolySelDialog(view, sheet, 1, QStringLiteral("LineCrossDialog"), 1)
{}

void KxLineCrossDialog::OnOK()
{
    if (m_outline.GetVertexCount() < 2) return;
    // A failed return leaves the task running with nothing selected, just as Enter does with only
    // one vertex placed.
    if (!m_outline.ReturnAlongItself()) return;
    SelectAndEnd(1);
}
