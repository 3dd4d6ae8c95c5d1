// KxReports: error messages, the error file's header and separators, line breaking and sum reports.

#include "app/KxReports.h"

#include "app/KxReportWindowLink.h"
#include "files/KxFile.h"
#include "platform/KxBeep.h"
#include "app/KxReportTexts.h"

namespace
{
// Turns a reported error into a prefixed message for the error file, the error window and the
// status window. WriteErrorV builds the text; type 3 goes straight to ReportFatal, other types go
// to WriteMessage or, while a sum report runs, to GatherMessage. WriteMessage puts out a header or
// separator when one is due, then WriteBlock writes the text in lines. StartSumReport and
// EndSumReport must be paired: messages are counted in m_sum between them and written with their
// counts when the outermost report ends.
constexpr qsizetype kPrefixLength = 21;
constexpr qsizetype kSenderLength = 8;
constexpr qsizetype kBufferLength = 1024;
constexpr qsizetype kLineLength = 86;
// Prefix and body together fill one line: 21 + 65 = 86, which is kLineLength.
constexpr int kBodyWidth = 65;
constexpr qsizetype kMaxKeys = 512;

bool IsBreakDelimiter(QChar c)
{
    return QStringView(u" !#%*+,-.:;=?\u00B0").contains(c);
}

// The padded sender overwrites the eight characters from the star on, so a star at position 2 puts
// it in positions 2 to 9. Types outside 1 to 3 get blanks. The result is exactly 21 characters
// long in every case; BlockLines relies on that when it splits a message.
QString Prefix(int type, QString sender)
{
    if (type < 1 || type > 3)
        return QString(kPrefixLength, u' ');
    const QString prefix = kxreports::Text(5249 + static_cast<unsigned>(type));
    const qsizetype star = prefix.indexOf(u'*');
    if (star < 0)
        return prefix.leftJustified(kPrefixLength).left(kPrefixLength);
    return (prefix.left(star) + sender.leftJustified(kSenderLength) + prefix.mid(star + kSenderLength))
        .leftJustified(kPrefixLength)
        .left(kPrefixLength);
}
} // namespace

// Appends the start and length of each line to the lists, which are not cleared first. A width of
// 0 or less breaks at line ends only. Empty text adds nothing, and a line end that closes the text
// adds no empty last line.
std::int64_t KxReports::MakeUpLines(const QString& text, int width, QList<qsizetype>& starts,
                                    QList<qsizetype>& lengths)
{
    std::int64_t count = 0;
    const auto add = [&](qsizetype start, qsizetype length) {
        starts << start;
        lengths << length;
        ++count;
    };
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text[i];
        // Line ends are tested before the width, so a line of exactly full width followed by one
        // does not leave an empty line behind.
        if (c == u'\r' || c == u'\n') {
            add(start, i - start);
            i += c == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1;
            // Further line ends directly after it are empty lines, unless they end the text.
            while (i < size && (text[i] == u'\r' || text[i] == u'\n')) {
                const qsizetype next = i + (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1);
                if (next < size)
                    add(i, 0);
                i = next;
            }
            start = i;
            continue;
        }
        if (width > 0 && i - start == width && c == u' ') {
            // A full line followed by a blank: the blank is the break.
            add(start, width);
            start = ++i;
            continue;
        }
        if (width > 0 && i - start == width) {
            qsizetype end = i;
            // Looks back over the last fifth of the line and breaks after a delimiter. With width
            // 10, "abcdefgh-ijkl" becomes "abcdefgh-" and "ijkl". Without a delimiter the cut is
            // at full width; either way end lies past start, so the loop moves on.
            for (qsizetype j = i - 1; j >= start && j >= i - width / 5; --j) {
                if (IsBreakDelimiter(text[j])) {
                    end = j + 1;
                    break;
                }
            }
            add(start, end - start);
            start = end;
            i = end;
            continue;
        }
        ++i;
    }
    if (start < size)
        add(start, size - start);
    return count;
}

int KxReports::WriteError(int type, const QString& sender, const QString& text)
{
    return WriteErrorV(type, sender, text, {}, 0);
}

int KxReports::WriteErrorV(int type, const QString& sender, const QString& format, const QList<kxw::FormatArg>& args,
                           unsigned stringId)
{
    QString from = sender;
    if (from.size() > kSenderLength) {
        Trace(kxw::Format(QStringLiteral("Reports.WriteError: WARNING! Sender was too long (Len=%d). Use the FileName "
                                         "8.3 Notation"),
                          from.size()));
        from.truncate(kSenderLength);
    }
    m_nLastStringId = stringId;
    // The text given without arguments is the message itself, never a format.
    QString text = args.isEmpty() ? format : kxw::FormatV(format, args);
    if (text.size() + kPrefixLength > kBufferLength) {
        Trace(kxw::Format(QStringLiteral("Reports.WriteError: WARNING! The expanded Text is too long (Len=%d)"),
                          text.size()));
        // Leaves room for the prefix: at most 1024 - 21 = 1003 characters of text.
        text.truncate(kBufferLength - kPrefixLength);
    }
    QString message = Prefix(type, from) + text;
    Trace(QStringLiteral("Reports.WriteError: Message=") + message);
    if (type == 3) {
        message = (message + kxreports::Text(5257)).left(kBufferLength);
        CloseFiles();
        ReportFatal(from, message);
        return 0;
    }
    KxReportWindowLink* windows = KxReportWindowLink::Get();
    if (m_pStatusWnd && windows)
        windows->SetStatusText(m_pStatusWnd, message);
    if (m_bErrAutoOpen && Setting(kErrAuto))
        ShowErrorReport(0);
    if (m_nSumDepth > 0)
        return GatherMessage(type, message, format, !args.isEmpty());
    return WriteMessage(type, message, 1, 1);
}

void KxReports::SetStatusWnd(kxw::Wnd* window, int flag)
{
    m_pStatusWnd = window;
    m_nStatusFlag = flag;
}

void KxReports::ClearStatusLine()
{
    if (KxReportWindowLink* windows = KxReportWindowLink::Get(); m_pStatusWnd && windows)
        windows->SetStatusText(m_pStatusWnd, QString());
}

// The file comes first: if it cannot be opened or written, the window does not get the line
// either. A missing window is not an error.
int KxReports::WriteErrorLine(const QString& text, int mode, int toFile, int toWindow)
{
    if (toFile && (!OpenFiles() || !m_pErrorFile->Write(text, mode)))
        return 0;
    if (KxReportWindowLink* windows = KxReportWindowLink::Get(); toWindow && m_pErrWnd && windows)
        windows->ErrorLine(*this, text, mode);
    return 1;
}

// Writes the full header for the first block or when m_bErrorHeadDue is set, otherwise a separator
// if one is due. The flags are cleared only after the lines are written, so a failed write leaves
// them set.
int KxReports::WriteErrorHead(int toFile, int toWindow)
{
    if (m_nErrorBlocks == 0 || m_bErrorHeadDue) {
        if (!WriteErrorLine(kxreports::Text(5253), 40, toFile, toWindow))
            return 0;
        int mode = 10;
        if (Setting(kErrVers)) {
            if (!WriteErrorLine(VersionLine(), 10, toFile, toWindow))
                return 0;
            mode = 0;
        }
        if (Setting(kErrTime) && !WriteErrorLine(TimeLine(), mode, toFile, toWindow))
            return 0;
        if (Setting(kErrUser) && !WriteErrorLine(UserLine(), mode, toFile, toWindow))
            return 0;
        ++m_nErrorBlocks;
        // The header sets the first block apart already.
        m_bErrorHeadDue = 0;
        m_bSeparatorDue = 0;
        return 1;
    }
    if (!m_bSeparatorDue)
        return 1;
    QString line = kxreports::Text(5254);
    if (Setting(kErrTime)) {
        KxTime now = Now();
        // Date and time go in after the first 21 characters, level with the message bodies; the
        // cut to 86 removes what they push out.
        line = line.insert(kPrefixLength, now.FormatDate() + u' ' + now.FormatTime()).left(kLineLength);
    }
    if (!WriteErrorLine(line, 20, toFile, toWindow))
        return 0;
    ++m_nErrorBlocks;
    m_bSeparatorDue = 0;
    return 1;
}

int KxReports::WriteMessage(int type, const QString& message, int toFile, int toWindow)
{
    Trace(kxw::Format(QStringLiteral("Reports.WriteMessage: Type=%d Text=%s"), type, message));
    // Drops a message equal to the one just before it and reports success: A, A, B, A is written
    // as A, B, A.
    if (message == m_lastMessage)
        return 1;
    m_lastMessage = message;
    if (!WriteErrorHead(toFile, toWindow))
        return 0;
    return WriteBlock(type, message, toFile, toWindow);
}

QStringList KxReports::BlockLines(const QString& message)
{
    const QString prefix = message.left(kPrefixLength).leftJustified(kPrefixLength);
    const QString body = message.mid(kPrefixLength);
    QList<qsizetype> starts;
    QList<qsizetype> lengths;
    MakeUpLines(body, kBodyWidth, starts, lengths);
    // MakeUpLines finds no lines in an empty body, but the prefix must still come out as one line.
    if (starts.isEmpty()) {
        starts << 0;
        lengths << 0;
    }
    QStringList lines;
    for (qsizetype i = 0; i < starts.size(); ++i)
        lines << (i == 0 ? prefix : QString(kPrefixLength, u' ')) + body.mid(starts[i], lengths[i]);
    return lines;
}

int KxReports::WriteBlock(int type, const QString& message, int toFile, int toWindow)
{
    const QStringList lines = BlockLines(message);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!WriteErrorLine(lines[i], i == 0 && type != 0 ? 10 : 0, toFile, toWindow))
            return 0;
    }
    if (KxReportWindowLink* windows = KxReportWindowLink::Get(); toWindow && m_pErrWnd && windows)
        windows->ErrorBlockEnd(*this);
    if (type >= 2 && Setting(kBell))
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    return 1;
}

// ---- Sum reports ---------------------------------------------------------------------------------------

void KxReports::StartSumReport()
{
    // Sum reports can be nested; only the outermost start empties the list, so inner ones add to
    // the same counts.
    if (++m_nSumDepth > 1)
        return;
    m_sum.clear();
    m_bSeparatorDue = 1;
}

int KxReports::IsRunningSumReport() const
{
    return m_nSumDepth > 0 ? 1 : 0;
}

int KxReports::GatherMessage(int type, const QString& message, const QString& format, bool hadArgs)
{
    const bool detailed = Setting(kErrLong) != 0;
    // In the short form, messages with the same format share an entry: "File %s" with a.txt and
    // then b.txt gives one entry with count 2 and the first text. In the long form the expanded
    // message is the key, giving two entries with count 1. Kind 0 marks entries whose arguments
    // may differ; EndSumReport picks the count text by it.
    const QString key = detailed && hadArgs ? message : format;
    const int kind = detailed || !hadArgs ? 1 : 0;
    int result = 1;
    auto entry = std::find_if(m_sum.begin(), m_sum.end(), [&](const SumEntry& e) { return e.key == key; });
    if (entry == m_sum.end()) {
        // Once 512 different keys are stored, new ones are dropped, while known ones are still
        // counted.
        if (m_sum.size() >= kMaxKeys)
            return 1;
        m_sum.append(SumEntry{key, message, type, kind, 0, m_nLastStringId});
        m_nLastStringId = 0;
        entry = m_sum.end() - 1;
        // The open error window shows each new message at once; the file gets it at the end, so the
        // block is written without touching the file's header and last-message state.
        if (m_pErrWnd)
            result = WriteBlock(type, message, 0, 1);
    }
    ++entry->count;
    return result;
}

int KxReports::EndSumReport(const QString& text)
{
    if (m_nSumDepth <= 0)
        return 1;
    if (--m_nSumDepth > 0)
        return 1;
    // The depth is already 0 here, so an error reported through WriteErrorV meanwhile is written
    // at once and not added to the list being walked.
    for (qsizetype i = 0; i < m_sum.size(); ++i) {
        const SumEntry& entry = m_sum[i];
        Trace(kxw::Format(QStringLiteral("Reports.EndSumReport: i=%Id nErr=%d"), i, entry.count));
        // GatherMessage already showed the message in an open window, so this goes to the file
        // only; the count is new to both.
        WriteMessage(entry.type, entry.firstMessage, 1, 0);
        if (entry.count > 1)
            WriteMessage(0, kxw::Format(kxreports::Text(entry.kind ? 5256 : 5255), entry.count), 1, 1);
    }
    if (!m_sum.isEmpty() && !text.isEmpty())
        ShowErrMessage(text);
    m_bSeparatorDue = 1;
    m_sum.clear();
    return 1;
}

// Type 0 counts all entries. Ask before the outermost EndSumReport, which empties the list.
std::int64_t KxReports::GetSumCount(int type) const
{
    std::int64_t count = 0;
    for (const SumEntry& entry : m_sum)
        count += type == 0 || entry.type == type ? entry.count : 0;
    return count;
}

int KxReports::WroteError(unsigned stringId) const
{
    return std::any_of(m_sum.begin(), m_sum.end(), [&](const SumEntry& e) { return e.stringId == stringId; }) ? 1 : 0;
}

void KxReports::ShowErrMessage(const QString& text)
{
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->ShowErrMessage(*this, text);
}

void KxReports::ShowErrText()
{
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->ShowErrText(*this);
}

void KxReports::ShowListReport()
{
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->ShowListReport(*this);
}

void KxReports::ShowErrorReport(int modal)
{
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->ShowErrorReport(*this, modal);
}
