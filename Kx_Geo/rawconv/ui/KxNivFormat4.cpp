#include "rawconv/ui/KxNivFormat4.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxnivformat4
{
constexpr int kHeading = 6611, kConditionCaption = 6613, kFirstUse = 6614;

constexpr int UseId(int row)
{
    return kFirstUse + 3 * row;
}

constexpr KxRawTachyRowPage::LabelledRow Row(const char16_t* label, int row)
{
    return {label, {UseId(row) + 1, UseId(row) + 2, 15 + row}};
}

constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    Row(u"&Punktart (Code)", 0), Row(u"Attribut &1", 1), Row(u"Attribut &2", 2),
    Row(u"Attribut &3", 3),      Row(u"Attribut &4", 4), Row(u"Attribut &5", 5),
    Row(u"Attribut &6", 6),      Row(u"Attribut &7", 7), Row(u"Attribut &8", 8),
};
} // namespace kxnivformat4

KXW_REGISTER_RESOURCES(KxNivFormat4)
{
    using namespace kxnivformat4;
    kxw::Dlg d(6610, u"Attribute");
    d.font(u"Microsoft Sans Serif", 8).size(262, 150).label(kHeading, QString()).label(6612, u"Wort").label(
        kConditionCaption, u"Bedingung");
    for (int row = 0; row < KxNivFormat4::kRows; ++row)
        d.check(UseId(row), kRows[row].label).edit(UseId(row) + 1).edit(UseId(row) + 2);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 6611, QStringLiteral("Importieren?"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 6612, QStringLiteral("Exportieren?"));
}

KXW_MAP(KxNivFormat4, KxPropertyPage)
    .onControlRange(kxm::BN_CLICKED, kxnivformat4::UseId(0), kxnivformat4::UseId(KxNivFormat4::kRows - 1),
                    &KxNivFormat4::OnToggle);

KxNivFormat4::KxNivFormat4() : KxRawTachyRowPage(6610, kxnivformat4::kRows, {6612, 6613})
{
    whereCaption = QStringLiteral("Wort");
}

bool KxNivFormat4::OnInitDialog()
{
    using namespace kxnivformat4;
    if (import)
        for (int row = 0; row < kRows; ++row)
            used[static_cast<size_t>(row)] = where[static_cast<size_t>(row)].isEmpty() ? 0 : 1;
    KxRawTachyRowPage::OnInitDialog();
    SetDlgItemText(kHeading, kxw::LoadString(import ? 6611 : 6612));
    if (conditionCaption.isEmpty())
        if (kxw::Wnd* caption = GetDlgItem(kConditionCaption))
            caption->ShowWindow(kxm::SW_HIDE);
    return true;
}

bool KxNivFormat4::OnSetActive()
{
    if (!KxRawTachyRowPage::OnSetActive())
        return false;
    for (int row = 0; row < kRows; ++row)
        ApplyUse(row);
    return true;
}

void KxNivFormat4::DoDataExchange(kxw::DataExchange& dx)
{
    KxRawTachyRowPage::DoDataExchange(dx);
    for (int row = 0; row < kRows; ++row)
        kxw::DDX_Check(dx, kxnivformat4::UseId(row), used[static_cast<size_t>(row)]);
}

void KxNivFormat4::OnToggle(unsigned useId)
{
    const int row = (static_cast<int>(useId) - kxnivformat4::kFirstUse) / 3;
    if (row < 0 || row >= kRows)
        return;
    if (auto* box = dynamic_cast<kxw::Button*>(GetDlgItem(static_cast<int>(useId))))
        used[static_cast<size_t>(row)] = box->GetCheck();
    ApplyUse(row);
}

void KxNivFormat4::ApplyUse(int row)
{
    const bool on = used[static_cast<size_t>(row)] != 0;
    for (int id : {kxnivformat4::UseId(row) + 1, kxnivformat4::UseId(row) + 2})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id)))
            edit->SetReadOnly(!on);
}
