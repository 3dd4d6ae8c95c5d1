/*
 * Holds the numbered texts of the weighting rules, registers them in the module's string table and
 * loads them by number. Callers fill the placeholders through a formatter, so the number and order
 * of the placeholders in an entry must match the arguments passed in KxNetWeightRule.cpp. Several
 * texts come in pairs, the mgon form first and the arc second form under the next number, and the
 * callers pick between them by the angle unit.
 */
#include "rules/KxNetRuleTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Entries 28206 to 28209 are pieces of one sentence: the first is the constant part, and the
// others begin with " + " because they are appended to it.
const kxw::ResourceRegistry::StringEntry kNetRuleStrings[] = {
    {28171, "Die sich ergebende Standardabweichung liegt außerhalb des Bereichs %.5f ... %.1f.\n\nBitte die Einheiten "
            "der Parameter prüfen."},
    {28172, "Std.abw. aus dem Beobachtungsspeicher"},
    {28173, "%s mm + %s mm x D[km]"},
    {28174, "%.2f mm"},
    {28181, "%s mgon + %s mgon / D[km]"},
    {28182, "%s \" + %s \" / D[km]"},
    {28183, "&Konstanter Anteil (mgon)"},
    {28184, "&Konstanter Anteil (\")"},
    {28185, "&Zentrierfehler (mgon / D[km])"},
    {28186, "&Zentrierfehler (\" / D[km])"},
    {28187, "&Zentrierfehler (mm)"},
    {28188, "%s mgon + %s (mm Zentrierfehler)"},
    {28189, "%s \" + %s (mm Zentrierfehler)"},
    {28190, "%s mgon"},
    {28191, "%s \""},
    {28192, "%s mm"},
    {28201, "Nivellement (Strecken)|Nivellement (Aufstellungen)"},
    {28202, "Allgemeiner Ausdruck|Trigonometrisch"},
    {28203, "Gewichtung der Höhenunterschiede|Gewichtung der Höhenunterschiede (sonstige)"},
    {28204, "%s mm + %s mm x Wurzel (D[km])"},
    {28205, "%s mm + %s mm x Wurzel (Aufstellungen)"},
    {28206, "%s mm"},
    {28207, " + %s mm x Wurzel (D[km])"},
    {28208, " + %s mm x D[km]"},
    {28209, " + %s mm x DxD[km]"},
    {28211, "%s mgon; %s mm (ih-th); %s (Refr.)"},
    {28212, "%s \"; %s mm (ih-th); %s (Refr.)"},
    {28213, "Winkelgenauigkeit (mgon)"},
    {28214, "Winkelgenauigkeit (\")"},
    {28221,
     "%s mm + %s mm x Wurzel(D[km]) + %s mm x D[km] + %s mm x DxD[km] + Zentriergenauigkeit Lage=%s mm Höhe=%s mm."},
    {28222, "Genauigkeit der Auswertung x %s + Zentriergenauigkeit Lage=%s mm Höhe=%s mm."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNetRuleTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kNetRuleStrings);
}

QString kxnetrules::Text(unsigned id)
{
    // The result of the load is not passed on, so a caller gets only the text and no sign of
    // failure.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
