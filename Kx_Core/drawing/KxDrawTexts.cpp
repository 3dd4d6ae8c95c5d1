/*
 * Holds the drawing store's message texts and hands them to the resource registry under the
 * module's name. Readers do not touch the array: they ask by number through kxdraw::Text, which
 * goes through the string table.
 */
#include "drawing/KxDrawTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Placeholders must keep their order and type, since callers pass matching arguments: 5203 takes
// the scale text, then the accuracy as a double. A "|" sets button captions off from the message,
// and 5204 consists of captions only because it is appended to 5203.
const kxw::ResourceRegistry::StringEntry kStringsDrawTexts[] = {
    {5200, "Die Bilddatei %s wurde nicht gefunden.\nWeitere Meldungen anzeigen?|&Ja|&Nein|&Abbrechen"},
    {5201, "Fehler beim Laden. Die Bilddatei %s wurde nicht gefunden."},
    {5202, "Lade Bild - %s"},
    {5203, "Bei Maßstäben kleiner 1 : 25000 geht die Millimeter-Genauigkeit beim Speichern der Plandaten in einer "
           "M-Datei verloren. Für den aktuell gewählten Maßstab %s ergibt sich eine Genauigkeit von %.3f m. Ist diese "
           "Genauigkeit ausreichend?"},
    {5204, "|&Ja|&Abbrechen"},
    {5205, "\n\nTipp: DXF-Dateien können komplexe Blöcke mit weit außerhalb liegendem Nullpunkt enthalten. Es wird "
           "daher empfohlen, diese Blöcke vor dem DXF-Import zu zerlegen (Auto-CAD-Befehl = _EXPLODE oder URSPRUNG)."},
    {5207, "VONLAYER"},
    {5211, "Das WMS Bild %s wurde nicht gefunden.\nWeitere Meldungen anzeigen?|&Ja|&Nein|&Abbrechen"},
    {5212, "WMS Fehler. Die Bilddatei %s konnte nicht erzeugt werden. (Internetverbindung? Authentifizierung?)"},
    {5213, "Fehler beim Laden der Zeichnung %s, Zeile %d: "},
    {5214, "Das Kennwort des Benutzers %s für %s konnte nicht im Kennwortspeicher abgelegt werden."},
    {5215, "Fehler beim Speichern der Zeichnung in %s: Element %d (Typ %d) konnte nicht geschrieben werden (Wert "
           "passt nicht in sein Feld oder Schreibfehler)."},
    {5216, "Fehler beim Speichern der Zeichnung in %s: Schreibfehler."},
};

void RegisterStringsDrawTexts(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsDrawTexts);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDrawTexts)
{
    RegisterStringsDrawTexts(r);
}

QString kxdraw::Text(unsigned id)
{
    // The result of Load is not looked at, so an id for which it leaves the text untouched gives
    // an empty string.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
