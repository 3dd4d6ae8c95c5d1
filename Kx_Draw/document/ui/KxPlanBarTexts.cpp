// The buttons of the plan window's tool bars: the string of each command (status prompt and, after the line
// break, tool tip) and its picture (KxCommandIcons). Print (57607) and the clipboard pictures are shared with the
// project window's bars.

#include "framework/ui/KxCommandIcons.h"
#include "platform/KxResourceRegistry.h"

#include <array>
#include <utility>

namespace
{
// Each text has two parts split at the line break: for 33014 the status prompt is "Auswahl
// ausschneiden" and the tool tip "Ausschneiden (Strg+X)". Keep exactly one break per entry. Keys
// in brackets are plain text, so editing them here binds no key. The ids must equal those the
// commands are handled under; 33162, for instance, is also kDrawCmdProfPtAppend in
// KxPlanDocumentCommands.cpp. The array size is fixed at 51, the present number of entries: raise
// it with each new entry, as a size too large would register a null text under id 0.
const std::array<std::pair<unsigned, const char*>, 51>& PlanBarPrompts()
{
    // clang-format off
    static const std::array<std::pair<unsigned, const char*>, 51> prompts{{
        // "Bearbeiten"
        {33052, "Alle Layer sperren oder freigeben\nAlles sperren"},
        {33014, "Auswahl ausschneiden\nAusschneiden (Strg+X)"},
        {33010, "Auswahl kopieren\nKopieren (Strg+C)"},
        {33078, "Aus der Zwischenablage einfügen\nEinfügen (Strg+V)"},
        {33142, "Letzte Änderung rückgängig machen\nRückgängig (Strg+Z)"},
        {33100, "Rückgängig gemachte Änderung wiederherstellen\nWiederherstellen (Strg+Y)"},
        // "Ansichtssteuerung"
        {33148, "Den ganzen Plan zeigen\nAlles zeigen"},
        {33152, "Einen Ausschnitt aufziehen und vergrößern\nHinein-Zoomen"},
        {33072, "Layer ein- und ausschalten, aktuellen Layer wählen\nLayer"},
        {33008, "Farbe des aktuellen Layers\nLayerfarbe"},
        {33026, "Eigenschaften des aktuellen Layers\nLayer-Eigenschaften"},
        {33128, "Punktfang ein- und ausschalten\nPunktfang (Strg+Groß+S)"},
        {33192, "Objektauswahl ein- und ausschalten\nObjektauswahl (Strg+Groß+O)"},
        {33104, "Den Plan neu zeichnen\nNeu zeichnen"},
        // "Elementauswahl"
        {33144, "Auswahl aufheben\nAbwahl"},
        {33098, "Elemente in einem Rechteck auswählen\nAuswahl im Rechteck"},
        {33090, "Elemente in einem Polygon auswählen\nAuswahl im Polygon"},
        {33012, "Elemente auswählen, die ein Polygon kreuzen\nPolygon kreuzend"},
        {33016, "Ausgewählte Elemente löschen\nLöschen (Entf)"},
        // "Bemaßen"
        {33022, "Richtungswinkel und Strecke messen\nRiWi und Strecke"},
        {33115, "Linien miteinander schneiden\nSchneiden"},
        {33051, "Linien auf eine Linie stutzen\nAuf Linie stutzen"},
        {33015, "Linien bis auf eine Linie verlängern\nAuf Linie verlängern"},
        {33042, "Polylinien bemaßen\nPolylinien bemaßen"},
        {33102, "Orthogonal bemaßen\nOrthogonal bemaßen"},
        {33018, "Abstand bemaßen\nAbstand bemaßen"},
        {33000, "Flächen berechnen\nFlächen"},
        // "Zeichnen"
        {33066, "Neues Rechteck zeichnen\nRechteck"},
        {33130, "Polylinie als Spline\nSpline"},
        {33205, "Polylinie ausrunden\nAusrunden"},
        {33046, "Parallelen zeichnen\nParallelen"},
        {33036, "Fläche füllen\nFüllen"},
        {33126, "Neue Böschung zeichnen\nNeue Böschung"},
        // "Pr. Allgemein"
        {33161, "Profile aus Projekten laden\nAus Projekten laden"},
        {33160, "Profile in Projekte speichern\nIn Projekte speichern"},
        {33195, "Profile von Projekten lösen\nVon Projekten lösen"},
        {33194, "ID auf den Regelquerschnitt übertragen\nID übertragen"},
        {33187, "Neuer Profilplan\nProfil neu"},
        // "Pr. Punkte"
        {33162, "Profilpunkt anfügen\nProfilpunkt anfügen"},
        {33177, "Profilpunkt ausrunden\nProfilpunkt ausrunden"},
        {33165, "Profilpunkt bearbeiten\nProfilpunkt bearbeiten (F4)"},
        {33196, "Profilpunkte löschen\nProfilpunkte löschen (Strg+Entf)"},
        // "Pr. Linien"
        {33167, "Neuer Regelquerschnitt\nRegelquerschnitt neu"},
        {33169, "Profillinie in Station neu oder bearbeiten\nIn Station neu / bearbeiten (F4)"},
        {33168, "Profillinie andecken oder verschieben\nAndecken / Verschieben"},
        {33172, "Profillinien schneiden\nProfillinien schneiden"},
        {33171, "Begrenzung links und rechts des Regelquerschnitts\nBegrenzung L/R"},
        {33173, "Profillinie löschen\nProfillinie löschen (Strg+Entf)"},
        // "Pr. Sonstiges"
        {33199, "Regelquerschnitt einfügen\nRegelquerschnitt einfügen"},
        {33200, "Regelquerschnitt speichern\nRegelquerschnitt speichern"},
        {33191, "Zwischenprofile erzeugen\nZwischenprofile"},
    }};
    // clang-format on
    return prompts;
}
} // namespace

// Strings and pictures are two separate lists joined only by the command id, so a new button needs
// an entry in both. The picture list has 50 entries against 51 strings: 33072 has none, because it
// is the layer box (KxLayerBox::kBoxId), a combo box and not a button. Pictures may repeat while
// ids may not stand for two commands: "edit-delete" serves 33016, 33196 and 33173, and
// "kx-profile-new" serves both 33187 and 33167.
KXW_REGISTER_RESOURCES(KxPlanBarTexts)
{
    // Both registrations use this one module name, so that the text and the picture of a command
    // are filed under the same module and id. Changing it for one of them would separate a
    // button's picture from its text.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The texts are decoded as UTF-8 because many hold umlauts or ß, as in "Rückgängig"; the file
    // therefore has to stay UTF-8 encoded. The order of the entries has no effect on the result,
    // since each is registered under its own id; the grouping by bar is there for the reader.
    for (const auto& [id, text] : PlanBarPrompts())
        r.AddString(module, int(id), QString::fromUtf8(text));
    // clang-format off
    KxCommandIcons::Register(r, module, {
        {33052, "kx-lock-all"}, {33014, "edit-cut"}, {33010, "edit-copy"}, {33078, "edit-paste"},
        {33142, "edit-undo"}, {33100, "edit-redo"},
        {33148, "zoom-fit-best"}, {33152, "zoom-in"}, {33008, "kx-colour"}, {33026, "kx-layer-properties"},
        {33128, "kx-snap"}, {33192, "kx-object-select"}, {33104, "view-refresh"},
        {33144, "kx-deselect"}, {33098, "kx-select-rectangle"}, {33090, "kx-select-polygon"},
        {33012, "kx-select-crossing"}, {33016, "edit-delete"},
        {33022, "kx-measure"}, {33115, "kx-intersect"}, {33051, "kx-trim"}, {33015, "kx-extend"},
        {33042, "kx-dim-polyline"}, {33102, "kx-dim-orthogonal"}, {33018, "kx-dim-distance"}, {33000, "kx-area"},
        {33066, "kx-rectangle"}, {33130, "kx-spline"}, {33205, "kx-fillet"}, {33046, "kx-parallel"},
        {33036, "kx-fill"}, {33126, "kx-slope"},
        {33161, "kx-profile-load"}, {33160, "kx-profile-save"}, {33195, "kx-profile-detach"},
        {33194, "kx-profile-id"}, {33187, "kx-profile-new"},
        {33162, "kx-profile-append"}, {33177, "kx-profile-round"}, {33165, "kx-profile-point"},
        {33196, "edit-delete"},
        {33167, "kx-profile-new"}, {33169, "kx-profile-station"}, {33168, "kx-profile-shift"},
        {33172, "kx-profile-cut"}, {33171, "kx-profile-limits"}, {33173, "edit-delete"},
        {33199, "kx-profile-insert"}, {33200, "kx-profile-std-save"}, {33191, "kx-profile-between"},
    });
    // clang-format on
}
