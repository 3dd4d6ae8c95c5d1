/*
 * Opens a levelling file and turns its lines into records with one column layout. Open lets
 * VoteLayout judge the first lines and keeps the result in m_newFormat; Read depends on it to
 * shift old lines before it takes any field. Open therefore has to succeed before the first Read.
 */
#include "rawfile/KxNivFile.h"

#include "rawfile/KxNivType.h"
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

#include <stdexcept>



namespace
{
constexpr int kNivLineWidth = 255;
constexpr int kNivVoteWidth = 80;
constexpr int kNivVoteLimit = 30;

/// Whether the line holds a character above the blank before its end (StrLen(line, width) != 0): the test stops at
/// the first such character instead of measuring the whole padded line.
bool NivLineHasText(const char16_t* line, int width)
{
    for (int i = 0; i < width && line[i] != 0; ++i)
        if (line[i] > u' ')
            return true;
    return false;
}
} // namespace

KxNivFile::KxNivFile(KxFeedback& feedback) : KxZFile(feedback, kxraw::NivModule(), 6544, 6557)
{
    Reset();
}

KxNivFile::~KxNivFile() = default;

int KxNivFile::Open(const QString& name, int mode)
{
    if (!OpenFile(name, mode))
        return 0;
    if (mode != 1) {
        m_newFormat = 1;
        return 1;
    }
    int raw = 0;
    const int layout = VoteLayout(raw);
    if (!raw && layout >= 0) {
        m_newFormat = layout;
        return 1;
    }
    // Closed before the message, so a refused file does not stay open while the user answers.
    KxFile::Close(1);
    AskText(raw ? 6558 : 6559, name);
    return 0;
}

int KxNivFile::ReadNext(QString&, int64_t*)
{
    return 0;
}

void KxNivFile::Reformat(KxNivFile&, const KxNivOptions&)
{
    throw std::runtime_error("Reformat is not implemented.");
}

unsigned KxNivFile::GetNivTypeNew(const QString&, int)
{
    return 0;
}

int KxNivFile::VoteLayout(int& raw)
{
    char16_t b[kNivLineWidth + 1];
    int oldVotes = 0;
    int newVotes = 0;
    int families[3] = {0, 0, 0};
    bool records = false;
    bool others = false;
    // Lines without a vote do not count towards the limit, so a file with few clear records is
    // read to its end.
    for (uint64_t line = 1; oldVotes + newVotes <= kNivVoteLimit; ++line) {
        if (!KxZFileColumns::ReadLine(*this, line, kNivVoteWidth, b, kNivLineWidth + 1))
            break;
        if (b[0] == u'!')
            continue;
        // Only a line shaped as a record of either layout votes: any other text would count for the old one.
        if (!KxZFileColumns::IsRecordLine(b)) {
            others = others || NivLineHasText(b, kNivVoteWidth);
            continue;
        }
        records = true;
        ++families[KxZFileColumns::CodeFamily(b)];
        // Both tests look for a name's last character followed by blank separators, 8 columns
        // apart. A short name of the new layout ends in column 31 and leaves 23 blank, so it fails
        // the first test.
        if (b[23] != u' ' && b[24] == u' ' && b[36] == u' ' && b[48] == u' ')
            ++oldVotes;
        if (b[31] != u' ' && b[32] == u' ' && b[44] == u' ' && b[56] == u' ')
            ++newVotes;
    }
    // A raw total-station file (also "*.Z") is refused as a whole rather than read in part.
    raw = families[1] > families[2] ? 1 : 0;
    // A file of comments or blank lines sets neither flag and passes as the old layout.
    if (others && !records)
        return -1;
    return oldVotes < newVotes ? 1 : 0;
}

int KxNivFile::Read(KxNivRecord& record, uint64_t line)
{
    char16_t buffer[kNivLineWidth + 1];
    record.damaged = false;
    if (!KxZFileColumns::ReadLine(*this, line, kNivLineWidth, buffer, kNivLineWidth + 1))
        return -1;
    // The record keeps its former code and name here, so callers must go by the result.
    if (buffer[0] == u'!' || !NivLineHasText(buffer, kNivLineWidth))
        return 0;
    if (m_newFormat == 0) {
        // The old 8-character name then stands right-aligned in 16-31, every later field where it stands now.
        std::copy_backward(buffer + 16, buffer + kNivLineWidth - 8, buffer + kNivLineWidth);
        // The fields have moved 8 columns right, so a name from 16-23 now stands in 24-31. The
        // copy runs from the back because source and target overlap; the last 8 columns drop out.
        std::fill(buffer + 16, buffer + 24, u' ');
    }
    // Tested after the shift, so column 68 holds for both layouts, and before the fields are
    // parsed, so a deleted line is not reported as damaged.
    if (buffer[68] == u'*')
        return 0;
    int code = 0;
    KxZFileField bad;
    if (!KxZFileColumns::ReadRecord(buffer, code, record.values, bad)) {
        record.code = code;
        record.damaged = true;
        ReportDamaged(line, bad);
        return 0;
    }
    record.text = QString::fromUtf16(buffer + 8, 7);
    const QString info = QString::fromUtf16(buffer + 71, StrLen(buffer + 71, kNivLineWidth - 71));
    // Must come before PrepareName, which is handed this object information together with the
    // name.
    m_objectTypes->ObjInfoFromString(info, &record.info, 0, 1);
    char16_t name[16];
    std::copy(buffer + 16, buffer + 32, name);
    PrepareName(name, &record.info);
    KxPointArray::AdaptName(name, 1);
    record.name = QString::fromUtf16(name, 16);
    // 45 becomes 25 and 56 becomes 36, so callers see one set of codes in which 10 more still
    // means a reversed staff.
    switch (code) {
    case 45:
    case 46:
    case 55:
    case 56:
        record.code = code - 20;
        break;
    default:
        record.code = code;
    }
    return record.code;
}

QString KxNivFile::TypeDescription(int index) const
{
    return KxNivType().GetDescription(index);
}

void KxNivFile::PrepareName(char16_t name[16], tag_OBJINFO* info) const
{
    PreparePointName(name, info);
}

int KxNivFile::IsChangePoint(const char16_t name[16])
{
    for (int i = 0; i < 16; ++i)
        if (name[i] != u' ' && name[i] != u'0')
            return 0;
    return 1;
}

int KxNivFile::IsChangePoint(const QString& name)
{
    for (QChar c : name)
        if (c != u' ' && c != u'0')
            return 0;
    return 1;
}

int KxNivFile::StaffNumberOf(const QString& text)
{
    // Offset 3 is file column 11: "2  0012" gives 12.
    return static_cast<int>(GetInt(text, 3, 4));
}
