// KxCoorLine: the records of a polyline in a native line file.

#include "coorbase/KxCoorLine.h"

#include "coorbase/KxLocalLinks.h"
#include "coorbase/KxPointTransfer.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"

#include <QString>

namespace
{
// Writes a polyline as one header record, followed by its points and arc markers in entry order.
// The header carries the line's name and object information; each arc takes its radius and type
// from parallel arrays through a running count. The first failed write ends the save with 0, while
// an empty or unselected line counts as success.
constexpr std::uint32_t kLineRecordHeaderFlags = 32;
constexpr std::uint32_t kLineRecordArcFlags = 1;
const char16_t kLineRecordBlankName[17] = u"                ";
} // namespace

int KxCoorLine::SaveInLfile(KxStdFile* file, int onlySelected, unsigned transFlags, KxDatum* datum, int trans1,
                            int trans2, int trans3, int sameFolder, const QString& targetFolder,
                            const QString& projectFolder, int updateCodes)
{
    // Walks the entry list (not the cached entry count), so a polyline with a released cache is written too.
    if (!file || (onlySelected && !m_bSelected) || m_arrIndex.GetSize() < 2) return 1;
    // A copy is relinked, so the line itself changes only when updateCodes is set and the header
    // has been written.
    tag_OBJINFO code = m_ObjInfo;
    if (!sameFolder) KxLocalLinks::ReplaceLocalLinks(&code, projectFolder, targetFolder, m_services);
    const QString header = GetName(1);
    if (!file->Write(reinterpret_cast<const char16_t*>(header.utf16()), 0.0, 0.0, 0.0, kLineRecordHeaderFlags, &code,
                     nullptr))
        return 0;
    if (updateCodes) m_ObjInfo = code;
    std::int64_t ordinal = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        int written = 1;
        if (v >= 0 && m_pPoints) {
            char16_t name[kNameLength + 1] = {};
            std::uint32_t validity = 0;
            double x = 0.0, y = 0.0, z = 0.0;
            tag_OBJINFO info;
            // A point that cannot be read, or whose validity comes back as 0, is left out without
            // failing the save.
            if (!m_pPoints->GetPoint(v, name, &validity, &x, &y, &z, &info)) continue;
            validity = KxPointTransfer::TransPointSave(transFlags, datum, validity, &x, &y, &z, trans1, trans2, trans3);
            if (!validity) continue;
            if (!sameFolder) {
                KxLocalLinks::ReplaceLocalLinks(&info, projectFolder, targetFolder, m_services);
                if (updateCodes) m_pPoints->SetPointCode(v, &info);
            }
            written = file->Write(name, x, y, z, validity, &info, nullptr);
        } else if (v <= -2) {
            // Radius and arc type travel in the x and y fields. Entries 5, -2, 7, -3 use array
            // positions 0 and 1 for the two arcs; an entry of -1 writes nothing.
            written = file->Write(kLineRecordBlankName, m_arrRadius[ordinal], static_cast<double>(m_arrArcType[ordinal]),
                                  0.0, kLineRecordArcFlags, &code, nullptr);
            ++ordinal;
        }
        if (!written) return 0;
    }
    return 1;
}
