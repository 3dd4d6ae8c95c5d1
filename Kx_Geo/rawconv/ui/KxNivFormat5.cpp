#include "rawconv/ui/KxNivFormat5.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxnivformat5
{
constexpr int kDecimalsLabel = 6650, kDecimals = 6661;

constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Projekt", {6651, 6652, 0}},     {u"&Trupp", {6653, 6654, 1}},      {u"&Datum", {6655, 6656, 4}},
    {u"&Uhrzeit", {6657, 6658, 5}},     {u"Temperatur", {6659, 6660, 7}}, {u"&Luftdruck", {6662, 6663, 6}},
};
} // namespace kxnivformat5

KXW_REGISTER_RESOURCES(KxNivFormat5)
{
    using namespace kxnivformat5;
    kxw::Dlg d = KxRawTachyRowPage::Template(6650, u"Projekt", kRows, {6612, 6613});
    d.label(kDecimalsLabel, u"Dez.").dropList(kDecimals);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxNivFormat5::KxNivFormat5() : KxRawTachyRowPage(6650, kxnivformat5::kRows, {6612, 6613})
{
}

bool KxNivFormat5::OnInitDialog()
{
    using namespace kxnivformat5;
    if (auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kDecimals)))
        for (const char16_t* decimals : {u"0", u"1", u"2", u"3"})
            list->AddString(QString::fromUtf16(decimals));
    if (temperatureDecimals < 0 || temperatureDecimals > 2)
        temperatureDecimals = 0;
    KxRawTachyRowPage::OnInitDialog();
    for (int id : {kDecimalsLabel, kDecimals})
        if (kxw::Wnd* control = GetDlgItem(id))
            control->ShowWindow(showDecimals ? kxm::SW_SHOW : kxm::SW_HIDE);
    return true;
}

void KxNivFormat5::DoDataExchange(kxw::DataExchange& dx)
{
    KxRawTachyRowPage::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kxnivformat5::kDecimals, temperatureDecimals);
}
