// KxProfExpo66Dialog: the REB 066 export dialog.

#include "profile/formats/ui/KxProfExpo66Dialog.h"

#include "api/KxProfile.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfReb66File.h"

namespace kxprofexpo66dialog
{
// The section name lacks the number that the class name has. It is the key to settings already
// stored, so changing it would make the dialog start from its defaults.
const QString& Section()
{
    static const QString section = QStringLiteral("ProfExpoDialog");
    return section;
}
} // namespace kxprofexpo66dialog

KXW_REGISTER_RESOURCES(KxProfExpo66Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfExpo66Dialog;
    kxw::Dlg d(D::kTemplateId, u"Profil-Export im Format DA 66");
    d.font(u"Microsoft Sans Serif", 8).size(186, 96);
    d.label(D::kCountLabel, u"").at(7, 9, 172, 10);
    d.label(-1, u"&Kennziffer (falls keine gegeben)").at(7, 27, 120, 10);
    d.edit(D::kCodeEdit, u"", TabStop).at(130, 25, 49, 12);
    d.check(D::kMirrorCheck, u"Punkte &spiegeln", TabStop).at(7, 43, 172, 10);
    d.check(D::kEnd99Check, u"&Datei mit Datenart 99 beenden", TabStop).at(7, 57, 172, 10);
    d.defButton(IDOK, u"OK").at(78, 75, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(129, 75, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxProfExpo66Dialog::KxProfExpo66Dialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent)
    : KxProfRebExpoDialog(kTemplateId, profiles, path, openMode, parent)
{}

// Uses the code and the mirror flag as the last data exchange left them; edits still in the
// controls do not count until UpdateData(true) has run.
int KxProfExpo66Dialog::WriteProfile(KxProfExchangeWriter& file, const KxProfile& section) const
{
    return KxProfReb66File::WriteDa66Profile(file, section, m_code, m_mirror);
}

bool KxProfExpo66Dialog::OnInitDialog()
{
    // Only the code and the end mark are bound. m_mirror is left out, so mirroring starts
    // unchecked each time the dialog is created and has to be chosen again for each export.
    LoadINI(QStringLiteral("KZ"), &m_code);
    LoadINI(QStringLiteral("END99"), &m_end99);
    LoadINI(1, kxprofexpo66dialog::Section());
    // Comes after the load, since the base call brings the members into the controls.
    const bool result = KxProfRebExpoDialog::OnInitDialog();
    ShowSectionCount();
    return result;
}

void KxProfExpo66Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfRebExpoDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kCodeEdit, m_code);
    // Follows the exchange of its own edit directly. The limits are inclusive: with a last code of
    // 99, both 0 and 99 pass, while 100 makes UpdateData in OnOK fail before a file is touched.
    kxw::DDV_MinMaxInt(dx, m_code, 0, KxProfReb66File::kLastCode);
    kxw::DDX_Check(dx, kMirrorCheck, m_mirror);
    kxw::DDX_Check(dx, kEnd99Check, m_end99);
}

void KxProfExpo66Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    bool written = false;
    {
        // The wait cursor lasts only for this block, that is for the writing.
        kxw::WaitCursor wait;
        written = KxProfReb66File(Feedback())
                      .Export(Profiles(), GetPath(), GetOpenMode(), m_code, m_mirror != 0, m_end99 != 0);
    }
    // A failed export returns here, with the stored settings unchanged and the dialog still open
    // for another try.
    if (!written) return;
    SaveINI(1);
    EndExport(true);
}
