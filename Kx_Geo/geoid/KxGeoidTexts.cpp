#include "geoid/KxGeoidTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// 23752 "Kein Geoid definiert." belongs to the coordinate reference system's texts of the drawing library.
const kxw::ResourceRegistry::StringEntry kStringsGeoid[] = {
    {23750, "Es konnte kein Geoid-Punkt geladen werden."},
    {23751, "Die Stützpunkte des Geoids wurden manuell eingegeben (Referenz=%s)."},
    {23753, "WGS84 (Reihenentwicklung bis Grad 18)."},
    {23754, "Quasigeoid GCG05 (Deutschland 2005)."},
    {23755, "Quasigeoid GCG2011 (Deutschland 2011)."},
    {23756, "Quasigeoid GCG2016 (Deutschland 2016)."},
    {23757, "CHGEO04 (Schweiz)."},
    {23758, "Tormen (Europa 1997)."},
    {23759, "Von Datei %s."},
    {23760, " (wird umgerechnet auf obiges Datum)."},
    {23761, "Die Geoiddatei %s konnte nicht geladen werden."},
    {23765, "Geoidpunkte..."},
    {23772, "Geoidhöhe: %s"},
    {23776, "Die Geoid-Definition '%s' ist nicht lesbar."},
    {23777, "Die Geoidart %d ist unbekannt."},
    {23778, "Die Geoiddaten können nicht gelesen werden."},
    {23779, "Das Geoid '%s' kann nicht geladen werden:\n%s\n\nOhne Geoid werden keine Geoidhöhen angebracht."},
    {23780, "Das eingebaute Geoidmodell ist in dieser Programmversion nicht vollständig."},
    {23781, "Der Geoidpunkt %s liegt außerhalb des Bezugssystems des Projekts: die Geoidpunkte werden nicht "
            "gespeichert."},
    {23782, "Die Werte des Geoidpunkts %s passen nicht in die Spalten der Punktdatei: die Geoidpunkte werden nicht "
            "gespeichert."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxGeoidTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsGeoid);
}

QString kxgeoid::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
