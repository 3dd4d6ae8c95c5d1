#include "rawconv/ui/KxNivFormat2.h"

#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxnivformat2
{
constexpr int kFirstChoice = 6593, kUpperLimit = 6597, kLowerLimit = 6554, kMask = 6555, kOrder = 6598;
constexpr int kChoices[] = {6593, 6594, 6595, 6596, 6556};

constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Niv-Linie", {6591, 6592, 2}},
    {u"&Instrument", {6662, 6663, 3}},
};
} // namespace kxnivformat2

KXW_REGISTER_RESOURCES(KxNivFormat2)
{
    using namespace kxnivformat2;
    kxw::Dlg d = KxRawTachyRowPage::Template(6590, u"Messung", kRows, {6612, 6613});
    d.label(-1, u"&WP-Erkennung")
        .radio(6593, u"1-2-3-4...        (Bitte später überprüfen!)", kxw::tpl::Group | kxw::tpl::TabStop)
        .radio(6594, u"00000000")
        .radio(6595, u">=")
        .radio(6596, u"< ")
        .radio(6556, u"= ")
        .edit(kUpperLimit, QString(), kxw::tpl::Group | kxw::tpl::TabStop)
        .edit(kLowerLimit)
        .edit(kMask)
        .label(-1, u"(Maske mit '*' oder '?')")
        .check(kOrder, u"Messfolge auf jedem Standpunkt ist R-V-R-V");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxNivFormat2, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, 6593, &KxNivFormat2::UpdateModeFields)
    .onControl(kxm::BN_CLICKED, 6594, &KxNivFormat2::UpdateModeFields)
    .onControl(kxm::BN_CLICKED, 6595, &KxNivFormat2::UpdateModeFields)
    .onControl(kxm::BN_CLICKED, 6596, &KxNivFormat2::UpdateModeFields)
    .onControl(kxm::BN_CLICKED, 6556, &KxNivFormat2::UpdateModeFields);

KxNivFormat2::KxNivFormat2() : KxRawTachyRowPage(6590, kxnivformat2::kRows, {6612, 6613})
{
}

void KxNivFormat2::SetOptionFlags(int lineRow, int instrumentRow, int firstChoice, int orderBox)
{
    KxRawTachyRowPage::SetOptionFlags({lineRow, instrumentRow});
    m_firstChoice = firstChoice;
    m_orderBox = orderBox;
}

bool KxNivFormat2::OnInitDialog()
{
    using namespace kxnivformat2;
    if (!m_firstChoice && changePoints == 0)
        changePoints = 1;
    KxRawTachyRowPage::OnInitDialog();
    if (kxw::Wnd* first = GetDlgItem(kFirstChoice))
        first->EnableWindow(m_firstChoice != 0);
    if (kxw::Wnd* order = GetDlgItem(kOrder))
        order->EnableWindow(m_orderBox != 0);
    UpdateModeFields();
    return true;
}

void KxNivFormat2::DoDataExchange(kxw::DataExchange& dx)
{
    using namespace kxnivformat2;
    KxRawTachyRowPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kFirstChoice, changePoints);
    kxw::DDX_Text(dx, kUpperLimit, upperLimit);
    kxw::DDX_Text(dx, kLowerLimit, lowerLimit);
    kxw::DDX_Text(dx, kMask, mask);
    kxw::DDX_Check(dx, kOrder, sightOrderRVRV);
}

void KxNivFormat2::UpdateModeFields()
{
    using namespace kxnivformat2;
    UpdateData(true);
    const struct
    {
        int id;
        int choice;
    } fields[] = {{kUpperLimit, 2}, {kLowerLimit, 3}, {kMask, 4}};
    for (const auto& field : fields)
        if (kxw::Wnd* edit = GetDlgItem(field.id))
            edit->EnableWindow(changePoints == field.choice);
}
