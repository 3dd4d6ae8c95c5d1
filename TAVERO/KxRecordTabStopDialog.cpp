/*
 * Lets a person edit one recorded tab-position step. The constructor copies action and column out
 * of the step, OnInitDialog puts them into the controls, and TakeValues reads them back on each
 * radio click and on OK. The step is const to the constructor and changes only in Apply, which
 * works from the members. Columns count from 0 in the step and from 1 in the members and controls.
 */
#include "KxRecordTabStopDialog.h"

#include "KxRecordTabStopEvent.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxRecordTabStopDialog)
{
    using D = KxRecordTabStopDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Edit TAB Line")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(160, 76)
                    .radio(D::kSetId, u"&Set", kxw::tpl::Group | kxw::tpl::TabStop)
                    .at(6, 6, 70, 12)
                    .radio(D::kRemoveId, u"&Remove")
                    .at(6, 22, 70, 12)
                    .radio(D::kRemoveAllId, u"Remove &all")
                    .at(6, 38, 70, 12)
                    .edit(D::kSetColumnId, QString(), kxw::tpl::Group | kxw::tpl::TabStop)
                    .at(80, 6, 40, 12)
                    .edit(D::kRemoveColumnId)
                    .at(80, 22, 40, 12)
                    .defButton(IDOK, u"OK")
                    .at(50, 58, 50, 14)
                    .button(IDCANCEL, u"Cancel")
                    .at(104, 58, 50, 14));
}

// Only the edit that belongs to the step's action takes the step's column; the other keeps its
// initial 1. A remove step at column 8 therefore shows 1 in the first edit and 9 in the second.
KxRecordTabStopDialog::KxRecordTabStopDialog(kxw::Wnd* parent, const KxRecordTabStopEvent& step)
    : KxDialog(kTemplateId, parent), m_Action(step.GetAction())
{
    if (m_Action == 0)
        m_SetColumn = step.GetColumn() + 1;
    else if (m_Action == 1)
        m_RemoveColumn = step.GetColumn() + 1;
}

// Turns the chosen column back to counting from 0 and stops there: 9 is stored as 8, and both 1
// and 0 are stored as 0.
void KxRecordTabStopDialog::Apply(KxRecordTabStopEvent& step) const
{
    step.SetAction(m_Action);
    if (m_Action == 0)
        step.SetColumn(std::max<std::int64_t>(m_SetColumn - 1, 0));
    else if (m_Action == 1)
        step.SetColumn(std::max<std::int64_t>(m_RemoveColumn - 1, 0));
}

bool KxRecordTabStopDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetCheckOf(kSetId, m_Action == 0 ? 1 : 0);
    SetCheckOf(kRemoveId, m_Action == 1 ? 1 : 0);
    SetCheckOf(kRemoveAllId, m_Action == 2 ? 1 : 0);
    SetTextOf(kSetColumnId, QString::number(m_SetColumn));
    SetTextOf(kRemoveColumnId, QString::number(m_RemoveColumn));
    // Must come last, because it reads the controls back into the members; run before they are
    // filled, it would overwrite the step's values.
    OnAction();
    return true;
}

// With no radio checked m_Action keeps its value, so a step whose action is outside 0 to 2 passes
// through unchanged unless a radio is clicked.
void KxRecordTabStopDialog::TakeValues()
{
    if (GetCheckOf(kSetId))
        m_Action = 0;
    else if (GetCheckOf(kRemoveId))
        m_Action = 1;
    else if (GetCheckOf(kRemoveAllId))
        m_Action = 2;
    m_SetColumn = GetIntOf(kSetColumnId);
    m_RemoveColumn = GetIntOf(kRemoveColumnId);
}

void KxRecordTabStopDialog::OnAction()
{
    TakeValues();
    if (kxw::Wnd* set = GetDlgItem(kSetColumnId))
        set->EnableWindow(m_Action == 0);
    if (kxw::Wnd* remove = GetDlgItem(kRemoveColumnId))
        remove->EnableWindow(m_Action == 1);
}

void KxRecordTabStopDialog::OnOK()
{
    // The edits have no change handler, so text typed since the last radio click reaches the
    // members only here.
    TakeValues();
    KxDialog::OnOK();
}

KXW_MAP(KxRecordTabStopDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, kSetId, &KxRecordTabStopDialog::OnAction)
    .onControl(kxm::BN_CLICKED, kRemoveId, &KxRecordTabStopDialog::OnAction)
    .onControl(kxm::BN_CLICKED, kRemoveAllId, &KxRecordTabStopDialog::OnAction);
