#include "rawfile/KxRawFile.h"

#include "rawfile/KxRawTexts.h"
#include "rawfile/KxZFileColumns.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <stdexcept>

namespace
{
constexpr int kRawLineWidth = 256;
constexpr int kRawVoteWidth = 255;
constexpr int kRawVoteLimit = 30;
constexpr int kRawOldInfoWidth = 28;

bool RawBlank(const char16_t* buffer, int column)
{
    return buffer[column] == u' ';
}

/// Whether the line holds nothing above a blank before its end or the width, as StrLen(buffer, width) == 0; it
/// stops at the first character, where StrLen measures the blanks padding the buffer to its width.
bool RawLineEmpty(const char16_t* buffer, int width)
{
    for (int i = 0; i < width && buffer[i] != 0; ++i)
        if (buffer[i] > u' ') return false;
    return true;
}
/// The length without trailing blanks of the `width` characters from `from` of a line buffer whose first `length`
/// characters are the line's own: only blanks follow those, so the length is looked for among them alone.
qsizetype RawSignificant(const char16_t* buffer, size_t length, int from, int width)
{
    const auto own = std::min<int64_t>(width, static_cast<int64_t>(length) - from);
    return own > 0 ? static_cast<qsizetype>(StrLen(buffer + from, own)) : 0;
}

/// The characters into the text, in its own storage when it has it alone: a record read line after line then
/// keeps its texts without taking memory for each line.
void RawAssign(QString& text, const char16_t* from, qsizetype count)
{
    text.resize(count);
    std::copy(from, from + count, reinterpret_cast<char16_t*>(text.data()));
}
} // namespace

KxRawFile::KxRawFile(KxFeedback& feedback) : KxZFile(feedback, kxraw::RawModule(), 6357, 6376)
{
    // A new file's items are all empty: only the defaults are set, the clearing of ResetData has nothing to do.
    Reset();
    SetDefaultItems();
}

KxRawFile::~KxRawFile() = default;

int KxRawFile::Open(const QString& name, int mode)
{
    // A raw file is written in one go, line by line: its lines reach the disk in blocks, and a write error shows
    // at the line or at the Close that writes the block, with the same questions.
    SetWriteBuffered(mode != 1);
    if (!OpenFile(name, mode))
        return 0;
    m_newFormat = 1;
    if (mode != 1)
        return 1;
    int levelling = 0;
    const int layout = VoteLayout(levelling);
    if (layout == 1 && !levelling)
        return 1;
    KxFile::Close(1);
    if (levelling)
        AskText(6377, name);
    else if (layout < 0)
        AskText(6378, name);
    else
        m_feedback.Ask(kxraw::RawModule(), 0, 1090, 0, kxraw::Text(6370));
    return 0;
}

int KxRawFile::VoteLayout(int& levelling)
{
    char16_t buffer[kRawLineWidth + 1];
    int oldVotes = 0;
    int newVotes = 0;
    int families[3] = {0, 0, 0};
    bool records = false;
    bool others = false;
    for (uint64_t line = 1; oldVotes + newVotes <= kRawVoteLimit; ++line) {
        if (!KxZFileColumns::ReadLine(*this, line, kRawVoteWidth, buffer, kRawLineWidth + 1))
            break;
        if (buffer[0] == u'!')
            continue;
        // Only a line shaped as a record of either layout votes: text that happens to have blanks in the
        // columns looked at is no old Z-file.
        if (!KxZFileColumns::IsRecordLine(buffer)) {
            others = others || StrLen(buffer, kRawVoteWidth) != 0;
            continue;
        }
        records = true;
        ++families[KxZFileColumns::CodeFamily(buffer)];
        if (RawBlank(buffer, 24) && RawBlank(buffer, 36) && RawBlank(buffer, 48) &&
            (!RawBlank(buffer, 35) || !RawBlank(buffer, 47) || !RawBlank(buffer, 59)))
            ++oldVotes;
        if (RawBlank(buffer, 32) && RawBlank(buffer, 44) && RawBlank(buffer, 56) &&
            (!RawBlank(buffer, 43) || !RawBlank(buffer, 55) || !RawBlank(buffer, 67)))
            ++newVotes;
    }
    // A levelling file (also "*.Z") is refused as a whole rather than read in part.
    levelling = families[2] > families[1] ? 1 : 0;
    if (others && !records)
        return -1;
    return oldVotes < newVotes ? 1 : 0;
}

int KxRawFile::Read(KxRawRecord& record, uint64_t line)
{
    return ReadParts(record, line, true);
}

int KxRawFile::ReadCodes(KxRawRecord& record, uint64_t line)
{
    return ReadParts(record, line, false);
}

int KxRawFile::ReadParts(KxRawRecord& record, uint64_t line, bool measurementNames)
{
    char16_t buffer[kRawLineWidth + 1];
    record.damaged = false;
    size_t length = 0;
    if (!KxZFileColumns::ReadLine(*this, line, kRawLineWidth, buffer, kRawLineWidth + 1, &length))
        return -1;
    if (buffer[0] == u'!' || buffer[68] == u'*' || RawLineEmpty(buffer, kRawLineWidth))
        return 0;
    KxZFileField bad;
    if (!KxZFileColumns::ReadRecord(buffer, record.code, record.values, bad)) {
        record.damaged = true;
        ReportDamaged(line, bad);
        return 0;
    }
    RawAssign(record.codeField, buffer + 8, 7);
    if (!measurementNames && record.code >= 20 && HasKnownEmptyInfo(buffer, length))
        return record.code;
    if (!ReadLineInfo(buffer, length, record.code, record.info))
        return -1;
    if (!measurementNames && record.code >= 20)
        return record.code;
    char16_t name[16];
    std::copy(buffer + 16, buffer + 32, name);
    tag_OBJINFO info{record.info.pObjType, record.info.attributes};
    PrepareName(name, &info);
    record.info.pObjType = info.pObjType;
    record.info.attributes = info.attributes;
    KxPointArray::AdaptName(name, 0);
    RawAssign(record.name, name, 16);
    return record.code;
}

bool KxRawFile::HasKnownEmptyInfo(const char16_t* buffer, size_t length) const
{
    return m_emptyInfo && buffer[70] == u'|' && RawSignificant(buffer, length, 71, kRawLineWidth - 71) == 0;
}

bool KxRawFile::ReadLineInfo(const char16_t* buffer, size_t length, int code, tag_LINEINFO& info)
{
    const auto significant = [buffer, length](int from, int width) {
        return RawSignificant(buffer, length, from, width);
    };
    if (buffer[70] == u'|' || !(code == 10 || code >= 20)) {
        const QString text = QString::fromUtf16(buffer + 71, significant(71, kRawLineWidth - 71));
        if (!text.isEmpty()) {
            m_objectTypes->LineInfoFromString(text, &info, -1);
            return true;
        }
        if (!m_emptyInfo) {
            m_emptyInfo.emplace();
            m_objectTypes->LineInfoFromString(text, &*m_emptyInfo, -1);
        }
        info = *m_emptyInfo;
        return true;
    }
    // Old-style information in fixed columns from 70; its layout is asked for once, and only when there is some.
    const QString text = QString::fromUtf16(buffer + 70, significant(70, kRawOldInfoWidth));
    if (text.isEmpty()) {
        m_objectTypes->LineInfoFromString(text, &info, -1);
        return true;
    }
    if (m_oldInfoVariant < 0) m_oldInfoVariant = m_objectTypes->GetOldLineInfo(m_feedback);
    if (m_oldInfoVariant < 0)
        return false;
    m_objectTypes->LineInfoFromString(text, &info, m_oldInfoVariant);
    return true;
}

QString KxRawFile::PrepareName(const QString& name, tag_OBJINFO* info) const
{
    QString trimmed = name;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    char16_t field[16];
    std::fill(std::begin(field), std::end(field), u' ');
    const int count = std::min<int>(16, trimmed.size());
    std::copy(trimmed.utf16() + trimmed.size() - count, trimmed.utf16() + trimmed.size(), field + 16 - count);
    PrepareName(field, info);
    return QString::fromUtf16(field, 16);
}

void KxRawFile::PrepareName(char16_t name[16], tag_OBJINFO* info) const
{
    PreparePointName(name, info);
}

unsigned KxRawFile::ReadNext(QString&, int64_t*)
{
    return 0;
}

void KxRawFile::Reformat(KxRawFile&, bool)
{
    throw std::runtime_error("Reformat is not implemented.");
}

unsigned KxRawFile::GetRawTypeNew(const QString&, int)
{
    return 0;
}
