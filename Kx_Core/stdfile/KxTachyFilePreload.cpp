// KxTachyFile: the preload of a whole device file into a point store, the lines built from the
// records' line information, and Read, which hands out the points that stand in no line and then
// every line (header record, vertices, arc markers with their radius).

#include "stdfile/KxTachyFile.h"

#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLineBuilder.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

#include <cmath>
#include <cstring>

namespace
{
/// Smallest arc radius (m) that counts as pending.
constexpr double kNoRadius = 1e-4;
/// Block size of the preloaded store.
constexpr std::int64_t kPreloadBlock = 1000;

void CopyNameTachyFilePreload(const char16_t* from, char16_t* to)
{
    if (to)
        std::copy(from, from + KxStdFile::kNameLength, to);
}

template <class T>
void Put(T* out, T value)
{
    if (out)
        *out = value;
}
} // namespace

void KxTachyFile::ReleasePreload()
{
    KxLineBuilder::ReleaseLines(&m_lines);
    m_lines.clear();
    m_points.reset();
}

void KxTachyFile::Restart()
{
    m_pointCursor = 0;
    m_lineCursor = 0;
    m_vertexCursor = -1;
    m_pendingRadius = 0.0;
}

void KxTachyFile::LineMarks(const char16_t* previousName, KxStringList& numbers, std::uint64_t marks[6]) const
{
    switch (m_lineMethod) {
    case 1: {
        const bool previous = m_lineInfo == u"-" || m_lineInfo == u"0";
        const QString target =
            previous ? QString::fromUtf16(previousName, kNameLength).trimmed() : m_lineInfo.trimmed();
        marks[1] = target.isEmpty() ? 0 : 1;
        if (!target.isEmpty())
            StrEntry(reinterpret_cast<char16_t*>(&marks[2]), kNameLength, target, 0, 0, 1, 0);
        break;
    }
    case 2: {
        const bool minus = m_lineInfo.startsWith(u'-');
        const std::int64_t index = numbers.IndexOfString(minus ? m_lineInfo.mid(1) : m_lineInfo, 1);
        marks[1] = static_cast<std::uint64_t>(minus ? -(index + 1) : index + 1);
        break;
    }
    case 3:
        marks[1] = static_cast<std::uint64_t>(std::int64_t(KxLineBuilder::TransformLinecode(m_lineInfo, m_lineCodes)));
        break;
    case 4:
    case 5: {
        const QString word = StrPart(m_lineInfo.trimmed(), 0, u' ');
        const bool minus = word.startsWith(u'-') || word.endsWith(u'-');
        marks[1] = static_cast<std::uint64_t>(minus ? std::int64_t(-1) : std::int64_t(1));
        break;
    }
    default:
        break;
    }
}

bool KxTachyFile::LoadPointsAndLines()
{
    ReleasePreload();
    m_points = std::make_unique<KxPointArray>(kPreloadBlock, 0);
    m_points->InitFastLoad();
    kxw::WaitCursor wait;
    ResetRecord();
    const bool marked = m_lineMode && m_lineMethod != 0;
    KxStringList numbers(0, 0);
    char16_t previousName[kNameLength];
    StrSet(previousName, kNameLength);
    for (std::int64_t record = 1;; ++record) {
        if (ReadRecord(m_name, &m_validity, record, &m_x, &m_y, &m_z, &m_info, &m_lineInfo) < 0)
            break;
        if (m_validity & 7) {
            std::uint64_t marks[6] = {};
            if (marked && !m_lineInfo.isEmpty())
                LineMarks(previousName, numbers, marks);
            if (m_points->AddPoint(m_name, m_x, m_y, m_z, m_validity, &m_info, marks) < 0)
                break;
        }
        CopyNameTachyFilePreload(m_name, previousName);
        m_lineInfo.clear();
    }
    Restart();
    if (m_points->GetCount() == 0)
        return false;
    m_points->FinishFastLoad(GetFeedback());
    if (marked) {
        BuildLines();
        Restart();
    }
    return true;
}

void KxTachyFile::BuildLines()
{
    KxLineBuilder::BuildFromUserSlots(m_points.get(), &m_lines, m_lineMethod, m_equal, m_divide);
}

// ---- Hand-out -----------------------------------------------------------------------------------------

std::int64_t KxTachyFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                               double* z, tag_OBJINFO* info, QString*)
{
    if (!m_points)
        return -1;
    if (record <= 1)
        Restart();
    const std::int64_t count = m_points->GetCount();
    while (m_pointCursor < count) {
        const std::int64_t index = m_pointCursor++;
        if (m_points->GetUserData(index, 0) == 0) {
            PointRecord(index, name, validity, x, y, z, info);
            return 1;
        }
    }
    return NextLineRecord(name, validity, x, y, z, info) ? 1 : -1;
}

void KxTachyFile::PointRecord(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y,
                              double* z, tag_OBJINFO* info) const
{
    tagPTITEM item;
    m_points->GetPoint(index, &item);
    CopyNameTachyFilePreload(item.name, name);
    Put(validity, item.validity);
    Put(x, item.x);
    Put(y, item.y);
    Put(z, item.z);
    if (info)
        KxObjectTypes::CopyObjInfo(info, item.info);
}

bool KxTachyFile::NextLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                 tag_OBJINFO* info)
{
    while (m_lineCursor < static_cast<std::int64_t>(m_lines.size())) {
        const KxIntArray& line = *m_lines[m_lineCursor];
        if (m_vertexCursor < 0) {
            QString header = QStringLiteral("L-*****#").rightJustified(kNameLength, u' ');
            SetInt(m_lineCursor + 1, header, kNameLength - 6, 6);
            CopyNameTachyFilePreload(reinterpret_cast<const char16_t*>(header.utf16()), name);
            Put(validity, kHeaderRecord);
            Put(x, 0.0);
            Put(y, 0.0);
            Put(z, 0.0);
            if (info)
                FirstPointInfo(line, info);
            m_vertexCursor = 0;
            return true;
        }
        if (m_vertexCursor < line.GetSize()) {
            const std::int64_t position = m_vertexCursor++;
            const std::int64_t index = line.GetAt(position);
            if (index >= 0) {
                PointRecord(index, name, validity, x, y, z, info);
                return true;
            }
            if (name)
                StrSet(name, kNameLength);
            Put(validity, std::uint32_t(1));
            Put(x, ArcRadius(line, position));
            Put(y, 0.0);
            Put(z, 0.0);
            if (info)
                KxObjectTypes::ResetObjInfo(info);
            return true;
        }
        ++m_lineCursor;
        m_vertexCursor = -1;
    }
    return false;
}

void KxTachyFile::FirstPointInfo(const KxIntArray& line, tag_OBJINFO* info) const
{
    KxObjectTypes::ResetObjInfo(info);
    if (line.GetSize() == 0 || line.GetAt(0) < 0)
        return;
    tagPTITEM first;
    m_points->GetPoint(line.GetAt(0), &first);
    KxObjectTypes::CopyObjInfo(info, first.info);
}

double KxTachyFile::ArcRadius(const KxIntArray& line, std::int64_t marker)
{
    if (std::fabs(m_pendingRadius) >= kNoRadius) {
        const double radius = m_pendingRadius;
        m_pendingRadius = 0.0;
        return radius;
    }
    if (marker < 1 || marker + 3 >= line.GetSize() || line.GetAt(marker + 2) != -1)
        return 0.0;
    unsigned firstLarge = 0;
    unsigned lastLarge = 0;
    m_pendingRadius = m_points->CalculateRadius(line.GetAt(marker - 1), line.GetAt(marker + 3),
                                                line.GetAt(marker + 1), &firstLarge, &lastLarge);
    return m_pendingRadius;
}
