#include "transform/KxTransformTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
struct TransformString
{
    int id;
    const char* text;
};

const TransformString kStringsKxTransformTexts[] = {
    {6262, "Die Transformation \"%s\" kann nicht gespeichert werden: ihr Titel enthält einen Zeilenumbruch."},
    {6263, "Die Transformation \"%s\" kann nicht gespeichert werden: der Typ %u passt nicht in sein Feld der "
           "Parameterdatei."},
    {6264, "Die Transformation \"%s\" kann nicht gespeichert werden: der Wert %.13f passt nicht in sein Feld der "
           "Parameterdatei."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxTransformTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const TransformString& s : kStringsKxTransformTexts)
        r.AddString(module, s.id, QString::fromUtf8(s.text));
}

QString kxtransform::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
