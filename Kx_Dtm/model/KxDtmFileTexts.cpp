/*
 * Holds one table of numbered message texts, registers it for the module and looks single texts up
 * by number. Callers name a text by its bare number and fill its placeholders themselves, so the
 * table knows nothing of where a text is used.
 */
#include "model/KxDtmFileTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The numbers are the contract with the callers: a text may be reworded, but moving it to another
// number changes what a caller shows. The count and meaning of the placeholders belong to that
// contract too. For example, 29602 is completed with the path by .arg(path), and 29609 with the
// corner count, so a face short of corners reports 3 or 4 there.
const kxw::ResourceRegistry::StringEntry kStringsKxDtmFileTexts[] = {
    {16123, "Lade DGM......"},
    {16125, "Schreibe DGM..."},
    {29600, "%1 Punkte aus dem DGM entfernen..."},
    {29601, "the model before the load cannot be restored: %1"},
    {29602, "%1: cannot be opened"},
    {29603, "%1: point %2 \"%3\": the ANSI code page lacks a character of its name"},
    {29604, "%1: cannot be written"},
    {29605, "Koordinate ist keine Zahl"},
    {29606, "Koordinate größer als 10^9 m"},
    {29607, "Punkt ohne Nummer"},
    {29608, "Nord, Ost und Höhe erwartet"},
    {29609, "%1 Punktnummern erwartet"},
    {29610, "unvollständiger Punkt"},
    {29611, "unbekannte Längeneinheit"},
    {29612, "file shorter than its header"},
    {29613, "unknown tag"},
    {29614, "fewer than 3 points"},
    {29615, "fewer lines than points"},
    {29616, "record cut short"},
    {29617, "point number outside the points"},
    {29618, "first point not below the second"},
    {29619, "line given twice"},
    {29620, "lines not in ascending order"},
    {29621, "a coordinate is no number or lies beyond 10^9 m"},
    {29622, "Die Datei enthält keine Dreiecke (Datenart 058)."},
    {29623, "the file is shorter than its header of 149 bytes"},
    {29624, "the first byte is not 1"},
    {29625, "%1 points, at least 3 are needed"},
    {29626, "the file holds no triangle"},
    {29627, "a point record of %1 bytes cannot hold its values"},
    {29628, "a triangle record of %1 bytes cannot hold its corners"},
    {29629, "the point block ends early"},
    {29630, "a coordinate is not a finite number"},
    {29631, "a coordinate lies beyond 10^9 m"},
    {29632, "TP3: the project has no reference system for the control points"},
    {29633, "TP3: no WGS 84 position of the control point %1"},
    {29634, "%1: the TIN %2 cannot be read"},
    {29635, "Datei %s, Zeile %Id: Spurart oder Gradientennummer außerhalb des Zahlenbereichs"},
    {29636, "kein DGM %1"},
    {29637, "Punktnummer %1 doppelt"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxDtmFileTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxDtmFileTexts);
}

// The text comes back with its placeholders still open, and the caller has to apply arg before
// showing it.
QString kxdtmfiles::Text(unsigned id)
{
    return kxw::LoadString(id);
}
