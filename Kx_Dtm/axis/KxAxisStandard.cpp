// KxAxis: one alignment in the native alignment file (the lines of KxAxisStandardFile).

#include "axis/KxAxis.h"

#include "axis/KxAxisStandardFile.h"

int KxAxis::SaveStandard(KxFile* file) const
{
    return file ? KxAxisStandardFile::WriteAxis(*this, *file) : 0;
}

int KxAxis::LoadStandard(const QString& path, int withHorizontal)
{
    std::vector<KxAxisStandardFile::Group> groups;
    if (!KxAxisStandardFile::Read(path, groups, &m_name)) return 0;
    for (const KxAxisStandardFile::Group& group : groups)
        KxAxisStandardFile::Fill(group, *this, withHorizontal);
    return CheckLoaded(0);
}
