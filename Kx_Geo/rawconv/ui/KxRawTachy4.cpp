#include "rawconv/ui/KxRawTachy4.h"

#include "platform/KxResourceRegistry.h"

namespace kxrawtachy4
{
constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Projekt", {5643, 5644, 0}},
    {u"&Trupp", {5743, 5744, 1}},
    {u"&Datum", {5741, 5742, 2}},
    {u"&Uhrzeit", {5723, 5724, 3}},
    {u"Temperatur", {5745, 5746, 5}},
    {u"&Luftdruck", {5721, 5722, 4}},
};
} // namespace kxrawtachy4

KXW_REGISTER_RESOURCES(KxRawTachy4)
{
    kxw::Dlg d = KxRawTachyRowPage::Template(5740, u"Projekt", kxrawtachy4::kRows);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxRawTachy4::KxRawTachy4() : KxRawTachyRowPage(5740, kxrawtachy4::kRows)
{
}
