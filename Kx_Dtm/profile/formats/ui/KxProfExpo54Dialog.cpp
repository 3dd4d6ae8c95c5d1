// KxProfExpo54Dialog: the REB 054 export dialog.

#include "profile/formats/ui/KxProfExpo54Dialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfReb54File.h"

namespace kxprofexpo54dialog
{
// A local static is built on the first call, so the name does not depend on the order in which
// static objects of different sources are initialised.
const QString& Section()
{
    static const QString section = QStringLiteral("ProfExpo54Dialog");
    return section;
}
/// The position text fills columns 3-8.
constexpr int kPositionLength = 6;
} // namespace kxprofexpo54dialog

KXW_REGISTER_RESOURCES(KxProfExpo54Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfExpo54Dialog;
    kxw::Dlg d(D::kTemplateId, u"Profil-Export im Format DA 54");
    d.font(u"Microsoft Sans Serif", 8).size(186, 82);
    d.label(D::kCountLabel, u"").at(7, 9, 172, 10);
    // The mnemonic of a label moves the focus to the next control that can take it, so this label
    // has to stay directly before its edit.
    d.label(-1, u"&Position (falls keine gegeben)").at(7, 27, 120, 10);
    d.edit(D::kPositionEdit, u"", TabStop).at(130, 25, 49, 12);
    d.check(D::kEnd99Check, u"&Datei mit Datenart 99 beenden", TabStop).at(7, 43, 172, 10);
    d.defButton(IDOK, u"OK").at(78, 61, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(129, 61, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxProfExpo54Dialog::KxProfExpo54Dialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent)
    : KxProfRebExpoDialog(kTemplateId, profiles, path, openMode, parent)
{}

bool KxProfExpo54Dialog::OnInitDialog()
{
    // Both keys are bound before the section is loaded, and the section is loaded before the base
    // call fills the controls; otherwise the dialog would show the defaults "0" and 1 instead of
    // the stored values.
    LoadINI(QStringLiteral("POS"), &m_position);
    LoadINI(QStringLiteral("END99"), &m_end99);
    LoadINI(1, kxprofexpo54dialog::Section());
    const bool result = KxProfRebExpoDialog::OnInitDialog();
    // Fills a label of the template, so it waits until the base has initialised the dialog.
    ShowSectionCount();
    return result;
}

void KxProfExpo54Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfRebExpoDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPositionEdit, m_position);
    // The check belongs to the edit exchanged just above and must follow it directly. A position
    // of 6 characters passes, one of 7 fails the exchange and OnOK stops at UpdateData.
    kxw::DDV_MaxChars(dx, m_position, kxprofexpo54dialog::kPositionLength);
    kxw::DDX_Check(dx, kEnd99Check, m_end99);
}

void KxProfExpo54Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    bool written = false;
    {
        // The inner block ends the wait cursor before the settings are saved and the dialog is
        // closed.
        kxw::WaitCursor wait;
        written = KxProfReb54File(Feedback()).Export(Profiles(), GetPath(), GetOpenMode(), m_position, m_end99 != 0);
    }
    // Leaves before SaveINI, so a failed export changes neither the stored position nor the stored
    // end mark, and the user can try again.
    if (!written) return;
    SaveINI(1);
    EndExport(true);
}
