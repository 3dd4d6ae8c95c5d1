// The buttons of the project window's tool bars and of the main frame's task bar: the string of each command
// (status prompt and, after the line break, tool tip) and its picture (KxCommandIcons); and the indicator strings
// of the status panes that the project and the plan window share.

#include "framework/ui/KxCommandIcons.h"
#include "platform/KxResourceRegistry.h"

#include <array>
#include <utility>

namespace
{
// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. Each string has two halves around the line break: 57607 gives "Drucken" as the prompt
// and "Drucken (Strg+P)" as the tip. The size 44 has to follow the list: one entry too many does
// not compile, while one too few compiles and leaves a pair of id 0 and a null text at the end,
// which would then be registered too. A changed id must also be changed in the icon list below,
// which refers to the commands by number.
const std::array<std::pair<unsigned, const char*>, 44>& ProjectBarPrompts()
{
    // clang-format off
    static const std::array<std::pair<unsigned, const char*>, 44> prompts{{
        // "Bearbeiten"
        {34051, "Lageplan aus dem Projekt zeichnen\nLageplan"},
        {34229, "Querprofile in einen Plan zeichnen\nQuerprofile zeichnen"},
        {57607, "Drucken\nDrucken (Strg+P)"},
        {57609, "Druckvorschau\nDruckvorschau (Strg+Groß+P)"},
        {34017, "Punkt-Verzeichnis des Projekts\nPunkt-Verzeichnis"},
        {34010, "Auswahl in die Zwischenablage kopieren\nKopieren (Strg+C)"},
        {34071, "Aus der Zwischenablage einfügen\nEinfügen (Strg+V)"},
        {34102, "Letzte Änderung rückgängig machen\nRückgängig (Strg+Z)"},
        {34075, "Rückgängig gemachte Änderung wiederherstellen\nWiederherstellen (Strg+Y)"},
        // "Ansichtssteuerung"
        {34029, "Das ganze Projekt zeigen\nZeige alles"},
        {34107, "Einen Ausschnitt aufziehen und vergrößern\nVergrößern"},
        {34065, "Ansichtsebenen ein- und ausschalten\nAnsichtssteuerung"},
        {34009, "Farbe oder Eigenschaften der gewählten Ansichtsebene\nFarbe"},
        {34005, "Symbole, Texte oder Linien der Ansichtsebene größer zeigen\nGrößer"},
        {34097, "Symbole, Texte oder Linien der Ansichtsebene kleiner zeigen\nKleiner"},
        {34022, "Punkte suchen\nSuche"},
        {34427, "Punktfang ein- und ausschalten\nPunktfang (Strg+Groß+S)"},
        {34404, "Objektauswahl ein- und ausschalten\nObjektauswahl (Strg+Groß+O)"},
        {34076, "Alle Ansichten neu zeichnen\nNeu zeichnen (Strg+R)"},
        // "Punktauswahl"
        {34002, "Punkte in einem Rechteck auswählen\nAuswahl im Rechteck"},
        {34000, "Punkte in einem Polygon auswählen\nAuswahl im Polygon"},
        {34091, "Punkte nach Objektart auswählen\nAuswahl nach Objektart"},
        {34086, "Ausgewählte Punkte und Linien löschen\nLöschen (Strg+Entf)"},
        // "Berechnen"
        {34311, "Richtungswinkel und Strecke polar berechnen\nRiWi und Strecke polar"},
        {34328, "Lotfußpunkt eines Punktes auf Linie oder Achse berechnen\nLot Einzelpunkt"},
        {34323, "Linie ausrunden\nAusrunden"},
        {34325, "Parallele zu Linien berechnen\nParallele"},
        {34321, "Schnittpunkt zweier Linien berechnen\nSchneide zwei Linien"},
        {34307, "Fläche aus angeklickten Punkten berechnen\nEinzelfläche"},
        // "DGM"
        {34115, "Neues DGM aufbauen\nDGM neu"},
        {34137, "Außengrenze des DGM einrücken\nAußengrenze einrücken"},
        {34136, "DGM-Aussparung neu oder bearbeiten\nAussparung"},
        {34155, "DGM-Bruchkante neu oder bearbeiten\nBruchkante"},
        {34138, "DGM-Linie von A nach B\nLinie von A nach B"},
        {34129, "Diagonale zweier DGM-Dreiecke tauschen\nTausche Diagonale"},
        // "Messwerte"
        {34266, "Messwerte vom Tachymeter laden\nVon Tachymeter"},
        {34275, "Messwerte vom Nivellier laden\nVon Nivellier"},
        {34284, "Polare Messungen laden\nPolare Messungen"},
        {34298, "GNSS-Messungen laden\nGNSS-Messungen"},
        // The task bar "Meine Aufgaben"
        {10921, "Die gewählte Aufgabe zu den Favoriten hinzufügen\nZu Favoriten hinzufügen"},
        {10922, "Die gewählte Aufgabe aus den Favoriten entfernen\nAus Favoriten entfernen"},
        {10924, "Zur vorigen Aufgabe\nZurück"},
        {10925, "Zur nächsten Aufgabe\nVorwärts"},
        {10926, "Die gewählte Aufgabe ausführen\nAusführen"},
    }};
    // clang-format on
    return prompts;
}
/// The indicator strings of the status panes of the project and the plan window; they size the panes.
const std::array<std::pair<unsigned, const char*>, 4>& StatusPaneTexts()
{
    // The texts are samples of the widest content, not start values, so their length is what
    // counts. The trailing blanks of 33880 and 33881 belong to the measure: trimming them would
    // make these panes narrower. In the same way 33882 reserves eight digits before and three
    // after the decimal point for both coordinates, and 33883 a scale of up to six digits. A pane
    // whose display gets longer needs a longer sample here.
    static const std::array<std::pair<unsigned, const char*>, 4> texts{{
        {33880, "Kein aktives Element                                         "},
        {33881, "Strecke = 1234.123456 m   Richtung = 123.123456 gon ZZZ.123456        "},
        {33882, "Rechts=88888888.888, Hoch  =88888888.888 (Projektion)"},
        {33883, "Maßstab 1 : 888888 / 1 : 100"},
    }};
    return texts;
}
} // namespace

// Enters both tables and then the pictures into the registry `r`, which the macro supplies. No id
// occurs in both tables: the commands use 34000 to 34427, 57607, 57609 and 10921 to 10926, the
// panes 33880 to 33883. A new id must also keep clear of the strings that KxProjectWindowTexts
// registers under KXW_MODULE_NAME, such as 10910 to 10914 just below the task bar's commands.
KXW_REGISTER_RESOURCES(KxProjectBarTexts)
{
    // One module name serves the strings and the pictures, so that a command's text and icon are
    // filed under the same module.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The literals hold umlauts and are decoded as UTF-8, so this source has to be stored and
    // compiled as UTF-8. Read as Latin-1, the two bytes of "ü" in "Einfügen" would show as two
    // characters. The cast to int loses nothing, since the largest id is 57609.
    for (const auto& [id, text] : ProjectBarPrompts())
        r.AddString(module, int(id), QString::fromUtf8(text));
    // The pane samples go in as ordinary strings with their blanks intact, because fromUtf8 does
    // not trim.
    for (const auto& [id, text] : StatusPaneTexts())
        r.AddString(module, int(id), QString::fromUtf8(text));
    // clang-format off
    KxCommandIcons::Register(r, module, {
        {34051, "kx-site-plan"}, {34229, "kx-cross-sections"}, {57607, "document-print"},
        {57609, "document-print-preview"}, {34017, "kx-point-table"}, {34010, "edit-copy"}, {34071, "edit-paste"},
        {34102, "edit-undo"}, {34075, "edit-redo"},
        {34029, "zoom-fit-best"}, {34107, "zoom-in"}, {34009, "kx-colour"}, {34005, "kx-bigger"},
        {34097, "kx-smaller"}, {34022, "edit-find"}, {34427, "kx-snap"}, {34404, "kx-object-select"},
        {34076, "view-refresh"},
        {34002, "kx-select-rectangle"}, {34000, "kx-select-polygon"}, {34091, "kx-select-code"},
        {34086, "edit-delete"},
        {34311, "kx-polar"}, {34328, "kx-perpendicular"}, {34323, "kx-fillet"}, {34325, "kx-parallel"},
        {34321, "kx-intersect"}, {34307, "kx-area"},
        {34115, "kx-dtm-new"}, {34137, "kx-dtm-indent"}, {34136, "kx-dtm-hole"}, {34155, "kx-dtm-breakline"},
        {34138, "kx-dtm-line"}, {34129, "kx-dtm-swap"},
        {34266, "kx-total-station"}, {34275, "kx-level"}, {34284, "kx-obs-polar"}, {34298, "kx-gnss"},
        {10921, "kx-favourite-add"}, {10922, "kx-favourite-remove"}, {10924, "go-previous"}, {10925, "go-next"},
        {10926, "system-run"},
    });
    // clang-format on
}
