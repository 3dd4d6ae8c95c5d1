/*
 * Supplies the German texts of the tachymeter tables, raw data messages and refraction results,
 * and a fallback for callers that have no message writer. One static table pairs each text with
 * its number; the registration block hands it to the resource registry, and Text finds an entry
 * only once that has happened. kxtachy::Report in the header joins the two halves: it fetches a
 * text through Text, formats the arguments into it and writes it to the writer a caller holds or
 * got from ReportsOr. Changing a number or a placeholder here therefore changes what callers must
 * pass.
 */
#include "tachy/KxTachyTexts.h"

#include "app/KxReports.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The placeholders are a contract with the callers: their order and kind must match the arguments
// given to Report. Text 24152, for example, takes the station, the target and a correction in
// metres, so 250 mm is passed as 0.25 and appears as 0.2500. In the Microsoft convention %Id takes
// a pointer-sized integer and %d an int, so the two are not interchangeable. Adjacent literals are
// joined without a separator, so a split text needs its blank at the end of a piece. The entries
// are not in ascending order; search the whole table before giving out a new number.
const kxw::ResourceRegistry::StringEntry kStringsTachy[] = {
    {21725, "Additionskonstante (mm)"},
    {21726, "Maßstabskorrektur (mm/km)"},
    {21727, "Nahbereichskonstante (mm*km)"},
    {21728, "Zykl. Amplitude K11 (mm)"},
    {21729, "Zykl. Amplitude K21 (mm)"},
    {21730, "Zykl. Amplitude K12 (mm)"},
    {21731, "Zykl. Amplitude K22 (mm)"},
    {21733, "Bezugsbrechungsindex BBI (ppm)"},
    {21734, "Std.abw. für Strecken (mm)"},
    {21735, "Std.abw. für Strecken (mm/km)"},
    {21736, "Std.abw. für Hz-Richtungen (mgon)"},
    {21737, "Std.abw. für Zenitwinkel (mgon)"},
    {21738, "Kippachse Theo über OKD (mm)"},
    {21739, "Kippachse EDM über OKD (mm)"},
    {21740, "Exzentrizität EDM (mm)"},
    {21741, "Winkelteilung horizontal/vertikal"},
    {21742, "Einheit der gemessenen Strecke"},
    {21743, "Indexverbesserung (gon)"},
    {21750, "Folgende Werte bei Instrument %02d liegen außerhalb des üblichen Bereichs:\n\n"},
    {21751, "Leerer Name\n"},
    {21752, "Ungültiges Datum\n"},
    {21753, "Ungültiger Feinmaßstab\n"},
    {21754, "\n\nDas Instrument kann nicht angelegt werden."},
    {21755, "\n\nSollen die Werte trotzdem übernommen werden?|&Ja|&Nein"},
    {21758, "! Jedes Instrument in dieser Instrumentendatei wird über seine Nummer 1-99 eindeutig identifiziert.^"
            "! Ein Instrument kann mit unterschiedlichem Eichdatum auch mehrfach gespeichert sein.^!^"
            "!  1.Eintrag: Nummer des Instruments (1-99)^!  2.Eintrag: Additionskonstante (mm)^"
            "!  3.Eintrag: Maßstabskorrektur (mm/km)^!  4.Eintrag: Nahbereichskonstante (mm*km)^"
            "!  5.-8.Eintrag: Zykl. Amplituden (mm)^!  9.Eintrag: Länge des Feinmaßstabs (m)^"
            "! 10.Eintrag: Bezugsbrechungsindex BBI (ppm)^! 11.-14.Eintrag: Std.abw. (mm/ppm/mgon/mgon)^"
            "! 15.-17.Eintrag: Bauhöhen h1...h3 (mm)^! 18.Eintrag: Winkelteilung horizontal/vertikal^"
            "! 19.Eintrag: Einheit der gemessenen Strecke^! 20.Eintrag: Indexverbesserung (gon)^"
            "! 21.Eintrag: Eichdatum (Monat.Jahr)^! 22.Eintrag: Name des Instruments^"
            "!--------------------------------------------------------------------------------------------------"},
    {21805, "! In der Prismendatei können unterschiedliche Prismen bzw. Zielzeichen^"
            "! definiert werden. Das Standardprisma mit Nummer 00 ist nicht hier^"
            "! zu speichern, da die Additionskonstante und die Bauhöhen bereits^"
            "! bekannt sind (alle 0). Hinweis: OKD ist der Punkt am Mess-Stab,^"
            "! bis zu dem die Zielhöhe (z.B. 1,50 m) gemessen wird (meist Prisma).^"
            "! 1.Eintrag: Prismennummer 1-99^"
            "! 2.Eintrag: Additionskontante (in mm, wird addiert zur gemessenen Strecke)^"
            "! 3.Eintrag: Zieltafel über OKD (in mm, Zieltafel beobachtet mit Theo)^"
            "! 4.Eintrag: Prismadrehpunkt über OKD (in mm)^"
            "! 5.Eintrag: Prisma über Drehpunkt (Exzentrizität in mm)^"
            "! 6.Eintrag: Prismenanzahl-Standard (1)-Kanalstab (2-9)^"
            "! 7.Eintrag: Name"},
    {21851, "Prisma / Zielzeichen"},
    {21852, "Kanalstab"},
    {22053, "Konstante %.2f"},
    {22054, "Aus Wertetabelle"},
    {22055, "Das Datum in der folgenden Refraktionstabelle wird in der Form TT-MM-JJ notiert."},
    {22062, "Datei %s, Zeile %Id: Ungültige Zeitangabe."},
    {24100, "In der vorgegebenen Datei %s wurden keine tachymetrischen Messdaten gefunden.\n\nVielleicht handelt es "
            "sich um eine andere Datei oder sie enthält Daten eines Nivellements."},
    {24101, "In der vorgegebenen Messdatei %s wurden keine Zenitwinkel in Lage II gefunden."},
    {24102, "In der vorgegebenen Messdatei %s wurden keine Zeitangaben (Code 5) gefunden."},
    {24103, "In der vorgegebenen Messdatei %s wurden keine Zenitwinkel gefunden."},
    {24107, "davor|links|hinter|rechts"},
    {24108, "Standpunkt %s: Umgekehrter Kanalstab auf Zielpunkt %s"},
    {24109, "Standpunkt %s: Kanalprismen im Zielpunkt %s liegen zu dicht."},
    {24110, "Standpunkt %s: Kanalstab auf Zielpunkt %s nur %Id x angezielt."},
    {24111, "Standpunkt %s: Zielpunkte mit Kanalstab nicht ausreichend bestimmt."},
    {24112, "Zenitwinkel %s -> %s: Abweichung %s"},
    {24113, "Delta-H %s -> %s: Abweichung %.5f m"},
    {24114, "Strecke %s -> %s: Abweichung %.4f m"},
    {24115, "Strecke %s -> %s wurde aus Hz-Strecken abgeleitet, da die Zenitwinkelmessung unsicher erscheint "
            "(Zenitwinkel widersprechen sich selbst oder gemessenen Delta-H)."},
    {24116, "Strecke %s -> %s nicht konvergent.\n\nDie Strecke ist möglicherweise zu kurz oder die Instrumenten- / "
            "Tafelhöhe zu groß. Übersenden Sie die Z-Datei bitte an den Programmhersteller."},
    {24117, "Mehrfache exzentrische Messung %s -> %s ist nicht auswertbar."},
    {24118, "Die Messung %s -> %s wurde zuerst zentrisch und dann exzentrisch ausgeführt."},
    {24119, "Unbestimmte exzentrische Messung %s -> %s ist nicht verwertbar."},
    {24120, "Standpunkt %s: Der %d.-te Aufbau kann nicht orientiert werden, da ein gemeinsamer Zielpunkt fehlt."},
    {24121, "Standpunkt %s: Richtungen passen schlecht."},
    {24122, "Standpunkt %s: Der %d. Aufbau startet mit dem Neupunkt %s was nicht zu empfehlen ist."},
    {24123, "Standpunkt %s: Unsichere Zuordnung Lage I/II. Die Messung von Zenitwinkeln wäre besser."},
    {24124, "Standpunkt %s: Richtungsverdrehung ab Zielpunkt %s. Die Verdrehung könnte falsch sein, wirkt sich aber "
            "auf die Folgepunkte aus."},
    {24125, "Standpunkt %s: Richtungsverdrehung ab Zielpunkt %s."},
    {24126, "Standpunkt %s: Kontrollrichtung ohne Bezug im Kreis"},
    {24127, "Standpunkt %s: Mehrere Kontrollrichtungen (es wird nur eine verwendet)"},
    {24128, "Standpunkt %s: Zenitwinkel Lage I/II korresponiert nicht mit einer Teilkreisverstellung um 200 gon "
            "(180 Altgrad)."},
    {24129, "Standpunkt %s: Richtungsmessung beginnt in Lage II."},
    {24130, "Standpunkt %s: Kreisverstellung nach nur 1 Richtung deutet auf einen Fehler hin."},
    {24131, "Standpunkt %s: Besser nicht vereinigt auswerten, da evtl. Stativhöhen ih bzw. th fehlen ab Zielpunkt "
            "%s."},
    {24132, "Strecke %s -> %s ohne Zenitwinkel."},
    {24133, "Parallaktischer Winkel %s --> %s: Abweichung > %s."},
    {24134, "Ungenügende Basis von %s nach %s."},
    {24138, "Standpunkt %s: Es wurde ein gleichnamiger Zielpunkt gefunden. Der Zielpunkt wurde umbenannt in %s."},
    {24139, "Standpunkt %s: Es wurden %Id Schrägdistanzen gefunden, die wegen fehlendem Zenitwinkel bzw. "
            "Höhenunterschied nicht reduziert werden können."},
    {24140, "Standpunkt %s: Es wurden zwei verschiedene Zielpunkte mit gleichem Namen %s gefunden."},
    {24141, "Standpunkt %s: Überprüfen Sie bitte die Messungen zum Zielpunkt %s."},
    {24142, "Standpunkt %s: Die beiden Zielpunkte %s und %s wurden mit fast gleichen Messwerten beobachtet. Evtl. "
            "ist eine Umbenennung erforderlich."},
    {24143, "Standpunkt %s: %Id Ziel(e) wurde(n) mehrfach gemessen, %Id Ziel(e) wurde(n) nur einfach gemessen.\n"
            "Einfach gemessene Ziele: %s"},
    {24145, "Messdatei %s, Zeile %Id: Code 02 (=Maßstab) wird nicht mehr unterstützt."},
    {24147, "Standpunkt %s: Hz-Richtungen in beiden Lagen gefunden, aber kein gemeinsames Richtungsziel"},
    {24148, "Standpunkt %s: Zenitwinkel zum Zielpunkt %s wurden mit unterschiedlichen Höhen ih / th gemessen. Die "
            "Mittelung der Zenitwinkel wird daher unterbrochen."},
    {24149, "Standpunkt %s: Strecken zum Zielpunkt %s können nicht korrekt gemittelt werden."},
    {24150, "Aus den Messdaten konnten keine Linienzüge abgeleitet werden."},
    {24151, "Um eine Teilkreisverstellung auf dem Standpunkt %s zu vermeiden, wurde der neue Zielpunkt %s anstelle "
            "von %s eingeführt."},
    {24153, "Standpunkt %s: Mehr als %d Teilkreisstellungen, die Richtungen werden nicht reduziert."},
    {24152, "Strecke %s -> %s: Die Korrektur %.4f m ist größer als die Strecke; sie wird nicht angebracht."},
    {21873, "Es wurde kein Standpunkt zur Auswertung ausgewählt."},
    {21874, "Bei der Messwertreduktion wurden Warnungen ausgegeben.\n\nPrüfen Sie bitte die ERR-Datei sowie das "
            "LST-Protokoll (letzte Spalte = Abweichungen)."},
    {21875, "Die Messwertreduktion erfolgte ohne erkenntliche Fehler.\n\nDennoch sollte das LST-Protokoll angesehen "
            "werden (letzte Spalte = Abweichungen)."},
    {21876, "Die Messwertdaten wurden zwischenzeitlich verändert. Bitte erneuern Sie die Auswahl der Standpunkte."},
    {21877, "Die Strecken auf Standpunkt %s lassen vermuten, dass die Dialogoption 'Vereinigt auswerten' nicht "
            "aktiviert werden sollte. Trotzdem fortfahren?|&Ja|&Nein"},
    {22081, "Es konnten nicht alle Stationen von der Messdatendatei %s geladen werden."},
    {22082, "Es konnte keine Refraktion berechnet werden.\n\nVerkleinern Sie die Streckenlänge oder erhöhen Sie die "
            "Toleranz für Gleichzeitigkeit."},
    {22083, "H|R|D|E"},
};
} // namespace

// The table sits in an unnamed namespace, so this block is the only route by which its entries
// reach the registry. Removing it would still compile but leave Text without them.
KXW_REGISTER_RESOURCES(KxTachyTexts)
{
    // KXW_MODULE_NAME has to expand to a string literal, because QStringLiteral builds its data at
    // compile time. RawModule is a separate name: it tags written messages and has no part in
    // filing the texts.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // No count is passed and the table has no end entry, so the length can only come from the
    // array type; a pointer to the first entry would lose it. The texts are narrow literals with
    // umlauts and ß written directly, so saving this source in another encoding would change what
    // is registered.
    r.AddStrings(module, kStringsTachy);
}

// Returns the text as stored, with its placeholders, line breaks and separators such as | or ^
// still in it; filling in and splitting are left to the caller. Text 22082 can be shown as it is,
// while 22081 still needs the file name put in.
QString kxtachy::Text(unsigned id)
{
    QString text;
    // The string starts out empty and is returned as Load leaves it; a caller that must know
    // whether a number exists has to ask the string table itself.
    kxw::StringTable::Load(id, text);
    return text;
}

// Turns an optional writer into a reference, so that callers can write messages without testing
// for null at each place. A given writer is neither copied nor owned: the reference points at the
// caller's object and is valid only as long as that object lives.
KxReports& kxtachy::ReportsOr(KxReports* reports)
{
    // Testing first means that a program which gives a writer at every call never constructs the
    // fallback.
    if (reports)
        return *reports;
    // A writer of no program's services: one made with the services installed at first use would keep them
    // after they are gone.
    static KxReports none(nullptr);
    // Callers without a writer share this one object, so no state meant for a single run may be
    // put on it. It is constructed at the first call that gets null, once even if several threads
    // arrive together, and lives until static objects are destroyed at program end.
    return none;
}
