/*
 * Provides a dialog for choosing between schema and number table, with decimals for the table and
 * for an optional right-hand part. Template builds the layout for a given id, caption and label,
 * and the constructor must receive the same id. Values enter through the constructor, pass through
 * DoDataExchange and leave through GetValues, which uses the same sign coding as the constructor.
 */
#include "adjust/ui/KxNetEquationDialog.h"

#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"

#include <cstdlib>

// Each edit field shares its handler with its spin control, so the two are enabled and disabled
// together.
KXW_MAP(KxNetEquationDialog, KxDialog)
    .onUpdateUI(KxNetEquationDialog::kDecimalsId, &KxNetEquationDialog::OnUpdateDecimals)
    .onUpdateUI(KxNetEquationDialog::kDecimalsSpinId, &KxNetEquationDialog::OnUpdateDecimals)
    .onUpdateUI(KxNetEquationDialog::kRightDecimalsId, &KxNetEquationDialog::OnUpdateRightDecimals)
    .onUpdateUI(KxNetEquationDialog::kRightDecimalsSpinId, &KxNetEquationDialog::OnUpdateRightDecimals);

kxw::Dlg KxNetEquationDialog::Template(unsigned templateId, const QString& caption, const QString& rightLabel)
{
    using namespace kxw::tpl;
    const auto spin = Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys);
    kxw::Dlg dialog(templateId, caption);
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(180, 110)
        .radio(kSchemaId, u"&Schema X", Group | TabStop)
        .radio(kTableId, u"&Zahlentabelle, Nachkommastellen")
        .edit(kDecimalsId, u"", Group | TabStop)
        .spin(kDecimalsSpinId, spin)
        .check(kRightId, rightLabel, Group | TabStop)
        .edit(kRightDecimalsId, u"", TabStop)
        .spin(kRightDecimalsSpinId, spin)
        .defButton(IDOK, u"OK")
        .button(IDCANCEL, u"Abbrechen");
    return dialog;
}

// The sign of rightDecimals carries the check box and its size the decimals: 3 means ticked with 3
// decimals, -3 unticked with 3. The number thus survives while the option is off.
KxNetEquationDialog::KxNetEquationDialog(unsigned templateId, std::int64_t table, std::int64_t decimals,
                                         std::int64_t rightDecimals, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_table(table ? 1 : 0), m_decimals(static_cast<long>(decimals)),
      m_right(rightDecimals >= 0 ? 1 : 0), m_rightDecimals(static_cast<long>(std::llabs(rightDecimals)))
{}

void KxNetEquationDialog::GetValues(std::int64_t& table, std::int64_t& decimals, std::int64_t& rightDecimals) const
{
    table = m_table;
    decimals = m_decimals;
    // Zero could not carry the "off" sign, but the range check in DoDataExchange keeps saved
    // decimals at 1 or more.
    rightDecimals = m_right ? m_rightDecimals : -m_rightDecimals;
}

bool KxNetEquationDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The spin limits only its own steps; the same range is checked for typed text in
    // DoDataExchange.
    for (const int id : {kDecimalsSpinId, kRightDecimalsSpinId})
        if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(id)) spin->SetRange(1, 12);
    UpdateData(false);
    return true;
}

void KxNetEquationDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Radio(dx, kSchemaId, m_table);
    DDX_Text(dx, kDecimalsId, m_decimals);
    DDV_MinMaxLong(dx, m_decimals, 1, 12);
    DDX_Check(dx, kRightId, m_right);
    DDX_Text(dx, kRightDecimalsId, m_rightDecimals);
    DDV_MinMaxLong(dx, m_rightDecimals, 1, 12);
}

void KxNetEquationDialog::OnUpdateDecimals(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kTableId) == 1);
}

void KxNetEquationDialog::OnUpdateRightDecimals(kxw::CmdUI* ui)
{
    // Depends on the check box alone, so these decimals stay editable even when the schema is
    // selected.
    ui->Enable(IsDlgButtonChecked(kRightId) == 1);
}
