/*
 * Supplies the wording of the levelling warnings. The table is entered in the string table under
 * the library's module name when its resources are registered, and Text fetches one entry by
 * number. Warn in the header then fills the placeholders with its arguments, so the registration
 * has to come before the first warning.
 */
#include "niv/KxNivEvaluateTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The placeholders of an entry must keep the number, order and kind of the arguments passed to
// Warn for it: 22416, for example, takes two point names and then six numbers, three per scale.
const kxw::ResourceRegistry::StringEntry kNivEvaluateStrings[] = {
    {22410, "Rück- und Vorblick-Zielweiten in Zeile %Id der Z-Datei differieren um %.2f (Grenzwert %.2f m)."},
    {22411, "Die Summen der Rück- und Vorblick-Zielweiten in der Nivellementstrecke von %s nach %s differieren um "
            "%.2f (Grenzwert %.2f m)."},
    {22412, "Die Summen der Rück- und Vorblick-Zielweiten in der Nivellementlinie von %s nach %s differieren um "
            "%.2f (Grenzwert %.2f m)."},
    {22414, "Die Niv-Strecke von %s nach %s ist offenbar keine Schleife, da der Höhenabschlussfehler die Toleranz "
            "von %.3f m übersteigt."},
    {22416, "Die Standpunktprobe zwischen den Punkten %s und %s ergibt verschiedene Delta-H links und rechts:\n"
            "Linke Teilung  R=%.5f V=%.5f Delta-H=%.5f (m)\nRechte Teilung R=%.5f V=%.5f Delta-H=%.5f (m)"},
    {22417, "Die Nivellement-Linie %s -> %s weist einen Abschlussfehler von %.3f m auf."},
    {22419, "Die Nivellementstrecke von %s nach %s wurde mit einer ungeraden Anzahl von Instrumentenaufstellungen "
            "gemessen. In diesem Fall heben sich die Nullpunktfehler der Latten nicht auf."},
    {22420, "Im Punkt %s weicht die berechnete Höhe %.3f von der bereits vorhandenen Höhe %.3f stark ab."},
    {22421, "Nach dem Rückblick zum Punkt %s wurde der Punkt %s mehrfach angemessen. Alle Messungen werden "
            "übernommen."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNivEvaluateTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kNivEvaluateStrings);
}

QString kxnivevaluate::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
