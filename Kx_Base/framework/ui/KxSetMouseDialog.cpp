/*
 * Keeps one check box in step with a stored setting. The constructor loads m_nAuto, DoDataExchange
 * couples it to the check in both directions, and OnOK writes it back.
 */
#include "framework/ui/KxSetMouseDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetMouseDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetMouseDialog::kTemplateId, u"Mauszeiger").font(u"Microsoft Sans Serif", 8)
                    .check(KxSetMouseDialog::kAutoId, u"In Dialogfenstern automatisch zur Standardschaltfläche springen",
                           TabStop)
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
}

KxSetMouseDialog::KxSetMouseDialog(Wnd* parent) : KxDialog(kTemplateId, parent)
{
    LoadINI(QStringLiteral("AUTO"), &m_nAuto);
    LoadINI(1, QStringLiteral("MouseOptions"));
}

void KxSetMouseDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, kAutoId, m_nAuto);
}

void KxSetMouseDialog::OnOK()
{
    // The check has to reach m_nAuto before SaveINI runs. When the exchange fails, the dialog
    // stays open and nothing is stored.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
