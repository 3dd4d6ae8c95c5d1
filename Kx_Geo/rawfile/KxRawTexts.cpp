/*
 * Keeps the German message, dialog and file type texts of the raw and levelling conversions and
 * hands them out by number. The data takes two steps: a registration block gives the constant
 * table to the resource registry under the library's module name, and kxraw::Text later reads a
 * string back through kxw::StringTable. The two ends share nothing but the id, so registration has
 * to come before a lookup that is to find one of these rows. Texts leave as templates, with
 * placeholders, button captions and type fields still in them; callers such as KxZFile::Warn fill
 * in the values.
 */
#include "rawfile/KxRawTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Each row is an id and its text, and the id is what other code holds: KxRawType.cpp names the
// text of type 26 as 6373. File type rows have six fields split by '$', with the description first
// and the file patterns, split by ';', in the fifth: 6335 gives Geodimeter with *.JOB, *.RAW and
// *.ARE. In questions '|' splits the message from its button captions and '&' marks the shortcut
// letter; in 6379 '|' splits column headings instead. A wrapped text needs its blank inside one of
// the pieces, since adjacent literals join without one.
const kxw::ResourceRegistry::StringEntry kStringsRaw[] = {
    {1104, "Ausgabedatei %s gibt es schon.|&Überschreiben|&Daten anhängen|&Abbrechen"},
    {5711, "Die anzulegende Z-Datei %s hat denselben Namen wie eine der gegebenen Messwertdateien."},
    {5750, "Der Standpunktname ist nicht festgelegt."},
    {5751, "Der Zielpunktname ist nicht festgelegt."},
    {5752, "Für die Instrumentenhöhe wurde eine Bedingung angegeben aber kein Bereich.|&Ignorieren|&Abbrechen"},
    {5753, "Für die Instrumentennummer wurde eine Bedingung angegeben aber kein Bereich.|&Ignorieren|&Abbrechen"},
    {5754, "Für die Zieltafelhöhe wurde eine Bedingung angegeben aber kein Bereich.|&Ignorieren|&Abbrechen"},
    {5755, "Für die Prismennummer wurde eine Bedingung angegeben aber kein Bereich.|&Ignorieren|&Abbrechen"},
    {5782, "Die Datei %s ist offensichtlich nicht im Geodimeter-Format."},
    {5826, "Die Datei %s ist offensichtlich nicht im Leica Sprinter Feldbuchformat.\n\nIn der HTML-Hilfe finden Sie "
           "Beispiele zu Sprinter Feldbuchdateien (F1)."},
    {5827, "Die Messdaten aus der Datei %s sind in der falschen Einheit registriert (Zeile %Id).\n\nDerzeit wird die "
           "Registrierung der Messdaten am Leica Sprinter in Metern vorausgesetzt."},
    {5828, "Das Nivellement aus der Datei %s wurde mit der Methode %s gemessen (Zeile %Id).\n\nDerzeit wird die "
           "Messmethode RV (BF) am Leica Sprinter vorausgesetzt."},
    {5832, "Die Datei %s hat entweder kein Zeiss-Format oder es fehlen Koordinaten X,Y,Z oder x,y,z in den jeweiligen "
           "Spaltenpositionen."},
    {5836, "Die Bedingung %s wurde nicht erkannt oder sie ist nicht zulässig.\n\nDie Angabe erfolgt z.B. in der Form "
           "[27-28] = '4'"},
    {5850, "Nivellementdatei, Zeile %Id: Die gelesene Messmethode unterscheidet sich von der vorausgehenden."},
    {5851, "Nivellementdatei, Zeile %Id: Unbekannte Messmethode (es wird RV benutzt). Tipp: Die Fortsetzung eines "
           "Niv-Zuges wird nicht unterstützt. Starten Sie jeden Zug neu."},
    {5852, "Nivellementdatei, Zeile %Id: Messfolge (Lr oder Lv) unterscheidet sich von der vorgegebenen Messmethode."},
    {5862, "Die Datei %s hat offensichtlich kein Sokkia-Format."},
    {5871, "Beim Sokkia-Format können keine Wechselpunkte >= 99000000 erkannt werden."},
    {6320, "Standard (7-Datei)$x$1$1$*.7$Standard (*.7)"},
    {6330, "Standard (Z-Datei)$x$1$1$*.Z$Standard (*.Z)"},
    {6331, "DB80$x$1$1$*.DB$DB80 (*.DB)"},
    {6332, "CADdy$x$1$1$*.DAT$CADdy (*.DAT)"},
    {6333, "CARD/1 (WSH-Datei)$x$1$1$*.WSH$CARD/1 (*.WSH)"},
    {6334, "EF800$x$1$1$*.DAT$EF800 (*.DAT)"},
    {6335, "Geodimeter$x$1$1$*.JOB;*.RAW;*.ARE$Geodimeter (*.JOB,RAW,ARE)"},
    {6336, "Leica GSI-8$x$1$1$*.GSI$Leica GSI-8 (*.GSI)"},
    {6337, "Leica GSI-16$x$1$1$*.GSI$Leica GSI-16 (*.GSI)"},
    {6338, "LSS$x$1$1$*.00?$LSS-Format (*.00?)"},
    {6339, "Minka$x$1$1$*.MES$Minka (*.MES)"},
    {6340, "SOKKIA SDR 2x$x$1$1$*.SDR$Sokkia SDR 2x (*.SDR)"},
    {6341, "SOKKIA SDR 33$x$1$1$*.SDR$Sokkia SDR 33 (*.SDR)"},
    {6342, "TOPCON Messdaten FC2$x$1$1$*.DAT$Topcon Messdaten FC2 (*.DAT)"},
    {6343, "TOPCON Messdaten FC6/GTS7$x$1$1$*.DAT;*.GT7;*.GTS7$Topcon Messdaten FC6/GTS7 (*.DAT;*.GT7;*.GTS7)"},
    {6344, "TOPCON Messdaten RAW$x$1$1$*.RAW$Topcon Messdaten RAW (*.RAW)"},
    {6345, "Trimble$x$1$1$*.DC$Trimble (*.DC)"},
    {6346, "Trimble JobXML$x$1$1$*.JXL$Trimble JobXML (*.JXL)"},
    {6347, "ZEISS REC 500$x$1$1$*.DAT$Zeiss REC 500 (*.DAT)"},
    {6348, "ZEISS R4-Format$x$1$1$*.DAT$Zeiss R4-Format (*.DAT)"},
    {6349, "ZEISS R5-Format$x$1$1$*.DAT$Zeiss R5-Format (*.DAT)"},
    {6350, "ZEISS REC-E (M5)$x$1$1$*.DAT$Zeiss REC-E (M5) (*.DAT)"},
    {6351, "! Folgende Daten wurden von %s am %s um %s erzeugt."},
    {6352, "! Die Messwerte kommen von Datei %s."},
    {6353, "!    Co IP Höhe Punktbezeichnung  1.Wert (D) 2.Wert (Hz)  3.Wert (V)  |Objektart|Liniencode|Attr..."},
    {6354, "LandXML$x$1$1$*.XML$LandXML (*.XML)"},
    {6355, "Beim Einlesen und Umformatieren der Rohmesswerte wurden %Id Warnungen in der ERR-Datei aufgezeichnet."},
    {6357, "Es kann nur eine Z-Datei gewählt werden (mehrere Z-Dateien sind mit 'NK-Datei-Dateien zusammenfügen' "
           "vorher zusammen zu kopieren).\n\nSoll die erste Datei %s geladen werden?|&Ja|&Nein"},
    {5910, "Die Angabe '%s' kann nicht interpretiert werden.\n\nGeben Sie die Position der Info mit 'XS.3' usw. oder "
           "'NOTE' an."},
    {7573, "RW5 Import"},
    {7576, "Die Datei %s enthält keine gültigen Rohmessdaten.\n\n(In der Datei müssen die Bezeichner 'JB', 'MO' und "
           "'OC' auftauchen.)"},
    {7577, "Die Datei %s enthält im Bezeichner 'MO' (Mode Setup) keine gültige Einheit für Strecken ('UN0' oder "
           "'UN1') und es werden daher alle Strecken in Meter eingelesen.\n\nBitte überprüfen Sie ihre Daten."},
    {7578, "Die Datei %s enthält im Bezeichner 'MO' (Mode Setup) keine gültige Einheit für Winkel ('AO0 oder AO1') "
           "und es werden daher alle Winkel in Altgrad eingelesen.\n\nBitte überprüfen Sie ihre Daten."},
    {7579, "Messwertdatei %s, Zeile %Id: Die Registrierung eines Standpunkts (Record Type OC) wird erwartet, der "
           "identisch mit dem Ergebnis der vorhergehenden freien Stationierung ist."},
    {7590, "BETAN/BEO Import"},
    {7591, "Die Datei %s ist keine gültige BETAN BEO-Datei."},
    {7592, "Messwertdatei %s, Zeile %Id: Die Zeile des Typs %d wird nicht verarbeitet."},
    {7553, "PointRecord ID %d verweist auf ungültige StationID %d."},
    {7558, "Originalmessungen zum Kanalstab (%2d)"},
    {7559, "Originalmessungen zum Exzentrum"},
    {7560, "Kontrollpunkte als Beobachtungen laden"},
    {7561, "Zusätzliche Kommentare anzeigen"},
    {7562, "Prismenkonstante (mm) %.2f -> %.2f mit Reflektor %s"},
    {7563, "Messwertdatei %s, Zeile %Id: Beim Instrument mit der ID %08x ist kein Bezugsbrechungsindex angegeben. "
           "Daher kann die meteorologische Korrektur für die Schrägstrecken nicht berechnet werden!"},
    {7564, "Beginn der Satzmessung von Satz %d - Zeit %s"},
    {7565, "Typ der Stationierung: %s"},
    {7604, "Messwertdatei %s, Zeile %Id: Die Erstellungszeit '%s' ist unvollständig; es wird kein Datum geschrieben."},
    {7421, "RawObservation: setupID %s ist nicht gültig in Zeile %d Spalte %d"},
    {6358, "Messwertdatei %s, Zeile %Id: Es fehlt ein vorangehender Standpunkt."},
    {6359, "Messwertdatei %s, Zeile %Id: Zielpunktname ist gleich Standpunktname %s."},
    {6360, "Messwertdatei %s, Zeile %Id: Unbekannter Code %d."},
    {6361, "Messwertdatei %s: Es wurden keine Messdaten gefunden."},
    {6362, "Messwertdatei %s, Zeile %Id: Zielung ohne Beobachtung."},
    {6363, "Speichern auf Messdatei %s: Zielpunkt %s ohne Standpunkt."},
    {6364, "Speichern auf Messdatei %s: Ungültige Instrumentenhöhe %.3fm auf Standpunkt %s. Der Wert %.3fm wird als "
           "neue Instrumentenhöhe gesetzt."},
    {6365, "Speichern auf Messdatei %s: Ungültige Zielhöhe %.3fm auf Standpunkt %s zum Zielpunkt %s. Der Wert %.3fm "
           "wird als neue Zielhöhe gesetzt."},
    {6366, "Messdatei %s, Zeile %Id: Code / Label unbekannt."},
    {6367, "Speichern auf Messdatei %s: Ungültige Prismennummer %d."},
    {6369, "Zum Zielpunkt %s wurden mehrere Exzentrizitäten gemessen. Es kann jedoch nur eine ausgewertet werden."},
    {6370, "Datei ist im alten Z-Format (8-stellig).\n\nBitte mit TAVERO (Zeilenumformung KX-Z8 -> KX-Z16) in das "
           "neue Z-Format (16-stellig) umwandeln."},
    {6372, "RW5 Format$x$1$1$*.RW5$RW5 Format (*.RW5)"},
    {6373, "BETAN Messdaten$x$1$1$*.BEO$BETAN Messdaten (*.BEO)"},
    {6375, "TOPCON Messdaten MaXML$x$1$1$*.MXL$Topcon Messdaten MaXML (*.MXL)"},
    {6376, "Messwertdatei %s, Zeile %Id: Das Feld %s (Spalten %d-%d) fehlt, ist unvollständig oder ungültig. Der "
           "Datensatz wird nicht übernommen."},
    {6377, "Die Datei %s ist keine Z-Datei tachymetrischer Rohdaten, sondern eine Nivellementdatei. Sie wird nicht "
           "geladen."},
    {6378, "Die Datei %s ist keine Z-Datei: Keine ihrer Zeilen hat die Form eines Datensatzes (zweistelliger Code in "
           "Spalte 6-7). Sie wird nicht geladen."},
    {6379, "Code|Codefeld|Punktname|Temperatur|Luftdruck|Lattenpaar|1. Wert|2. Wert|3. Wert"},
    {6382, "Die anzulegende Z-Datei %s hat denselben Namen wie eine der gegebenen Messwertdateien."},
    {6392, "Messwertdatei %s, Zeile %Id: Satztyp S (Start) nicht definiert"},
    {6393, "Messwertdatei %s, Zeile %Id: Satztyp 0 (IH/EQ...) nicht definiert"},
    {6394, "Messwertdatei %s, Zeile %Id: Unverträgliche Kombination * -- *"},
    {6403, "Messwertdatei %s, Zeile %Id: Ungültiger LSS-Parameter %s."},
    {6404, "Messwertdatei %s, Zeile %Id: Exzentrischer Standpunkt ist nicht möglich."},
    {6405, "Messwertdatei %s, Zeile %Id: Lagemessung (25) wird als Längs-Exzentrum 1 mm interpretiert."},
    {6406, "Messwertdatei %s, Zeile %Id: Exzentrizität entweder in Richtung oder quer dazu (quer -> 0)."},
    {6407, "Messwertdatei %s, Zeile %Id: Code 13 (Anschlusspunkt) wird wie ein Zielpunkt behandelt."},
    {6408, "Messwertdatei %s, Zeile %Id: Kein Leica-Format (Zeile leer oder fehlerhaft)."},
    {6409, "Messwertdatei %s, Zeile %Id: Beobachtung in Standpunktzeile?"},
    {6410, "Messwertdatei %s: Bitte Additionskonstante prüfen. Ein Minimum von %.1f wurde in der Zeile %Id gelesen, "
           "das Maximum von %.1f wurde in Zeile %Id gefunden. Nachfolgende Zeilen können die gleichen Werte "
           "aufweisen."},
    {6411, "Messwertdatei %s: Bitte ppm-Wert prüfen. Ein Minimum von %.1f wurde in der Zeile %Id gelesen, das "
           "Maximum von %.1f wurde in Zeile %Id gefunden. Nachfolgende Zeilen können die gleichen Werte "
           "aufweisen."},
    {6412, "Leica-Streckenmaßstab (ppm) %.2f -> %.2f|Leica-Additionskonstante (mm) %.2f -> %.2f"},
    {6413, "Messwertdatei %s: In den Leica-Messdaten wurden Orientierungswinkel (Wort 25) gefunden. Der Winkel wird "
           "standpunktweise bei den nachfolgenden Richtungen angebracht."},
    {6414, "Folgende Dateien stimmen nicht mit dem vorgegebenen Format überein und werden daher nicht "
           "ausgewertet:\n\n"},
    {6415, "Zielhöhe %.3f m -> %.3f m."},
    {6416, "Messwertdatei %s: In %d Zeilen wurden beide Paare Schrägstrecke/Zenitdistanz und "
           "Horizontalstrecke/Delta-H gefunden. Nur Schrägstrecke und Zenitdistanz werden übernommen."},
    {6417, "Messwertdatei %s: Die Werte ih und th wurden standardmäßig in der Datei gespeichert. Im Dialog wurde eine "
           "andere Definition angegeben. Der Standard wird verworfen und die abweichende Definition wird verwendet."},
    {6418, "Messwertdatei %s: Die Exzentrizitäten T1-T4 wurden standardmäßig in der Datei gespeichert. Im Dialog wurde "
           "eine andere Definition angegeben. Der Standard wird verwendet."},
    {6419, "Messwertdatei %s: Temperatur und Luftdruck wurden standardmäßig in der Datei gespeichert. Diese Werte werden "
           "nicht übernommen (nur was im Dialog definiert wurde)."},
    {6420, "Messwertdatei %s: In den Zeiss-Messdaten wurden Orientierungswinkel (Om) gefunden. Der Winkel wird "
           "standpunktweise bei den nachfolgenden Richtungen angebracht."},
    {6421, "Räumliches Exzentrum (%.4f m) an gemessener Schrägdistanz (%.4f m) angebracht."},
    {6422, "Zeiss-Additionskonstante (mm) %.2f -> %.2f|Zeiss-Prismenkonstante (mm) %.2f -> %.2f"},
    {6424, "Messwertdatei %s, Element %Id: Messung _%c nicht erkannt."},
    {6425, "Messwertdatei %s, Zeile %Id: Vertikale Exzentrizität wird nicht berücksichtigt."},
    {6427, "Messwertdatei %s: Beim Umformatieren in die Z-Datei trat ein Fehler auf: %s."},
    {6428, "Messwertdatei %s: Zeile %Id: Beim Instrument ist keine Bezugsbrechungsindex angegeben. Daher können die "
           "Schrägstrecken nicht korrigiert werden!"},
    {6429, "Messwertdatei %s: Zeile %Id: Es wurde eine freie Stationierung gemessen, ohne dass dazu ein Standpunkt "
           "registriert wurde (Code 02RS)."},
    {6430, "Messwertdatei %s: Zeile %Id: Es wurde ein Standpunkt aus einer freien Stationierung registriert (Code 02RS) "
           "ohne die vorhergehenden Stationierungsmessungen."},
    {6431, "Prismenkonstante (mm) %.2f -> %.2f"},
    {6432, "Messwertdatei %s, Zeile %Id: Die Einheit %s ist unbekannt; die Ablesung wird nicht übernommen."},
    {6530, "Standard (Z-Datei)$x$1$1$*.Z$Standard (*.Z)"},
    {6531, "Geodimeter$x$1$1$*.JOB;*.RAW;*.ARE$Geodimeter (*.JOB,RAW,ARE)"},
    {6532, "LandXML$x$1$1$*.XML$LandXML (*.XML)"},
    {6533, "Leica GSI-8$x$1$1$*.GSI;*.NA2$Leica GSI-8 (*.GSI)"},
    {6534, "Leica GSI-16$x$1$1$*.GSI;*.NA2$Leica GSI-16 (*.GSI)"},
    {6535, "Leica Sprinter Feldbuch$x$1$1$*.CSV$Leica Sprinter Feldbuch (*.CSV)"},
    {6536, "SOKKIA SDR20$x$1$1$*.SDR$Sokkia SDR20 (*.SDR)"},
    {6537, "Topcon$x$1$1$*.L;*.LEV$Topcon (*.L,LEV)"},
    {6538, "ZEISS REC 500$x$1$1$*.DAT;*.DIN$Zeiss REC 500 (*.DAT,DIN)"},
    {6539, "ZEISS REC-E (M5)$x$1$1$*.DAT;*.DIN$Zeiss REC-E (M5) (*.DAT,DIN)"},
    {6540, "! Folgende Daten wurden von %s am %s um %s erzeugt."},
    {6541, "! Die Nivellementdaten kommen von Datei %s."},
    {6542, "Beim Einlesen und Umformatieren der Nivellierdaten wurden %Id Warnungen in der ERR-Datei aufgezeichnet."},
    {6544, "Es kann nur eine Z-Datei gewählt werden (mehrere Z-Dateien sind mit NK-F5 vorher zusammen zu "
           "kopieren).\n\nSoll die erste Datei %s geladen werden?|&Ja|&Nein"},
    {6545, "Folgende Dateien stimmen nicht mit dem vorgegebenen Format überein und werden daher nicht "
           "ausgewertet:\n\n"},
    {6546, "Nivellementdatei %s: Es wurden keine Messdaten gefunden."},
    {6547, "Nivellementdatei %s, Zeile %Id: Standpunkt gestrichen"},
    {6548, "Nivellementdatei %s, Zeile %Id: Messungsfolge R-R: Letzter Rückblick gültig"},
    {6549, "Nivellementdatei %s, Zeile %Id: Messungsfolge V-V: Letzter Vorblick gültig"},
    {6550, "Nivellementdatei %s, Zeile %Id: Nivellement beginnt mit Vorblick"},
    {6551, "Nivellementdatei %s, Zeile %Id: Nivellement nicht abgeschlossen"},
    {6552, "Nivellementdatei %s, Zeile %Id: Beobachtungsfolge RVVR wurde abgebrochen"},
    {6553, "Nivellementdatei %s, Zeile %Id, Spalte %d: Beim Start einer Nivellementlinie muss die Höhe mit '1' codiert "
           "sein. Anderenfalls wird der Start und somit die WP-Folge 1-2-3 nicht richtig erkannt."},
    {6557, "Nivellementdatei %s, Zeile %Id: Das Feld %s (Spalten %d-%d) fehlt, ist unvollständig oder ungültig. "
           "Der Datensatz wird nicht übernommen."},
    {6558, "Die Datei %s ist keine Nivellementdatei, sondern eine Z-Datei tachymetrischer Rohdaten. Sie wird nicht "
           "geladen."},
    {6559, "Die Datei %s ist keine Nivellementdatei: Keine ihrer Zeilen hat die Form eines Datensatzes "
           "(zweistelliger Code in Spalte 6-7). Sie wird nicht geladen."},
    {6567, "Die anzulegende Z-Datei %s hat denselben Namen wie eine der gegebenen Messwertdateien."},
    {7420, "LandXML Import"},
    {7422, "Hinweis beim Lesen von Datei %s: RawObservation: Die vertikale Exzentrizität %.4f am Zielpunkt %s wird an "
           "die Prismenhöhe angebracht!"},
    {7423, "Fehler beim Lesen von Datei %s: RawObservation: Am Zielpunkt %s wurden mehrere Exzentrizitäten eingegeben. "
           "Da ORTELA nur eine Exzentrizität berücksichtigen kann, werden die eingegebenen Werte ignoriert!"},
    {7424, "Prismenkonstante anzeigen"},
    {7425, "Prismenkonstante (mm) %.2f -> %.2f mit Reflektor %s"},
    {7426, "Für die Schrägstrecke von %s nach %s (%.4f) ist keine atmosphärische Korrektur zugewiesen. Die "
           "Schrägstrecke wird unkorrigiert übernommen!"},
    {7427, "Messwertdatei %s: Das Datum '%s' oder die Uhrzeit '%s' ist unvollständig; es wird kein Datum "
           "geschrieben."},
};
} // namespace

// The macro supplies `r`, the registry that the body adds to. The table lies in the unnamed
// namespace and is used nowhere but in this body, so its rows can reach kxraw::Text only through
// this registration. Some wordings stand under several ids, for instance 5711, 6382 and 6567, or
// 6351 and 6540. A change of wording or placeholders in one of them leaves the others as they are,
// so callers bound to the other ids keep the old text until those rows are changed too.
KXW_REGISTER_RESOURCES(KxRawTexts)
{
    // The table is filed under this name, which is separate from the tags of RawModule and
    // NivModule: those give "RawFile" and "NivFile" to go with messages, such as the notice in
    // KxRawType::CreateRawFile. QStringLiteral builds its data at compile time and pastes a prefix
    // onto its argument, so KXW_MODULE_NAME has to expand to a plain string literal; a character
    // pointer or a function call would not compile here.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The array goes in whole, with no count and no end row, so its length has to come from the
    // array type: a new row in the table is enough to register it, while a pointer to the first
    // entry would lose the length. The rows are not sorted by id, as 6357 is followed by 5910 and
    // 7592 by 7553, so a search for a number already taken has to cover the whole table and not
    // just the neighbouring rows. The table is constant and has static lifetime, so its entries
    // stay valid until the program ends.
    r.AddStrings(module, kStringsRaw);
}

// Returns the template without filling it in, so the caller's arguments have to match the
// placeholders in number, order and kind. KxZFile::ReportDamaged passes file, line, field name,
// first and last column, which is the order found in 6376 and 6557; it adds 1 to both columns, so
// field.first 5 and field.last 6 read "Spalten 6-7". Swapping two placeholders in a text therefore
// means changing the callers of that id as well. %Id stands where a line number goes, which
// ReportDamaged casts to int64_t, while the columns go to %d.
QString kxraw::Text(unsigned id)
{
    // Starts empty on each call; if Load does not write to it, the caller gets it back empty and
    // Text reports nothing. KxZFile::Warn would still count such a warning, and AskText would put
    // a question without wording. A new id used in code therefore needs its row in a registered
    // table as well.
    QString text;
    // The id is the whole key here. No module goes along, so this call cannot say which module's
    // text it wants if two tables use the same number; a new number has to be chosen with the ids
    // of other tables in mind. Nothing is kept in this function, so the string table is asked
    // again on each call, unlike the module tags, which RawModule and NivModule build once as
    // statics.
    kxw::StringTable::Load(id, text);
    // Button captions are still part of the text: for 6357 the caller gets the question followed
    // by "|&Ja|&Nein". KxZFile::Prepare goes on with the first of several files only when the
    // answer is 1, so the order of the captions in such a question is part of its contract with
    // the caller. 6414 and 6545 have no placeholder and end in an empty line, so file names can
    // only be appended behind the returned text.
    return text;
}
