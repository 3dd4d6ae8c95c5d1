/*
 * Registers the wizards' German questions and warning under this module's name and reads them back
 * by id through the string table.
 */
#include "wizard/KxWizardTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsWizardTexts[] = {
    {5390, "Soll der Prozess abgebrochen werden? | &Ja | &Nein"},
    {5391, "Warnung: Ein Prozess läuft und das Fenster muss geschlossen werden.\n\n"
           "Hoffentlich geht alles gut."},
    {5470, "Soll der Prozess abgebrochen werden?|&Ja|&Nein"},
};

void RegisterStringsWizardTexts(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsWizardTexts);
}
} // namespace

KXW_REGISTER_RESOURCES(KxWizardTexts)
{
    RegisterStringsWizardTexts(r);
}

QString kxwizard::Text(unsigned id)
{
    // Load fills this string; its result is not checked, so the caller gets no sign of a failed
    // lookup.
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
