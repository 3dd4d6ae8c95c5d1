/*
 * Keeps the German wording of the staves dialogs and messages in one table of ids and strings and
 * hands it to the resource registry. At run time the strings come back through the string table,
 * not from the array, so an override registered there reaches the callers. Text gives a whole
 * string and TextPart cuts one part out of it, which makes the order of the parts inside a string
 * a contract with the calling code.
 */
#include "staves/KxStavesTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Parts are addressed by position: 22326 holds the seven row labels in the order of the value
// list, and 22329 an introduction (part 0) followed by one sentence for each of the parts 1 to 7.
// The sentences are joined without a separator, so their trailing blanks matter. Placeholders such
// as %d and %s must keep their type and order, because the callers pass matching arguments.
const kxw::ResourceRegistry::StringEntry kStringsStaves[] = {
    {22300, "Die Temperaturangabe %.1f °C ist unplausibel und wird daher nicht zur thermischen Korrektur verwendet."},
    {22321, "Linke Teilung|Rechte Teilung"},
    {22322, "Marke    |Korrektur (1/100 mm)"},
    {22323, "Neue Nivellierlatte|Nivellierlatte bearbeiten"},
    {22324, "Bezeichnung            |Wert/Eintrag"},
    {22325, "! Jede Nivellierlatte in dieser Datei wird über ihre Nummer 1-9999 ein-^"
            "! deutig identifiziert. Eine Nivellierlatte kann mit unterschiedlichem^"
            "! Eichdatum auch mehrfach gespeichert sein.^"
            "! 1.Eintrag: Nummer der Nivellierlatte (1-9999)^"
            "! 2.Eintrag: Datum der Eichung^"
            "! 3.Eintrag: Dateiname mit den Eichdaten^"
            "!-------------------------------------------------------------------"},
    {22326, "Nummer|Dateiname|Eichdatum|Skala (1=einteilig/2=zweigeteilt)|Faktor (Ablesung -> m)|"
            "Temp.ausdehnungskoeff. (mm/m/°C)|Prüfung Lattenkonstante (mm)"},
    {22327, "Länge = %.0lf m|Skalen = %d|Lattenkonstante = %0.5lf m|Verzeichnis: %s"},
    {22328, "Nr. %d"},
    {22329, "Es wurde folgende ungewöhliche Werte gefunden: |Nummer ist ungültig. |"
            "Der Dateiname darf kein Verzeichnis beinhalten. |Das Eichdatum ist ungewöhnlich. |"
            "Anzahl der Skalen kann nur 1 oder 2 sein. |Ungewöhnlicher Wert für den Faktor. |"
            "Ungewöhnlicher Wert für den Temp.ausdehngskoeffizient. |Ungewöhnlicher Wert für die Prüfkonstante. "},
    {22331, "Standard|Keine Speicherung möglich"},
    {22332, "Bezeichnung|Wert/Eintrag"},
    {22333, "Standardtyp (*.DAT)|*.DAT||"},
    {22334, "Latte hinzufügen"},
    {22338, "Die Teilstriche Unten/Oben wurden auf das Minimum/Maximum begrenzt."},
    {22339, "Von der Datei %s konnten nicht alle Teilstriche gelesen werden. Hinweise: Die Werte für Unten, Oben und "
            "Faktor dürfen jeweils nur einmal vorkommen."},
    {22340, "Die Längen der beiden Skalen sind sehr verschieden. Möchten Sie fortsetzen?|&Ja|&Nein"},
    {22341, "Es konnten nicht alle Nivellierlatten geladen werden. Folgende Dateien sind beschädigt oder fehlen:\n\n%s."},
    {22342, "Es wurden Nivellierlatten geändert oder neu eingegeben. Möchten Sie die geänderten Werte permanent "
            "speichern?|&Ja|&Nein|&Abbrechen"},
    {22343, "Es wurden Nivellierlatten geändert oder neu eingegeben. Möchten Sie die geänderten Werte permanent "
            "speichern?\n\nAnsonsten stehen die geänderten Daten nur temporär für die aktuelle Auswertung zur "
            "Verfügung.|&Ja|&Nein|&Abbrechen"},
    {22344, "Die benötigte Nivellierlatte %d wurde nicht eingegeben. Soll die Standardlatte verwendet werden?"
            "|&Ja|&Abbrechen"},
    {22345, "Der Dateiname %s ist bereits für eine andere Latte vergeben.\n\nDer Dialog kann nicht geschlossen "
            "werden, da ansonsten Daten überschrieben würden."},
    {22346, "Nächster Eintrag"},
    {22347, "Die Datei %s befindet sich in einem schreibgeschützten Bereich und kann daher nicht hinzugefügt werden."},
    {22348, "Gemäß Definitionsdatei soll der Lattenfuß von Latte %d mit %d 1/100 mm korrigiert werden. Diese "
            "Korrektur wird auf 0 gesetzt. Bitte geben Sie die Korrektur bei den Teilstrichen der Latte ein."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxStavesTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsStaves);
}

QString kxstaves::Text(unsigned id)
{
    // The outcome of Load is not looked at; the text starts empty, and whatever it holds after the
    // call is returned.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

QString kxstaves::TextPart(unsigned id, int index)
{
    // Equal start and end cut out exactly one part: index 1 of "Linke Teilung|Rechte Teilung"
    // gives "Rechte Teilung". An index past the last part gives an empty string, and empty parts
    // keep their place in the count.
    return Text(id).section(u'|', index, index);
}
