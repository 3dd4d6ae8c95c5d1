#include "rawconv/ui/KxRawTachy3.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

namespace kxrawtachy3
{
constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Name", {5721, 5722, 11}},
    {u"&Zielhöhe", {5723, 5724, 12}},
    {u"Prismen-Nr", {5643, 5644, 13}},
    {u"&Kontrollrichtung", {5725, 5726, 18}},
};
} // namespace kxrawtachy3

KXW_REGISTER_RESOURCES(KxRawTachy3)
{
    kxw::Dlg d = KxRawTachyRowPage::Template(5730, u"Zielpunkt", kxrawtachy3::kRows);
    d.check(5731, u"&Wechselnde Zielhöhe als Kommentar");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxRawTachy3::KxRawTachy3() : KxRawTachyRowPage(5730, kxrawtachy3::kRows)
{
}

void KxRawTachy3::DoDataExchange(kxw::DataExchange& dx)
{
    KxRawTachyRowPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, 5731, checkTargetHeight);
}
