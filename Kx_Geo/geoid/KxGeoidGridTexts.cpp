// The strings of the geoid grid files and their catalogue (23762 to 23764, 23766 to 23771); read through
// kxgeoid::Text like the geoid's other strings.

#include "platform/KxResourceRegistry.h"

#include <QString>

namespace
{
// The placeholders of a text must match the arguments of its callers in number, order and type:
// 23764 takes two floating-point numbers, 23766 to 23771 take one string, and 23762 and 23763 take
// none. A translation or rewording has to keep them.
const kxw::ResourceRegistry::StringEntry kStringsGeoidGrid[] = {
    {23762, "Der angegebene Ausschnitt liegt (teilweise) außerhalb des Definitionsbereiches für das Geoid."},
    {23763, "Nicht alle Geoidpunkte konnten geladen werden. Nähere Angaben finden Sie in der ERR-Datei."},
    {23764, "Punkt mit Länge %.4f und Breite %.4f liegt außerhalb des Definitionsbereiches."},
    {23766, "Die Datei zum Geoid EGG97 '%s' wurde nicht gefunden.\n\nDie Geoiddaten können von der TU Hannover gegen "
            "eine Lizenzgebühr erworben werden."},
    {23767, "Die Datei zum Geoid GCG05/GCG2011 '%s' wurde nicht gefunden.\n\nDie Geoiddaten können vom BKG Frankfurt "
            "gegen eine Lizenzgebühr erworben werden."},
    {23768, "Die Datei zum Geoid GCG05/GCG2011 '%s' enthält keinen gültigen Bereich in Länge und Breite.\n\n"
            "Wahrscheinlich handelt es sich nicht um das binäre Datenformat sondern um ein anderes Format."},
    {23769, "Die Datei zum Geoid CHGEO04 '%s' wurde nicht gefunden.\n\nDie Geoiddaten können von der swisstopo gegen "
            "eine Lizenzgebühr erworben werden."},
    {23770, "Die Datei zum Geoid CHGEO04 '%s' enthält keinen gültigen Bereich in Länge und Breite.\n\n"
            "Wahrscheinlich handelt es sich nicht um das binäre Datenformat sondern um ein anderes Format."},
    {23771, "Die Datei zum Geoid CHGEO04 '%s' enthält die Daten nicht in geografischen Koordinaten."},
};
} // namespace

// `r` is not declared in the body; the macro supplies it as the registry to fill.
KXW_REGISTER_RESOURCES(KxGeoidGridTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The array is passed whole and without a count, so a new text needs just its own row above,
    // under a number not yet used in the table.
    r.AddStrings(module, kStringsGeoidGrid);
}
