// KxProfExpoDcDialog: the Trimble DC cross-section export dialog.

#include "profile/formats/ui/KxProfExpoDcDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfDcFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QDateTime>

// Puts up a small dialog that tells the user how many cross sections will go into the file and
// writes them when OK is pressed. The constructor hands the path to the base class, OnInitDialog
// fills the count label, and OnOK passes profiles, path, open mode and one time stamp to the file
// writer. The open mode is carried through unchanged.
KXW_REGISTER_RESOURCES(KxProfExpoDcDialog)
{
    using D = KxProfExpoDcDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Trimble Profile speichern");
    d.font(u"Microsoft Sans Serif", 8).size(186, 52);
    d.label(-1, u"Querprofile").at(7, 9, 60, 8);
    d.label(D::kCountLabel, u"").at(70, 9, 109, 8);
    d.defButton(IDOK, u"OK").at(78, 31, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(129, 31, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kCountText, QStringLiteral("%Id Querprofil(e)"));
}

KxProfExpoDcDialog::KxProfExpoDcDialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent), m_openMode(openMode)
{
    SetPath(path);
}

bool KxProfExpoDcDialog::OnInitDialog()
{
    const bool result = KxProfExchangeDialog::OnInitDialog();
    const std::int64_t count = KxProfDcFile::CountCrossSections(Profiles());
    // The label is empty in the template and gets its text here; a count of 12 reads "12
    // Querprofil(e)".
    SetTextOf(kCountLabel, kxw::Format(kxw::LoadString(kCountText), count));
    return result;
}

void KxProfExpoDcDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The clock is read once, before writing starts, as seconds since the epoch.
    KxTime now;
    now.SetTime(QDateTime::currentSecsSinceEpoch());
    {
        // The inner block ends the wait cursor before the dialog closes.
        kxw::WaitCursor wait;
        KxProfDcFile(Feedback()).Write(Profiles(), GetPath(), m_openMode, now);
    }
    EndDialog(IDOK);
}
