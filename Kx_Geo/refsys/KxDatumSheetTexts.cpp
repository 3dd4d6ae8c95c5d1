/*
 * Holds the German texts as a constant table, hands them to the resource registry under this
 * module's name and reads them back by number. Reading goes through the string table and not
 * through the array, which is what lets a program's own text take the place of the one here. The
 * texts come back raw: placeholders are still unfilled and the parts separated by bars are still
 * joined, so each caller has to format and split them to suit the id it asked for.
 */
#include "refsys/KxDatumSheetTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxdatumsheettexts
{
// Holds only a number and a literal pointer, so the table needs no code to run at start-up and is
// complete before any registration reads it.
struct SheetString
{
    unsigned id;
    const char* text;
};

// A text and its caller belong together: the placeholders fix the number, order and type of the
// arguments. 23690, for example, takes a number, a whole zone number, a meridian text and two more
// numbers, so a changed wording must keep that sequence. In the questions, the parts after the
// first bar are the button captions in order, with & marking the shortcut letter. 23611 is a list
// of number;name pairs in display order; the number is the projection type used as index in
// KxDatumTypeSets, so entries may be reordered but not renumbered. Ids must stay unique, since
// lookup is by id alone.
const SheetString kStrings[] = {
    {23600, "Koordinatensystem definieren"},
    {23601, "Beide Referenzsysteme sind gleich.\n\nZur Durchführung einer Datums-Transformation müssen Start- und "
            "Zielsystem verschieden sein."},
    {23602, "Der Maßstabsfaktor von %.6f erscheint falsch.\n\nWollen Sie die Festlegung trotzdem "
            "beibehalten?|&Ja|&Nein"},
    {23603, "Das Streifensystem muss entweder bei Nullmeridian %s beginnen oder der Hauptmeridian hat die Länge "
            "%s.\n\nKorrigieren Sie bitte die Angaben."},
    {23604, "Eine transversale Mercatorprojektion, die kein Streifensystem ist, bezieht den Rechtswert im "
            "Hauptmeridian (%s) direkt aus der Additionskonstanten, die folglich bei etwa %.1f m anzusetzen "
            "wäre.\n\nBeträgt der Rechtswert im Mittelmeridian wirklich %.1f m?|&Ja|&Nein"},
    {23605, "Die Projektion 'Stereographisch' wird möglicherweise falsch berechnet. Bitte setzen Sie sich mit dem "
            "Programmhersteller in Verbindung.\n\nWollen Sie die Projektion trotzdem beibehalten?|&Ja|&Nein"},
    {23606, "Die Plattkarte wird in Simulatoren mit einer Erdkugel R = 6366749.3 m kombiniert. Das ausgewählte "
            "Referenzsystem entspricht nicht dieser Erdkugel.\n\nWollen Sie das Referenzsystem trotzdem "
            "beibehalten?|&Ja|&Nein"},
    {23607, "Die Koordinaten des Projekts passen nicht zum zugeordneten Koordinatensystem %s.\nBitte überprüfen Sie "
            "die angegebenen Parameter und auch die Projektkoordinaten!"},
    {23611, "1;UTM|0;GK|3;Lambert|4;Lambert II|6;Schweizer Doppelpr.|5;Stereographisch|8;Stereographisch II|"
            "2;Soldner|9;Plattkarte|7;Lokal"},
    {23612, "&Länge des Hauptmeridians"},
    {23613, "&Maßstab des Hauptmeridians"},
    {23614, "&Maßstabsfaktor k0"},
    {23615, "&Länge des Ursprungs"},
    {23616, "&Breite des Ursprungs"},
    {23617, "&Breite des ersten Kreises"},
    {23618, "&Breite des zweiten Kreises"},
    {23619, "&Add.konstante Rechts"},
    {23620, "Add.konstante &Hoch"},
    {23621, "%d°-Streifen ab %s"},
    {23622, "Streifenbreite unwirksam"},
    {23623, "Maßstabsfaktor"},
    {23624, "Ursprungsbreite auf die Mitte der beiden Breitenkreise setzen"},
    {23626, "Bitte wählen..."},
    {23627, "Bitte geben Sie einen Namen für das Koordinatensystem ein"},
    {23628, "Es gibt bereits ein Koordinatensystem mit dem Namen %s. Wollen Sie einen anderen Namen für dieses "
            "Koordinatensystem eingeben oder wollen Sie die Fvoritenerstellung abbrechen?|&Namensänderung|"
            "&Abbrechen"},
    {23650, "Es wurde kein Geoid definiert und die Höhe der Koordinatenebene wurde mit 0.0 angegeben. Die "
            "Koordinatenebene entspricht dem Ellipsoid; die Höhen beziehen sich dagegen auf das Geoid. Wollen Sie "
            "die Angabe korrigieren oder ein Geoid einführen?|&Ja|&Nein"},
    {23651, "Es wurde kein Geoid definiert und die Höhe der Koordinatenebene wurde mit 0.0 angegeben. Die "
            "Koordinatenebene entspricht dem Ellipsoid; die Höhen beziehen sich dagegen auf das Geoid.\n\nEs wird "
            "daher eine Höhe von %.1f empfohlen. Wollen Sie die Angabe korrigieren?|&Ja|&Nein"},
    {23652, "Die Höhe der Koordinatenebene wurde mit %.3f angegeben. Der Wert mit umgekehrtem Vorzeichen wäre jedoch "
            "wahrscheinlicher.\n\nSoll die Höhe der Koordinatenebene mit %.3f festgelegt "
            "werden?|&Ja|&Nein|&Abbrechen"},
    {23690, "Die Rechtswerte (um %.0f m) enthalten keine Zonennummer. Im Streifensystem steht die Zone in den "
            "Millionen des Rechtswerts; im eingestellten System (Zone %d, Hauptmeridian %s) liegen die Rechtswerte "
            "um %.0f m.\n\nSetzen Sie die Zonennummer vor die Rechtswerte, oder schalten Sie das Streifensystem aus "
            "und geben Sie den Hauptmeridian der Daten und die Add.konstante Rechts %.0f m an."},
    {23691, "Die Rechtswerte (um %.0f m) liegen in Zone %d mit dem Hauptmeridian %s; das eingestellte System hat die "
            "Zone %d mit dem Hauptmeridian %s."},
    {23692, "Der Testpunkt lässt sich im Koordinatensystem %s nicht in geographische Koordinaten umrechnen."},
    {23693, "Die Auswahl eines Koordinatensystems nach EPSG-Code ist in dieser Programmversion nicht verfügbar: der "
            "Dialog 'Referenzsystem (Datum) von EPSG-Code' fehlt. Das System bleibt so, wie es festgelegt ist."},
};
} // namespace kxdatumsheettexts

// The macro supplies the registry r that the body fills. Every entry of the table is registered by
// the loop, so a new string needs only a new row.
KXW_REGISTER_RESOURCES(KxDatumSheetTexts)
{
    // The module name from the build keeps these strings apart from those that other modules
    // register.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The literals contain umlauts and ß and are decoded as UTF-8, so this source has to stay
    // saved in UTF-8; another encoding would garble the messages.
    for (const kxdatumsheettexts::SheetString& s : kxdatumsheettexts::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Looks the string up anew on each call and caches nothing here, so the result follows the current
// content of the string table.
QString kxdatumsheet::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
