/*
 * Holds German message texts under numeric ids and hands them out by id. The table is entered in
 * the resource registry under the module's name, and the lookup goes through the string loader
 * instead of reading the table, so callers depend on the id alone.
 */
#include "stdfile/KxStdFileTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// A "|" divides the message from its button labels, and "&" marks a label's shortcut key: 5616 is
// a question with four answers. The order and type of the placeholders are a contract with the
// code that fills them: 5732 takes two strings, then two integers. "%Id" stands for a
// pointer-sized integer, not an int, while 5748 and 5749 use the numbered "%1" of QString::arg.
const kxw::ResourceRegistry::StringEntry kStringsKxStdFileTexts[] = {
    {5608, "Formatfehler in Datei %s.\n\nEmpfehlung: Brechen Sie den Import ab, bereinigen Sie die Fehlerursache und "
           "versuchen Sie dann den Import erneut.|&Zeige ERR-Datei|&Fortfahren|&Abbrechen"},
    {5616, "In Datei %s wurden %Id Zeilen im neuen Format und %Id Zeilen im alten Format gefunden. Wie sollen die "
           "Zeilen interpretiert werden?|&Neues Format|&Altes Format|&Gemischt|&Abbrechen"},
    {5620, "Die Formatdefinition wurde nicht akzeptiert.\n\nDie Zeichenkette ist beschädigt oder es liegt ein "
           "unbekannter Fehler vor."},
    {5621, "Die Umrechnungs-Faktoren (Lage/Höhe) sind zu klein."},
    {5623, "Es fehlen Angaben zu 3D.\n\nFalls das Format zum Speichern von Punkten benutzt wird, sollten Sie auch 3D "
           "festlegen.|&Weiter|&Abbrechen"},
    {5625, "Eine frei definierte Koordinatendatei muss als Punktdatei (nicht als Liniendatei) exportiert werden."},
    {5627, "Das Format für Länge und Breite wurde mit %s angegeben. Wahrscheinlich ist jedoch das %d.-te Format (%s) "
           "richtig. Bitte prüfen Sie die Formatangabe.\n\nSoll die Formatangabe trotzdem bestehen bleiben?|&Ja|&Nein"},
    {5727, "Unknown exception"},
    {5732, "Die Formatdefinition wurde nicht akzeptiert.\n\nDie Angabe '%s' für %s liegt außerhalb des erlaubten "
           "Bereichs von %d bis %d."},
    {5733, "Im Format für Länge und Breite %s können Koordinaten nur gelesen werden. Die Datei %s wird nicht "
           "geschrieben."},
    {5734, "Diese Funktion ist noch nicht verfügbar."},
    {5735, "Datei %s: Punktnamen mit mehr als 16 Zeichen werden auf die ersten 16 gekürzt (zuerst %s)."},
    {5736, "Linie %s: Radius %s m kürzer als die halbe Sehne, Mittelpunkt auf der Sehne"},
    {5737, "Datei %s: unbekannte Einheit %s=\"%s\", es gilt die bisherige (zu Beginn Meter und Gon)."},
    {5738, "Bogen ohne Mittelpunkt, als Gerade übernommen."},
    {5739, "Datei %s: Punkt %s ohne Koordinaten wird nicht geladen."},
    {5747, "Datei %s: Punktnamen mit mehr als 16 Zeichen behalten ihre letzten 16 Zeichen (zuerst %s)."},
    {5748, "Negative Liniennummern wie z.B. %1 sind generell nicht erlaubt. Sie können nur als Abschluss einer Linie "
           "verwendet werden."},
    {5749, "Die Linie zum Punkt '%1' wurde nicht korrekt mit einem Liniencode abgeschlossen."},
    {5756, "Eine Tachymeterdatei für Absteckzwecke muss als Punktdatei (nicht als Liniendatei) exportiert werden."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxStdFileTexts)
{
    // The table has static storage, so its entries stay valid for the whole run.
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxStdFileTexts);
}

QString kxstdfile::Text(unsigned id)
{
    // Placeholders and button labels are not processed here; the id is passed on unchecked.
    return kxw::LoadString(id);
}
