/*
 * Puts the German texts of the slope constructions into the string table, each under its number
 * from the header and all under the one module name KXW_MODULE_NAME.
 */
#include "model/KxDtmSlopeTexts.h"

#include "platform/KxResourceRegistry.h"

#include <QString>

namespace
{
void RegisterStringsDtmSlope(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        unsigned id;
        // Parts are separated by "|" and keep their order. The leading blanks count: each mask in
        // kSectionLabels is 16 characters long, such as 5 blanks + "Schnitt" (7) + "#**#" (4).
        const char* text;
    } strings[] = {
        {kxdtmslope::kKindNames, "Baugrube|Deponie|Terrasse"},
        {kxdtmslope::kCrossing,
         "Unzulässige Schnitte in der Böschung.\n\nKomplexe Baugruben oder Deponien müssen in mehreren Teilschritten "
         "erstellt werden."},
        {kxdtmslope::kBordersCut,
         "Die Konstruktion schneidet die DGM-Aussengrenze.\n\nDie Aussengrenze wird daher nicht in das neue DGM "
         "übernommen!"},
        {kxdtmslope::kHolesCut,
         "Die Konstruktion schneidet Aussparungsflächen, die dann fehlerhaft übernommen werden.\n\nBitte entfernen "
         "Sie die betroffenen Aussparungsflächen und führen Sie die Konstruktion erneut aus."},
        {kxdtmslope::kTooClose,
         "Das neue Modell kann nicht vermascht werden, da %Id Punkt(e) zu nahe neben anderen Punkten liegen "
         "(< 1mm).\nDie Ursache liegt zumeist an sehr steilen Böschungsneigungen (z.B 1000 : 1), so dass "
         "konstruierte Punkte fast exakt über ihren Fußpunkten liegen.\n\nBitte passen Sie die Böschungsneigungen "
         "an."},
        {kxdtmslope::kSectionLabels, "Boeschung|     Schnitt#**#|       Basis#**#|   Boeschung#**#"},
        {kxdtmslope::kNoDaylight, "Es konnte keine Schnittlinie mit dem DGM ermittelt werden."},
    };
    // The literals hold umlauts as UTF-8, two bytes each, so they need fromUtf8; a Latin-1
    // conversion would turn each into two characters.
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}
} // namespace

KXW_REGISTER_RESOURCES(KxDtmSlopeTexts)
{
    RegisterStringsDtmSlope(r);
}
