// Strings of the main frame, the project window and its dialogs.

#include "project/ui/KxProjectWindowTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <utility>

namespace
{
// A bar separates the parts of a string, such as columns, list entries or the buttons after a
// question. kViewItemTexts and kViewItemTips hold 22 parts each and match by position: the ninth
// is "DGM-Linien" with the tip "Eigenschaften". A part added to one needs its partner at the same
// place in the other. The placeholders %d and %s must keep their number and order, since the
// values are filled in by position.
const std::array<std::pair<unsigned, const char*>, 18>& ProjectWindowOwnTexts()
{
    static const std::array<std::pair<unsigned, const char*>, 18> texts{{
        {kxprojectwnd::kEditBarTitle, "Bearbeiten"},
        {kxprojectwnd::kViewBarTitle, "Ansichtssteuerung"},
        {kxprojectwnd::kSelBarTitle, "Punktauswahl"},
        {kxprojectwnd::kGeoBarTitle, "Berechnen"},
        {kxprojectwnd::kDtmBarTitle, "DGM"},
        {kxprojectwnd::kObsBarTitle, "Messwerte"},
        {kxprojectwnd::kUserMenuTitle, "&Eigene"},
        {kxprojectwnd::kViewItemTexts,
         "Punkt-Symbole|Punkt-Namen|Punkt-Koordinaten|Punkt-Höhen|Objektarten (kurz)|Punkt-Attribute|RGB-Farbe|Linien|"
         "DGM-Linien|DGM-Höhenlinien|DGM-Höhenstufen|DGM-Neigungsschatten|Achsen|Profile|Profilpunkte|3D-Objekte|"
         "Messungen|Netz|Vektoren|Geoid|Hintergrundbild|Vorschau"},
        {kxprojectwnd::kViewItemTips,
         "Ansichtsebenen|Ansichtsebenen|Ansichtsebenen|Ansichtsebenen|Ansichtsebenen|Ansichtsebenen|Ansichtsebenen|"
         "Ansichtsebenen|Eigenschaften|Eigenschaften|Eigenschaften|Eigenschaften|Eigenschaften|Farbe|Farbe|Farbe|"
         "Eigenschaften|Eigenschaften|Farbe|Farbe|Eigenschaften|Farbe"},
        {kxprojectwnd::kTaskBarTitle, "Meine Aufgaben"},
        {kxprojectwnd::kSaveAllProgress, "Alle Projekte speichern ..."},
        {kxprojectwnd::kReadOnlyQuestion, "Bei der Speicherung aller %d Projekte wird für %d Projekt(e) der "
                                          "Schreibschutz aufgehoben.\n\nMöchten Sie fortsetzen?|&Ja|&Abbrechen"},
        {kxprojectwnd::kChangedProjects, "Die folgenden Projekte wurden geändert oder neu erstellt:\n\n"},
        {kxprojectwnd::kChangedButtons, "|Alle &speichern|Änderungen &verwerfen|&Abbrechen"},
        {kxprojectwnd::kPointListTitle, "Punkt-Name"},
        {kxprojectwnd::kOverlayColumns, "Name    |Pfad              "},
        {kxprojectwnd::kOverlayFarAway,
         "Die Projekte\n\n%s\n\nliegen weit entfernt vom aktuellen Projekt!\n\nMöchten Sie die Projekte trotzdem "
         "einblenden?|&Ja|Lieber &nicht"},
        {kxprojectwnd::kLineDirectionModes, "keine|aktive|alle"},
    }};
    return texts;
}
} // namespace

// Registers the same texts that Text falls back on, so the string table and the fallback start out
// equal.
KXW_REGISTER_RESOURCES(KxProjectWindowTexts)
{
    for (const auto& [id, text] : ProjectWindowOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

// Searches the table above from the front and hands its text to kxframework::Text as the fallback.
// An id that is not listed returns an empty string without the string table being asked, so a new
// constant in the header needs an entry in the table as well.
QString kxprojectwnd::Text(unsigned id)
{
    for (const auto& [known, text] : ProjectWindowOwnTexts())
        if (known == id) return kxframework::Text(id, QString::fromUtf8(text));
    return QString();
}
