// KxFile keeps files of one byte per character (ANSI, DOS, UTF-8 of ASCII bytes) as bytes and maps them
// to characters per line. The reference is the same text stored as UTF-16, which KxFile decodes whole:
// seeded random files with CR, LF, CR LF, end-of-file characters, zero bytes and characters outside ASCII,
// read by every reader in random line order, must give the same answers, characters and line ends.

#include "files/KxFile.h"

#include "utilities/KxCodePages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace
{
/// A random text of the characters met at line borders, with some that are not ASCII.
QString ByteTextRandomText(std::mt19937& random, int length, bool asciiOnly)
{
    static const char16_t ascii[] = {u'A', u'x', u'0', u'7', u' ', u' ', u'.', u'\r', u'\n', u'\r', u'\n',
                                     u'\t', u'\x1a', u'\0', u'|', u'~', u'\x7f'};
    static const char16_t other[] = {u'\u00e4', u'\u00df', u'\u00b0', u'\u00b5', u'\u20ac'};
    QString text;
    for (int k = 0; k < length; ++k) {
        if (!asciiOnly && random() % 12 == 0)
            text += QChar(other[random() % std::size(other)]);
        else
            text += QChar(ascii[random() % std::size(ascii)]);
    }
    return text;
}

QByteArray ByteTextUtf16(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

void ByteTextWrite(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

/// Restores the default chunk size when the test ends.
struct ByteTextChunkReset
{
    ~ByteTextChunkReset() { KxFile::SetChunkSize(0); }
};

struct ByteTextCase
{
    int encoding;
    bool asciiOnly;
    char16_t lineEnd;
    char16_t eof;
};

/// Applies one random read to both files and compares the answers.
void ByteTextCompareOneRead(std::mt19937& random, KxFile& bytes, KxFile& wide, int lines, const std::string& where)
{
    const uint64_t line = static_cast<uint64_t>(random() % (lines + 3));
    const int reader = static_cast<int>(random() % 6);
    if (reader <= 3) {
        const int form = reader - 1; // -1 fixed width, 0 zero ended, 1 and 2 with line ends
        const uint64_t length = 1 + random() % 40;
        std::u16string a(length, u'#'), b(length, u'#');
        ASSERT_EQ(bytes.Read(a.data(), length, line, form), wide.Read(b.data(), length, line, form))
            << where << " line " << line << " form " << form;
        ASSERT_EQ(a, b) << where << " line " << line << " form " << form;
    } else if (reader == 4) {
        const uint64_t width = 1 + random() % 40;
        std::u16string_view a, b;
        bool ra = false, rb = false;
        ASSERT_EQ(bytes.ReadFixed(line, width, a, &ra), wide.ReadFixed(line, width, b, &rb)) << where << " " << line;
        ASSERT_EQ(a, b) << where << " fixed line " << line;
        ASSERT_EQ(ra, rb) << where << " fixed line " << line;
    } else {
        const int form = static_cast<int>(random() % 3);
        QString a = QStringLiteral("old"), b = QStringLiteral("old");
        ASSERT_EQ(bytes.Read(a, line, form), wide.Read(b, line, form)) << where << " text line " << line;
        ASSERT_EQ(a, b) << where << " text line " << line;
    }
    ASSERT_EQ(bytes.GetLineEnd(), wide.GetLineEnd()) << where;
}
} // namespace

TEST(KxFileByteText, EveryReaderAnswersAsForTheSameTextDecodedFromUtf16)
{
    const ByteTextCase cases[] = {
        {KxEncAnsi, false, 13, 26}, {KxEncAnsi, true, 13, 0},  {KxEncDos, false, 13, 26}, {KxEncUtf8, true, 13, 26},
        {KxEncUtf8, false, 13, 26}, {KxEncAnsi, false, 10, 26}, {KxEncAnsi, false, 0, 26}, {KxEncUtf8, true, 0, 0},
    };
    QTemporaryDir dir;
    const ByteTextChunkReset reset;
    std::mt19937 random(1217);
    for (int round = 0; round < 480; ++round) {
        const ByteTextCase& c = cases[round % std::size(cases)];
        const QString text = ByteTextRandomText(random, static_cast<int>(random() % 300), c.asciiOnly);
        unsigned codePage = c.encoding == KxEncDos ? static_cast<unsigned>(GetCodePageID(KxEncDos)) : kAnsiCodePage;
        QByteArray encoded = c.encoding == KxEncUtf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8()
                                                     : EncodeCodePage(text, codePage);
        // The characters that the file holds: what its code page makes of its bytes.
        const QString held = c.encoding == KxEncUtf8 ? text : DecodeCodePage(encoded, codePage);
        const QString bytePath = dir.filePath(QStringLiteral("b%1.txt").arg(round));
        const QString widePath = dir.filePath(QStringLiteral("w%1.txt").arg(round));
        ByteTextWrite(bytePath, encoded);
        ByteTextWrite(widePath, ByteTextUtf16(held));
        // Every other round reads the bytes through windows of a few bytes (lines cross their borders).
        const bool smallWindows = round % 2 == 1 && (c.encoding != KxEncUtf8 || c.asciiOnly);
        KxFile::SetChunkSize(smallWindows ? 4 + random() % 13 : 0);
        KxFile bytes, wide;
        ASSERT_EQ(bytes.Open(bytePath, 0, c.lineEnd, c.eof), 1);
        ASSERT_EQ(wide.Open(widePath, 0, c.lineEnd, c.eof), 1);
        if (c.encoding == KxEncDos)
            bytes.SetEncoding(KxEncDos);
        const std::string where = "round " + std::to_string(round);
        const int lines = static_cast<int>(held.count(u'\r') + held.count(u'\n')) + 2;
        for (int k = 0; k < 60; ++k) {
            ByteTextCompareOneRead(random, bytes, wide, lines, where);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Every line in order, then the counts that decode the file again.
        for (int line = 1; line <= lines; ++line) {
            QString a, b;
            ASSERT_EQ(bytes.Read(a, static_cast<uint64_t>(line), 2), wide.Read(b, static_cast<uint64_t>(line), 2))
                << where << " line " << line;
            ASSERT_EQ(a, b) << where << " line " << line;
        }
        EXPECT_EQ(bytes.GetNumChars(), wide.GetNumChars()) << where;
        EXPECT_EQ(bytes.EofCount(), wide.EofCount()) << where;
    }
}

TEST(KxFileByteText, Utf8WithOtherCharactersIsDecodedAndAnsiBytesMapThroughTheCodePage)
{
    QTemporaryDir dir;
    const QString utf8 = dir.filePath(QStringLiteral("u.txt"));
    ByteTextWrite(utf8, QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Gr\u00fcn\r\nA\r\n").toUtf8());
    KxFile file;
    ASSERT_EQ(file.Open(utf8, 0, 13, 26), 1);
    QString line;
    EXPECT_EQ(file.Read(line, 1, 0), 4);
    EXPECT_EQ(line, QString::fromUtf8("Gr\u00fcn"));
    EXPECT_EQ(file.GetNumChars(), 9u);

    const QString ansi = dir.filePath(QStringLiteral("a.txt"));
    ByteTextWrite(ansi, QByteArray("\x80\xE4\x81 \r\n"));
    KxFile other;
    ASSERT_EQ(other.Open(ansi, 0, 13, 26), 1);
    char16_t buffer[8];
    EXPECT_EQ(other.Read(buffer, 8, 1, 0), 4);
    EXPECT_EQ(std::u16string_view(buffer, 4), std::u16string_view(u"\u20ac\u00e4\u0081 "));
    std::u16string_view view;
    EXPECT_EQ(other.ReadFixed(1, 3, view), 4);
    EXPECT_EQ(view, std::u16string_view(u"\u20ac\u00e4\u0081"));
}
