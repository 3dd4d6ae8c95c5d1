/*
 * Asks for the alignment files to load and the format to read them in. The constructor builds the
 * filter from the type registry, and GetFormat turns the chosen filter entry back into a format
 * code through the same registry.
 */
#include "axis/formats/ui/KxAxisLoadDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

#include <algorithm>

KxAxisLoadDialog::KxAxisLoadDialog(const QString& lastFile, kxw::Wnd* parent)
    : KxFileDialog(1, QString(), lastFile, kAllowMultiSelect | kFileMustExist, QString(), parent)
{
    m_pTitle = kxw::StringTable::Load(kTitle);
    SetHelpID(kTitle);
    if (KxStdType* types = KxCoreServices::Get().GetStdType()) {
        m_pFilter = types->GetFileFilter(KxStdType::kAlignments, 0, 0, u'|');
        // Entry 0 is "all files"; the formats follow it.
        m_nFilterIndex = types->GetDefaultIndex(KxStdType::kAlignments, 1, 0) + 1;
    }
}

int KxAxisLoadDialog::GetFormat() const
{
    KxStdType* types = KxCoreServices::Get().GetStdType();
    if (!types) return 0;
    // The filter index counts from 1 and the registry from 0: a default index of 3 is preset as 4
    // and read back here as 3. The lower bound catches an index of 0.
    return static_cast<int>(types->GetType(std::max(m_nFilterIndex - 1, 0), KxStdType::kAlignments, 0));
}

QStringList KxAxisLoadDialog::GetPaths() const
{
    QStringList paths;
    unsigned position = GetStartPosition();
    // Position 0 marks the end; the count bounds the loop as well.
    while (position != 0 && paths.size() < GetSelectedCount())
        paths.append(GetNextPathName(position));
    return paths;
}
