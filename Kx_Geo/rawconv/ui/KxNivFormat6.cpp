#include "rawconv/ui/KxNivFormat6.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxnivformat6
{
constexpr int kCenterLine = 6671, kDefaultCenterLine = 6673;
constexpr int kStations[] = {6674, 6675, 6653, 6654};
constexpr int kStationOnRow = 1, kStationOffRow = 2, kOffsetRow = 3;

constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Achsname", {6671, 6672, 12}},
    {u"Station &Ein", {6674, 6675, 13}},
    {u"&Aus", {6653, 6654, 14}},
    {u"Achsabstand", {6676, 6677, 8}},
};
} // namespace kxnivformat6

KXW_REGISTER_RESOURCES(KxNivFormat6)
{
    using namespace kxnivformat6;
    kxw::Dlg d = KxRawTachyRowPage::Template(6670, u"Profile", kRows, {6612, 6613});
    d.edit(kDefaultCenterLine).label(-1, u"(falls nicht registriert)");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 6670, QStringLiteral("Achsname"));
}

KXW_MAP(KxNivFormat6, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, kxnivformat6::kCenterLine, &KxNivFormat6::UpdateRows)
    .onControl(kxm::EN_CHANGE, kxnivformat6::kDefaultCenterLine, &KxNivFormat6::UpdateRows)
    .onControl(kxm::EN_CHANGE, 6674, &KxNivFormat6::UpdateRows)
    .onControl(kxm::EN_CHANGE, 6675, &KxNivFormat6::UpdateRows)
    .onControl(kxm::EN_CHANGE, 6653, &KxNivFormat6::UpdateRows)
    .onControl(kxm::EN_CHANGE, 6654, &KxNivFormat6::UpdateRows);

KxNivFormat6::KxNivFormat6() : KxRawTachyRowPage(6670, kxnivformat6::kRows, {6612, 6613})
{
}

bool KxNivFormat6::OnInitDialog()
{
    using namespace kxnivformat6;
    if (defaultCenterLine.isEmpty())
        defaultCenterLine = kxw::LoadString(6670);
    KxRawTachyRowPage::OnInitDialog();
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kDefaultCenterLine)))
        name->SetLimitText(16);
    UpdateRows();
    return true;
}

void KxNivFormat6::DoDataExchange(kxw::DataExchange& dx)
{
    KxRawTachyRowPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kxnivformat6::kDefaultCenterLine, defaultCenterLine);
}

void KxNivFormat6::UpdateRows()
{
    using namespace kxnivformat6;
    const auto text = [this](int id) {
        kxw::Wnd* field = GetDlgItem(id);
        return field ? field->GetWindowText() : QString();
    };
    const auto enable = [this](int row, bool on) {
        if (kxw::Wnd* whereField = GetDlgItem(RowAt(row).whereId))
            whereField->EnableWindow(on);
        if (kxw::Wnd* conditionField = GetDlgItem(RowAt(row).conditionId))
            conditionField->EnableWindow(on && !conditionCaption.isEmpty());
    };
    const bool centerLine = !text(kCenterLine).isEmpty() || !text(kDefaultCenterLine).isEmpty();
    bool station = false;
    for (int id : kStations)
        station = station || !text(id).isEmpty();
    enable(kStationOnRow, centerLine);
    enable(kStationOffRow, centerLine);
    enable(kOffsetRow, centerLine && station);
}
