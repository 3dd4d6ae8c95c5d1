// KxLandXMLLoadDlgPage1: the header entries of a LandXML document in a list.

#include "stdfile/ui/KxLandXMLLoadDlgPage1.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxLandXMLLoadDlgPage1)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The bar separates the two column titles; OnInitDialog fetches this text by the same number,
    // 7410.
    r.AddString(module, 7410, QStringLiteral("Bezeichner|Wert                        "));
    r.AddDialog(module, Dlg(7411, u"Information").font(u"Microsoft Sans Serif", 8).placeholder(7412, Kind::ListView));
}

namespace
{
/// Distance (pixels) of the list from every edge of the page.
constexpr int kLandXmlPage1Margin = 6;
} // namespace

// The list is not made here but in OnInitDialog, once the page has a window to be its parent.
KxLandXMLLoadDlgPage1::KxLandXMLLoadDlgPage1() : KxPropertyPage(kTemplateId) {}

KxLandXMLLoadDlgPage1::~KxLandXMLLoadDlgPage1() = default;

// OnInitDialog reads the rows once while building the list, so a later call would not change what
// is shown.
void KxLandXMLLoadDlgPage1::SetRows(const QStringList& names, const QStringList& values)
{
    m_names = names;
    m_values = values;
}

bool KxLandXMLLoadDlgPage1::OnInitDialog()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kListId), this, nullptr, 1)) {
        m_pList->SetTitle(kxframework::Text(7410, QStringLiteral("Bezeichner|Wert")), 1.0);
        m_pList->SetListMode(0, 1);
        const QString separator(m_pList->GetSeparator());
        // A name without a matching value still gets its row: with three names and two values,
        // value(2) returns an empty string and the third row shows the name alone.
        for (qsizetype row = 0; row < m_names.size(); ++row)
            m_pList->InsertItem(static_cast<int>(row), m_names[row] + separator + m_values.value(row), 0, 0);
    } else {
        // A null pointer marks the missing list, which OnPageSize and GetList rely on.
        m_pList.reset();
    }
    return KxPropertyPage::OnInitDialog();
}

void KxLandXMLLoadDlgPage1::OnPageSize(int type, LPARAM size)
{
    KxPropertyPage::OnSize(type, size);
    // A size message can arrive before the list exists.
    if (!m_pList || !m_pList->IsWindow())
        return;
    const QRect client = GetClientRect();
    // The margin counts on both sides: a client area of 200 by 150 pixels gives a list of 188 by
    // 138 at position 6, 6.
    m_pList->MoveWindow(kLandXmlPage1Margin, kLandXmlPage1Margin, client.width() - 2 * kLandXmlPage1Margin,
                        client.height() - 2 * kLandXmlPage1Margin);
}

KXW_MAP(KxLandXMLLoadDlgPage1, KxPropertyPage).on(kxm::WM_SIZE, &KxLandXMLLoadDlgPage1::OnPageSize);
