#include "sheet/KxParamTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

namespace kxparamtexts
{
struct ParamString
{
    unsigned id;
    const char* text;
};

const ParamString kParamStrings[] = {
    {11832, "Ja|Nein|Nicht zeichnen"},
    {11833, "keins|Von Layer|Von Objektart"},
};
} // namespace kxparamtexts

KXW_REGISTER_RESOURCES(KxParamTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxparamtexts::ParamString& s : kxparamtexts::kParamStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString kxparamtexts::TextPart(unsigned id, int part)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return StrPart(text, part, u'|');
}
