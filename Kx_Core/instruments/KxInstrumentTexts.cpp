/*
 * Supplies the German titles, prompts and messages of the instrument formats by number. The
 * registration block adds the table to the string table under the module name, and Text looks a
 * number up there and not in the array, which is how a text of the program can take the place of
 * one from here. Texts come back raw, with placeholders and button captions still in them. Other
 * code names the numbers directly, as KxLeicaAscFile does when it passes 5802 or 5823 to the
 * feedback, so a number must keep its meaning.
 */
#include "instruments/KxInstrumentTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The rows are grouped by format and not sorted by number, so a search must not assume ascending
// order; each number occurs once. Placeholders are part of the contract with the callers: 5812
// takes the point name first and the file name second, the order in which KxLeicaAscFile::Write
// passes them. In questions the parts after "|" are the button captions, and their order counts
// too: for 5823 KxLeicaAscFile takes answer 1 as "3D" and -2 as "2D". Adjacent literals join
// without a separator, so a blank at a break has to stand inside one of them.
const kxw::ResourceRegistry::StringEntry kStringsInstrument[] = {
    {5780, "Geodimeter Import"},
    {5781, "Geodimeter Export"},
    {5782, "Die Datei %s ist offensichtlich nicht im Geodimeter-Format."},
    {5783, "Auf Datei %s wurde die Daten-Area %d nicht gefunden."},
    {5784, "Label?"},
    {5785, "Während des Imports der Geodimeterdaten wurden Warnungen aufgezeichnet."},
    {5786, "Zeile %Id in Geodimeterdatei %s: Vorpunkt ungültig. Möglicherweise werden die folgenden Punktcodes (4=) "
           "usw. nicht mehr richtig zugeordnet."},
    {5787, "Leerer Punktname in Zeile %Id der Geodimeterdatei %s."},
    {5788, "Der Punkt %s passt nicht in die Wörter des Geodimeter-Formats (ein Wert hat zu viele Stellen).\n\nDie "
           "Datei %s wird nicht gespeichert und bleibt, wie sie war."},
    {5800, "Leica Import"},
    {5801, "Leica Export"},
    {5802, "Die Datei %s ist offensichtlich nicht im Leica-Format.\n\nIn der HTML-Hilfe finden Sie Beispiele zu "
           "GSI-Dateien (F1)."},
    {5803, "Wo im Wort?"},
    {5804, "Bedingung?"},
    {5805, "Die Positionsangabe %s wurde nicht erkannt.\n\nDie Angabe erfolgt z.B. in der Form ID.08-15"},
    {5806, "Die Bedingung %s wurde nicht erkannt.\n\nDie Angabe erfolgt z.B. in der Form [ID.08-15] = '10'"},
    {5807, "Beim Export können Infos nur in REM-Wörtern gespeichert werden.\n\nÄndern Sie die Positionsangabe z.B. "
           "in 71.08-12"},
    {5808, "Fehler in Zeile %Id der Leica-GSI-Datei.\n\nSpalte %d ist nicht leer, was auf eine falsche Wortlänge "
           "hindeuten kann.|&Beenden|&Weiter"},
    {5809, "Der zu speichernde Koordinatenbereich\n\nMin Rechts, Hoch: %.3f, %.3f und\nMax Rechts, Hoch: %.3f, "
           "%.3f\n\nkann nicht auf GSI-8-Format geschrieben werden.\n\nÄndern Sie bitte die Konstanten oder "
           "verwenden Sie das neue Leica-Format."},
    {5811, "Ungültige Bereichsangabe '%s'.\n\nDer Bereich bezieht sich auf den Anfang des Wortes %d (Position 1). Er "
           "liegt normalerweise zwischen 8 und %d, während das Vorzeichen auf Position 7 steht."},
    {5812, "Der Punkt %s passt nicht in die Wörter des Leica-Formats (ein Wert hat zu viele Stellen).\n\nDie Datei %s "
           "wird nicht gespeichert und bleibt, wie sie war."},
    {5820, "Leica ASC Import"},
    {5821, "Leica ASC Export"},
    {5822, "@1-@4?"},
    {5823, "In der Datei %s wurde entweder kein Typ für Gebrauchskoordinaten (31-39) gefunden oder der Typ liegt nicht "
           "im vorgesehenen Bereich (31-39).\n\nSie können die Punkte trotzdem importieren, wenn Sie die Wertigkeit "
           "festlegen:|&3D|&2D|&Abbrechen"},
    {5824, "Info %d muss mit Leica @1 ... @4 verbunden werden. Tragen Sie die entsprechende Leica-Nummer ein."},
    {5900, "Topcon Import"},
    {5901, "Topcon Export"},
    {5902, "Die Datei %s hat offensichtlich kein Topcon-Format."},
    {5903, "Wo (von-bis)?"},
    {5904, "Die Positionsangabe %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in "
           "der Form %d-%d"},
    {5905, "TOPCON Standard Survey transportiert keine Rohdaten zum Tachymeter.\n\nMöchten Sie anstelle von Rohdaten "
           "lieber ein TOPCON Koordinatenformat erzeugen?|&Ja|&Nein|&Abbrechen"},
    {5906, "Zeile %Id in Topcon-Datei %s: Ein leeres Feld wird übergangen, die folgenden Felder rücken nach vorn."},
    {5907, "Der Punkt %s passt nicht in die Zeilen der Topcon-Koordinatendatei (ein Wert hat zu viele Stellen).\n\n"
           "Die Datei %s wird nicht gespeichert und bleibt, wie sie war."},
    {7570, "Lade RW5-Datei..."},
    {7571, "Lade Punkte von RW5"},
    {7572, "Lade Linien von RW5"},
    {7574, "Während des Imports/Exports der RW5-Daten wurden Warnungen aufgezeichnet."},
    {7575, "Die Datei %s enthält keine gültigen Punktdatensätze.\n\n(In der Datei müssen die Bezeichner 'JB', 'MO' und "
           "entweder '--GS' oder 'SP' auftauchen.)"},
    {7587, "Zeile %Id in RW5-Datei %s: Die Längen sind in US-Fuß angegeben; die Koordinaten werden unverändert "
           "übernommen."},
    {5860, "Sokkia Import"},
    {5861, "Sokkia Export"},
    {5862, "Die Datei %s hat offensichtlich kein Sokkia-Format."},
    {5863, "Die Positionsangabe %s für den Punkt fehlt oder ist unzulässig.\n\nDie Angabe erfolgt z.B. in der Form "
           "%d-%d"},
    {5864, "Wo (von-bis)?"},
    {5865, "Bedingung?"},
    {5866, "Die Positionsangabe %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in "
           "der Form %d-%d"},
    {5867, "Der Punkt %s passt nicht in die Spalten des Sokkia-Formats (ein Wert hat zu viele Stellen).\n\nDie Datei "
           "%s wird nicht gespeichert und bleibt, wie sie war."},
    {5880, "Trimble Import"},
    {5881, "Trimble Export"},
    {5882, "Die Datei %s hat offensichtlich kein Trimble-DC-Format."},
    {5883, "Die Positionsangabe %s für den Punkt fehlt oder ist unzulässig.\n\nDie Angabe erfolgt z.B. in der Form "
           "%d-%d"},
    {5884, "Zeile %Id in DC-Datei %s: Vorpunkt ungültig. Möglicherweise werden die folgenden Punktattribute "
           "(Datensätze 87 bis 92) nicht mehr richtig zugeordnet."},
    {5891, "Wo (von-bis)?"},
    {5892, "Bedingung?"},
    {5893, "Die Positionsangabe %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in "
           "der Form %d-%d"},
    {5894, "Die Bedingung %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in der "
           "Form [1-2] = '69'"},
    {5895, "Der Punkt %s passt nicht in die Spalten des DC-Formats (ein Wert hat zu viele Stellen).\n\nDie Datei %s "
           "wird nicht gespeichert und bleibt, wie sie war."},
    {5830, "Zeiss Import"},
    {5831, "Zeiss Export"},
    {5832, "Die Datei %s hat entweder kein Zeiss-Format oder es fehlen Koordinaten X,Y,Z oder x,y,z in den jeweiligen "
           "Spaltenpositionen."},
    {5833, "Wo (von-bis)?"},
    {5834, "Bedingung?"},
    {5835, "Die Positionsangabe %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in "
           "der Form %d-%d"},
    {5836, "Die Bedingung %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in der "
           "Form [27-28] = '4'"},
    {5837, "Die Positionsangabe %s für den Punkt fehlt oder ist unzulässig.\n\nDie Angabe erfolgt z.B. in der Form "
           "%d-%d"},
    {5838, "Leerer Punktname in Zeile %Id der Zeiss-Datei %s."},
    {5839, "Der Punkt %s passt nicht in die Spalten des Zeiss-Formats (ein Wert hat zu viele Stellen).\n\nDie Datei "
           "%s wird nicht gespeichert und bleibt, wie sie war."},
    {6368, "Der Koordinatenbereich des Tachymeters ist eingeschränkt.\n\nEs ist nicht möglich, alle Punkte im erlaubten "
           "Bereich zu speichern."},
};
} // namespace

// The macro supplies `r`, the registry that receives the texts. Text can find them only after this
// block has run, so it is not to be called from the initialisation of static objects. The table
// has static storage and stays valid for as long as the program runs, whether its rows are copied
// or only referred to.
KXW_REGISTER_RESOURCES(KxInstrumentTexts)
{
    // QStringLiteral accepts nothing but a string literal, so KXW_MODULE_NAME has to expand to
    // one.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The array is passed without a count, and it has no end marker; a new row needs no change
    // here.
    r.AddStrings(module, kStringsInstrument);
}

// The caller has to fill in placeholders itself: the text for 5904, for example, still holds one
// "%s" and two "%d", to be replaced in that order. A text with captions likewise comes back whole,
// bars included.
QString kxinstruments::Text(unsigned id)
{
    // Starts empty, so a number for which Load stores nothing gives an empty string.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
