// KxDialogStrings: registration and look-up of a task's own strings.

#include "measure/ui/KxDialogStrings.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

void KxDialogStrings::Register(kxw::ResourceRegistry& registry, const QString& module, std::span<const Entry> entries)
{
    // The texts are UTF-8 bytes and are decoded here, so umlauts survive whatever the source code
    // page.
    for (const Entry& entry : entries)
        registry.AddString(module, static_cast<int>(entry.id), QString::fromUtf8(entry.text));
}

QString KxDialogStrings::Text(unsigned id, std::span<const Entry> entries)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    // With two entries of the same id the first one wins; callers get an empty string, not an
    // error, when nothing matches.
    for (const Entry& entry : entries)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    return QString();
}
