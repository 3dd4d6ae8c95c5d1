// The strings of the GNSS lists (loops, WGS network build, set-up check), registered in the string table of the
// geodetic library; a program may override them with its own.

#include "platform/KxResourceRegistry.h"

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsGpsReport[] = {
    {21305, "Erste Zentrale"},
    {21306, "Neue Zentrale"},
    {21317, "Es gibt keine GNSS-Basislinie von Punkt %s nach Punkt %s in der geschlossenen Linie %s."},
    {21318, "Von allen geschlossenen Linien konnten %Id nicht verwendet werden. Nähere Hinweise in der ERR-Datei."},
    {21319, "Es wurden keine Vektorschleifen gefunden."},
    {21553, "Bei einigen Basislinien fehlen Angaben zur Beobachtungszeit. Die Aufbaukontrolle kann daher fehlerhaft "
            "sein.\n\nBitte korrigieren Sie die betroffenen Messungen!"},
    {21554, "Fehlende Zeitangaben bei der Basislinie %s nach %s"},
    {21555, "Es fehlen Angaben zu den Antennenhöhen.\n\nDie Aufbaukontrolle stützt sich nur auf die "
            "Beobachtungszeiten."},
    {21556, "%Id. Aufstellung"},
    {21557, "nicht kontrolliert"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxGpsReportTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsGpsReport);
}
