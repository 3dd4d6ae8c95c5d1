#include "objects/KxObjectTypes.h"

#include "files/KxFolders.h"
#include "utilities/KxServices.h"

QString KxObjectTypes::GetPkuFileName()
{
    if (!m_pkuFileName.isEmpty())
        return m_pkuFileName;
    KxFolders* folders = KxServices::Get().GetFolders();
    if (!folders)
        return m_pkuFileName;
    // The folders in their search order: project settings, regional, data, program.
    for (int kind : {5, 2, 1, 0}) {
        m_pkuFileName = folders->FindFile(QStringLiteral("*.PKU"), kind, 1);
        if (!m_pkuFileName.isEmpty())
            break;
    }
    return m_pkuFileName;
}

int KxObjectTypes::InitPkuConvert()
{
    m_pkuLoaded = m_pkuTable.Load(GetPkuFileName()) == 1;
    return m_pkuLoaded && !m_pkuTable.Entries().empty() ? 1 : 0;
}

int KxObjectTypes::ConvertPointAndInfo(char16_t name[16], tag_OBJINFO* info, int direction)
{
    if (!m_pkuLoaded)
        return 0;
    m_pkuTable.Convert(name, info, direction, *this);
    return 1;
}
