/*
 * Keeps the texts of the observation analyses in one array, hands them to the resource registry
 * under the module's name and reads them back by number. Text asks the string table and not the
 * array, so callers get whatever the table holds for that number.
 */
#include "obsanalysis/KxObsAnalysisTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// A bar separates the parts of one entry, so the order of the parts matters to whoever picks one.
// A reworded text must keep its placeholders in kind and order.
const kxw::ResourceRegistry::StringEntry kStringsObsAnalysis[] = {
    {21096, "MESSUNGEN"},
    {21250, "Referenzpunkt|Standpunkt|Verknüpfungspunkt|Polarpunkt"},
    {21254, "%Id Standpunkte"},
    {21255, "%Id Standpunkte, %Id GNSS-Stationen"},
    {21256, "%Id GNSS-Stationen"},
    {21262, "Das lokale Koordinatensystem kann nicht ausreichend bestimmt werden. Dazu ist mindestens ein Passpunkt "
            "nötig, der in beiden Koordinatensystemen (WGS und Lokal) vorliegt."},
    {21285, "Es gibt keinen Höhenunterschied von Punkt %s nach Punkt %s in der geschlossenen Linie %s."},
    {21286, "Von allen geschlossenen Linien konnten %Id nicht verwendet werden. Nähere Hinweise in der ERR-Datei."},
    {21287, "Es wurden keine Höhenschleifen gefunden."},
    {21293, "==> NIVELLIERTE HÖHENUNTERSCHIEDE|==> SONSTIGE (NICHT NIVELLIERTE) HÖHENUNTERSCHIEDE"},
    {21295, "Beim Hinzufügen der Stationen sind Fehler aufgetreten. Bitte beachten Sie die ERR-Datei!"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxObsAnalysisTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsObsAnalysis);
}

QString kxobsanalysis::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
