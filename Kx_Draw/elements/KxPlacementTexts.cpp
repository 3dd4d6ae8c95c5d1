/*
 * Registers the German messages of the drawing library's placement and transform dialogs in the
 * string table, by walking one constant table that pairs the numbers from the header with their
 * texts.
 */
#include "elements/KxPlacementTexts.h"

#include "platform/KxResourceRegistry.h"

namespace kxplacementtexts
{
// The text is a narrow literal that is later decoded as UTF-8, so the umlauts come out right only
// while the compiler stores these literals as UTF-8.
struct PlacementString
{
    unsigned id;
    const char* text;
};

// Placeholders such as %s and %Id and the parts after '|' are stored as they stand. An edited text
// has to keep them, because nothing is filled in or split here.
const PlacementString kPlacementStrings[] = {
    {kNoImage, "Bitte wählen Sie zuerst ein Bild aus."},
    {kUnusableWorldFile, "Die Georeferenzierungparameter der Worlddatei %s enthalten nicht-konforme Verzerrungen (z.B. "
                         "Scherung) und können daher in ORTELA nicht angewendet werden."},
    {kImageOutsideSheet,
     "Wegen der Georeferenzierung liegt das Bild außerhalb des Planes und ist deshalb möglicherweise nicht sichtbar. "
     "Lösungsvorschläge:\n\n- Halten Sie das Bild nicht fest und positionieren Sie das Bild manuell, oder:\n\n- Nach "
     "Beendigung des Dialogs erweitern Sie die Plangröße durch 2-maligen Aufruf von 'Ansicht / Alles'."},
    {kWorldFileExists, "Die World-Datei existiert bereits. Möglicherweise werden die ursprünglichen Parameter "
                       "überschrieben.\n\nWollen Sie wirklich fortfahren?|&Sicher|&Nein"},
    {kTooFewPairs, "Bitte wählen Sie mindestens zwei Passpunkte zur Berechnung der Transformation aus."},
    {kFitFailed, "Mit den angegebenen Passpunkten können die Transformationsparameter nicht berechnet werden.\n\nBitte "
                 "wählen Sie möglichst weit voneinander entfernte Passpunkte aus."},
    {kArcsLost,
     "Die selektierten Elemente enthalten Bögen, die durch die ungleichmäßige Skalierung verloren gehen. Die "
     "Bögen werden vor der Skalierung durch eine Punktfolge angenähert.\nWollen Sie trotzdem "
     "fortfahren?|&Ja|&Nein"},
    {kParallelsFailed,
     "Der seitliche Abstand ist zu groß, so dass bei %Id Linien keine Parallele gebildet werden kann.\n\n"
     "Tipp: Konstruieren Sie eine Hilfslinie, die näher an der gewünschten Symbollinie liegt."},
    {kNoGeoRef, "Für die Bilddatei %s gibt es keine passende Georeferenzierung."},
    {kNotLoaded, "Die Bilddatei %s konnte nicht geladen werden."},
};
} // namespace kxplacementtexts

KXW_REGISTER_RESOURCES(KxPlacementTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the entries has no meaning, since each one is registered under its own number.
    // A new message needs only its constant and a row in the table.
    for (const kxplacementtexts::PlacementString& s : kxplacementtexts::kPlacementStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
