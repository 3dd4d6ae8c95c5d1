/*
 * Lays out the dialog for selecting a block or column and carries its values between a
 * KxSelectEvent, the controls and the view. The event counts lines and first columns from 0 and
 * the dialog shows them from 1, so the constructor and FillEvent apply opposite shifts.
 * FromSelection fills an event from the view before a live dialog is built on it. On OK the
 * controls are read into the members and FillEvent turns them back into an event, which is either
 * the recorded step itself or a temporary one that is executed and then recorded.
 */
#include "TaveroSelectBlockDialog.h"

#include "KxSelectEvent.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <climits>

namespace tavero
{
// Group on the first radio button and again on the first edit encloses the two radio buttons in
// one group, so that checking one releases the other. Each spin control starts where its edit
// ends, for example 60 + 50 = 110 for the lines.
KXW_REGISTER_RESOURCES(TaveroSelectBlockDialog)
{
    using D = TaveroSelectBlockDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Select Block or Column")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 104)
                    .group(-1, u"Selection").at(7, 4, 206, 26)
                        .radio(D::kBlockId, u"&Block", Group | TabStop).at(14, 15, 80, 10)
                        .radio(D::kColumnId, u"&Column").at(110, 15, 80, 10).end()
                    .label(-1, u"Line").at(60, 36, 50, 10)
                    .label(-1, u"Column").at(120, 36, 50, 10)
                    .label(-1, u"&From").at(7, 50, 50, 10)
                    .edit(D::kFirstLineId, QString(), Group | TabStop).at(60, 48, 50, 12)
                    .spin(D::kFirstLineSpinId).at(110, 48, 10, 12)
                    .edit(D::kFirstColumnId, QString(), TabStop).at(120, 48, 50, 12)
                    .spin(D::kFirstColumnSpinId).at(170, 48, 10, 12)
                    .label(-1, u"&To").at(7, 66, 50, 10)
                    .edit(D::kLastLineId, QString(), TabStop).at(60, 64, 50, 12)
                    .spin(D::kLastLineSpinId).at(110, 64, 10, 12)
                    .edit(D::kEndColumnId, QString(), TabStop).at(120, 64, 50, 12)
                    .spin(D::kEndColumnSpinId).at(170, 64, 10, 12)
                    .defButton(IDOK, u"OK", Group | TabStop).at(109, 84, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(163, 84, 50, 14));
}

// Live, the base class receives no event and so enters working mode, while the starting values are
// still copied from the event here. A first line of 0 is shown as 1, and a last line of -1,
// meaning the end of the text, is shown as 0. The end column is taken over unshifted.
TaveroSelectBlockDialog::TaveroSelectBlockDialog(KxSelectEvent& event, KxEditView* view, bool live, kxw::Wnd* parent,
                               KxFeedback& feedback)
    : TaveroToolDialog(kTemplateId, KxSelectEvent::kType, live ? nullptr : &event, view, parent, feedback),
      m_nMode(event.GetMode()), m_FirstLine(event.GetFirstLine() + 1), m_FirstColumn(event.GetFirstColumn() + 1),
      m_LastLine(event.GetLastLine() == 0 ? 0 : event.GetLastLine() + 1), m_EndColumn(event.GetEndColumn())
{
}

void TaveroSelectBlockDialog::FromSelection(KxEditView& view, KxSelectEvent& event)
{
    std::int64_t line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    // GetSel reports kind 2 for a column selection, which becomes mode 1; other kinds become mode
    // 0, a block. The positions stay counted from 0, as the event holds them.
    const int kind = view.GetSel(&line1, &column1, &line2, &column2);
    event.SetMode(kind == 2 ? 1 : 0);
    event.SetFirstLine(line1);
    event.SetFirstColumn(column1);
    event.SetLastLine(line2);
    event.SetEndColumn(column2);
}

bool TaveroSelectBlockDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetCheckOf(kBlockId, m_nMode == 0 ? 1 : 0);
    SetCheckOf(kColumnId, m_nMode == 1 ? 1 : 0);
    SetTextOf(kFirstLineId, QString::number(m_FirstLine));
    SetTextOf(kFirstColumnId, QString::number(m_FirstColumn));
    SetTextOf(kLastLineId, QString::number(m_LastLine));
    SetTextOf(kEndColumnId, QString::number(m_EndColumn));
    InitSpin(kFirstLineSpinId, 1, INT_MAX);
    InitSpin(kFirstColumnSpinId, 1, INT_MAX);
    InitSpin(kLastLineSpinId, -1, INT_MAX);
    InitSpin(kEndColumnSpinId, -1, INT_MAX);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    return true;
}

// The event must really be a KxSelectEvent, since the cast is unchecked. A last line shown as 0 is
// written as -1, which ExecuteSelectEvent resolves to the last text line.
void TaveroSelectBlockDialog::FillEvent(KxRecordEvent& event)
{
    auto& select = static_cast<KxSelectEvent&>(event);
    select.m_Type = KxSelectEvent::kType;
    select.SetMode(m_nMode);
    select.SetFirstLine(m_FirstLine - 1);
    select.SetFirstColumn(m_FirstColumn - 1);
    select.SetLastLine(m_LastLine - 1);
    select.SetEndColumn(m_EndColumn);
}

void TaveroSelectBlockDialog::OnOK()
{
    m_nMode = GetCheckOf(kColumnId) ? 1 : 0;
    m_FirstLine = GetIntOf(kFirstLineId);
    m_FirstColumn = GetIntOf(kFirstColumnId);
    m_LastLine = GetIntOf(kLastLineId);
    m_EndColumn = GetIntOf(kEndColumnId);
    // When a recorded step is edited, OK changes just the step; the view is not touched and may be
    // null.
    if (!IsWorkingMode()) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    // A local event is enough here, because RecordToolRun hands the recorder a copy and not this
    // object.
    KxSelectEvent event;
    FillEvent(event);
    tavero::ExecuteSelectEvent(*m_pView, event);
    tavero::RecordToolRun(*m_pView, event);
    EndDialog(IDOK);
}
} // namespace tavero
