// KxProfRemoveDialog: the template, the line shown selected and its removal in the ticked stations.

#include "profile/ui/KxProfRemoveDialog.h"

#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

// Sets up and runs the removal of one profile line. The constructor fixes which line is meant, and
// OnInitDialog selects it in the inherited station list and puts its label into the info text.
// OnOK gathers the ticked stations through the base class and hands them to the document in a
// single call. The profile pointer is good only until that call, and the task is ended before the
// settings are saved and the window closes.
KXW_REGISTER_RESOURCES(KxProfRemoveDialog)
{
    using D = KxProfRemoveDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kInfoFormat,
                QStringLiteral("Bitte wählen Sie die Stationen aus, in denen die %s gelöscht werden soll."));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Profillinie löschen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 190)
                            .label(int(D::kInfoText), u"Info")
                            .at(7, 7, 186, 24)
                            .label(int(KxEditProfDialog::kStationPlaceholder), u"")
                            .at(7, 34, 186, 116)
                            .label(int(KxEditProfDialog::kCheckedCountText), u"")
                            .at(7, 153, 186, 8)
                            .defButton(IDOK, u"OK")
                            .at(87, 170, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(143, 170, 50, 14));
}

KxProfRemoveDialog::KxProfRemoveDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                       int lineSub, KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_pProfile = profile;
    m_iLineNo = lineNo;
    m_iLineSub = lineNo < 0 ? lineSub : -1;
    m_iElling = lineNo < 0 ? 1 : 0;
}

std::unique_ptr<KxProfRemoveDialog> KxProfRemoveDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                              int lineNo, int lineSub, KxDrawDoc* doc,
                                                              KxFeedback& feedback)
{
    if (!sheet || !profile || !doc) return nullptr;
    return StartTask<KxProfRemoveDialog>(view, feedback, sheet, profile, lineNo, lineSub, doc);
}

QString KxProfRemoveDialog::InfoText() const
{
    // The label fills the %s of the string resource, so a translated text must keep exactly one
    // such placeholder.
    return kxw::Format(kxw::LoadString(kInfoFormat), GetLineLabel(1, m_iLineNo, m_iLineSub));
}

bool KxProfRemoveDialog::OnInitDialog()
{
    LoadINI(1, Section());
    if (!KxEditProfDialog::OnInitDialog()) return false;
    OnProfileChanged();
    SetDlgItemText(int(kInfoText), InfoText());
    return true;
}

void KxProfRemoveDialog::OnProfileChanged()
{
    SelectProfileLine(nullptr, nullptr, nullptr);
    InitDraw(0);
}

void KxProfRemoveDialog::CatchCoords(double, double, double, int, const QString*, double, tagDRAWDESC*) {}

void KxProfRemoveDialog::OnOK()
{
    if (!m_bReady || !m_pDoc || !UpdateData(true)) return;
    // With no station ticked nothing is removed: the dialog stays open and the focus goes to the
    // station list.
    if (CollectStations(-1, nullptr, nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    m_pDoc->RemoveProf(m_pProfile, m_iLineNo, m_iLineSub, m_arrSheets);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
