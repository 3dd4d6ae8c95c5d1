#include "rawconv/ui/KxNivFormat3.h"

#include "platform/KxResourceRegistry.h"

namespace kxnivformat3
{
constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Paar AB", {6651, 6652, 9}},
    {u"&Latte einzeln", {6674, 6675, 10}},
    {u"&Umgekehrt", {6601, 6602, 11}},
};
} // namespace kxnivformat3

KXW_REGISTER_RESOURCES(KxNivFormat3)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxRawTachyRowPage::Template(6600, u"Latten", kxnivformat3::kRows, {6612, 6613}));
}

KxNivFormat3::KxNivFormat3() : KxRawTachyRowPage(6600, kxnivformat3::kRows, {6612, 6613})
{
}
