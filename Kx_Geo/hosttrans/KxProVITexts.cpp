/*
 * Puts the two trace messages into the string table and reads them back by number; 29505 has one
 * place, %s, for the trace file's path.
 */
#include "hosttrans/KxProVITexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsKxProVITexts[] = {
    {29504, "TEMP folder not found!\nTrace mode will be ignored."},
    {29505, "SetTraceMode: Trace will be written to file '%s'."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxProVITexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxProVITexts);
}

QString kxprovitexts::Text(unsigned id)
{
    return kxw::LoadString(id);
}
