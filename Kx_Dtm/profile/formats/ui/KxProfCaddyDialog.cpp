// KxProfCaddyDialog: the CADdy profile import dialog, and the registration of both CADdy file types.

#include "profile/formats/ui/KxProfCaddyDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfCaddyFile.h"
#include "profile/formats/KxProfExchange.h"
#include "utilities/KxFeedback.h"

namespace kxprofcaddydialog
{
// Runs the import for one of two variants, cross sections or longitudinal profiles, which share a
// single dialog. Register ties a format code to a variant, and the variant travels through Load
// into the dialog and on to the KxProfCaddyFile that checks, reads or writes. Saving bypasses the
// dialog through the static SaveFile. The feedback must be set before CheckFile, which passes it
// to the file object.
int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback, int variant)
{
    KxProfCaddyDialog dialog(profiles, variant);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

void Register(int code, int variant)
{
    // The lambdas capture the variant by value because they are called after this function has
    // returned; a reference would dangle.
    KxProfExchange::RegisterFormat(
        code,
        [variant](KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback) {
            return Load(profiles, path, feedback, variant);
        },
        [variant](KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback) {
            return KxProfCaddyDialog::SaveFile(profiles, path, openMode, variant, feedback);
        });
}
} // namespace kxprofcaddydialog

KXW_REGISTER_RESOURCES(KxProfCaddyDialog)
{
    using D = KxProfCaddyDialog;
    kxw::Dlg d(D::kTemplateId, u"Import CADdy Profile");
    d.font(u"Microsoft Sans Serif", 8).size(186, 52);
    d.label(-1, u"&Bezugsachse").at(7, 9, 50, 8);
    d.combo(D::kAxisBox).at(60, 7, 119, 100);
    d.defButton(IDOK, u"OK").at(78, 31, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(129, 31, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    kxprofcaddydialog::Register(KxProfExchange::kCodeCaddyCross, KxProfCaddyFile::kCrossSections);
    kxprofcaddydialog::Register(KxProfExchange::kCodeCaddyLong, KxProfCaddyFile::kLongSections);
}

KxProfCaddyDialog::KxProfCaddyDialog(KxProfilesFacade& profiles, int variant, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent), m_variant(variant)
{}

bool KxProfCaddyDialog::CheckFile(const QString& path)
{
    SetPath(path);
    // The file object is temporary, so the path is what remains of the check; OnOK builds its own
    // object with the same variant.
    return KxProfCaddyFile(m_variant, Feedback()).CheckFile(path);
}

int KxProfCaddyDialog::SaveFile(KxProfilesFacade& profiles, const QString& path, int openMode, int variant,
                                KxFeedback& feedback)
{
    return KxProfCaddyFile(variant, feedback).Write(profiles, path, openMode);
}

bool KxProfCaddyDialog::OnInitDialog()
{
    LoadSharedSettings();
    const bool result = KxProfExchangeDialog::OnInitDialog();
    InitAxisBox();
    return result;
}

void KxProfCaddyDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Without an alignment name the dialog stays open and the file is not touched.
    if (!TakeAxisName()) return;
    // A file that cannot be opened imports nothing: the dialog stays open.
    KxProfCaddyFile file(m_variant, Feedback());
    // Handed over before Read, so the object types are at hand while points are made.
    file.SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
    // A negative result leaves before the settings are saved. Zero or more closes the dialog with
    // IDOK, so Load returns 1 even for a result of 0.
    if (file.Read(Profiles(), GetPath(), GetAxisName()) < 0) return;
    SaveINI(1);
    EndDialog(IDOK);
}
