#include "rawconv/ui/KxRawTachy2.h"

#include "platform/KxResourceRegistry.h"

namespace kxrawtachy2
{
constexpr KxRawTachyRowPage::LabelledRow kRows[] = {
    {u"&Name", {5721, 5722, 7}},
    {u"&Instr.höhe", {5723, 5724, 8}},
    {u"Instrument-Nr", {5643, 5644, 9}},
    {u"&Punktart", {5725, 5726, 10}},
};
} // namespace kxrawtachy2

KXW_REGISTER_RESOURCES(KxRawTachy2)
{
    kxw::Dlg d = KxRawTachyRowPage::Template(5720, u"Standpunkt", kxrawtachy2::kRows);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxRawTachy2::KxRawTachy2() : KxRawTachyRowPage(5720, kxrawtachy2::kRows)
{
}
