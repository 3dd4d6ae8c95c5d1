/*
 * Builds and runs the options dialog for the design-matrix rows. The constructor turns the
 * record's flags into 0/1 members, DoDataExchange moves them between members and controls, and
 * GetOptions writes them to a record the caller passes in, so nothing outside the dialog changes
 * before that call. While the dialog is open, the two update handlers read the check box and radio
 * states straight from the controls, because the members are only refreshed by the next saving
 * data exchange.
 */
#include "adjust/ui/KxAmatDialog.h"

#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxAmatDialog)
{
    using namespace kxw::tpl;
    using D = KxAmatDialog;
    r.AddDialog(
        QStringLiteral(KXW_MODULE_NAME),
        kxw::Dlg(D::kTemplateId, u"Beobachtungsgleichungen")
            .font(u"Microsoft Sans Serif", 8)
            .size(200, 170)
            .check(D::kNumberId, u"&Nummer der aktuellen Beobachtung")
            .check(D::kPointsId, u"&Von - Nach und Art der Beobachtung")
            .check(D::kObservedId, u"Ursprünglicher &Wert der Beobachtung")
            .check(D::kReducedId, u"&Gekürzter Wert")
            .check(D::kSigmaId, u"Standardabweichung &a priori")
            .check(D::kWeightId, u"&Gewicht (a priori)")
            .check(D::kMatrixId, u"Design&matrix protokollieren")
            .radio(D::kSchemaId, u"Als Schema &X", Group | TabStop)
            .radio(D::kTableId, u"Als Zahlen&tabelle, Nachkommastellen")
            .edit(D::kDecimalsId, u"", Group | TabStop)
            .spin(D::kDecimalsSpinId, Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys))
            .defButton(IDOK, u"OK")
            .button(IDCANCEL, u"Abbrechen"));
}

KXW_MAP(KxAmatDialog, KxDialog)
    .onUpdateUI(KxAmatDialog::kSchemaId, &KxAmatDialog::OnUpdateRadios)
    .onUpdateUI(KxAmatDialog::kTableId, &KxAmatDialog::OnUpdateRadios)
    .onUpdateUI(KxAmatDialog::kDecimalsId, &KxAmatDialog::OnUpdateDecimals)
    .onUpdateUI(KxAmatDialog::kDecimalsSpinId, &KxAmatDialog::OnUpdateDecimals);

KxAmatDialog::KxAmatDialog(const MATOUTPARAMS& params, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_params(params)
{
    // The order must match the check box ids from kNumberId to kMatrixId and the pointer array in
    // GetOptions: index 0 is yes2, index 6 is yes8.
    const std::int64_t columns[7] = {params.yes2, params.yes3, params.yes4, params.yes5,
                                     params.yes6, params.yes7, params.yes8};
    for (int i = 0; i < 7; ++i)
        m_columns[i] = columns[i] ? 1 : 0;
    m_table = params.val ? 1 : 0;
    m_decimals = static_cast<long>(params.deci);
}

void KxAmatDialog::GetOptions(MATOUTPARAMS& params) const
{
    std::int64_t* columns[7] = {&params.yes2, &params.yes3, &params.yes4, &params.yes5,
                                &params.yes6, &params.yes7, &params.yes8};
    for (int i = 0; i < 7; ++i)
        *columns[i] = m_columns[i];
    params.val = m_table;
    params.deci = m_decimals;
}

bool KxAmatDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpinId)) spin->SetRange(1, 12);
    UpdateData(false);
    // Focus is placed on OK by hand, and the false result tells the framework to leave it there.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
    return false;
}

void KxAmatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Relies on the seven ids being consecutive: i = 6 gives 28371 + 6 = 28377, which is
    // kMatrixId.
    for (int i = 0; i < 7; ++i)
        DDX_Check(dx, kNumberId + i, m_columns[i]);
    // m_table is the index within the radio group starting at kSchemaId: 0 is the schema, 1 the
    // number table.
    DDX_Radio(dx, kSchemaId, m_table);
    DDX_Text(dx, kDecimalsId, m_decimals);
    // Typed text is not bound by the spin's range, so the same limits are checked here; change
    // both together.
    DDV_MinMaxLong(dx, m_decimals, 1, 12);
}

void KxAmatDialog::OnUpdateRadios(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kMatrixId) == 1);
}

void KxAmatDialog::OnUpdateDecimals(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kMatrixId) == 1 && IsDlgButtonChecked(kTableId) == 1);
}
