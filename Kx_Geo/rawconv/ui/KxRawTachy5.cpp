#include "rawconv/ui/KxRawTachy5.h"

#include "platform/KxResourceRegistry.h"

namespace kxrawtachy5
{
constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Davor", {5663, 5664, 14}},
    {u"&Links", {5666, 5667, 15}},
    {u"&Hinter", {5669, 5670, 16}},
    {u"&Rechts", {5672, 5673, 17}},
    {u"&Ein", {5745, 5746, 19}},
    {u"&Aus", {5721, 5722, 20}},
};
} // namespace kxrawtachy5

KXW_REGISTER_RESOURCES(KxRawTachy5)
{
    kxw::Dlg d = KxRawTachyRowPage::Template(5750, u"Extras", kxrawtachy5::kRows);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxRawTachy5::KxRawTachy5() : KxRawTachyRowPage(5750, kxrawtachy5::kRows)
{
}
