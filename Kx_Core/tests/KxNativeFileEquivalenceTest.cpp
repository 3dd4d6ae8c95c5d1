// The native record reader against the reader as it stood before it read lines as views: every line
// copied into a buffer of 1024 blanks and scanned from that copy (the reference below keeps that scanner).
// Seeded random lines with awkward characters, and generated K files of 10^5 records in every encoding
// KxFile reads, with CR LF, LF and a missing last line end, must give bit-identical values, the same
// names, validities, object infos and texts, and the line check's messages on the same lines. Files
// read as bytes must check and read as the same characters stored in UTF-16.

#include "KxRecordingApp.h"
#include "platform/KxWnd.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxObjInfoText.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

namespace
{
constexpr int kRefLength = KxStdFile::kLineLength;

bool RefReadNumber(const char16_t* line, int start, int length, double* value)
{
    int error = 0;
    const double read = GetDouble(line, start, length, 0, &error);
    if (value)
        *value = read;
    return error == 2;
}

QString RefTrimmedRight(const char16_t* line, int start, int length)
{
    int end = start + length;
    while (end > start && line[end - 1] == u' ')
        --end;
    return QString::fromUtf16(line + start, end - start);
}

std::uint32_t RefHeaderValidity(char16_t digit, int type)
{
    if (type == 2)
        return (digit >= u'1' && digit <= u'4') ? digit - u'0' : 0;
    if (type == 3)
        return (digit >= u'1' && digit <= u'8') ? digit - u'0' : (digit == u'9' ? 10 : 0);
    return (digit >= u'0' && digit <= u'7') ? digit - u'0' : 0;
}

std::uint32_t RefRecordValidity(const char16_t* line, int type)
{
    const char16_t digit = line[17];
    if (type == 7)
        return std::all_of(line + 17, line + 31, [](char16_t c) { return c == u' '; }) ? 4 : 1;
    if (type == 2)
        return (digit >= u'1' && digit <= u'7') ? digit - u'0' : 0;
    if (type == 3)
        return RefHeaderValidity(digit, type);
    switch (digit) {
    case u'0':
        return 1;
    case u'3':
        return 3;
    case u'4':
        return 4;
    case u'7':
        return 7;
    default:
        return 0;
    }
}

/// The scanner as it stood: the zero-ended line copied into 1024 blanks, every field read from the copy.
bool RefScanLine(const char16_t* line, std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info,
                 QString* text, int type)
{
    char16_t buffer[kRefLength + 1];
    int length = 0;
    while (length < kRefLength && line[length])
        ++length;
    std::copy_n(line, length, buffer);
    std::fill(buffer + length, buffer + kRefLength, u' ');
    buffer[kRefLength] = 0;
    const bool header = buffer[16] == u'-';
    const bool lane = type == 2 && header && (buffer[17] == u'R' || buffer[17] == u'L');
    bool error = false;
    if (x)
        error |= lane ? RefReadNumber(buffer, 21, 11, x) : RefReadNumber(buffer, 18, 14, x);
    if (y)
        error |= RefReadNumber(buffer, 32, 14, y);
    if (type == 9)
        error = false;
    if (z)
        error |= RefReadNumber(buffer, 46, 13, z);
    if (info) {
        int infoAt = 60;
        if (!header && type == 3)
            infoAt = 96;
        else if (!header && type == 5)
            infoAt = 120;
        if (buffer[infoAt] == u'|')
            KxObjInfoText::FromString(RefTrimmedRight(buffer, infoAt + 1, kRefLength - infoAt - 1), info, 0);
        else
            KxObjInfoText::FromString(QString::fromUtf16(buffer + 60, type == 5 ? 4 : 28), info, 1);
    }
    if (text) {
        text->clear();
        if (type == 3 || type == 5) {
            const bool newForm = buffer[header ? 60 : (type == 3 ? 96 : 120)] == u'|';
            *text = RefTrimmedRight(buffer, newForm ? 59 : (type == 3 ? 88 : 64), type == 3 ? 36 : 60);
        } else if (lane) {
            *text = QString::fromUtf16(buffer + 17, 4) + RefTrimmedRight(buffer, 64, kRefLength - 64);
        }
    }
    if (validity) {
        if (buffer[0] == u'!')
            *validity = 0;
        else if (header)
            *validity = RefHeaderValidity(buffer[17], type) | KxStdFile::kHeaderRecord |
                         ((type == 3 && buffer[18] == u'.') ? KxStdFile::kObsHeader : 0u);
        else
            *validity = RefRecordValidity(buffer, type);
    }
    return error;
}

bool EquivalentBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// A random character of the awkward kinds met in record lines.
char16_t AwkwardRecordCharacter(std::mt19937& random)
{
    static const char16_t kinds[] = {u'0', u'1', u'5', u'9', u'.', u'-', u'+', u' ', u' ', u' ', u'\t', u'|',
                                     u'!', u'R', u'L', u'A', u'e', u',', u'\u00e4', u'\u03a9', u'\0'};
    return kinds[std::uniform_int_distribution<int>(0, int(std::size(kinds)) - 1)(random)];
}

/// A record line of the point file: name, digit, values (each maybe blank or damaged), maybe info.
QString GeneratedRecordLine(std::mt19937& random, bool damaged)
{
    std::uniform_real_distribution<double> east(-100000.0, 9999999.0), height(-999.0, 9999.0);
    static const char16_t digits[] = {u'0', u'3', u'4', u'7'};
    const char16_t digit = digits[std::uniform_int_distribution<int>(0, 3)(random)];
    QString line = QString::number(random() % 100000).rightJustified(16, u' ') + u' ' + QChar(digit) + u' ';
    line += QString::number(east(random), 'f', 4).rightJustified(13, u' ') + u' ';
    line += QString::number(east(random), 'f', 4).rightJustified(13, u' ') + u' ';
    line += QString::number(height(random), 'f', 5).rightJustified(12, u' ') + u' ';
    const int info = random() % 4;
    if (info == 1)
        line += QStringLiteral("|GEB|A\u00e4\u03a9");
    else if (info == 2)
        line += u'|';
    if (damaged)
        line[19 + static_cast<int>(random() % 39)] = u'x';
    if (!damaged && random() % 5 == 0)
        line.truncate(static_cast<int>(random() % line.size())); // a short line
    return line;
}

/// The lines of a generated K file: records, damaged records, comments, blank, tab and junk lines.
QStringList GeneratedKFileLines(unsigned seed, int count, std::set<int>& damagedLines)
{
    std::mt19937 random(seed);
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        const int kind = static_cast<int>(random() % 20);
        if (kind == 0) {
            lines << QStringLiteral("! Kommentar \u00e4\u03a9\t") + QString::number(k);
        } else if (kind == 1) {
            lines << QString(static_cast<int>(random() % 30), u' ');
        } else if (kind == 2) {
            QString junk;
            for (int n = static_cast<int>(random() % 55); n > 0; --n)
                junk += QChar(AwkwardRecordCharacter(random));
            // Junk before the object info column, then an info (a new code per line would fill the
            // process-wide code pool).
            lines << QStringLiteral("    \t") + junk + (random() % 2 ? QStringLiteral(" |MAST|x") : QString());
        } else {
            const bool damaged = kind == 3;
            lines << GeneratedRecordLine(random, damaged);
            if (damaged)
                damagedLines.insert(k);
        }
    }
    return lines;
}

QByteArray EncodedInFileEncoding(const QString& text, int encoding)
{
    switch (encoding) {
    case KxEncUtf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case KxEncUtf16LE:
    case KxEncUtf16BE: {
        QByteArray bytes = encoding == KxEncUtf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
            bytes += encoding == KxEncUtf16LE ? QByteArray{&low, 1} + QByteArray{&high, 1}
                                              : QByteArray{&high, 1} + QByteArray{&low, 1};
        }
        return bytes;
    }
    default:
        return EncodeCodePage(text, kAnsiCodePage);
    }
}

struct EquivalenceRecord
{
    std::int64_t length = 0;
    char16_t name[KxStdFile::kNameLength] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    QString info;
};

/// The reference reader of one line as Read stood: the line in a buffer of 1024 blanks, then scanned.
EquivalenceRecord ReferenceRead(const QString& line, unsigned char flags, bool withInfo)
{
    char16_t buffer[kRefLength + 1];
    std::fill(buffer, buffer + kRefLength, u' ');
    const int shift = (flags & KxStdFile::kLineOldLayout) ? 8 : 0;
    const int copied = std::min<int>(line.size(), kRefLength - shift);
    std::copy_n(reinterpret_cast<const char16_t*>(line.constData()), copied, buffer + shift);
    buffer[kRefLength] = 0;
    EquivalenceRecord r;
    r.length = line.size();
    std::copy_n(buffer, KxStdFile::kNameLength, r.name);
    if (flags & (KxStdFile::kLineComment | KxStdFile::kLineEmpty))
        return r;
    // A line that the check refused as no record is not read.
    if ((flags & KxStdFile::kLineError) && !(flags & (KxStdFile::kLineRecord | KxStdFile::kLineHeader))) {
        if (withInfo)
            r.info = KxObjInfoText::ToString(tag_OBJINFO());
        return r;
    }
    tag_OBJINFO info;
    RefScanLine(buffer, &r.validity, &r.x, &r.y, &r.z, withInfo ? &info : nullptr, nullptr, 0);
    if (withInfo)
        r.info = KxObjInfoText::ToString(info);
    return r;
}

class KxNativeFileEquivalenceTest : public ::testing::Test
{
protected:
    KxNativeFileEquivalenceTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    /// The lines with a value error message of the line check.
    std::set<int> ValueErrorLines(const QString& path) const
    {
        std::set<int> lines;
        const QString prefix = QStringLiteral("Error 1 StdFile: Datei %1, Zeile ").arg(path);
        for (const QString& entry : app.reports->log) {
            if (entry.startsWith(prefix) && entry.endsWith(QStringLiteral(": Fehler im Zahlenformat gefunden")))
                lines.insert(entry.mid(prefix.size()).section(u':', 0, 0).toInt());
        }
        return lines;
    }

    KxRecordingApp app;
    kxw::Wnd mainWindow;
    QTemporaryDir dir;
};
} // namespace

TEST(KxNativeScanLine, ReadsRandomAwkwardLinesAsTheBufferedScannerDid)
{
    std::mt19937 random(20261217);
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int round = 0; round < 20000; ++round) {
        const int type = types[round % std::size(types)];
        std::u16string line;
        const int length = std::uniform_int_distribution<int>(0, 200)(random);
        for (int k = 0; k < length; ++k)
            line += AwkwardRecordCharacter(random);
        if (round % 3 == 0 && line.size() > 18) {
            line[16] = random() % 2 ? u'-' : u' ';
            line[17] = u"0123456789RL"[random() % 12];
        }
        std::uint32_t v1 = 99, v2 = 99;
        double x1 = 1, y1 = 1, z1 = 1, x2 = 2, y2 = 2, z2 = 2;
        tag_OBJINFO i1, i2;
        QString t1, t2;
        // Every third round leaves some outputs out: the error covers only the values asked.
        const bool all = round % 3 != 1;
        const bool e1 = RefScanLine(line.c_str(), &v1, all ? &x1 : nullptr, &y1, all ? &z1 : nullptr, &i1, &t1, type);
        const bool e2 =
            KxStdFile::ScanLine(line.c_str(), &v2, all ? &x2 : nullptr, &y2, all ? &z2 : nullptr, &i2, &t2, type);
        const QString what = QString::fromStdU16String(line);
        ASSERT_EQ(e2, e1) << type << " " << what.toStdString();
        EXPECT_EQ(v2, v1) << what.toStdString();
        EXPECT_TRUE(EquivalentBits(y2, y1)) << what.toStdString();
        if (all) {
            EXPECT_TRUE(EquivalentBits(x2, x1)) << what.toStdString();
            EXPECT_TRUE(EquivalentBits(z2, z1)) << what.toStdString();
        }
        EXPECT_EQ(KxObjInfoText::ToString(i2), KxObjInfoText::ToString(i1)) << what.toStdString();
        EXPECT_EQ(t2, t1) << what.toStdString();
    }
}

TEST_F(KxNativeFileEquivalenceTest, GeneratedFilesInEveryEncodingReadAsTheBufferedReaderDid)
{
    const struct
    {
        int encoding;
        const char* lineEnd;
        bool lastEnded;
        int count;
    } cases[] = {
        {KxEncAnsi, "\r\n", true, 100000},   {KxEncUtf8, "\r\n", true, 100000},
        {KxEncUtf16LE, "\r\n", true, 100000}, {KxEncUtf16BE, "\r\n", true, 100000},
        {KxEncAnsi, "\n", false, 20000},     {KxEncUtf8, "\n", true, 20000},
        {KxEncUtf16LE, "\n", false, 20000},   {KxEncAnsi, "\r\n", false, 20000},
    };
    int index = 0;
    for (const auto& c : cases) {
        std::set<int> damaged;
        QStringList lines = GeneratedKFileLines(4711u + static_cast<unsigned>(index), c.count, damaged);
        if (c.encoding == KxEncAnsi) {
            for (QString& line : lines) // as the code page holds them ("#" for what it lacks)
                line = DecodeCodePage(EncodeCodePage(line, kAnsiCodePage), kAnsiCodePage);
        }
        const QString end = QString::fromLatin1(c.lineEnd);
        QString text = lines.join(end);
        if (c.lastEnded)
            text += end;
        const QString path = dir.filePath(QStringLiteral("generated%1.K").arg(index++));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(EncodedInFileEncoding(text, c.encoding));
        }
        app.Log().clear();
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(-2); // Fortfahren: read a file with format errors
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(path, 1), 1) << index;
        EXPECT_EQ(file.GetDetectedEncoding(), c.encoding) << index;
        ASSERT_EQ(file.GetLineCountOfFile(), c.count) << index;
        // Every damaged record is named by the line check with its line number (and perhaps more lines
        // whose digit promises values that a short line does not hold).
        const std::set<int> reported = ValueErrorLines(path);
        EXPECT_TRUE(std::includes(reported.begin(), reported.end(), damaged.begin(), damaged.end())) << index;
        for (int k = 1; k <= c.count; ++k) {
            const unsigned char flags = file.GetLineFlags(k);
            // The object info of every 8th line (the code pool is searched one by one).
            const bool withInfo = k % 8 == 0;
            const EquivalenceRecord expected = ReferenceRead(lines[k - 1], flags, withInfo);
            EquivalenceRecord got;
            tag_OBJINFO info;
            got.length =
                file.Read(got.name, &got.validity, k, &got.x, &got.y, &got.z, withInfo ? &info : nullptr, nullptr);
            ASSERT_EQ(got.length, expected.length) << index << " line " << k;
            ASSERT_TRUE(std::equal(got.name, got.name + KxStdFile::kNameLength, expected.name)) << index << " " << k;
            if (flags & (KxStdFile::kLineComment | KxStdFile::kLineEmpty))
                continue;
            if (withInfo)
                got.info = KxObjInfoText::ToString(info);
            ASSERT_EQ(got.validity, expected.validity) << index << " line " << k;
            ASSERT_TRUE(EquivalentBits(got.x, expected.x) && EquivalentBits(got.y, expected.y) && EquivalentBits(got.z, expected.z))
                << index << " line " << k;
            ASSERT_EQ(got.info, expected.info) << index << " line " << k;
        }
        char16_t name[KxStdFile::kNameLength];
        EXPECT_LT(file.Read(name, nullptr, c.count + 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0) << index;
        file.Close();
    }
}

namespace
{
/// Restores the default chunk size of KxFile when a test ends.
struct NativeEquivalenceChunkReset
{
    ~NativeEquivalenceChunkReset() { KxFile::SetChunkSize(0); }
};

/// What opening and reading a K file gives: the line check's answer, flags, messages and questions, and
/// every record as Read hands it out.
struct NativeFileOutcome
{
    int opened = 0;
    std::int64_t lines = 0;
    QString flags;
    QStringList messages;
    QStringList questions;
    QStringList records;
};

QString NativeRecordText(const EquivalenceRecord& r, const QString& text)
{
    auto bits = [](double v) {
        quint64 b;
        std::memcpy(&b, &v, sizeof b);
        return QString::number(b, 16);
    };
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(r.length)
        .arg(QString::fromUtf16(r.name, KxStdFile::kNameLength))
        .arg(r.validity)
        .arg(bits(r.x), bits(r.y), bits(r.z), r.info, text);
}
} // namespace

class KxNativeFileBytesTest : public KxNativeFileEquivalenceTest
{
protected:
    NativeFileOutcome ReadWhole(const QString& path, int type, int count)
    {
        NativeFileOutcome outcome;
        app.Log().clear();
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(-2); // Fortfahren
        KxCorFile file(type);
        file.SetFeedback(&feedback);
        outcome.opened = file.Open(path, 1);
        outcome.lines = file.GetLineCountOfFile();
        for (const QString& entry : app.Log())
            outcome.messages << QString(entry).replace(path, QStringLiteral("<path>"));
        for (const auto& asked : feedback.Questions())
            outcome.questions << QString::number(asked.answer);
        if (!outcome.opened)
            return outcome;
        for (int k = 1; k <= count + 1; ++k) {
            outcome.flags += QChar(u'A' + file.GetLineFlags(k));
            EquivalenceRecord r;
            tag_OBJINFO info;
            QString text;
            r.length = file.Read(r.name, &r.validity, k, &r.x, &r.y, &r.z, &info, &text);
            r.info = KxObjInfoText::ToString(info);
            outcome.records << NativeRecordText(r, text);
        }
        for (const QString& entry : app.Log().mid(outcome.messages.size()))
            outcome.messages << QString(entry).replace(path, QStringLiteral("<path>"));
        file.Close();
        return outcome;
    }
};

TEST_F(KxNativeFileBytesTest, ByteFilesCheckAndReadAsTheSameTextDecodedFromUtf16)
{
    // Files read as bytes (ANSI, and UTF-8 of ASCII bytes only), some through windows of a few bytes,
    // against the same characters in UTF-16, which is decoded whole: the line check's flags, messages and
    // questions, and every record with its info, must be the same.
    const NativeEquivalenceChunkReset reset;
    const struct
    {
        int encoding;
        int type;
        const char* lineEnd;
        bool lastEnded;
        std::uint64_t chunk;
    } cases[] = {
        {KxEncAnsi, 0, "\r\n", true, 0}, {KxEncUtf8, 0, "\r\n", false, 0}, {KxEncAnsi, 4, "\n", true, 0},
        {KxEncAnsi, 0, "\r\n", false, 7}, {KxEncUtf8, 9, "\n", true, 5},   {KxEncAnsi, 1, "\r\n", true, 61},
    };
    int index = 0;
    for (const auto& c : cases) {
        std::set<int> damaged;
        QStringList lines = GeneratedKFileLines(9100u + static_cast<unsigned>(index), 6000, damaged);
        for (QString& line : lines) {
            if (c.encoding == KxEncAnsi)
                line = DecodeCodePage(EncodeCodePage(line, kAnsiCodePage), kAnsiCodePage);
            else
                line.replace(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]")), QStringLiteral("#"));
        }
        const QString end = QString::fromLatin1(c.lineEnd);
        const QString text = lines.join(end) + (c.lastEnded ? end : QString());
        const QString bytePath = dir.filePath(QStringLiteral("bytes%1.K").arg(index));
        const QString widePath = dir.filePath(QStringLiteral("wide%1.K").arg(index));
        {
            QFile out(bytePath), wide(widePath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && wide.open(QIODevice::WriteOnly));
            out.write(EncodedInFileEncoding(text, c.encoding));
            wide.write(EncodedInFileEncoding(text, KxEncUtf16LE));
        }
        KxFile::SetChunkSize(c.chunk);
        const NativeFileOutcome bytes = ReadWhole(bytePath, c.type, static_cast<int>(lines.size()));
        KxFile::SetChunkSize(0);
        const NativeFileOutcome wide = ReadWhole(widePath, c.type, static_cast<int>(lines.size()));
        ASSERT_EQ(bytes.opened, 1) << index;
        EXPECT_EQ(bytes.opened, wide.opened) << index;
        EXPECT_EQ(bytes.lines, wide.lines) << index;
        EXPECT_EQ(bytes.flags, wide.flags) << index;
        EXPECT_EQ(bytes.messages, wide.messages) << index;
        EXPECT_FALSE(bytes.messages.isEmpty()) << index;
        EXPECT_EQ(bytes.questions, wide.questions) << index;
        ASSERT_EQ(bytes.records.size(), wide.records.size()) << index;
        for (qsizetype k = 0; k < bytes.records.size(); ++k)
            ASSERT_EQ(bytes.records[k], wide.records[k]) << index << " line " << k + 1;
        ++index;
    }
}
