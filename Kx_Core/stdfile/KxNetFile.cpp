#include "stdfile/KxNetFile.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
constexpr int kNameColumns = 16;

/// Characters of the line without trailing blanks.
std::int64_t TrimmedLength(const char16_t* text, std::int64_t length)
{
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return length;
}

bool IsNewLayoutLength(std::int64_t length)
{
    return length == 16 || length == 26 || length == 34 || length >= 50;
}

/// What the rows after a header line are: control coordinates (block F), the title (T) or any other rows.
enum class NetRowKind
{
    Other,
    Control,
    Title
};

/// A header line: its last non-blank character among the first 32 stands in column 0 or 1 (an empty line too).
bool IsNetHeaderLine(const QString& line)
{
    qsizetype last = std::min<qsizetype>(line.size(), 32) - 1;
    while (last >= 0 && line.at(last) == u' ')
        --last;
    return last <= 1;
}

NetRowKind NetRowKindOfHeader(const QString& line)
{
    const QString head = line.trimmed();
    if (head.isEmpty())
        return NetRowKind::Other;
    if (head.at(0).toUpper() == u'F')
        return NetRowKind::Control;
    return head.at(0) == u'T' ? NetRowKind::Title : NetRowKind::Other;
}

/// A control row of the 16-character layout: its mark (1 to 4) stands in the target field, columns 16-31, and the
/// value field, columns 32-43, is blank. In the 8-character layout the mark stands in columns 8-15 and the
/// standard error from column 28 on.
bool IsNewControlRow(const QString& line)
{
    bool number = false;
    const int mark = line.mid(16, 16).trimmed().toInt(&number);
    return number && mark >= 1 && mark <= 4 && line.mid(32, 12).trimmed().isEmpty();
}
} // namespace

KxNetFile::KxNetFile(int networkKind) : KxCorFile(0), m_nNetworkKind(networkKind)
{
}

int KxNetFile::Open(const QString& path, int mode)
{
    kxw::WaitCursor wait;
    m_nLines = KxFileAPI::LinesInFile(path, nullptr, 0, 0);
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    if (mode == 4 || mode == 5 || CheckNetwork())
        return 1;
    KxFile::Close(1);
    m_lineTable.clear();
    return 0;
}

int KxNetFile::CheckNetwork()
{
    char16_t name[kNameColumns + 1];
    std::int64_t separator = 0;
    for (std::int64_t k = 1; k <= m_nLines && !separator; ++k) {
        if (KxFile::Read(name, kNameColumns + 1, static_cast<std::uint64_t>(k), -1) < 0)
            break;
        if (name[0] == u'!')
            continue;
        const std::int64_t length = TrimmedLength(name, kNameColumns);
        if (length > 2)
            m_nLastCorLine = k;
        else if (length > 0)
            separator = k;
    }
    if (!separator)
        return 0;
    VoteLayout(separator, QString::fromUtf16(name, TrimmedLength(name, kNameColumns)));
    // Without coordinate lines there is nothing to check: the file holds a network without points.
    if (m_nLastCorLine == 0)
        return 1;
    return CheckIntegrity(m_nLastCorLine);
}

void KxNetFile::VoteLayout(std::int64_t separator, const QString& separatorLine)
{
    // Each row votes by the columns of its kind: a control row by where its mark stands, any other row by its
    // length. Header lines, the title block and comments do not vote.
    std::int64_t newCount = 0, oldCount = 0;
    NetRowKind kind = NetRowKindOfHeader(separatorLine);
    QString line;
    for (std::int64_t k = separator + 1; k <= m_nLines; ++k) {
        const int length = KxFile::Read(line, static_cast<std::uint64_t>(k), 0);
        if (length < 0)
            break;
        if (line.startsWith(u'!'))
            continue;
        if (IsNetHeaderLine(line)) {
            kind = NetRowKindOfHeader(line);
            continue;
        }
        if (kind == NetRowKind::Title)
            continue;
        if (kind == NetRowKind::Control ? IsNewControlRow(line) : IsNewLayoutLength(length))
            ++newCount;
        else
            ++oldCount;
    }
    // Without any row of the old layout (a network without observations) the file is in the new one.
    m_bNewLayout = newCount > oldCount || oldCount == 0 ? 1 : 0;
}

std::int64_t KxNetFile::Read(char16_t* buffer, std::uint64_t size, std::uint64_t line, int form)
{
    const std::int64_t length = KxFile::Read(buffer, size, line, form);
    if (length <= 0 || size < kNameColumns || buffer[0] == u'!')
        return length;
    const std::int64_t held = std::min<std::int64_t>(length, static_cast<std::int64_t>(size));
    if (TrimmedLength(buffer, held) <= 2)
        return length;
    if (!m_bNewLayout) {
        RebuildOldLine(buffer, size, held, form);
        return length + kNameColumns;
    }
    if (m_services.GetSetting(KxCoreServices::kMax8)) {
        std::fill(buffer, buffer + 8, u' ');
        if (size >= 24)
            std::fill(buffer + 16, buffer + 24, u' ');
    }
    return length;
}

void KxNetFile::RebuildOldLine(char16_t* buffer, std::uint64_t size, std::int64_t length, int form) const
{
    // Old layout: two 8-character names; each moves to the right half of a 16-character name.
    const QString old = QString::fromUtf16(buffer, length);
    const std::int64_t room = form >= 0 ? static_cast<std::int64_t>(size) - 1 : static_cast<std::int64_t>(size);
    std::fill(buffer, buffer + room, u' ');
    const auto put = [&](int from, int to, int count) {
        for (int i = 0; i < count && from + i < old.size() && to + i < room; ++i)
            buffer[to + i] = old.at(from + i).unicode();
    };
    put(0, 8, 8);
    put(8, 24, static_cast<int>(std::max<std::int64_t>(0, room - 24)));
    if (form >= 0)
        buffer[std::min<std::int64_t>(room, length + kNameColumns)] = 0;
}
