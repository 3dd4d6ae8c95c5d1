/*
 * Registers the export strings under the module's name and looks strings up by number alone,
 * through the table shared by all modules.
 */
#include "niv/KxNivTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsNiv[] = {
    {22280, "NXO-Datei speichern"},
    {22281, "NXO-Datei (*.NXO)|*.NXO|Alle Dateien (*.*)|*.*||"},
    {22282, "Der Export der Nivellementdaten auf das NXO-Format ist fehlgeschlagen."},
    {22283, "Die Ausgabedatei '%s' für NXO-Net muss mindestens 8 Zeilen enthalten!"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNivTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsNiv);
}

// Returns the stored text as it is: the %s in 22283 is left for the caller to fill.
QString kxniv::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
