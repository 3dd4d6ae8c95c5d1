// KxUniCorFile in line mode: the whole file is read into a point store first, each record with the
// line mark of its line-information field in user slot 1; lines are built from the marks; Read then
// hands out the points that stand in no line, followed by every line as a header record and its
// vertices (an arc point between two markers, the markers as records with the arc radius in x).

#include "stdfile/KxUniCorFile.h"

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
/// Smallest arc radius handed out anew (m); a smaller pending radius counts as none.
constexpr double kNoRadiusUniCorFileLines = 1e-4;
}

// The line arrays are owned through raw pointers, so they go through ReleaseLines before the
// vector is emptied. Once `m_points` is null, Read goes back to reading the file directly. Calling
// this again on an empty preload is harmless to the members: the vector is empty and the pointer
// null.
void KxUniCorFile::ReleasePreload()
{
    KxLineBuilder::ReleaseLines(&m_lines);
    m_lines.clear();
    m_points.reset();
}

// Writes `marks[1]`, whose meaning depends on the line method, and for method 1 also the name from
// `marks[2]` on. `marks[0]` is left at zero. The marks are later interpreted by BuildFromUserSlots
// under the same method number, so both sides must agree on the encoding.
void KxUniCorFile::SetLineMark(const QString& information, const char16_t* previousName, std::uint64_t marks[6],
                               KxStringList* numbers) const
{
    switch (m_lineMethod) {
    case 1: {
        char16_t target[kNameLength];
        // "-" and "0" refer to the record accepted just before this one; other text is taken as a
        // point name.
        const bool previous = information == u"-" || information == u"0";
        if (previous)
            std::copy(previousName, previousName + kNameLength, target);
        else
            StrEntry(target, kNameLength, information, 0, 0, 1, 0);
        // Only points already in the store are found, so a name that first appears further down
        // the file leaves the mark at 0.
        const bool known = m_points->GetIndex(target) >= 0;
        marks[1] = known ? 1 : 0;
        // The name is copied as raw bytes across the 64-bit slots from index 2. Four slots give 32
        // bytes, so `kNameLength` must not exceed 16 characters.
        if (known)
            std::memcpy(&marks[2], target, sizeof(target));
        break;
    }
    case 2: {
        const bool minus = information.startsWith(u'-');
        const std::int64_t index = numbers->IndexOfString(minus ? information.mid(1) : information, 1);
        // One is added because index 0 could not carry a sign: the entry at index 0 gives 1, or -1
        // with a leading minus, and 0 stays free for "no mark".
        marks[1] = static_cast<std::uint64_t>(minus ? -(index + 1) : index + 1);
        break;
    }
    case 3:
        marks[1] = static_cast<std::uint64_t>(std::int64_t(KxLineBuilder::TransformLinecode(information, m_lineCodes)));
        break;
    case 4:
    case 5: {
        // Only the first word counts, and the minus may stand at either end: "12- wall" gives -1,
        // "12 wall" gives 1.
        const QString word = StrPart(information.trimmed(), 0, u' ');
        const bool minus = word.startsWith(u'-') || word.endsWith(u'-');
        marks[1] = static_cast<std::uint64_t>(minus ? std::int64_t(-1) : std::int64_t(1));
        break;
    }
    default:
        break;
    }
}

// Records are marked while they are being read, because methods 1 and 2 depend on what came
// before. The lines can be built only after the loop, when every point is in the store.
bool KxUniCorFile::LoadPointsAndLines()
{
    ReleasePreload();
    m_points = std::make_unique<KxPointArray>(1000, 0);
    kxw::WaitCursor wait;
    KxStringList numbers(0, 0);
    char16_t previousName[kNameLength];
    StrSet(previousName, kNameLength);
    for (std::int64_t lineNumber = 1;; ++lineNumber) {
        Record record;
        tag_OBJINFO info;
        QString information;
        if (ReadLine(record.name, &record.validity, lineNumber, &record.x, &record.y, &record.z, &info,
                     &information) < 0)
            break;
        // Records with none of the low three validity bits set are not stored, and they do not
        // become the "previous" point either.
        if (!(record.validity & 7))
            continue;
        std::uint64_t marks[6] = {};
        if (m_lineMethod && !information.isEmpty())
            SetLineMark(information, previousName, marks, &numbers);
        int mode = 0;
        // A failed insertion ends the loading, but the points stored so far are kept and still
        // form lines.
        if (m_points->AddPoint(record.name, record.validity, record.x, record.y, record.z, &info, marks, -1, &mode,
                               1) < 0)
            break;
        // Updated after the marks are set, so that "-" in the next record means this point and not
        // the record itself.
        std::copy(record.name, record.name + kNameLength, previousName);
    }
    ResetCursors();
    if (m_points->GetCount() == 0)
        return false;
    BuildLines();
    return true;
}

void KxUniCorFile::BuildLines()
{
    KxLineBuilder::BuildFromUserSlots(m_points.get(), &m_lines, m_lineMethod, m_equal, m_divide);
}

void KxUniCorFile::ResetCursors()
{
    m_pointCursor = 0;
    m_lineCursor = 0;
    m_vertexCursor = -1;
    m_pendingRadius = 0.0;
}

// Works as a sequential iterator: a line number of 1 or less rewinds, and larger numbers are not
// used for positioning. The cursors carry the state from call to call, so records cannot be
// fetched in random order.
std::int64_t KxUniCorFile::ReadPreloaded(std::int64_t lineNumber, Record* record, tag_OBJINFO* info)
{
    if (lineNumber <= 1) {
        ResetCursors();
        SetEstimatedSize(static_cast<double>(m_points->GetCount() + static_cast<std::int64_t>(m_lines.size())));
    }
    const std::int64_t count = m_points->GetCount();
    while (m_pointCursor < count) {
        tagPTITEM item;
        m_points->GetPoint(m_pointCursor++, &item);
        // A non-zero slot 0 keeps the point out of the list of single points. Loading starts this
        // slot at zero.
        if (item.userSlots[0] != 0)
            continue;
        if (!ShowProgress(1.0))
            return -1;
        CopyPoint(item, record, info);
        return 1;
    }
    while (m_lineCursor < static_cast<std::int64_t>(m_lines.size())) {
        const KxIntArray& line = *m_lines[m_lineCursor];
        // A vertex cursor of -1 means the header of the current line is still due. After it, the
        // cursor runs from 0 through the vertices, then returns to -1 for the next line.
        if (m_vertexCursor < 0) {
            LineHeader(line, record, info);
            m_vertexCursor = 0;
            return 1;
        }
        if (m_vertexCursor < line.GetSize()) {
            Vertex(line, m_vertexCursor++, record, info);
            return 1;
        }
        ++m_lineCursor;
        m_vertexCursor = -1;
        if (!ShowProgress(1.0))
            return -1;
    }
    return -1;
}

void KxUniCorFile::CopyPoint(const tagPTITEM& item, Record* record, tag_OBJINFO* info) const
{
    std::copy(item.name, item.name + kNameLength, record->name);
    record->validity = item.validity;
    record->x = item.x;
    record->y = item.y;
    record->z = item.z;
    if (info)
        KxObjectTypes::CopyObjInfo(info, item.info);
}

// The running number replaces the last six characters of the name, so line cursor 0 gives
// "L-000001". The object information comes from the first vertex, which requires entry 0 of a line
// to be a point index and not an arc marker.
void KxUniCorFile::LineHeader(const KxIntArray& line, Record* record, tag_OBJINFO* info) const
{
    QString name = QStringLiteral("L-*****#").rightJustified(kNameLength, u' ');
    SetInt(m_lineCursor + 1, name, kNameLength - 6, 6);
    std::copy(name.utf16(), name.utf16() + kNameLength, record->name);
    record->validity = kHeaderRecord;
    record->x = record->y = record->z = 0.0;
    if (!info)
        return;
    tagPTITEM first;
    m_points->GetPoint(line.GetAt(0), &first);
    KxObjectTypes::CopyObjInfo(info, first.info);
}

void KxUniCorFile::Vertex(const KxIntArray& line, std::int64_t position, Record* record, tag_OBJINFO* info)
{
    const std::int64_t index = line.GetAt(position);
    // Entries from 0 up are indexes into the point store; negative ones are arc markers, handed
    // out as unnamed records.
    if (index >= 0) {
        tagPTITEM item;
        m_points->GetPoint(index, &item);
        CopyPoint(item, record, info);
        return;
    }
    StrSet(record->name, kNameLength);
    record->validity = 1;
    record->y = record->z = 0.0;
    record->x = ArcRadius(line, position);
    if (info)
        KxObjectTypes::ResetObjInfo(info);
}

// An arc occupies five entries: start, marker, arc point, marker, end. For a first marker at
// position 1, the radius comes from the points at 0, 4 and 2, and position 3 must hold the second
// marker.
double KxUniCorFile::ArcRadius(const KxIntArray& line, std::int64_t marker)
{
    // The second marker takes the stored value and clears it, so that the next arc computes its
    // own radius. This depends on Vertex visiting the markers in order.
    if (std::fabs(m_pendingRadius) >= kNoRadiusUniCorFileLines) {
        const double radius = m_pendingRadius;
        m_pendingRadius = 0.0;
        return radius;
    }
    const std::int64_t size = line.GetSize();
    if (marker < 1 || marker + 3 >= size || line.GetAt(marker + 2) != -1)
        return 0.0;
    unsigned firstLarge = 0;
    unsigned lastLarge = 0;
    m_pendingRadius = m_points->CalculateRadius(line.GetAt(marker - 1), line.GetAt(marker + 3), line.GetAt(marker + 1),
                                                &firstLarge, &lastLarge);
    return m_pendingRadius;
}
