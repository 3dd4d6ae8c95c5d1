#include "settings/ui/KxSetDlg10.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <climits>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg10)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg10::kTemplateId, u"Sicherung").font(u"Microsoft Sans Serif", 8)
                    .check(KxSetDlg10::kAutoSaveId, u"&Projekte und Pläne sichern im Abstand von (Minuten)", TabStop)
                    .edit(KxSetDlg10::kMinutesId).spin(51003)
                    .check(51004, u"&Rückfrage beim Sichern der Projektparameter auf KX-Datei", TabStop)
                    .label(-1, u"Die Sicherungsdateien werden gelöscht, sobald ORTELA regulär beendet wird. Beim Absturz bleiben die "
                               u"Sicherungsdateien jedoch erhalten und werden beim nächsten Aufruf automatisch geladen."));
}

KxSetDlg10::KxSetDlg10() : KxPropertyPage(kTemplateId)
{
}

bool KxSetDlg10::OnInitDialog()
{
    if (auto* spin = GetDlgItemAs<SpinCtrl>(51003))
        spin->SetRange(0, INT_MAX);
    const bool result = KxPropertyPage::OnInitDialog();
    OnAutoSave();
    return result;
}

void KxSetDlg10::DoDataExchange(DataExchange& dx)
{
    int on = m_nPeriod > 0 ? 1 : 0;
    int minutes = m_nPeriod > 0 ? m_nPeriod : 0;
    DDX_Check(dx, kAutoSaveId, on);
    DDX_Text(dx, kMinutesId, minutes);
    DDV_MinMaxInt(dx, minutes, 0, INT_MAX);
    if (dx.m_bSaveAndValidate)
        m_nPeriod = on ? minutes : 0;
    DDX_Check(dx, 51004, m_nSaveView);
}

void KxSetDlg10::OnAutoSave()
{
    const bool on = GetCheckOf(kAutoSaveId) != 0;
    for (const int id : {kMinutesId, 51003})
        if (Ctrl* ctrl = GetDlgItem(id))
            ctrl->EnableWindow(on);
}

KXW_MAP(KxSetDlg10, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxSetDlg10::kAutoSaveId, &KxSetDlg10::OnAutoSave);
