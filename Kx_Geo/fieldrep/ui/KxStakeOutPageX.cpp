#include "fieldrep/ui/KxStakeOutPageX.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/KxReportHeader.h"

#include "framework/ui/KxMiniDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxstakeoutpagex
{
constexpr int kButtonFirst = 21031, kLabelFirst = 21037, kEditFirst = 21043;
constexpr int kLabelCaption = 21049;
} // namespace kxstakeoutpagex

KXW_REGISTER_RESOURCES(KxStakeOutPageX)
{
    using namespace kxstakeoutpagex;
    kxw::Dlg d(21030, u"Kopf");
    d.font(u"Microsoft Sans Serif", 8).size(262, 130);
    for (int row = 0; row < KxStakeOutPageX::kRows; ++row) {
        const int y = 10 + 18 * row;
        d.button(kButtonFirst + row, u">").at(7, y, 12, 12);
        d.label(kLabelFirst + row, QString()).at(24, y + 2, 80, 10);
        d.edit(kEditFirst + row).at(108, y, 146, 12);
    }
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxStakeOutPageX, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, 21031, &KxStakeOutPageX::OnLabel1)
    .onControl(kxm::BN_CLICKED, 21032, &KxStakeOutPageX::OnLabel2)
    .onControl(kxm::BN_CLICKED, 21033, &KxStakeOutPageX::OnLabel3)
    .onControl(kxm::BN_CLICKED, 21034, &KxStakeOutPageX::OnLabel4)
    .onControl(kxm::BN_CLICKED, 21035, &KxStakeOutPageX::OnLabel5)
    .onControl(kxm::BN_CLICKED, 21036, &KxStakeOutPageX::OnLabel6);

KxStakeOutPageX::KxStakeOutPageX(KxReportHeader* header, int page, unsigned captionId)
    : KxPropertyPage(21030, captionId), m_header(header), m_page(page)
{
}

KxStakeOutPageX::~KxStakeOutPageX() = default;

bool KxStakeOutPageX::OnInitDialog()
{
    using namespace kxstakeoutpagex;
    for (int r = 0; r < kRows; ++r) {
        KxReportHeader::Row& row = m_header->At(m_page, r + 1);
        m_edits[r].Create(kEditFirst + r, this);
        m_edits[r].SetAllLabels(row.history, kHistoryLimit, 1);
        m_edits[r].SetWindowText(row.entry);
        m_edits[r].EnableWindow(!row.label.trimmed().isEmpty());
    }
    return KxPropertyPage::OnInitDialog();
}

void KxStakeOutPageX::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    for (int r = 0; r < kRows; ++r)
        kxw::DDX_Text(dx, kxstakeoutpagex::kLabelFirst + r, m_header->At(m_page, r + 1).label);
}

bool KxStakeOutPageX::OnSetActive()
{
    const bool active = KxPropertyPage::OnSetActive();
    if (m_edits[0].IsWindowEnabled())
        m_edits[0].SetFocus();
    return active;
}

bool KxStakeOutPageX::OnKillActive()
{
    for (int r = 0; r < kRows; ++r) {
        KxReportHeader::Row& row = m_header->At(m_page, r + 1);
        row.history = m_edits[r].GetAllLabels();
        row.entry = m_edits[r].GetWindowText();
    }
    return KxPropertyPage::OnKillActive();
}

void KxStakeOutPageX::EditLabel(int row)
{
    const int label = kxstakeoutpagex::kLabelFirst + row - 1;
    kxw::Wnd* labelWindow = GetDlgItem(label);
    if (!labelWindow)
        return;
    const QPoint at = labelWindow->ClientToScreen(QPoint(3, 2));
    KxMiniDialog box(at, kxstakeoutpagex::kLabelCaption, GetTextOf(label), this);
    box.SetHelpID(21030);
    if (box.DoModal() != IDOK)
        return;
    KxReportHeader::Row& entry = m_header->At(m_page, row);
    entry.label = box.GetText();
    SetTextOf(label, entry.label);
    KxEditBox& edit = m_edits[row - 1];
    const bool named = !entry.label.trimmed().isEmpty();
    edit.EnableWindow(named);
    if (named)
        edit.SetFocus();
}
