/*
 * Supplies the German texts for calibrating an electro-optical distance meter, and splits those
 * that pack several labels into one string. The registration block hands the table to the resource
 * registry under the module's name; TextPart later fetches a text by number through kxtachy::Text,
 * so the registration has to run before the first lookup.
 */
#include "calib/KxCalibTexts.h"

#include "platform/KxResourceRegistry.h"
#include "tachy/KxTachyTexts.h"

#include <QStringList>

namespace
{
// Within an entry "|" separates the parts that TextPart counts from 0, so reordering or inserting
// parts changes what existing indices return. Placeholders such as %d, %s and %Id must keep their
// order and type to match the arguments formatted into them.
const kxw::ResourceRegistry::StringEntry kStringsCalib[] = {
    {21746, "Unbenannt"},
    {21747, "Standard"},
    {21761, "Instrument|Name                |Anzahl"},
    {21762, "&Standardabweichung konstant (mgon)"},
    {21763, "&Standardabweichung konstant (\")"},
    {21764, "Stdabw. streckenabhängig (mgon*km)"},
    {21765, "Stdabw. streckenabhängig (\" * km)"},
    {21771, "Darstellung der Abweichungen"},
    {21772, "Kalibrierung eines elektrooptischen Entfernungsmessers"},
    {21773, "Strecke (m)"},
    {21774, "Soll-Ist"},
    {21775, "Additionskonstante:"},
    {21776, "Maßstab:"},
    {21777, "Instrument:"},
    {21778, "Datum:"},
    {21784, "Gefundene Instrumente: "},
    {21785, "Unbekannte                      |Wert        "},
    {21786, "Pfeiler            |Rechts      |Hoch        "},
    {21787, "Additionskonstante (mm)|Maßstab (mm/km)|Nahbereichskonstante (mm*km)|Zykl. Amplitude K11 (mm)|"
            "Zykl. Amplitude K21 (mm)|Zykl. Amplitude K12 (mm)|Zykl. Amplitude K22 (mm)"},
    {21788, "%d Schrägstrecken geladen"},
    {21789, "Nr. %d = %s"},
    {21790, "%s|%0.4lf|%0.4lf"},
    {21791, "Fix|Unbekannt"},
    {21792, "Es konnten keine Schrägdistanzen gefunden werden."},
    {21793, "Zu viele Unbekannte."},
    {21794, "Es fehlen folgende Pfeiler bzw. haben keine 3D-Koordinaten:\n%s\n\nDie Streckenmessung kann daher "
            "nicht geladen werden (leider)."},
    {21795, "Zur Kalibrierung können nur Schrägstrecken eines einzigen Instruments verwendet werden. %Id "
            "Horizontale Strecken wurden ignoriert. %Id Schrägdistanzen können ausgewertet werden."},
    {21796, "Es wurden keine Unbekannten gewählt."},
    {21797, "Die Normalgleichungen sind singulär: die gewählten Unbekannten sind durch die Strecken nicht "
            "bestimmt."},
    {21798, "Es gibt nicht mehr Strecken (%Id) als Unbekannte (%Id): die Genauigkeit kann nicht geschätzt "
            "werden."},
    {24146, "Möchten Sie die Kalibrierung als Diagramm darstellen?|&Ja|&Nein"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxCalibTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsCalib);
}

// Splitting keeps empty parts and padding blanks: for 21791, "Fix|Unbekannt", part 0 gives "Fix"
// and part 1 "Unbekannt". A negative part or one past the end, here 2, gives an empty string.
QString kxcalib::TextPart(unsigned id, int part)
{
    return kxtachy::Text(id).split(u'|').value(part);
}
