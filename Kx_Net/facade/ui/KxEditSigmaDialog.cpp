/*
 * Shows the factors from KxNetSigmaFactors::Rows in an editable list and applies the ticked ones
 * to the network. OnInitDialog creates the list and fills it from m_rows, and OnOK relies on list
 * row i still belonging to m_rows[i]. OnOK first checks the texts, then applies them inside one
 * undo group, and only then writes the report, redraws and stores the window size.
 */
#include "facade/ui/KxEditSigmaDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxNetFacade.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "rules/KxNetWeightRule.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxEditSigmaDialog)
{
    using Dialog = KxEditSigmaDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Standardabweichungen a priori");
    d.font(u"Microsoft Sans Serif", 8).size(220, 150).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 7, 206, 116);
    d.defButton(IDOK, u"OK").at(90, 129, 60, 14);
    d.button(IDCANCEL, u"Abbrechen").at(153, 129, 60, 14);
    // OnOK passes this string's id along with message 1090.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), Dialog::kIgnoredText,
                QStringLiteral("Ein Faktor kleiner oder gleich 0.0 ist nicht zulässig und wurde daher übergangen."));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxEditSigmaDialog::KxEditSigmaDialog(KxNetFacade& facade, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_facade(facade), m_dialogFeedback(this), m_pFeedback(&m_dialogFeedback)
{
}

KxEditSigmaDialog::~KxEditSigmaDialog()
{
    // The list window is a child of this dialog, so it is destroyed while the dialog object is
    // still whole; the pointer is null if the list was never created.
    if (m_list) m_list->DestroyWindow();
}

// The list takes every change of size; OK and Cancel move with the lower edge.
void KxEditSigmaDialog::AddBands()
{
    const int upper = AddResizingBand(2);
    AddResizingCtrl(upper, kList, 2);
    const int lower = AddResizingBand(0);
    AddResizingCtrl(lower, IDOK, 1);
    AddResizingCtrl(lower, IDCANCEL, 1);
}

bool KxEditSigmaDialog::OnInitDialog()
{
    // SaveINI(1) in KeepSize names neither values nor section, so it depends on these calls having
    // been made.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("EditSigmaDialog"));
    AddBands();
    KxDialog::OnInitDialog();
    // Both members start at 0, so without a stored size the dialog keeps that of its template.
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    m_list = std::make_unique<KxListCtrl>();
    // If the list cannot be created the dialog still opens, but m_list is null and OnOK returns at
    // once.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return true;
    }
    m_list->SetTitle(QStringLiteral("Beobachtungsart          |Gruppe  |Faktor      "), 1.0);
    m_list->SetListMode(1, 0);
    m_list->EnableEdit(QStringLiteral("||Faktor       "), nullptr, 2, 1, 0);
    if (const KxNetwork* network = m_facade.GetNetwork()) m_rows = KxNetSigmaFactors::Rows(*network);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const KxNetSigmaFactors::Row& row = m_rows[i];
        // The list holds the factor as text with three decimals, and OnOK reads that text back. A
        // factor of 1.23456 is therefore applied as 1.235 even if the user never touches it.
        m_list->InsertItem(static_cast<int>(i),
                           row.kind + u'|' + row.group + u'|' + FormatDouble(row.factor, 3),
                           static_cast<std::uint64_t>(row.key), 1);
    }
    return true;
}

void KxEditSigmaDialog::KeepSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}

bool KxEditSigmaDialog::MultipliersAreNumbers()
{
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // Unticked rows are passed over, so their text may be anything.
        if (m_list->GetCheck(row) != 1 || KxNumberField::IsNumber(m_list->GetItemText(row, 2))) continue;
        m_list->SetCurSel(row);
        m_pFeedback->Ask(QStringLiteral("EditDlg"), GetHelpID(), 1085, 0, kxw::DataExchange::MsgNumber());
        return false;
    }
    return true;
}

void KxEditSigmaDialog::OnOK()
{
    // Letters would be read as no multiplier and the group told "ignored"; nothing is applied until all are numbers.
    if (!m_list || !MultipliersAreNumbers()) return;
    KxProject& project = m_facade.GetProject();
    // The flag is kept so that the group is closed exactly when it was opened.
    const bool group = project.GetUndoMemory() != nullptr;
    if (group) project.StartUndoGroup(0, 0);
    // 1.0 means unchanged: rows that are unticked or not applied go into the report with this
    // multiplier.
    std::vector<double> applied(m_rows.size(), 1.0);
    int changes = 0;
    bool ignored = false;
    // The second bound keeps the index into applied valid whatever number of rows the list
    // reports.
    for (int row = 0; row < m_list->GetItemCount() && row < static_cast<int>(m_rows.size()); ++row) {
        if (m_list->GetCheck(row) != 1) continue;
        const double multiplier = GetDouble(m_list->GetItemText(row, 2));
        const KxNetSigmaFactors::Outcome outcome =
            KxNetSigmaFactors::Apply(m_facade, static_cast<int>(m_list->GetKey(row)), multiplier);
        // Only remembered here, so that the user gets one message after the loop and not one per
        // row.
        if (outcome == KxNetSigmaFactors::kIgnored) ignored = true;
        if (outcome != KxNetSigmaFactors::kApplied) continue;
        applied[static_cast<std::size_t>(row)] = multiplier;
        ++changes;
    }
    // Closed before the early return below, which would otherwise leave the group open.
    if (group) project.CloseUndoGroup();
    // The dialog stays open for another try; the report, the redraw and message 1090 are reached
    // only after at least one applied row.
    if (changes == 0) {
        m_pFeedback->Ask(QStringLiteral("EditDlg"), 0, 1050, 0, 1004u);
        return;
    }
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        KxNetSigmaFactors::List(m_rows, applied, KxNetWeightRule::AngleUnit() == 2, *reports);
    project.RefreshView(4);
    if (ignored) m_pFeedback->Ask(QStringLiteral("EditDlg"), GetHelpID(), 1090, 0, unsigned(kIgnoredText));
    // The size is read while the window still exists, before EndDialog.
    KeepSize();
    EndDialog(IDOK);
}
