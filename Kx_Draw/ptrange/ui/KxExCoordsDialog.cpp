// KxExCoordsDialog: exchanging two coordinates of the points of a range.

#include "ptrange/ui/KxExCoordsDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptrange/KxRangeEdits.h"

// Exchanges two coordinates of the points in the chosen range. The point counts taken on opening
// decide whether the two exchanges with the height may be chosen, and the range radios have that
// decision repeated on each click. OK collects the point indices of the range, hands them with the
// chosen pair to KxRangeEdits and closes the dialog only if the exchange succeeds.
KXW_REGISTER_RESOURCES(KxExCoordsDialog)
{
    using D = KxExCoordsDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Tausche Koordinaten"));
    d.font(u"Microsoft Sans Serif", 8).size(164, 124);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 150);
    d.group(-1, QStringLiteral("Tauschen")).at(7, 56, 150, 46);
    d.radio(D::kExchangeXY, u"&Rechtswert - Hochwert", Group | TabStop).at(15, 67, 130, 10);
    d.radio(D::kExchangeXZ, QString::fromUtf8("Rechtswert - &Höhe")).at(15, 78, 130, 10);
    d.radio(D::kExchangeYZ, QString::fromUtf8("&Hochwert - Höhe")).at(15, 89, 130, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(50, 106, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(107, 106, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxExCoordsDialog, KxEditRangeDialog)
    .onUpdateUI(KxExCoordsDialog::kExchangeXZ, &KxExCoordsDialog::OnUpdateHeightExchange)
    .onUpdateUI(KxExCoordsDialog::kExchangeYZ, &KxExCoordsDialog::OnUpdateHeightExchange)
    .onCommand(KxEditRangeDialog::kActiveRadio, &KxExCoordsDialog::EnableHeightExchanges)
    .onCommand(KxEditRangeDialog::kSelectedRadio, &KxExCoordsDialog::EnableHeightExchanges)
    .onCommand(KxEditRangeDialog::kAllRadio, &KxExCoordsDialog::EnableHeightExchanges);

KxExCoordsDialog::KxExCoordsDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxExCoordsDialog::~KxExCoordsDialog() = default;

void KxExCoordsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    // The value counts from the first radio of the group: 0 is x with y, 1 is x with z, 2 is y
    // with z. ExchangeCoords receives this number as it is, so the order of the radios must not
    // change.
    kxw::DDX_Radio(dx, kExchangeXY, m_exchange);
}

bool KxExCoordsDialog::OnInitDialog()
{
    m_exchange = 0;
    std::int64_t counts[3] = {};
    m_points = m_pBase ? m_pBase->GetPointCount(counts) : 0;
    // The sum of the last two counts is taken as the number of points with a height. With 10
    // points and counts of 6 and 3 it is 9, so the height exchanges are barred for all points.
    // Without a project both totals are 0 and compare equal, but OnOK returns early then.
    m_heightPoints = counts[1] + counts[2];
    KxEditRangeDialog::OnInitDialog();
    // Sets the state for the initial range; afterwards the clicks on the range radios call it.
    EnableHeightExchanges();
    return true;
}

void KxExCoordsDialog::OnUpdateHeightExchange(kxw::CmdUI* ui)
{
    ui->Enable(GetRadioOf(kActiveRadio) != kAllPoints || m_heightPoints == m_points);
}

void KxExCoordsDialog::EnableHeightExchanges()
{
    // The same condition as in OnUpdateHeightExchange; both have to be changed together, or the
    // two ways of enabling the radios would contradict each other.
    const bool enabled = GetRadioOf(kActiveRadio) != kAllPoints || m_heightPoints == m_points;
    for (const int id : {int(kExchangeXZ), int(kExchangeYZ)})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(enabled);
}

void KxExCoordsDialog::OnOK()
{
    // UpdateData comes first because it brings the chosen exchange from the radios into
    // m_exchange.
    if (!UpdateData(true) || !m_pBase || !CheckRange()) return;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> list = GetRangeIndices(0, &count);
    KxRangeEdits edits(*m_pBase, Feedback());
    // The list stays owned here during the call, and a null list is passed with a count of 0. If
    // the exchange is not carried out, the dialog stays open for another choice.
    if (!edits.ExchangeCoords(m_exchange, list.get(), list ? count : 0)) return;
    EndDialog(IDOK);
}

void KxExCoordsDialog::OnCancel()
{
    KxDialog::OnCancel();
}
