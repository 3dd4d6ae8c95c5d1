/*
 * Registers the German message texts of the alignment formats under numeric ids and returns one by
 * its id. The registration block hands the whole table to the resource registry, and Text looks an
 * id up through the string table, so an id has to be in the table before a lookup can find it.
 * Text returns the string as stored and leaves the placeholders to its callers.
 */
#include "axis/formats/KxAxisFormatTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The number, order and type of the placeholders belong to the calls that fill them, so a reworded
// text must keep them. In a question, bars split the text from its choices: 29702 takes one file
// name and offers two.
const kxw::ResourceRegistry::StringEntry kStringsKxAxisFormatTexts[] = {
    {16049, "Beim Speichern der Achse %s auf GSI-Datei %s trat in Station %s ein Zahlenüberlauf auf."},
    {16080, "Die Aufteilung der S-Kurve im %Id.ten Element der Achse %s schlug fehl!\n\nEs wird nur der %s Teil der "
            "S-Kurve übernommen.\nBitte überprüfen Sie das Ergebnis!"},
    {18428, "Die vorliegende Formatversion %s wird nicht unterstützt (nur V10-7). Wollen Sie die Achsen trotzdem "
            "laden?|&Ja|&Lieber nicht"},
    {29700, "Die Datei %s (Zeile 1) kann nicht als CARD/1-Datei (ASCIBAHN) gelesen werden: sie beginnt nicht mit "
            "einem Kopfsatz \"00\" oder enthält keine Achse."},
    {29701, "Das Achsformat %s ist in dieser Programmversion nicht verfügbar."},
    {29702, "Ausgabedatei %s gibt es schon.|&Überschreiben|&Neuer Name..."},
    {29703, "Die Datei %s konnte nicht gespeichert werden, ihr alter Inhalt bleibt erhalten. Die Datei %s wurde "
            "schon neu geschrieben."},
    {29704, "Die Achse %s hat keine Gradiente, neben ihr liegt aber die Gradientendatei %s, die beim Laden mit ihr "
            "gelesen würde.\n\nSoll diese Datei gelöscht werden?|&Löschen|&Behalten"},
    {29705, "Beim Speichern der Achse %s auf Datei %s trat in Station %s ein Zahlenüberlauf auf."},
    {29706, "Achse %s: das Element %Id (Station %.3f, Länge %.3f) wurde nicht übernommen."},
    {29707, "Achse %s: Übergangsbögen, die keine Klothoiden sind, werden mit dem Elementtyp 0 gespeichert."},
    {29708, "Die Achsen %s erhalten dieselbe Achsnummer (Spalte 4-5). Ohne den Namen der Achse als Kommentar (00) "
            "sind sie beim Laden nicht mehr trennbar.|&Weiter|&Abbrechen"},
    {29709, "vor dem Anfangspunkt"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxAxisFormatTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxAxisFormatTexts);
}

QString kxaxisformats::Text(unsigned id)
{
    return kxw::LoadString(id);
}
