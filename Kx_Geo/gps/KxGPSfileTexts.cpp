// The strings of the baseline conversion, registered in the string table of the geodetic library.

#include "platform/KxResourceRegistry.h"

namespace
{
// WriteSourceComment puts 21307 before the source file name when a station block starts and 21308
// when only the file changes inside a block. The placeholders are filled in order by the arguments
// of the kxw::Format calls, so number, order and type must match them: 21498 takes the two point
// names and then the field they share. 21315 has two callers in WriteGroup, one passing the spread
// of a station's reference positions, the other the distance to the next block of the same name.
const kxw::ResourceRegistry::StringEntry kStringsGpsFile[] = {
    {21307, "------------------------------------------------- von "},
    {21308, "                                                  von "},
    {21311, "Datei %s: Enthält keine GNSS-Basislinien im Format %s"},
    {21314, "Basislinie %s nach %s: Std.abweichung beträgt %.3f m"},
    {21315, "Differenz der WGS-Koordinaten von Referenzpunkt %s beträgt %.1f m"},
    {21316, "Basislinie %s nach %s: Antennenhöhe = %.2f m?"},
    {21400, "Auf Datei %s wurde keine Basislinie gefunden. Vielleicht können WGS-Koordinaten direkt geladen werden."},
    {21409, "Von Datei %s (Trimble DC-Format) werden keine Basislinien gelesen. Verwenden Sie das Trimble DC-Format "
            "für das GNSS-Absteckprotokoll."},
    {21493, "Die 8-Datei %s konnte nicht geschrieben werden. Eine vorhandene Datei bleibt unverändert."},
    {21494, "Das Lesen wurde ohne Angabe eines Grundes abgebrochen"},
    {21495, "Die Datei kann nicht geöffnet werden und wird übersprungen"},
    {21496, "Für den GNSS-Dateityp %d gibt es kein Leseprogramm."},
    {21497, "Datei %s, Zeile %Id: %s"},
    {21498, "Die Punktnamen %s und %s sind im 16-stelligen Namensfeld der 8-Datei gleich (%s). Bitte benennen Sie "
            "einen der Punkte um, sonst werden beide als ein Punkt geladen."},
    {21499, "Das Lesen der Datei %s wurde abgebrochen. Es wird keine 8-Datei geschrieben und nichts geladen."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxGPSfileTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // KxGPSfile::Text fetches these strings by number alone, so a changed id has to be changed at
    // its callers as well.
    r.AddStrings(module, kStringsGpsFile);
}
