/*
 * Shows six rows of one KxReportHeader page and keeps them in step with the header by two routes.
 * Labels pass through the data exchange and are written to the header as soon as EditLabel is
 * confirmed. Entries and their histories are loaded into the edit boxes in OnInitDialog and return
 * to the header in OnKillActive, so the header is current only after the page has been left.
 */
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
/// Offsets from the page's template id: the ">" buttons, the labels and the entries of the rows, the caption
/// of the label editor.
constexpr int kButtonFirst = 1, kLabelFirst = 7, kEditFirst = 13;
// No control of the template has this offset; it is only passed to the small label box, as 21049
// for template 21030.
constexpr int kLabelCaption = 19;
} // namespace kxstakeoutpagex

KXW_REGISTER_RESOURCES(KxStakeOutPageX)
{
    using namespace kxstakeoutpagex;
    // Both templates have the same layout and differ only in their base id. For 21030 the first
    // row has button 21031, label 21037 and entry 21043, and the last row ends at 21048, just
    // below the caption's 21049.
    for (const int tpl : {KxStakeOutPageX::kStakeOutTemplate, KxStakeOutPageX::kRawReportTemplate}) {
        kxw::Dlg d(unsigned(tpl), u"Kopf");
        d.font(u"Microsoft Sans Serif", 8).size(262, 130);
        for (int row = 0; row < KxStakeOutPageX::kRows; ++row) {
            const int y = 10 + 18 * row;
            d.button(tpl + kButtonFirst + row, u">").at(7, y, 12, 12);
            d.label(tpl + kLabelFirst + row, QString()).at(24, y + 2, 80, 10);
            d.edit(tpl + kEditFirst + row).at(108, y, 146, 12);
        }
        r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    }
}

// The buttons of both templates are listed because the map is shared by the class; another
// template would need its own six lines.
KXW_MAP(KxStakeOutPageX, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, 21031, &KxStakeOutPageX::OnLabel1)
    .onControl(kxm::BN_CLICKED, 21032, &KxStakeOutPageX::OnLabel2)
    .onControl(kxm::BN_CLICKED, 21033, &KxStakeOutPageX::OnLabel3)
    .onControl(kxm::BN_CLICKED, 21034, &KxStakeOutPageX::OnLabel4)
    .onControl(kxm::BN_CLICKED, 21035, &KxStakeOutPageX::OnLabel5)
    .onControl(kxm::BN_CLICKED, 21036, &KxStakeOutPageX::OnLabel6)
    .onControl(kxm::BN_CLICKED, 21971, &KxStakeOutPageX::OnLabel1)
    .onControl(kxm::BN_CLICKED, 21972, &KxStakeOutPageX::OnLabel2)
    .onControl(kxm::BN_CLICKED, 21973, &KxStakeOutPageX::OnLabel3)
    .onControl(kxm::BN_CLICKED, 21974, &KxStakeOutPageX::OnLabel4)
    .onControl(kxm::BN_CLICKED, 21975, &KxStakeOutPageX::OnLabel5)
    .onControl(kxm::BN_CLICKED, 21976, &KxStakeOutPageX::OnLabel6);

KxStakeOutPageX::KxStakeOutPageX(KxReportHeader* header, int page, unsigned captionId, int templateId)
    : KxPropertyPage(unsigned(templateId), captionId), m_header(header), m_page(page), m_template(templateId)
{
}

KxStakeOutPageX::~KxStakeOutPageX() = default;

bool KxStakeOutPageX::OnInitDialog()
{
    using namespace kxstakeoutpagex;
    for (int r = 0; r < kRows; ++r) {
        // Header rows count from 1, the edit boxes from 0.
        KxReportHeader::Row& row = m_header->At(m_page, r + 1);
        // Each box is attached by the id of its template control, so the ids must match those
        // given out in the resource block.
        m_edits[r].Create(m_template + kEditFirst + r, this);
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
        kxw::DDX_Text(dx, m_template + kxstakeoutpagex::kLabelFirst + r, m_header->At(m_page, r + 1).label);
}

bool KxStakeOutPageX::OnSetActive()
{
    const bool active = KxPropertyPage::OnSetActive();
    // Only the first row is tried; when it is disabled, the focus stays where the base class left
    // it.
    if (m_edits[0].IsWindowEnabled())
        m_edits[0].SetFocus();
    return active;
}

bool KxStakeOutPageX::OnKillActive()
{
    // Disabled rows are written back too, so an entry whose label was removed keeps its text.
    for (int r = 0; r < kRows; ++r) {
        KxReportHeader::Row& row = m_header->At(m_page, r + 1);
        row.history = m_edits[r].GetAllLabels();
        row.entry = m_edits[r].GetWindowText();
    }
    return KxPropertyPage::OnKillActive();
}

void KxStakeOutPageX::EditLabel(int row)
{
    // Row 3 on template 21030 gives 21030 + 7 + 3 - 1 = 21039.
    const int label = m_template + kxstakeoutpagex::kLabelFirst + row - 1;
    kxw::Wnd* labelWindow = GetDlgItem(label);
    if (!labelWindow)
        return;
    const QPoint at = labelWindow->ClientToScreen(QPoint(3, 2));
    KxMiniDialog box(at, unsigned(m_template + kxstakeoutpagex::kLabelCaption), GetTextOf(label), this);
    box.SetHelpID(unsigned(m_template));
    if (box.DoModal() != IDOK)
        return;
    KxReportHeader::Row& entry = m_header->At(m_page, row);
    entry.label = box.GetText();
    SetTextOf(label, entry.label);
    KxEditBox& edit = m_edits[row - 1];
    // A label of blanks counts as none: the entry is disabled but its text is not cleared.
    const bool named = !entry.label.trimmed().isEmpty();
    edit.EnableWindow(named);
    if (named)
        edit.SetFocus();
}
