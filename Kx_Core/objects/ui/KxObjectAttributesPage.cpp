// KxObjectAttributesPage: the attribute values of one record - the rows, the value edits and the links.

#include "objects/ui/KxObjectAttributesPage.h"

#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxStrings.h"

namespace kxobjectattributespage
{
constexpr unsigned kTitlesId = 7082;
constexpr unsigned kPromptsId = 7041;
constexpr int kValueColumn = 1;
/// Core setting "Verwende Relative Pfade bei Drag and Drop".
constexpr unsigned kRelativePathsSetting = 57;
} // namespace kxobjectattributespage

KXW_REGISTER_RESOURCES(KxObjectAttributesPage)
{
    using namespace kxobjectattributespage;
    using P = KxObjectAttributesPage;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kTitlesId), QStringLiteral("Attributname|Wert           "));
    r.AddString(module, int(kPromptsId), QStringLiteral("|Wert des Attributs"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Attribute")
                            .font(u"Microsoft Sans Serif", 8)
                            .style(kxw::ws::Child)
                            .size(200, 120)
                            .placeholder(P::kList, kxw::Kind::ListView)
                            .at(7, 7, 186, 106));
}

KXW_MAP(KxObjectAttributesPage, KxPropertyPage)
    .on(kxm::ListChanged, &KxObjectAttributesPage::OnListChanged)
    .on(kxm::ListClick, &KxObjectAttributesPage::OnListClick)
    .on(kxm::WM_SIZE, &KxObjectAttributesPage::OnPageSize);

KxObjectAttributesPage::KxObjectAttributesPage() : KxPropertyPage(kTemplateId) {}

KxObjectAttributesPage::~KxObjectAttributesPage()
{
    if (m_pList && m_pList->IsWindow()) m_pList->DestroyWindow();
}

QString KxObjectAttributesPage::SlotName(int slot) const
{
    QString name;
    if (m_pInfo && m_pInfo->pObjType) m_pInfo->pObjType->GetAttributeName(slot, &name, 0, 0);
    return name;
}

bool KxObjectAttributesPage::OnInitDialog()
{
    using namespace kxobjectattributespage;
    KxPropertyPage::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return true;
    }
    m_pList->SetTitle(kTitlesId, 1.0);
    m_pList->EnableEdit(kPromptsId, nullptr, 0, 0, 0);
    if (KxCoreServices::IsInstalled() && KxCoreServices::Get().GetSetting(KxCoreServices::kListHyperlinks))
        m_pList->EnableHyperlinks(kValueColumn, 1, KxCoreServices::Get().GetSetting(kRelativePathsSetting));
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    for (int slot = 0; slot < maxAtt; ++slot) {
        const QString value = m_pInfo ? StrPart(m_pInfo->attributes, slot, u'|') : QString();
        m_pList->InsertItem(slot, kxw::Format(QStringLiteral("(%d) "), slot + 1) + SlotName(slot) + u'|' + value, 0);
    }
    return true;
}

void KxObjectAttributesPage::RefreshAttributeNames()
{
    if (!m_pList) return;
    const int maxAtt = std::min(KxObjectTypes::GetMaxAtt(), m_pList->GetItemCount());
    for (int slot = 0; slot < maxAtt; ++slot)
        m_pList->SetItemText(slot, 0, SlotName(slot));
}

kxw::LRESULT KxObjectAttributesPage::OnListChanged(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (!m_pList || !m_pInfo || kxw::ListChange::decode(wParam).code != kxw::ListChange::Changed) return 0;
    const int row = m_pList->GetCurSel();
    if (row < 0) return 0;
    StrSetPart(m_pInfo->attributes, row, m_pList->GetItemText(row, kxobjectattributespage::kValueColumn), u'|');
    return 0;
}

kxw::LRESULT KxObjectAttributesPage::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Only a left press and a left double click open a link.
    if (!m_pList || (click.kind & 13) != 0 || click.row < 0 || !m_pList->IsHyperlinkColumn(click.column)) return 0;
    const QString link = m_pList->GetHyperlink(click.row, click.column);
    if (KxListCoreLinks::IsHyperlink(link)) m_pList->ExecuteHyperlink(link);
    return 0;
}

void KxObjectAttributesPage::OnPageSize(int type, kxw::LPARAM size)
{
    KxPropertyPage::OnSize(type, size);
    if (!m_pList || !m_pList->IsWindow()) return;
    const QRect list = ScreenToClient(m_pList->GetWindowRect());
    const QRect client = GetClientRect();
    m_pList->MoveWindow(list.left(), list.top(), client.right() + 1 - list.left(), client.bottom() + 1 - list.top());
}
