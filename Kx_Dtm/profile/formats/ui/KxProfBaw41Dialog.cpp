// KxProfBaw41Dialog: the BAW-41 import dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfBaw41Dialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfBaw41File.h"
#include "profile/formats/KxProfExchange.h"
#include "utilities/KxFeedback.h"

namespace kxprofbaw41dialog
{
// Imports a waterway profile file through a modal dialog and returns 1 for an import, 0 when the
// check fails or the dialog is cancelled. The registration stores this function under the format
// code. The feedback has to be set before CheckFile, which reports through it; CheckFile leaves
// the path and the waterway number in the dialog, where OnInitDialog shows the number and OnOK
// reads the file with it.
int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfBaw41Dialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofbaw41dialog

KXW_REGISTER_RESOURCES(KxProfBaw41Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfBaw41Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Import Profile BAW-41");
    d.font(u"Microsoft Sans Serif", 8).size(236, 86);
    // Empty here because the sentence holds the waterway number; OnInitDialog fills it in.
    d.label(D::kWaterwayText, u"").at(7, 7, 222, 18);
    d.check(D::kGenerateAxes, u"&Achsen automatisch generieren", TabStop).at(7, 29, 222, 10);
    d.button(D::kPointTypeButton, u"&Punktart...", TabStop).at(7, 45, 60, 14);
    d.label(D::kPreview, u"").at(72, 48, 157, 10);
    d.defButton(IDOK, u"OK").at(128, 66, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(179, 66, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kWaterwayString,
                QStringLiteral("Die Profile der Wasserstraße %d werden als Längsprofile importiert."));
    r.AddString(module, KxProfBaw41File::kNoProfilesText,
                QStringLiteral("Die Datei %s enthält keine Profile im BAW-41-Format"));
    // The empty last argument leaves the format without a save function.
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeBaw41, &kxprofbaw41dialog::Load, {});
}

KxProfBaw41Dialog::KxProfBaw41Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{}

bool KxProfBaw41Dialog::CheckFile(const QString& path)
{
    SetPath(path);
    KxProfBaw41File file(Feedback());
    if (file.CheckFile(path)) {
        // Copied because the file object ends with this call; OnOK builds a new one and hands the
        // number back to it.
        m_waterway = file.GetWaterway();
        return true;
    }
    Report(KxProfBaw41File::kNoProfilesText, path);
    return false;
}

bool KxProfBaw41Dialog::OnInitDialog()
{
    LoadSharedSettings();
    const bool result = KxProfExchangeDialog::OnInitDialog();
    InitPointType();
    // A string that cannot be found gives an empty text, and the dialog still opens.
    const QString text = kxw::ResourceRegistry::Instance().FindString(kWaterwayString).value_or(QString());
    SetTextOf(kWaterwayText, kxw::Format(text, m_waterway));
    return result;
}

void KxProfBaw41Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kGenerateAxes, m_generateAxes);
}

void KxProfBaw41Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxProfBaw41File file(Feedback());
    file.SetWaterway(m_waterway);
    bool read = false;
    {
        kxw::WaitCursor wait;
        read = file.Read(GetPath(), Profiles(), &m_pointInfo);
    }
    // Leaves before the settings are stored, so the user can try again in the open dialog.
    if (!file.WasOpened()) return;
    StorePointType();
    SaveINI(1);
    // A reading stopped before anything was imported is no import.
    const bool imported = read || file.GetPointCount() > 0 || file.GetAxisCount() > 0;
    // A reading that stops after 12 points still ends with IDOK, so Load returns 1; with no points
    // and no axes it ends with IDCANCEL and Load returns 0.
    EndDialog(imported ? IDOK : IDCANCEL);
}
