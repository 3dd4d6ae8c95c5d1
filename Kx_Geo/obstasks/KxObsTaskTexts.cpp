/*
 * Holds the German texts of the observation tasks and registers them under the module's name, from
 * where Text fetches them by number.
 */
#include "obstasks/KxObsTaskTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Parts divided by '|' are positional: column titles in the list headings, buttons after the
// message in the questions. In 22433 the go-on button must stay first, because KxObsPointSearch
// continues on the first button only, and the 1000 in its text has to follow kMatchLimit. Texts
// with %s expect one name from the caller.
const kxw::ResourceRegistry::StringEntry kStringsObsTasks[] = {
    {21119, "Auf Standpunkt %s wurde ein gleichnamiger Zielpunkt gefunden."},
    {21121, "Es liegen keine Messwerte zum Zielpunkt %s vor."},
    {21122, "Instrumenten- oder Zielhöhen können nur im Feldbuch (Z-Datei) wirksam geändert werden. Hier im "
            "Messwertspeicher haben die Höhenangaben nur informativen Charakter."},
    {21160, "Es können nicht gleichzeitig Schleifen aus Polylinien abgeleitet und diese Schleifen dann in Polylinien "
            "umgewandelt werden.\n\nBitte wählen Sie nur eine der beiden Optionen."},
    {21161, "Es wurden weder nivellierte noch sonstige Höhenunterschiede ausgewählt."},
    {21210, "Zielpunkt|zuordnen zu      "},
    {21211, "Standpunkt|zuordnen zu      "},
    {21212, "|Zielpunkt"},
    {21213, "|Standpunkt"},
    {21215, "Sie möchten die Polarpunkte in die Suche aufnehmen.\n\nBitte beachten Sie, dass sich bei vielen "
            "Polarpunkten dadurch die Dauer der Suche SEHR verlängern kann.|&Weiter|&Zurück"},
    {22431, "Punktname     |Strecke (m) |Querabw. (m) |Ri.differenz  "},
    {22432, "Standpunkt / Referenzpunkt %s ist nicht vorhanden."},
    {22433,
     "Es wurden mehr als 1000 passende Möglichkeiten gefunden. Soll die Suche fortgesetzt werden?|&Ja|&Abbrechen"},
    {22442, "Von Punkt     |Nach Punkt   |Strecke (m)    |Abweichung (m)"},
    {22451, "Standpunkt / Referenzpunkt ist ungültig in Lage oder Höhe."},
    {22462, "Von Punkt     |Nach Punkt   |Delta-H (m)    |Abweichung (m)"},
    {22477, "Von Punkt       |Nach Punkt     |Abweichung "},
};
} // namespace

KXW_REGISTER_RESOURCES(KxObsTaskTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsObsTasks);
}

QString kxobstasks::Text(unsigned id)
{
    // The result of Load is not passed on, so callers get the string as Load leaves it and no
    // separate sign of failure.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
