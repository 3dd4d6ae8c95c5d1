/*
 * Registers the point type dialog and runs it for a decision object that supplies the rows, the
 * point's name and the starting answer. The dialog works on its own copies of the row and the
 * attribute text, which the data exchange moves to and from the controls. Only an accepted OK
 * writes them back, so a cancelled dialog leaves the decision as it was. The install function has
 * to run before a decision of this type can bring up the dialog.
 */
#include "project/ui/KxPointTypeDialog.h"

#include "api/KxPointTypeDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxPointTypeDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(KxPointTypeDialog::kTemplateId, u"Punktart")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .label(KxPointTypeDialog::kPointName, u"")
                                                     .label(-1, u"&Objektart")
                                                     .dropList(KxPointTypeDialog::kType)
                                                     .label(-1, u"&Attribute")
                                                     .edit(KxPointTypeDialog::kAttributes)
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

KxPointTypeDialog::KxPointTypeDialog(KxPointTypeDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision), m_nRow(std::max(decision.row, 0)),
      m_attributes(decision.attributes)
{
}

bool KxPointTypeDialog::OnInitDialog()
{
    // The exchange takes the list index as the row number, so the entries have to go in in the
    // order of the rows.
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kType)) {
        // The code and, after it, the description; the default type has no code of its own to show.
        for (const KxPointTypeDecision::Row& row : m_decision.rows) {
            const QString code = row.code.isEmpty() ? QStringLiteral("Standard-Objektart") : row.code;
            list->AddString(row.description.isEmpty() ? code : code + QStringLiteral(" - ") + row.description);
        }
    }
    // A row beyond the list falls back to the first: with 3 rows, 5 becomes 0. Negative rows were
    // already raised to 0 by the constructor.
    if (m_nRow >= int(m_decision.rows.size())) m_nRow = 0;
    KxDialog::OnInitDialog();
    SetDlgItemText(kPointName, m_decision.GetText().isEmpty() ? QString() : QStringLiteral("Punkt ") + m_decision.GetText());
    return true;
}

void KxPointTypeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kType, m_nRow);
    kxw::DDX_Text(dx, kAttributes, m_attributes);
}

void KxPointTypeDialog::OnOK()
{
    // The dialog stays open when the exchange fails or no entry is selected, which gives a
    // negative index.
    if (!UpdateData(true) || m_nRow < 0) return;
    m_decision.row = m_nRow;
    m_decision.attributes = m_attributes.trimmed();
    EndDialog(IDOK);
}

/// Shows the dialog for every KxPointTypeDecision of a dialog feedback.
void KxDrawInstallPointTypeDialog()
{
    KxDecisionDialogs::Install<KxPointTypeDecision>([](KxPointTypeDecision& decision) {
        KxPointTypeDialog dialog(decision);
        return dialog.DoModal() == IDOK;
    });
}
