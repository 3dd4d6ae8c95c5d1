/*
 * Looks up rows of a fixed type table and cuts their descriptor texts into fields. Searches by
 * type number fall back from the type to the configured default and then to index 0, so even an
 * empty list yields 0. Field checks its index itself and therefore accepts that result.
 */
#include "rawfile/KxFileTypeRegistry.h"

#include "rawfile/KxRawTexts.h"

#include "app/KxCoreServices.h"
#include "utilities/KxStrings.h"

unsigned KxFileTypeRegistry::GetType(int index) const
{
    return index >= 0 && index < GetTypeCount() ? m_rows[index].type : 0;
}

int KxFileTypeRegistry::Find(unsigned type) const
{
    for (int i = 0; i < GetTypeCount(); ++i)
        if (m_rows[i].type == type)
            return i;
    return -1;
}

int KxFileTypeRegistry::GetIndex(unsigned type) const
{
    const int index = Find(type);
    return index >= 0 ? index : GetDefaultIndex();
}

unsigned KxFileTypeRegistry::GetDefaultType() const
{
    return static_cast<unsigned>(KxCoreServices::Get().GetSetting(m_defaultSetting));
}

int KxFileTypeRegistry::GetDefaultIndex() const
{
    const int index = Find(GetDefaultType());
    return index >= 0 ? index : 0;
}

QString KxFileTypeRegistry::Field(int index, int field) const
{
    if (index < 0 || index >= GetTypeCount() || m_rows[index].text == 0)
        return QString();
    QString text = kxraw::Text(m_rows[index].text);
    // The separator given to StrPart must be this same character.
    text.replace(u'$', QChar(0x7F));
    return StrPart(text, field, char16_t(0x7F));
}
