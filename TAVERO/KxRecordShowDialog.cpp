#include "KxRecordShowDialog.h"

#include "KxRecordData.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordState.h"
#include "TaveroMacroCommands.h"
#include "TaveroView.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <QTimer>
#include <QWidget>

KXW_REGISTER_RESOURCES(KxRecordShowDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxRecordShowDialog::kTemplateId, u"Macro Recording")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 120)
                    .label(KxRecordShowDialog::kListId, u"List")
                    .at(4, 4, 192, 90)
                    .button(KxRecordShowDialog::kUndoId, u"Undo")
                    .at(4, 100, 36, 14)
                    .button(KxRecordShowDialog::kRedoId, u"Redo")
                    .at(44, 100, 36, 14)
                    .button(KxRecordShowDialog::kSoundId, u"Sound off")
                    .at(84, 100, 46, 14)
                    .defButton(IDOK, u"Stop")
                    .at(146, 100, 50, 14));
}

KxRecordShowDialog::KxRecordShowDialog(KxRecordData& macro, TaveroView& view)
    : KxDialog(kTemplateId, nullptr), m_Macro(macro), m_View(view)
{
}

KxRecordShowDialog::~KxRecordShowDialog() = default;

bool KxRecordShowDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kListId, this, nullptr))
        m_pList->SetTitle(QStringLiteral("Step  |Event              |Remark          "), 1.0);
    else
        m_pList.reset();
    ShowSoundText();
    Refresh();
    return true;
}

int KxRecordShowDialog::GetRowCount() const
{
    return int(m_Macro.GetCount());
}

void KxRecordShowDialog::Refresh()
{
    if (!GetWidget())
        return;
    if (m_pList) {
        m_pList->DeleteAllItems();
        for (std::int64_t i = 0; i < m_Macro.GetCount(); ++i) {
            const KxRecordEvent& step = *m_Macro.GetAt(i);
            m_pList->InsertItem(int(i), QStringLiteral("%1|%2|%3")
                                            .arg(i + 1)
                                            .arg(KxRecordKeyEvent::StepText(step), step.GetRemark()));
        }
        if (m_Macro.GetCount() > 0)
            m_pList->SetCurSel(int(m_Macro.GetCount() - 1));
    }
    if (kxw::Wnd* undo = GetDlgItem(kUndoId))
        undo->EnableWindow(m_Macro.CanUndo(m_View) != 0);
    if (kxw::Wnd* redo = GetDlgItem(kRedoId))
        redo->EnableWindow(m_Macro.CanRedo(m_View) != 0);
    GetWidget()->show();
    m_View.setFocus();
}

void KxRecordShowDialog::ShowSoundText()
{
    const bool on = m_View.EditParam(KxRecordState::kSoundParam) != 0;
    SetTextOf(kSoundId, on ? QStringLiteral("Sound off") : QStringLiteral("Sound on"));
}

void KxRecordShowDialog::OnUndo()
{
    tavero::TaveroMacroCommands::RecorderUndo(m_View);
    Refresh();
}

void KxRecordShowDialog::OnRedo()
{
    tavero::TaveroMacroCommands::RecorderRedo(m_View);
    Refresh();
}

void KxRecordShowDialog::OnSound()
{
    m_View.StoreEditParam(KxRecordState::kSoundParam, m_View.EditParam(KxRecordState::kSoundParam) ? 0 : 1);
    ShowSoundText();
    m_View.setFocus();
}

void KxRecordShowDialog::OnOK()
{
    // Stopping deletes this window: it happens once this handler has returned.
    TaveroView* view = &m_View;
    QTimer::singleShot(0, view, [view] { tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, *view); });
}

void KxRecordShowDialog::OnCancel()
{
    if (GetWidget())
        GetWidget()->hide();
}

KXW_MAP(KxRecordShowDialog, KxDialog)
    .onCommand(kUndoId, &KxRecordShowDialog::OnUndo)
    .onCommand(kRedoId, &KxRecordShowDialog::OnRedo)
    .onCommand(kSoundId, &KxRecordShowDialog::OnSound);
