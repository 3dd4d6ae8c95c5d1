#include "rawconv/ui/KxRawTachyRowPage.h"

#include "platform/KxDataExchange.h"

namespace kxrawtachyrowpage
{
constexpr KxRawTachyRowPage::CaptionIds kRawCaptions{5641, 5642};
} // namespace kxrawtachyrowpage

KxRawTachyRowPage::KxRawTachyRowPage(unsigned templateId, std::span<const LabelledRow> rows)
    : KxRawTachyRowPage(templateId, rows, kxrawtachyrowpage::kRawCaptions)
{
}

KxRawTachyRowPage::KxRawTachyRowPage(unsigned templateId, std::span<const LabelledRow> rows, CaptionIds captions)
    : KxPropertyPage(templateId), where(rows.size()), condition(rows.size()), m_captions(captions),
      m_flags(rows.size(), 1)
{
    for (const LabelledRow& row : rows)
        m_rows.push_back(row.row);
}

kxw::Dlg KxRawTachyRowPage::Template(unsigned templateId, const char16_t* caption, std::span<const LabelledRow> rows)
{
    return Template(templateId, caption, rows, kxrawtachyrowpage::kRawCaptions);
}

kxw::Dlg KxRawTachyRowPage::Template(unsigned templateId, const char16_t* caption, std::span<const LabelledRow> rows,
                                     CaptionIds captions)
{
    kxw::Dlg d(templateId, caption);
    d.font(u"Microsoft Sans Serif", 8).size(262, 150).label(captions.where, u"Wo?").label(captions.condition, u"Bedingung");
    for (const LabelledRow& row : rows)
        d.label(-1, row.label).edit(row.row.whereId).edit(row.row.conditionId);
    return d;
}

void KxRawTachyRowPage::SetOptionFlags(std::initializer_list<int> flags)
{
    size_t row = 0;
    for (int flag : flags)
        if (row < m_flags.size())
            m_flags[row++] = flag;
}

bool KxRawTachyRowPage::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const bool available = m_flags[row] != 0;
        if (kxw::Wnd* whereField = GetDlgItem(m_rows[row].whereId))
            whereField->EnableWindow(available);
        if (kxw::Wnd* conditionField = GetDlgItem(m_rows[row].conditionId))
            conditionField->EnableWindow(available && !conditionCaption.isEmpty());
    }
    return true;
}

void KxRawTachyRowPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, m_captions.where, whereCaption);
    kxw::DDX_Text(dx, m_captions.condition, conditionCaption);
    for (size_t row = 0; row < m_rows.size(); ++row) {
        kxw::DDX_Text(dx, m_rows[row].whereId, where[row]);
        kxw::DDX_Text(dx, m_rows[row].conditionId, condition[row]);
    }
}
