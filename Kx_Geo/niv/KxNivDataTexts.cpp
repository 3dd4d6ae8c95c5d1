// The strings of the reading of levelling data (22400 to 22409, 22418), registered in the string table of the
// geodetic library; a program may override them with its own.

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Each entry carries its own number, so gaps such as the one between 22405 and 22408 do no harm. A
// replacement text should keep the placeholders of the entry in the same number, kind and order,
// since the values are filled in by position. In 22401 the parts after the first bar are the
// captions of the answers, not message text.
const kxw::ResourceRegistry::StringEntry kStringsNivData[] = {
    {22400, "In der vorgegebenen Datei %s wurden keine Nivellementdaten gefunden.\n\nVielleicht handelt es sich um "
            "eine andere Datei oder sie enthält Tachymeterdaten."},
    {22401, "Folgende Nivellierlatten wurden noch nicht definiert:\n%s\n\nSollen die Standards benutzt "
            "werden?|&Ja|&Abbrechen"},
    {22402, "Es wurde keine Nivellement-Strecke auswertet.\n\nEine Niv-Strecke beginnt mit einem Rückblick und endet "
            "mit einem Vorblick."},
    {22403, "Die Nivellement-Linie ab Punkt %s in Zeile %Id der Z-Datei ist nicht durch Vorblick abgeschlossen."},
    {22404, "Mehrfacher Rückblick in Zeile %Id der Z-Datei: Letzter Rückblick in Zeile %Id wird überschrieben."},
    {22405, "Mehrfacher Vorblick in Zeile %Id der Z-Datei: Letzter Vorblick in Zeile %Id wird überschrieben."},
    {22408, "Der seitwärts liegende Punkt in Zeile %Id der Z-Datei ist ein unerlaubter Wechselpunkt, da er keinen "
            "Namen hat."},
    {22409, "WP"},
    {22418, "Der Vorblick in Zeile %Id der Z-Datei geht zum gleichen Punkt wie der vorherige Rückblick in Zeile %d."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNivDataTexts)
{
    // The registry r comes from the macro that opens this block; the entries are added under the
    // module's name.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsNivData);
}
