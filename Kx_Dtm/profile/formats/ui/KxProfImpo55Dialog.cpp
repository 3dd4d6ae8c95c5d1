// KxProfImpo55Dialog: the REB 055 import dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfImpo55Dialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfReb55File.h"
#include "profile/formats/ui/KxProfExpo55Dialog.h"

namespace kxprofimpo55dialog
{
// Returns 1 when the dialog ended with IDOK, else 0. The feedback is handed over before CheckFile,
// because the check already reports through it; a failed check ends here and no dialog appears.
int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfImpo55Dialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Unlike loading, there is no file check first: path and open mode go straight to the export
// dialog, and the result is again 1 for IDOK and 0 for anything else.
int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpo55Dialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofimpo55dialog

KXW_REGISTER_RESOURCES(KxProfImpo55Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpo55Dialog;
    kxw::Dlg d(D::kTemplateId, u"Import Profile in Datenart 055");
    d.font(u"Microsoft Sans Serif", 8).size(266, 100);
    d.label(-1, u"&Bezugsachse").at(7, 9, 50, 8);
    d.combo(D::kAxisBox, TabStop).at(60, 7, 119, 100);
    d.check(D::kNearAxisCheck,
            u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls Achsabstand kleiner als (m)", TabStop)
        .at(7, 26, 210, 18);
    d.edit(D::kNearAxisDist, u"", TabStop).at(220, 28, 39, 12);
    d.button(D::kPointTypeButton, u"&Punktart...", TabStop).at(7, 52, 60, 14);
    d.label(D::kPreview, u"").at(72, 55, 187, 10);
    d.defButton(IDOK, u"OK").at(158, 80, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(209, 80, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeDa55, &kxprofimpo55dialog::Load, &kxprofimpo55dialog::Save);
}

KxProfImpo55Dialog::KxProfImpo55Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{}

// Only the path outlives this call. The file object is a temporary, and OnOK makes a new one for
// the same path.
bool KxProfImpo55Dialog::CheckFile(const QString& path)
{
    SetPath(path);
    return KxProfReb55File(Feedback()).CheckFile(path);
}

bool KxProfImpo55Dialog::OnInitDialog()
{
    // Loaded before the base class initialises the dialog, so the members hold the stored values
    // by then; the axis box and the point type are set up afterwards.
    LoadSharedSettings();
    const bool result = KxProfExchangeDialog::OnInitDialog();
    InitAxisBox();
    InitPointType();
    return result;
}

void KxProfImpo55Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    ExchangeNearAxis(dx);
}

void KxProfImpo55Dialog::OnOK()
{
    // The order matters: UpdateData brings the controls into the members, TakeAxisName then
    // settles the alignment, and MakeImport follows once both have succeeded. A failure in either
    // leaves the dialog open and the file untouched.
    if (!UpdateData(true)) return;
    if (!TakeAxisName()) return;
    const std::unique_ptr<KxProfExchangeImport> import = MakeImport(false);
    KxProfReb55File::Result result = KxProfReb55File::kNotRead;
    {
        kxw::WaitCursor wait;
        // The import object is made outside this block because its count of added points is still
        // needed after the reading to choose the dialog's result.
        result = KxProfReb55File(Feedback())
                     .Import(GetPath(), *import, GetAdd() != 0, KxProfExchangeImport::ReadDistance(GetDist()));
    }
    // Nothing was read, so neither the point type nor the settings are stored and the dialog stays
    // open.
    if (result == KxProfReb55File::kNotRead) return;
    StorePointType();
    SaveINI(1);
    // A reading stopped before anything was imported is no import.
    EndDialog(result == KxProfReb55File::kRead || import->AddedPoints() > 0 ? IDOK : IDCANCEL);
}
