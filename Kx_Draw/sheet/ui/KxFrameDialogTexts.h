/*
 * Maps the string ids of the frame dialogs to their wording. Text hands an id to kxframework::Text
 * together with the German text that OwnText holds for it, and TextPart cuts one field out of the
 * result. Several strings are small records with "|" between their fields: list rows, choices,
 * file filters, and questions followed by their button captions. Nothing is kept between calls but
 * the constant list inside OwnText. An id added here needs an entry in that list as well, or its
 * fallback is empty.
 */
#pragma once
// Strings of the frame dialogs (KxFrameDialog, KxPlanFrameDialog, KxProFrameDialog): their ids in the string table and
// the system's own texts used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>
#include <array>
#include <utility>

namespace kxframedlg
{
// Four column titles in one string; the spaces that pad them are part of the text.
inline constexpr unsigned kListHeader = 12500;
// Three fields a row: parameter number, group title, description. An empty second field keeps the
// row in the group above: "4|Schutzrand|Schutzrand links/rechts|7||Schutzrand oben/unten" is R4,
// which opens the group Schutzrand, then R7 in the same group. The numbers do not ascend, so a
// parameter's row cannot be worked out from its number.
inline constexpr unsigned kPlanFrameRows = 12501;
inline constexpr unsigned kDefaultName = 12502;
inline constexpr unsigned kLoadTitle = 12504;
// Takes four values in this order: the number entered, the parameter as a string, the lower bound
// and the upper bound. kDoubleOutOfRange has the same order with two decimals.
inline constexpr unsigned kIntOutOfRange = 12505;
inline constexpr unsigned kDoubleOutOfRange = 12506;
inline constexpr unsigned kFrameLayer = 12519;
inline constexpr unsigned kFrameFilter = 12520;
// Takes the width and then the height in cm. The captions of the two buttons follow the question
// after bars.
inline constexpr unsigned kUnfixBoth = 12521;
inline constexpr unsigned kNoGridHint = 12522;
inline constexpr unsigned kTooSmall = 12523;
inline constexpr unsigned kUnfixWidth = 12524;
inline constexpr unsigned kUnfixHeight = 12525;
inline constexpr unsigned kInsetsReset = 12526;
inline constexpr unsigned kFormatTooSmall = 12527;
inline constexpr unsigned kFormatFileBad = 12528;
// Three choices whose order matters to whoever picks them by position: TextPart(kKinds, 1) gives
// the outer format when the own text is used.
inline constexpr unsigned kKinds = 12529;
// The text names R54 and R55, the width and height of the stamp field in kPlanFrameRows, so it has
// to follow if those rows are renumbered.
inline constexpr unsigned kStampSize = 12656;
inline constexpr unsigned kStampOnInsets = 12657;
inline constexpr unsigned kStampTooLarge = 12658;
// Names R5 and R6, the upper and lower plan margin of kPlanFrameRows; one of the two above zero
// meets the condition.
inline constexpr unsigned kCellMargins = 12659;
inline constexpr unsigned kKeepRotation = 12619;
inline constexpr unsigned kLineTypeChoices = 11833;
// A help id, passed to SetHelpID by the sheet-cut file dialog. OwnText has no entry for it and
// gives an empty string.
inline constexpr unsigned kCutFileHelp = 10850;
inline constexpr unsigned kCutFileTitle = 10852;
inline constexpr unsigned kCutFileFilter = 10860;
inline constexpr unsigned kNoCutsForScale = 10866;
// Same three-field form as kPlanFrameRows, without the rows for stamp field, grid and north arrow,
// but with R56 to R59 for the stations.
inline constexpr unsigned kProfileFrameRows = 12580;

/// The message module of the frame dialogs.
inline QString Module()
{
    return QStringLiteral("FrameDlg");
}

/// The system's own text of string `id`; empty for an unknown id.
inline QString OwnText(unsigned id)
{
    // The size 28 includes the closing entry with id 0 and has to grow with each new string: one
    // entry too many does not compile, while a size too large fills the rest with id 0 and null
    // pointers.
    static const std::array<std::pair<unsigned, const char*>, 28> kTexts{{
        {kListHeader, "R  |Thema     |Wert       |Beschreibung                   "},
        {kPlanFrameRows,
         "4|Schutzrand|Schutzrand links/rechts|7||Schutzrand oben/unten|15||Stift für Schutzrand|"
         "1|Planrand|Planrand rechts (Stempelbreite)|2||Heft- und Planrand links|5||Planrand oben|6||Planrand unten|"
         "10||Ecke Schnittrand|13||Stift für Schnittrand|17||Ecke Planrahmen|18||Stift für Ecke Planrahmen|"
         "19||Stift für Planrahmen|"
         "53||Position Stempelfeld (0/1/2/3/4/5 = keine/lu/lo/ro/ru/Kopf-,Fußzeile)|"
         "54||Breite Stempelfeld      |55||Höhe Stempelfeld|60||Anzahl Felder Kopf-/Fußzeile|"
         "8|Faltmarken|Faltlänge                        |9||Länge Locher-, Faltstrich|"
         "11||Lochrandbreite         |12||Stift für Falt-, Locherstrich und Planecke|"
         "14||Stift für Heftrand            |16||Höhe des Locherstriches     |"
         "26|Gitter|Gitterrandbreite oben           |27||Gitterrandbreite unten       |"
         "28||Gitterrandbreite links        |29||Gitterrandbreite rechts|30||Ecke Innenrahmen         |"
         "31||Stift für Ecke Innenrahmen|32||Stift für Innenrahmen|33||Gitterabstand|"
         "34||Schenkellänge Gitterkreuz|35||Stift für Gitterkreuz|36||Stift für Gitterstrich im Rand|"
         "37||Stift für Gitterbeschriftung|38||Höhe der Gitterzahlen (mm)|39||Stellenzahl für Gitterzahlen|"
         "40||Gitterzahl 1/2/3 = l/m/r|50||Anbindung des Gitterstriches? (0-2)|51||Länge des Gitterstriches|"
         "52||Gitterschrift für Planbetrachter orientiert?|"
         "23|Titelzusätze|Schrifthöhe im Heftrand (mm)|24||Stift für Heftrandbeschriftung|"
         "25||Schrifthöhe unten links (mm)|41||Stift für Nordpfeil|42||Symbol für Nordpfeil|"
         "43||Länge des Nordpfeils (mm)|44||Position des Nordpfeils rechts des Stempelursprungs|"
         "45||Position des Nordpfeils oberhalb des Stempelursprungs|"
         "21|Plangröße|Breite (innen, negativ)|22||Höhe (innen, negativ)"},
        {kDefaultName, "Planrahmen"},
        {kLoadTitle, "Rahmenparameter laden"},
        {kIntOutOfRange, "Der eingegebene Wert %d für Rahmenparameter R %s liegt außerhalb des gültigen "
                         "Wertebereiches %d ... %d und wird auf den vorherigen Wert zurückgesetzt."},
        {kDoubleOutOfRange, "Der eingegebene Wert %.2f für Rahmenparameter R %s liegt außerhalb des gültigen "
                            "Wertebereiches %.2f ... %.2f und wird auf den vorherigen Wert zurückgesetzt."},
        {kFrameLayer,
         "Aus den R-Parametern werden Zeichenelemente auf den Layern %s und %s erzeugt. Alle "
         "zusätzlichen Zeichenelemente (wie Stempel usw.) werden durch einen dritten Layer von den übrigen "
         "Elementen unterschieden. Der Layername muss daher verschieden sein."},
        {kFrameFilter, "Rahmenparameter (*.FRM)|*.FRM||"},
        {kUnfixBoth, "Die Rahmenparameter legen Breite und Höhe des Plans auf %.1f x %.1f cm fest. Sollen Breite und "
                     "Höhe freigegeben werden?|&Ja|&Nein"},
        {kNoGridHint, "Hinweis: Für diesen Plan kann kein Koordinatengitter erzeugt werden, da die Skalierung in X- "
                      "und Y-Richtung unterschiedlich ist."},
        {kTooSmall, "Die Breite und/oder Höhe des Plans sind zu klein gewählt. Der Rahmen kann deshalb nicht erzeugt "
                    "werden."},
        {kUnfixWidth, "Die Rahmenparameter legen die Breite des Plans auf %.1f cm fest. Soll die Breite freigegeben "
                      "werden?|&Ja|&Nein"},
        {kUnfixHeight, "Die Rahmenparameter legen die Höhe des Plans auf %.1f cm fest. Soll die Höhe freigegeben "
                       "werden?|&Ja|&Nein"},
        {kInsetsReset, "Die Trapezeinrückungen werden für die Veränderung von Breite/Höhe auf Null zurückgesetzt!"},
        {kFormatTooSmall, "Die Rahmenparameter übertreffen bereits das gewünschte Format!"},
        {kFormatFileBad, "Die Formatdatei %s enhält Fehler und konnte nicht geladen werden!"},
        {kKinds, "Festlegung durch freies Rechteck|Festlegung durch äußeres Format|Festlegung durch Blattschnitt"},
        {kStampSize, "Das Stempelfeld soll positioniert werden. Hierfür müssen die Parameter R54 und R55 einen Wert "
                     "ungleich 0.0 besitzen. Bitte korrigieren Sie dies."},
        {kStampOnInsets,
         "Der Ausschnitt besitzt Trapezeinrückungen. Das Stempelfeld kann nicht innerhalb des "
         "Ausschnittes platziert werden, wenn sich die Einrückungen auf derselben Seite befinden. Bitte "
         "korrigieren Sie die Position des Stempelfeldes."},
        {kStampTooLarge, "Der Ausschnitt ist nicht breit/hoch genug, um das Stempelfeld innerhalb zu positionieren. "
                         "Korrigieren Sie bitte die Größe des Ausschnittes oder die Größe des Stempelfeldes."},
        {kCellMargins, "Für das Anlegen der Kopf-/Fußzeile müssen der Planrand oben (Parameter R5) oder der Planrand "
                       "unten (Parameter R6) größer als Null sein."},
        {kKeepRotation, "Drehung beibehalten"},
        {kLineTypeChoices, "keins|Von Layer|Von Objektart"},
        {kCutFileTitle, "Blattschnitte laden"},
        {kCutFileFilter, "Tabelle der Planausschnitte (*.PA)|*.PA||"},
        {kNoCutsForScale, "Die Datei %s enthält keine Einträge für den Planmaßstab %s."},
        {kProfileFrameRows,
         "4|Schutzrand|Schutzrand links/rechts|7||Schutzrand oben/unten|15||Stift für Schutzrand|"
         "1|Planrand|Planrand rechts (Stempelbreite)|2||Heft- und Planrand links|5||Planrand oben|6||Planrand unten|"
         "10||Ecke Schnittrand|13||Stift für Schnittrand|17||Ecke Planrahmen|18||Stift für Ecke Planrahmen|"
         "19||Stift für Planrahmen|"
         "8|Faltmarken|Faltlänge|9||Länge Locher-, Faltstrich|11||Lochrandbreite|"
         "12||Stift für Falt-, Locherstrich und Planecke|14||Stift für Heftrand|16||Höhe des Locherstriches|"
         "23|Titelzusätze|Schrifthöhe im Heftrand|24||Stift für Heftrandbeschriftung|"
         "25||Schrifthöhe unten links (mm)|"
         "56|Stationen|X-Position der ersten Station|57||Y-Position der ersten Station|"
         "58||Stift für Stationsbeschriftung|59||Texthöhe (mm)|"
         "21|Plangröße|Breite (innen, negativ)|22||Höhe (innen, negativ)"},
        {0, ""},
    }};
    // Searches from the top and takes the first match, so a second entry with the same id would
    // never be reached. The texts hold umlauts, hence fromUtf8.
    for (const auto& [key, text] : kTexts)
        if (key == id) return QString::fromUtf8(text);
    return QString();
}

/// String `id` of the table, else the system's own text for it.
inline QString Text(unsigned id)
{
    // The own text is looked up on every call, since it is an argument, even if the table then
    // supplies the string.
    return kxframework::Text(id, OwnText(id));
}

/// Part `part` (from 0) of the "|"-separated string `id`.
inline QString TextPart(unsigned id, int part)
{
    // Both bounds are the same part, so one field comes back: part 2 of "keins|Von Layer|Von
    // Objektart" is "Von Objektart", and part 3 is empty. In kPlanFrameRows row n (from 0) starts
    // at part 3 * n, so part 3 is the "7" of the second row.
    return Text(id).section(u'|', part, part);
}
} // namespace kxframedlg
