/*
 * Registers three German refusal messages under the module's name and returns a string by its id,
 * with the placeholders still to be filled by the caller.
 */
#include "transform/KxTransformTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Placeholders are filled by position: the title first, then an unsigned type or a double.
const kxw::ResourceRegistry::StringEntry kStringsKxTransformTexts[] = {
    {6262, "Die Transformation \"%s\" kann nicht gespeichert werden: ihr Titel enthält einen Zeilenumbruch."},
    {6263, "Die Transformation \"%s\" kann nicht gespeichert werden: der Typ %u passt nicht in sein Feld der "
           "Parameterdatei."},
    {6264, "Die Transformation \"%s\" kann nicht gespeichert werden: der Wert %.13f passt nicht in sein Feld der "
           "Parameterdatei."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxTransformTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxTransformTexts);
}

QString kxtransform::Text(unsigned id)
{
    return kxw::LoadString(id);
}
