// KxProfDesyDialog: the DESY import dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfDesyDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfDesyFile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace kxprofdesydialog
{
// Imports cross sections through a modal dialog and returns 1 for an import, 0 when the file check
// fails or the dialog is cancelled. The registration stores this function under the format code.
// The feedback must be set before CheckFile, which reports through it. On OK the dialog's settings
// go into an import object, and KxProfDesyFile reads the file into that object between its Begin
// and Finish.
int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfDesyDialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofdesydialog

KXW_REGISTER_RESOURCES(KxProfDesyDialog)
{
    using namespace kxw::tpl;
    using D = KxProfDesyDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Import DESY Profile");
    d.font(u"Microsoft Sans Serif", 8).size(266, 100);
    d.label(-1, u"&Bezugsachse").at(7, 9, 50, 8);
    d.combo(D::kAxisBox, TabStop).at(60, 7, 119, 100);
    d.check(D::kNearAxisCheck,
            u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls Achsabstand kleiner als (m)", TabStop)
        .at(7, 26, 210, 18);
    // Starts without a text; ExchangeNearAxis handles the field together with the check box, and
    // OnNearAxis enables or disables it.
    d.edit(D::kNearAxisDist, u"", TabStop).at(220, 28, 39, 12);
    d.button(D::kPointTypeButton, u"&Punktart...", TabStop).at(7, 52, 60, 14);
    d.label(D::kPreview, u"").at(72, 55, 187, 10);
    d.defButton(IDOK, u"OK").at(158, 80, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(209, 80, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, KxProfDesyFile::kNoProfilesText,
                QStringLiteral("Die Datei %s enthält keine Querprofile im DESY-Format"));
    // The empty last argument leaves the format without a save function.
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeDesy, &kxprofdesydialog::Load, {});
}

// Routes a click on the check box to OnNearAxis, so the distance field follows its state at once.
KXW_MAP(KxProfDesyDialog, KxProfExchangeDialog)
    .onControl(kxm::BN_CLICKED, KxProfExchangeDialog::kNearAxisCheck, &KxProfDesyDialog::OnNearAxis);

KxProfDesyDialog::KxProfDesyDialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{}

bool KxProfDesyDialog::CheckFile(const QString& path)
{
    SetPath(path);
    if (KxProfDesyFile(Feedback()).CheckFile(path)) return true;
    Report(KxProfDesyFile::kNoProfilesText, path);
    return false;
}

bool KxProfDesyDialog::OnInitDialog()
{
    LoadSharedSettings();
    const bool result = KxProfExchangeDialog::OnInitDialog();
    InitAxisBox();
    InitPointType();
    return result;
}

void KxProfDesyDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    ExchangeNearAxis(dx);
}

void KxProfDesyDialog::OnNearAxis()
{
    const auto* check = GetDlgItemAs<kxw::Button>(kNearAxisCheck);
    // A missing check box counts as unchecked and disables the field; a missing field is passed
    // over.
    if (kxw::Wnd* dist = GetDlgItem(kNearAxisDist)) dist->EnableWindow(check && check->GetCheck() == 1);
}

void KxProfDesyDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!TakeAxisName()) return;
    // Tested before the import object exists, so an unreadable file leaves the dialog open with
    // nothing begun.
    if (!QFileInfo(GetPath()).isReadable()) return;
    const std::unique_ptr<KxProfExchangeImport> import = MakeImport(true);
    // When Begin refuses, the dialog stays open and neither Finish nor the saving of settings
    // runs.
    if (!import->Begin()) return;
    bool read = false;
    {
        kxw::WaitCursor wait;
        // The result is kept rather than acted on here: Finish has to follow a begun import even
        // when the reading stopped early. The points added then decide the outcome, so a stop
        // after 5 points still ends with IDOK and a stop before the first one with IDCANCEL.
        read = KxProfDesyFile(Feedback()).Read(GetPath(), *import);
    }
    import->Finish();
    StorePointType();
    SaveINI(1);
    // A reading stopped before anything was imported is no import.
    EndDialog(read || import->AddedPoints() > 0 ? IDOK : IDCANCEL);
}
