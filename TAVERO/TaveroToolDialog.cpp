/*
 * Supplies the line tool dialogs with view access, spin ranges and the choice of application
 * range. The constructor settles the mode, and LiveSelFlags and InitRange consult the view just in
 * working mode, so a dialog on a recorded step shows its range unchanged.
 */
#include "TaveroToolDialog.h"

#include "editor/ui/KxEditView.h"
#include "platform/KxCtrl.h"

TaveroToolDialog::TaveroToolDialog(unsigned templateId, int typeCode, KxRecordEvent* event, KxEditView* view,
                                   kxw::Wnd* parent, KxFeedback& feedback)
    : KxColumnToolDialog(templateId, typeCode, event ? nullptr : view, event, parent), m_pView(view),
      m_Feedback(feedback)
{
}

void TaveroToolDialog::InitSpin(int spinId, int lower, int upper)
{
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(spinId)) spin->SetRange(lower, upper);
}

unsigned TaveroToolDialog::LiveSelFlags() const
{
    return IsWorkingMode() && m_pView ? m_pView->GetSelFlags() : 0u;
}

// The three buttons must have consecutive numbers from firstId on, in the order of ranges 0, 1 and
// 2. The result may differ from the range passed in: with range 2 requested and only a selection
// present it is 1, or 0 with toEntire.
int TaveroToolDialog::InitRange(int firstId, int range, bool toEntire)
{
    if (range < 0 || range > 2) range = 0;
    if (IsWorkingMode() && m_pView) {
        KxEditCore::SelRecord record;
        const unsigned flags = m_pView->GetSelFlags(&record);
        const bool selected = (flags & 3u) != 0;
        const bool marked = (flags & 16u) != 0;
        if (selected)
            SetTextOf(firstId + 1,
                      QStringLiteral("&Selected area (line %1 through %2)").arg(record.line1 + 1).arg(record.line2 + 1));
        if (marked) SetTextOf(firstId + 2, QStringLiteral("Marked &lines (%1)").arg(record.markedLines));
        EnableItem(firstId + 1, selected);
        EnableItem(firstId + 2, marked);
        const bool available = range == 0 || (range == 1 && selected) || (range == 2 && marked);
        if (!available) range = toEntire ? 0 : marked ? 2 : selected ? 1 : 0;
    }
    for (int i = 0; i < 3; ++i)
        SetCheckOf(firstId + i, i == range ? 1 : 0);
    return range;
}
