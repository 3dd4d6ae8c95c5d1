// KxObjectAttributesPage: the attribute values of an object information on a property page.

#include "ptedit/ui/KxObjectAttributesPage.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>
#include <vector>

// Builds a page of ten label and value pairs and moves attribute values between its fields and the
// bound object information. Showing the page splits the stored attributes into one string per
// slot. Leaving it joins the field texts into the attributes again, so typed text reaches the
// object information at that moment and not while typing. Both directions do nothing while the
// window or the binding is absent.
KXW_REGISTER_RESOURCES(KxObjectAttributesPage)
{
    using P = KxObjectAttributesPage;
    kxw::Dlg page(P::kTemplateId, u"Attribute");
    page.font(u"Microsoft Sans Serif", 8).size(200, 10 + 14 * P::kMaxFields);
    for (int k = 0; k < P::kMaxFields; ++k)
        page.label(P::kFirstLabelId + k, u"").at(7, 9 + 14 * k, 80, 8).edit(P::kFirstValueId + k).at(90, 7 + 14 * k,
                                                                                                       100, 12);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), page);
}

KxObjectAttributesPage::KxObjectAttributesPage() : KxPropertyPage(kTemplateId) {}

int KxObjectAttributesPage::FieldCount() const
{
    // The template has controls for kMaxFields slots, so a larger setting is cut: 12 gives 10, and
    // a negative one gives 0.
    return std::clamp(KxObjectTypes::GetMaxAtt(), 0, kMaxFields);
}

bool KxObjectAttributesPage::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    // The template creates ten pairs, so the surplus ones are hidden. With 8 fields these are k =
    // 8 and 9, controls 11649, 11659, 11650 and 11660.
    for (int k = FieldCount(); k < kMaxFields; ++k) {
        for (const int id : {kFirstLabelId + k, kFirstValueId + k})
            if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    }
    RefreshAttributeNames();
    ShowValues();
    return true;
}

void KxObjectAttributesPage::RefreshAttributeNames()
{
    if (!IsWindow()) return;
    const KxObjectType* type = m_pInfo ? m_pInfo->pObjType : nullptr;
    for (int k = 0; k < FieldCount(); ++k) {
        // The numbered name is what the label shows when no object type is bound.
        QString name = QStringLiteral("Attribut %1").arg(k + 1);
        if (type) type->GetAttributeName(k, &name, 0, 1);
        SetTextOf(kFirstLabelId + k, name);
    }
}

void KxObjectAttributesPage::ShowValues()
{
    if (!IsWindow() || !m_pInfo) return;
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(m_pInfo->attributes, parts);
    // Slots without a stored value are blanked, which also removes text left from a previously
    // bound object.
    for (int k = 0; k < FieldCount(); ++k)
        SetTextOf(kFirstValueId + k, k < int(parts.size()) ? parts[size_t(k)] : QString());
}

void KxObjectAttributesPage::TakeValues()
{
    if (!IsWindow() || !m_pInfo) return;
    std::vector<QString> parts;
    // Starting from the stored values keeps those behind the last shown field: with 9 values and 8
    // fields the ninth is written back unchanged.
    KxObjectType::AttributesToStrings(m_pInfo->attributes, parts);
    // The list may grow here but is not shortened, since shortening would drop those extra values.
    if (int(parts.size()) < FieldCount()) parts.resize(size_t(FieldCount()));
    for (int k = 0; k < FieldCount(); ++k)
        parts[size_t(k)] = GetTextOf(kFirstValueId + k);
    m_pInfo->attributes = KxObjectType::StringsToAttributes(parts);
}

bool KxObjectAttributesPage::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    RefreshAttributeNames();
    ShowValues();
    return result;
}

bool KxObjectAttributesPage::OnKillActive()
{
    // The values are stored before the base class answers, so they are kept whatever it returns.
    TakeValues();
    return KxPropertyPage::OnKillActive();
}
