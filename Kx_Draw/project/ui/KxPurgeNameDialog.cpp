/*
 * Asks in a modal dialog for a separator and for a report, and passes the answer to a
 * KxPurgeNameDecision. Opening restores the stored separator index, fills the list and shows an
 * explanation with that separator; OK reads the controls back, stores the index and closes. The
 * handler installed at the end copies both values into the decision after OK and otherwise reports
 * false, leaving the decision as it was.
 */
#include "project/ui/KxPurgeNameDialog.h"

#include "coorbase/KxPurgeNameDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

KXW_REGISTER_RESOURCES(KxPurgeNameDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(KxPurgeNameDialog::kTemplateId, u"Gleiche Punktnamen bereinigen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .label(KxPurgeNameDialog::kExplanation, u"")
                                                     .label(-1, u"&Trennzeichen")
                                                     .dropList(KxPurgeNameDialog::kSeparator)
                                                     .check(KxPurgeNameDialog::kReport, u"&Protokoll erstellen")
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

bool KxPurgeNameDialog::OnInitDialog()
{
    m_nSeparator = 0;
    m_nReport = 1;
    LoadINI(QStringLiteral("SEPAR"), &m_nSeparator);
    LoadINI(1, QStringLiteral("PurgeNameDialog"));
    const QStringList separators = KxPurgeNameDecision::Separators();
    // A stored index may not fit the list: with three separators a stored 5 becomes 0. The access
    // to separators[m_nSeparator] below relies on this and on the list having at least one entry.
    if (m_nSeparator < 0 || m_nSeparator >= separators.size()) m_nSeparator = 0;
    // The entries go in before the base class initialises the dialog, since DDX_CBIndex can select
    // an index only in a filled list.
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kSeparator)) {
        for (const QString& separator : separators)
            list->AddString(separator);
    }
    KxDialog::OnInitDialog();
    // The explanation shows the separator chosen at the opening.
    const QString separator = separators[m_nSeparator];
    // Each %s takes the separator and the digit after it is plain text, so "-" reads "-1, -2
    // usw.". The text is set once and does not follow a later choice in the list.
    SetDlgItemText(kExplanation, kxw::Format(kxframework::Text(11140, QStringLiteral("Gleiche Punktnamen werden durch "
                                                                                      "eine angehängte Unternummer "
                                                                                      "%s1, %s2 usw. automatisch "
                                                                                      "eindeutig gemacht.")),
                                             separator, separator));
    if (kxw::Wnd* report = GetDlgItem(kReport)) report->SetFocus();
    // False tells the framework that the focus has already been set, here to the report check box,
    // so it does not move it to the first control.
    return false;
}

void KxPurgeNameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kSeparator, m_nSeparator);
    kxw::DDX_Check(dx, kReport, m_nReport);
}

void KxPurgeNameDialog::OnOK()
{
    // If the controls cannot be read, the dialog stays open and nothing is stored.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}

/// Shows the dialog for every KxPurgeNameDecision of a dialog feedback.
void KxDrawInstallPurgeNameDialog()
{
    KxDecisionDialogs::Install<KxPurgeNameDecision>([](KxPurgeNameDecision& decision) {
        KxPurgeNameDialog dialog;
        if (dialog.DoModal() != IDOK) return false;
        decision.separator = dialog.GetSeparator();
        decision.report = dialog.GetReport();
        return true;
    });
}
