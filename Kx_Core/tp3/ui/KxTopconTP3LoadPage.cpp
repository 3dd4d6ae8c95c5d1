/*
 * Shows one list of layers with tick boxes, from a template that the points and lines pages share
 * apart from id and caption. OnInitDialog fills the list from the caller's layers and flags, and
 * OnListCheck writes the ticks back into the same vector, so row number, layer index and flag
 * index must stay equal.
 */
#include "tp3/ui/KxTopconTP3LoadPage.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxtopcontp3loadpage
{
kxw::Dlg Template(unsigned id, const char16_t* caption)
{
    return kxw::Dlg(id, caption)
        .font(u"Microsoft Sans Serif", 8)
        .size(200, 120)
        .placeholder(KxTopconTP3LoadPage::kList, kxw::Kind::ListView)
        .at(6, 6, 188, 108);
}
} // namespace kxtopcontp3loadpage

KXW_REGISTER_RESOURCES(KxTopconTP3LoadPage)
{
    using P = KxTopconTP3LoadPage;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxtopcontp3loadpage::Template(P::kPointsTemplateId, u"Punkte"));
    r.AddDialog(module, kxtopcontp3loadpage::Template(P::kLinesTemplateId, u"Linien"));
    r.AddString(module, P::kTitlesText, QStringLiteral("Layer/Ebene|Anzahl"));
}

KXW_MAP(KxTopconTP3LoadPage, KxPropertyPage).on(kxm::ListCheck, &KxTopconTP3LoadPage::OnListCheck);

KxTopconTP3LoadPage::KxTopconTP3LoadPage(unsigned templateId, const QStringList& layers,
                                         std::vector<std::uint32_t>& flags)
    : KxPropertyPage(templateId), m_layers(layers), m_flags(flags)
{
    AddResizingCtrl(AddResizingBand(2), kList, 2);
}

KxTopconTP3LoadPage::~KxTopconTP3LoadPage() = default;

bool KxTopconTP3LoadPage::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list the page still opens; the null pointer makes OnListCheck return at once.
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return true;
    }
    m_pList->SetTitle(kTitlesText, 1.0);
    m_pList->SetListMode(1, 0);
    for (qsizetype row = 0; row < m_layers.size(); ++row) {
        // The flags may be fewer than the layers: with 3 layers and 2 flags the third row starts
        // unticked.
        const bool ticked = static_cast<std::size_t>(row) < m_flags.size() && m_flags[static_cast<std::size_t>(row)];
        m_pList->InsertItem(static_cast<int>(row), m_layers[row], static_cast<std::uint64_t>(row), ticked ? 1 : 0);
    }
    return true;
}

/// Every row's tick into the flag of its layer.
void KxTopconTP3LoadPage::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pList) return;
    // Bounded by the rows present, so a message arriving while the list is being filled leaves the
    // flags of later rows alone. Rows beyond the flags are skipped, as the vector is never
    // enlarged.
    for (int row = 0; row < m_pList->GetItemCount() && static_cast<std::size_t>(row) < m_flags.size(); ++row)
        m_flags[static_cast<std::size_t>(row)] = m_pList->GetCheck(row) ? 1u : 0u;
}
