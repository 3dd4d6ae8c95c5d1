#include "gps/KxGpsDataTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsGps[] = {
    {21300, "GNSS Basislinien speichern"},
    {21301, "Auf folgenden Referenzpunkten wurden gleichnamige Roverpunkte gefunden:\n%s"},
    {21302, "Vereinigt"},
    {21303, "Im Projekt gibt es bereits GNSS-Basislinien auf %Id Referenzpunkten.\n\nHinzufügen: Jeder neue "
            "Referenzpunkt wird hinzugefügt, sofern kein identischer gefunden wird.|&Alle ersetzen|&Vorher "
            "sichern|&Hinzufügen|Abbrechen"},
    {21312, "Gleichnamiger Rover auf Referenzpunkt %s gefunden (Basislinie wird in 8-Datei auskommentiert oder nicht "
            "geladen)."},
    {21313, "Basislinie von Referenzpunkt %s zum Rover %s mit Länge 0.0 gefunden (Basislinie wird in 8-Datei "
            "auskommentiert oder nicht geladen)."},
    {21320, "Die gemessene GNSS-Basisline von Punkt %s nach %s weicht um %.3f m von dem aus Näherungskoordinaten "
            "berechneten Wert ab."},
    {21332, " Referenzpunkt-7  X-Koordinate  Y-Koordinate Z-Koordinate |Objektart|Attribute...\r\nRoverpunktname 7"
            "         dX            dY           dZ    Std.abweichungen..."},
    {21651, "Mittel"},
    {5606, "Datei %s, Zeile %Id: Fehler im Zahlenformat gefunden"},
    {5607, "Die Zeile für %s ist länger als %d Zeichen und wird für die Ausgabe abgeschnitten."},
    {5609, "Folgende Daten wurden von %s am %s um %s erzeugt."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxGpsDataTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsGps);
}

QString kxgps::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
