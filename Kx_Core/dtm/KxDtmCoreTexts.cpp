/*
 * Registers the German message texts of the terrain-model core under the module's name and hands
 * them out by id. The array is static data; Text goes through the shared string lookup and does
 * not read it directly.
 */
#include "dtm/KxDtmCoreTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// The placeholders are a contract with whoever formats the text: 7153 takes one string, 7154 two
// (from-point, then to-point), 7155 a floating-point length. Ids are given per entry, not by
// position, so the gap at 7152 is harmless.
const kxw::ResourceRegistry::StringEntry kStringsDtmCoreTexts[] = {
    {7150, "Die neue Linie schneidet die Außengrenze, die daher entfernt werden muss.\n\nDiese Operation kann "
           "rückgängig gemacht werden."},
    {7151, "Die neue Linie schneidet eine Aussparungsfläche, die daher entfernt werden muss.\n\nDiese Operation kann "
           "rückgängig gemacht werden."},
    {7153, "DGM-Vermaschung beim Einbau des Punktes %s abgebrochen.\n\nEvtl. ist ein interner Fehler aufgetreten."},
    {7154, "Die Linie von Punkt %s nach Punkt %s kann nicht eingebaut werden.\n\nEmpfehlung: Ändern Sie die "
           "Linienführung in diesem Bereich oder entfernen Sie Punkte aus dem DGM. Wollen Sie trotzdem "
           "fortfahren?|&Ja|&Nein"},
    {7155, "Alle DGM-Punkte sind in einem gleichmäßigen Gitter angeordnet.\n\nEmpfehlung: Mit der Funktion "
           "'DGM/Außengrenze/Randdreiecke...' (Dreieck-Seiten länger als %.2f m) können Sie die dazu passende "
           "Außengrenze festlegen."},
    {7156, "Die Begrenzung der Fläche schneidet sich selbst.\n\nDie Fläche kann nicht in Dreiecke zerlegt werden."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxDtmCoreTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsDtmCoreTexts);
}

QString kxdtmcore::Text(unsigned id)
{
    return kxw::LoadString(id);
}
