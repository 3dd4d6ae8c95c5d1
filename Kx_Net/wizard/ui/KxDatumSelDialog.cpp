#include "wizard/ui/KxDatumSelDialog.h"

#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxDatumSelDialog)
{
    using Dialog = KxDatumSelDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Teilspurminimierung");
    d.font(u"Microsoft Sans Serif", 8).size(184, 160).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(Dialog::kText, u"Die Datumspunkte mit einem Häkchen wählen.").at(7, 7, 170, 8);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 18, 170, 108);
    d.picture(Dialog::kLine, kxw::ws::SsEtchedHorz).at(7, 132, 170, 1);
    d.defButton(IDOK, u"OK").at(117, 139, 60, 14);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), Dialog::kTitle, QStringLiteral("Netzpunkt"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), Dialog::kTooFew,
                QStringLiteral("Bitte mindestens %d Datumspunkte wählen."));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxDatumSelDialog, KxTaskDialog).on(kxm::ListClick, &KxDatumSelDialog::OnListClick);

KxDatumSelDialog::KxDatumSelDialog(KxNetwork& network, std::vector<std::int64_t>& datum, kxw::Wnd* parent,
                                   KxTaskDialog* wizard, KxFeedback& feedback)
    : KxTaskDialog(kTemplate, parent), m_network(network), m_datum(datum), m_wizard(wizard), m_feedback(feedback)
{
    Create(kTemplate, parent);
}

KxDatumSelDialog::~KxDatumSelDialog() = default;

int KxDatumSelDialog::MinimumPoints(unsigned networkKind)
{
    return networkKind == KxNetwork::kSpatial ? 3 : 2;
}

// Band A takes the change of height: the text above and the list; band B keeps the line and OK at the bottom.
void KxDatumSelDialog::AddBands()
{
    const int upper = AddResizingBand(2);
    AddResizingCtrl(upper, kList, 2);
    AddResizingCtrl(upper, kText, 0);
    const int lower = AddResizingBand(0);
    AddResizingCtrl(lower, kLine, 2);
    AddResizingCtrl(lower, IDOK, 0);
}

bool KxDatumSelDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("KxPointSelDialog"));
    AddBands();
    const bool focus = KxTaskDialog::OnInitDialog();
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kTitle, 1.0);
    m_list->SetListMode(1, 0);
    m_list->AllowSelMenu(1, nullptr);
    const std::int64_t count = m_network.GetNetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const bool ticked = std::find(m_datum.begin(), m_datum.end(), i) != m_datum.end();
        m_list->InsertItem(static_cast<int>(i), m_network.GetNetPointName(i).trimmed() + u'|',
                           static_cast<std::uint64_t>(m_network.GetPointIndex(i)), ticked ? 1 : 0);
    }
    return focus;
}

int KxDatumSelDialog::CatchPoint(std::int64_t index)
{
    if (!m_list || m_network.GetNetIndexOfPoint(index) < 0) return 0;
    const int row = m_list->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    m_list->SetCurSel(row);
    return 1;
}

kxw::LRESULT KxDatumSelDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_list || click.row < 0 || click.row >= m_list->GetItemCount() || !m_wizard) return 0;
    m_wizard->GotoPoint(static_cast<std::int64_t>(m_list->GetKey(click.row)));
    return 0;
}

void KxDatumSelDialog::OnOK()
{
    if (!m_list) {
        KxTaskDialog::OnOK();
        return;
    }
    std::vector<std::int64_t> ticked;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetCheck(row) != 1) continue;
        ticked.push_back(m_network.GetNetIndexOfPoint(static_cast<std::int64_t>(m_list->GetKey(row))));
    }
    const int minimum = MinimumPoints(m_network.GetType());
    if (static_cast<int>(ticked.size()) < minimum) {
        m_feedback.Ask(QStringLiteral("NetDlgs"), GetHelpID(), 1085, 0, unsigned(kTooFew), minimum);
        return;
    }
    m_datum = std::move(ticked);
    KeepSize();
    KxTaskDialog::OnOK();
}

void KxDatumSelDialog::OnCancel()
{
    KeepSize();
    KxTaskDialog::OnCancel();
}

void KxDatumSelDialog::KeepSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}
