/*
 * Holds the adjustment's message table and hands out single texts by number. The table goes into
 * the registry under the module's name, and Text reads it back through the general string loader,
 * so a text can be found only after registration has run.
 */
#include "adjust/KxNetAdjustTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Placeholders must match the arguments of the callers in number, type and order: 29404 takes two
// floating-point values, in KxNetAdjustment::CheckSigma0 the set sigma and then the suggested one.
// Parts after a vertical bar are the answer buttons, counted from 1. With "|&Ja|&Nein" the callers
// compare the answer with 1 to go on, so the button that continues has to stay first.
const kxw::ResourceRegistry::StringEntry kStringsKxNetAdjustTexts[] = {
    {29400, "Aufstellen der Normalgleichungen"},
    {29401, "Netz gegen Drehung gesichert"},
    {29402, "Das Netz '%s' kann als Teil der Deformationsanalyse nicht als freies Netz ausgeglichen werden.\n\nBitte "
            "dieses einzelne Netz frei ausgleichen (eventuelle feste Koordinaten entfernen) und den Grund klären."},
    {29403, "In der Lagerung wurde der Ausgleich fehlender Anschlusspunkte eingeschaltet, obwohl das Netz schon "
            "Anschlusspunkte hat, die diese Defekte beheben.\n\nBitte die Einstellungen prüfen, falls sie nicht "
            "absichtlich gewählt wurden."},
    {29404, "Die Standardabweichung der Gewichtseinheit ist auf %.6f (m) gesetzt; die Genauigkeit der Beobachtungen "
            "legt aber einen Wert von %.6f (m) nahe. Trotzdem fortfahren?|&Ja|&Nein"},
    {29405, "Die Normalgleichungen sind schlecht konditioniert, die Lösung ist daher schwach.\n\nWeitere "
            "Anschlusspunkte können die Gleichungen verbessern. Trotzdem fortfahren?|&Ja|&Abbrechen"},
    {29406, "Lösen der Normalgleichungen"},
    {29407, "Prüfung der Normalgleichungen"},
    {29408, "Prüfung der Beobachtungen"},
    {29409, "No adjusted equations to write to %1"},
    {29410, "The matrix file %s will take up to %s MB.\n\nWrite it?|&Write|Cancel"},
    {29411, "The matrix file %1 could not be written: %2"},
    {29412, "Keiner der Netzpunkte scheint in der Lage zuverlässig zu sein. Die äußere Zuverlässigkeit wird daher "
            "nicht ausgewertet.\n\n"},
    {29413, "Inversion der Zeile %Id"},
    {29414, "Gauß-Elimination in Zeile %Id unmöglich"},
    {29415, "Die Normalgleichungen (Größe %Id x %Id) sind nicht lösbar, da Zeile %Id linear abhängig ist.\n\nUrsache "
            "kann ein Datumsdefekt sein. Die Abhängigkeit trat bei der Unbekannten auf: %s."},
    {29416, "Warnung! Nur %Id von insgesamt %Id Bedingungen waren nötig.\n\nORTELA hat fehlende Anschlusspunkte "
            "durch Bedingungsgleichungen ausgeglichen. Jetzt zeigt sich, dass dies (teilweise) unnötig war.\n\nBitte "
            "den Netzanschluss prüfen oder Sigma Null ändern."},
    {29417, "Zeile %Id der inversen Matrix ist nicht bestimmt"},
    {29418, "%s der GNSS-Basislinien in Gruppe %d lässt sich nicht bestimmen, da zu wenige Anschlusspunkte vorliegen."},
    {29419, "%s der GNSS-Basislinien in Gruppe %d ist wahrscheinlich nicht bestimmbar.|&Versuchen|&Nicht berechnen"},
    {29420, "Die Additionskonstante der %s in Gruppe %d lässt sich nicht bestimmen, da zu wenige Strecken vorliegen."},
    {29421, "Der Maßstab der %s in Gruppe %d lässt sich nicht bestimmen, da zu wenige Anschlusspunkte vorliegen."},
    {29422, "Der Maßstab der %s in Gruppe %d ist wahrscheinlich nicht bestimmbar.|&Versuchen|&Nicht berechnen"},
    {29423, "Der Maßstab der %s in Gruppe %d ist wahrscheinlich kaum genau bestimmbar, da alle Strecken sehr kurz "
            "sind.|&Versuchen|&Nicht berechnen"},
};
} // namespace

// The registration function has to use the same module name as the rest of the library, which is
// why the name comes from the build's macro and not from a literal.
KXW_REGISTER_RESOURCES(KxNetAdjustTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxNetAdjustTexts);
}

// Returns the raw text with its placeholders and button parts still in it; filling them in is left
// to the code that shows the message.
QString kxnetadjust::Text(unsigned id)
{
    return kxw::LoadString(id);
}
