/*
 * Supplies the messages about planned stations and their target points: the table goes to the
 * string registry under this module's name, and Text reads an entry back by its id.
 */
#include "wizard/KxDesignTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The first text takes no argument; the seven others each hold exactly one %s for a point name,
// which an edited text has to keep.
const kxw::ResourceRegistry::StringEntry kStringsKxDesignTexts[] = {
    {29490, "Für die gewählte Netzart sind die gegebenen Punkte nicht ausreichend koordiniert. Bitte eine andere "
            "Netzart wählen."},
    {29491, "Kein Standpunkt %s im Punktspeicher des Projekts."},
    {29492, "Unzureichende Koordinaten des Standpunkts %s."},
    {29493, "Der Zielpunkt hat denselben Namen %s wie sein Standpunkt."},
    {29494, "Keine Beobachtungen zum Zielpunkt %s."},
    {29495, "Der Standpunkt %s enthält Richtungen aus mehreren Beobachtungsgruppen.\n\nAlle Richtungen eines "
            "Standpunkts müssen zu genau einer Gruppe gehören.\nBitte die Daten prüfen und, wo nötig, neue "
            "Standpunkte für die Richtungen weiterer Gruppen anlegen."},
    {29496, "Kein Zielpunkt %s im Punktspeicher des Projekts."},
    {29497, "Unzureichende Koordinaten des Zielpunkts %s."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxDesignTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxDesignTexts);
}

QString kxdesign::Text(unsigned id)
{
    return kxw::LoadString(id);
}
