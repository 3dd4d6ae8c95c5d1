// KxFile: golden files in every encoding, line ends, the two readers and their forms,
// the open modes and their questions, appending, cutting, removal, sharing, and the safe save.
// Fixtures in tests/data/ are written by make_text_fixtures.py from the design's rules, with Python's
// cp1252 and cp437 codecs as the oracle.

#include "files/KxFile.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestEnv.h"
#include "KxTestInstallation.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <csignal>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
const QStringList kLines{"Punkt 1", QString::fromUtf8("Höhe ± 0,5 m"), "", QString::fromUtf8("Straße ½ µ°")};

/// An application with a main window (QueryBox asks only then) and folders of its own, whose boxes and
/// file dialogs are answered from scripts and recorded; an unscripted box answers 2 (closed). The
/// suite's file dialog (1130) is driven as the user does: the chosen path is typed into its name box
/// and confirmed; without one it is cancelled.
class Scripted : public kxw::ModalHook
{
public:
    Scripted()
    {
        m_main.Create(new QWidget);
        m_app.SetMainWnd(&m_main);
        kxtest::InstallUnder(m_app, m_install.path() + QLatin1Char('/'));
        m_previous = kxw::ModalLoop::SetHook(this);
    }
    ~Scripted() override { kxw::ModalLoop::SetHook(m_previous); }

    void runDialog(kxw::ModalSession& session) override
    {
        kxw::Wnd* window = session.dialog ? static_cast<kxw::Wnd*>(session.dialog) : kxw::Wnd::FromWidget(session.window);
        auto* dialog = dynamic_cast<KxFileDialog*>(window);
        if (session.templateId != KxFileDialog::kTemplateId || !dialog) {
            session.end(2);
            return;
        }
        kxw::test::UiProbe probe(window);
        kxw::FileDialogRecord record;
        record.kind = dialog->m_bOpen ? kxw::FileDialogRecord::Kind::Open : kxw::FileDialogRecord::Kind::Save;
        record.caption = window->GetWindowText();
        record.directory = dialog->GetFolderName();
        record.fileName = probe.text(1156);
        dialogs.push_back(record);
        if (chosen.empty()) {
            probe.pressKey(Qt::Key_Escape);
            return;
        }
        probe.type(1156, chosen.front());
        chosen.pop_front();
        probe.click(IDOK);
    }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord& record) override
    {
        boxes.push_back(record);
        if (onBox)
            onBox(record);
        if (answers.empty())
            return 2;
        const std::int64_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord& record) override
    {
        ADD_FAILURE() << "the platform's file dialog instead of the suite's: " << record.caption.toStdString();
        return false;
    }

    std::deque<std::int64_t> answers;
    std::deque<QString> chosen;
    std::vector<kxw::MessageBoxRecord> boxes;
    std::vector<kxw::FileDialogRecord> dialogs;
    std::function<void(kxw::MessageBoxRecord&)> onBox;

private:
    QTemporaryDir m_install;
    KxWinApp m_app;
    kxw::Wnd m_main;
    kxw::ModalHook* m_previous = nullptr;
};

QByteArray ReadAllFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytesFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

/// Every line through the string reader (form 0) until -1.
QStringList ReadLines(KxFile& file)
{
    QStringList lines;
    QString line;
    for (uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines << line;
    return lines;
}

/// Every line through the character reader (form 0, buffer of 100) until -1.
QStringList ReadLinesByCharacter(KxFile& file)
{
    QStringList lines;
    char16_t buffer[100];
    for (uint64_t n = 1;; ++n) {
        const int64_t length = file.Read(buffer, 100, n, 0);
        if (length < 0)
            break;
        lines << QString::fromUtf16(buffer);
    }
    return lines;
}

/// The bytes of UTF-16 LE text (without a byte-order mark).
QByteArray Utf16LeBytes(std::u16string_view text)
{
    QByteArray bytes;
    for (const char16_t c : text) {
        bytes.append(static_cast<char>(c & 0xFF));
        bytes.append(static_cast<char>(c >> 8));
    }
    return bytes;
}

QStringList TempFilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}
} // namespace

// ---- Golden files -------------------------------------------------------------------------------

class KxFileGolden : public ::testing::TestWithParam<std::pair<int, const char*>>
{
};

TEST_P(KxFileGolden, WrittenLinesAreByteIdenticalToTheFixture)
{
    const auto [encoding, fixture] = GetParam();
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.txt";
    KxFile file;
    ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
    file.SetEncoding(encoding);
    for (const QString& line : kLines)
        ASSERT_EQ(file.Write(line, 0), 1);
    EXPECT_EQ(file.WrittenLines(), 4);
    EXPECT_EQ(file.WrittenChars(), 38u); // 30 characters and four CR LF
    ASSERT_EQ(file.Close(0), 1);
    EXPECT_EQ(ReadAllFile(path), ReadAllFile(kxtest::DataPath(fixture))) << fixture;
}

TEST_P(KxFileGolden, FixtureReadsToTheLines)
{
    const auto [encoding, fixture] = GetParam();
    KxFile file;
    ASSERT_EQ(file.Open(kxtest::DataPath(fixture), 0, 13, 26), 1);
    // The byte-order mark decides (DOS is never detected: chosen after Open).
    EXPECT_EQ(file.GetDetectedEncoding(), encoding == 4 ? 0 : encoding);
    file.SetEncoding(encoding);
    EXPECT_EQ(ReadLines(file), kLines);
    EXPECT_EQ(ReadLinesByCharacter(file), kLines);
    file.Close(0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, KxFileGolden,
                         ::testing::Values(std::pair{0, "enc0_ansi.txt"}, std::pair{1, "enc1_utf8.txt"},
                                           std::pair{2, "enc2_utf16le.txt"}, std::pair{3, "enc3_utf16be.txt"},
                                           std::pair{4, "enc4_dos.txt"}));

class KxFileLineEnds : public ::testing::TestWithParam<std::tuple<const char*, int, char16_t>>
{
};

TEST_P(KxFileLineEnds, ReadTheSameLines)
{
    //: CR LF, LF only and CR only read the same lines with the default line end 13.
    const auto [fixture, encoding, lineEnd] = GetParam();
    KxFile file;
    ASSERT_EQ(file.Open(kxtest::DataPath(fixture), 0, 13, 26), 1);
    EXPECT_EQ(file.GetEncoding(), encoding);
    EXPECT_EQ(ReadLinesByCharacter(file), kLines) << fixture;
    EXPECT_EQ(file.GetLineEnd(), lineEnd) << fixture;
    QStringList lines = ReadLines(file);
    if (QString(fixture) == "eof26.txt") {
        // The string reader keeps end-of-file characters: one more line holding it.
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines.takeLast(), QString(QChar(26)));
    }
    EXPECT_EQ(lines, kLines) << fixture;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KxFileLineEnds,
                         ::testing::Values(std::tuple{"crlf.txt", 0, char16_t(13)}, std::tuple{"lf.txt", 0, char16_t(10)},
                                           std::tuple{"cr.txt", 0, char16_t(13)}, std::tuple{"eof26.txt", 0, char16_t(13)},
                                           std::tuple{"utf8bom.txt", 1, char16_t(10)},
                                           std::tuple{"utf16le.txt", 2, char16_t(10)},
                                           std::tuple{"utf16be.txt", 3, char16_t(13)}));

// ---- Round trips ---------------------------------------------------------------------------------

TEST(KxFile, RoundTripInEveryEncoding)
{
    QTemporaryDir dir;
    // Characters outside the single-byte pages survive in the UTF encodings (a surrogate pair too).
    const QStringList unicode{QString::fromUtf8("Δx = 3 € 𝄞"), QString::fromUtf8("Ünïcödé")};
    for (int encoding = 0; encoding <= 4; ++encoding) {
        const QString path = dir.path() + QStringLiteral("/rt%1.txt").arg(encoding);
        const QStringList lines = encoding >= 1 && encoding <= 3 ? kLines + unicode : kLines;
        {
            KxFile file;
            ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
            file.SetEncoding(encoding);
            for (const QString& line : lines)
                file.Write(line, 0);
            ASSERT_EQ(file.Close(0), 1);
        }
        KxFile file;
        ASSERT_EQ(file.Open(path, 0, 13, 26), 1);
        file.SetEncoding(encoding); // DOS is not detected
        EXPECT_EQ(ReadLines(file), lines) << encoding;
    }
}

TEST(KxFile, AnsiIsLosslessForEveryByte)
{
    // Every byte except the line ends and the end-of-file character reads back and writes back unchanged
    // (0x81, 0x8D, 0x8F, 0x90, 0x9D included).
    QTemporaryDir dir;
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != 10 && b != 13 && b != 26 && b != 0)
            all.append(char(b));
    }
    WriteBytesFile(dir.path() + "/in.txt", all + "\r\n");
    KxFile in;
    ASSERT_EQ(in.Open(dir.path() + "/in.txt", 0, 13, 26), 1);
    QString line;
    ASSERT_EQ(in.Read(line, 1, 0), all.size());
    KxFile out;
    ASSERT_EQ(out.Open(dir.path() + "/out.txt", 4, 13, 26), 1);
    out.Write(line, 3);
    out.Close(0);
    EXPECT_EQ(ReadAllFile(dir.path() + "/out.txt"), all);
    // The DOS page too.
    KxFile dos;
    ASSERT_EQ(dos.Open(dir.path() + "/in.txt", 0, 13, 26), 1);
    dos.SetEncoding(4);
    ASSERT_EQ(dos.Read(line, 1, 0), all.size());
    KxFile dosOut;
    ASSERT_EQ(dosOut.Open(dir.path() + "/dos.txt", 4, 13, 26), 1);
    dosOut.SetEncoding(4);
    dosOut.Write(line, 3);
    dosOut.Close(0);
    EXPECT_EQ(ReadAllFile(dir.path() + "/dos.txt"), all);
}

TEST(KxFile, Utf8ChunkBorderInsideACharacterDecodesWithoutLoss)
{
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("aäöü€𝄞b€€x\r\nzweite Zeile ß\r\n");
    QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    WriteBytesFile(dir.path() + "/u.txt", bytes);
    for (uint64_t chunk : {1, 2, 3, 4, 5, 6, 7, 8, 11, 13}) {
        KxFile::SetChunkSize(chunk);
        KxFile file;
        ASSERT_EQ(file.Open(dir.path() + "/u.txt", 0, 13, 26), 1);
        EXPECT_EQ(ReadLines(file), (QStringList{QString::fromUtf8("aäöü€𝄞b€€x"), QString::fromUtf8("zweite Zeile ß")}))
            << chunk;
        EXPECT_EQ(file.GetNumChars(), static_cast<uint64_t>(text.size())) << chunk;
    }
    // UTF-16 with odd chunk sizes stays aligned.
    QByteArray le("\xFF\xFE");
    for (QChar c : text)
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    WriteBytesFile(dir.path() + "/le.txt", le);
    for (uint64_t chunk : {3, 5, 7}) {
        KxFile::SetChunkSize(chunk);
        KxFile file;
        ASSERT_EQ(file.Open(dir.path() + "/le.txt", 0, 13, 26), 1);
        EXPECT_EQ(ReadLines(file).size(), 2) << chunk;
        EXPECT_EQ(file.GetNumChars(), static_cast<uint64_t>(text.size())) << chunk;
    }
    KxFile::SetChunkSize(0);
}

TEST(KxFile, AnUnpairedSurrogateInUtf16ReadsAsAReplacementCharacterAndAPairSplitByAChunkStaysWhole)
{
    QTemporaryDir dir;
    // The units of a line, and the line read: half of a pair alone is a damaged sequence, a pair is one character.
    const struct
    {
        std::vector<char16_t> units;
        QString line;
    } cases[] = {
        {{u'a', 0xDDFF, u'b'}, QString::fromUtf16(u"a\uFFFDb")},
        {{u'a', 0xD83D, u'b'}, QString::fromUtf16(u"a\uFFFDb")},
        {{u'a', 0xD83D}, QString::fromUtf16(u"a\uFFFD")},
        {{0xDE00, 0xD83D, u'x'}, QString::fromUtf16(u"\uFFFD\uFFFDx")},
        {{u'a', 0xD834, 0xDD1E, u'b', 0xD834, 0xDD1E}, QString::fromUtf8("a\U0001D11Eb\U0001D11E")},
    };
    for (const bool little : {true, false}) {
        for (const auto& c : cases) {
            QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
            for (const char16_t unit : c.units) {
                const char lo = char(unit & 0xFF);
                const char hi = char(unit >> 8);
                bytes.append(little ? lo : hi).append(little ? hi : lo);
            }
            WriteBytesFile(dir.path() + "/s.txt", bytes);
            for (uint64_t chunk : {0, 3, 4, 5, 6, 8}) {
                KxFile::SetChunkSize(chunk);
                KxFile file;
                ASSERT_EQ(file.Open(dir.path() + "/s.txt", 0, 13, 26), 1);
                EXPECT_EQ(ReadLines(file), QStringList{c.line}) << little << " " << chunk << " " << bytes.toHex().toStdString();
            }
        }
    }
    KxFile::SetChunkSize(0);
}

TEST(KxFile, Utf8MarkIsKeptOnOverwriteAndAnsiWithoutMark)
{
    QTemporaryDir dir;
    const QString utf8 = dir.path() + "/u.txt";
    WriteBytesFile(utf8, "\xEF\xBB\xBF" "alt\r\n");
    {
        KxFile file;
        ASSERT_EQ(file.Open(utf8, 3, 13, 26), 1);
        EXPECT_EQ(file.GetEncoding(), 1);
        file.Write(QString::fromUtf8("neu ä"), 0);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(utf8), QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("neu ä\r\n").toUtf8());
    const QString plain = dir.path() + "/p.txt";
    WriteBytesFile(plain, "alt\r\n");
    {
        KxFile file;
        ASSERT_EQ(file.Open(plain, 3, 13, 26), 1);
        file.Write(QString::fromUtf8("neu ä"), 0);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(plain), QByteArray("neu \xE4\r\n"));
    {
        KxFile file;
        ASSERT_EQ(file.Open(plain, 3, 13, 26), 1);
        file.SetEncoding(2);
        file.Write("A", 0);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(plain), QByteArray("\xFF\xFE" "A\0\r\0\n\0", 8));
    // Read as another encoding than its mark announces, the mark stays as characters.
    KxFile other;
    ASSERT_EQ(other.Open(utf8, 0, 13, 26), 1);
    other.SetEncoding(0);
    QString line;
    ASSERT_GE(other.Read(line, 1, 0), 0);
    EXPECT_TRUE(line.startsWith(QString::fromUtf8("ï»¿"))) << line.toStdString();
}

// A new file written in a single-byte code page whose first characters make the bytes of a byte-order mark read back
// as UTF-16 or UTF-8 text: its first name was lost and every other character changed.
TEST(KxFile, ANewSingleByteFileWhoseFirstBytesLookLikeAByteOrderMarkReadsBackTheSame)
{
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        int encoding;
        QStringList pieces; ///< the first line written in these pieces, without line end
        bool buffered;
    } cases[] = {
        {"ansi-le", 0, {QString::fromUtf8("ÿþ1001 Grenzstein")}, false},
        {"ansi-be", 0, {QString::fromUtf8("þÿ"), QString::fromUtf8("A 12")}, true},
        {"ansi-utf8", 0, {QString::fromUtf8("ï"), QString::fromUtf8("»"), QString::fromUtf8("¿P1 ä")}, false},
        {"ansi-utf8-buffered", 0, {QString::fromUtf8("ï»¿P1 ä")}, true},
        {"dos-le", 4, {QString::fromUtf8("\u00A0■ Höhe")}, false},
    };
    const QStringList rest{QString::fromUtf8("Straße ½ µ°"), QStringLiteral("ende")};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        {
            KxFile file;
            file.SetWriteBuffered(c.buffered);
            ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
            file.SetEncoding(c.encoding);
            for (const QString& piece : c.pieces)
                file.Write(piece, 1);
            file.Write(QString(), 0);
            for (const QString& line : rest)
                file.Write(line, 0);
            ASSERT_EQ(file.Close(0), 1) << c.name;
        }
        KxFile file;
        ASSERT_EQ(file.Open(path, 0, 13, 26), 1);
        EXPECT_EQ(ReadLines(file), QStringList{c.pieces.join(QString())} + rest) << c.name;
    }
}

// Files a user already has keep their bytes: one whose content begins as a mark (written so elsewhere), appended to
// in the single-byte page, and a new file whose first bytes only begin like a mark.
TEST(KxFile, OnlyANewStartThatLooksLikeAByteOrderMarkIsWrittenOtherwise)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.txt"));
    WriteBytesFile(kept, QByteArray("\xFF\xFE" "A\0\r\0\n\0", 8));
    {
        KxFile file;
        ASSERT_EQ(file.Open(kept, 5, 13, 26), 1);
        file.SetEncoding(0);
        file.Write(QString::fromUtf8("ÿþB"), 0);
        ASSERT_EQ(file.Close(0), 1);
    }
    EXPECT_EQ(ReadAllFile(kept), QByteArray("\xFF\xFE" "A\0\r\0\n\0\xFF\xFE" "B\r\n", 13));
    const struct
    {
        const char* name;
        QString line;
        QByteArray bytes;
    } plain[] = {
        {"y.txt", QString::fromUtf8("ÿA"), QByteArray("\xFF" "A\r\n")},
        {"i.txt", QString::fromUtf8("ï»B"), QByteArray("\xEF\xBB" "B\r\n")},
        {"p.txt", QString::fromUtf8("þ"), QByteArray("\xFE\r\n")},
        {"late.txt", QString::fromUtf8("AÿþB"), QByteArray("A\xFF\xFE" "B\r\n")},
    };
    for (const auto& c : plain) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        KxFile file;
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        file.Write(c.line, 0);
        ASSERT_EQ(file.Close(0), 1);
        EXPECT_EQ(ReadAllFile(path), c.bytes) << c.name;
    }
}

// ---- The readers (edge cases of the design) ------------------------------------------------------

class KxFileReaders : public ::testing::Test
{
protected:
    QString Make(const QByteArray& bytes)
    {
        const QString path = dir.path() + QStringLiteral("/f%1.txt").arg(++count);
        WriteBytesFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(KxFileReaders, LastLineWithoutLineEndAndEmptyLines)
{
    KxFile a;
    ASSERT_EQ(a.Open(Make("ABC\r\nD"), 0, 13, 26), 1);
    EXPECT_EQ(ReadLinesByCharacter(a), (QStringList{"ABC", "D"}));
    EXPECT_EQ(ReadLines(a), (QStringList{"ABC", "D"}));
    KxFile b;
    ASSERT_EQ(b.Open(Make("ABC\r\n"), 0, 13, 26), 1);
    EXPECT_EQ(ReadLinesByCharacter(b), QStringList{"ABC"});
    KxFile c;
    ASSERT_EQ(c.Open(Make("ABC\r\n\r\n"), 0, 13, 26), 1);
    char16_t buffer[10];
    EXPECT_EQ(c.Read(buffer, 10, 1, 0), 3);
    EXPECT_EQ(c.Read(buffer, 10, 2, 0), 0);
    EXPECT_EQ(c.Read(buffer, 10, 3, 0), -1);
}

TEST_F(KxFileReaders, LineEndedByTheLastCharacterIsComplete)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make("A\n"), 0, 13, 26), 1);
    char16_t buffer[10];
    QString line;
    EXPECT_EQ(file.Read(buffer, 10, 1, 0), 1);
    EXPECT_EQ(file.Read(buffer, 10, 2, 0), -1);
    EXPECT_EQ(file.Read(buffer, 10, 2, 0), -1);
    EXPECT_EQ(file.Read(line, 1, 0), 1);
    EXPECT_EQ(file.Read(line, 2, 0), -1);
    EXPECT_EQ(file.Read(line, 2, 0), -1);
}

TEST_F(KxFileReaders, FixedWidthAndShortBuffers)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make(QByteArray("abc\r\n") + QByteArray(100, 'x') + "\r\n" + "123456789012345\r\n"), 0, 13, 26), 1);
    char16_t wide[80];
    std::fill_n(wide, 80, u'#');
    EXPECT_EQ(file.Read(wide, 80, 1, -1), 3);
    EXPECT_EQ(QString::fromUtf16(wide, 80), "abc" + QString(77, ' '));
    EXPECT_EQ(file.Read(wide, 80, 2, -1), 100);
    EXPECT_EQ(QString::fromUtf16(wide, 80), QString(80, 'x'));
    char16_t small[10];
    EXPECT_EQ(file.Read(small, 10, 3, 0), 15);
    EXPECT_EQ(QString::fromUtf16(small), "123456789");
}

TEST_F(KxFileReaders, FormsWithLineEnds)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make("ab\r\ncd\r\n"), 0, 13, 26), 1);
    char16_t buffer[10] = {};
    EXPECT_EQ(file.Read(buffer, 10, 1, 1), 3);
    EXPECT_EQ(QString::fromUtf16(buffer, 3), "ab\r");
    EXPECT_EQ(file.Read(buffer, 10, 2, 2), 4);
    EXPECT_EQ(QString::fromUtf16(buffer, 4), "cd\r\n");
    // Full buffer: the line end takes the last place.
    char16_t three[3];
    EXPECT_EQ(file.Read(three, 3, 1, 1), 3);
    EXPECT_EQ(QString::fromUtf16(three, 3), "ab\r");
    char16_t two[2];
    EXPECT_EQ(file.Read(two, 2, 1, 1), 3);
    EXPECT_EQ(QString::fromUtf16(two, 2), "a\r");
    // The same line again is the kept line, whichever reader asks.
    QString line;
    EXPECT_EQ(file.Read(line, 1, 0), 2);
    EXPECT_EQ(line, "a\r");
    KxFile strings;
    ASSERT_EQ(strings.Open(file.GetName(), 0, 13, 26), 1);
    EXPECT_EQ(strings.Read(line, 1, 1), 3);
    EXPECT_EQ(line, "ab\r");
    EXPECT_EQ(strings.Read(line, 2, 2), 4);
    EXPECT_EQ(line, "cd\r\n");
}

TEST_F(KxFileReaders, EndOfFileCharacters)
{
    KxFile a;
    ASSERT_EQ(a.Open(Make("ABC\r\n\x1a"), 0, 13, 26), 1);
    EXPECT_EQ(ReadLinesByCharacter(a), QStringList{"ABC"});
    EXPECT_EQ(ReadLines(a), (QStringList{"ABC", QString(QChar(26))}));
    KxFile b;
    ASSERT_EQ(b.Open(Make("AB\x1a\x1a\x1a"), 0, 13, 26), 1);
    char16_t buffer[10];
    std::fill_n(buffer, 10, u'#');
    EXPECT_EQ(b.Read(buffer, 10, 1, 0), 2);
    EXPECT_EQ(QString::fromUtf16(buffer), "AB");
    std::fill_n(buffer, 10, u'#');
    EXPECT_EQ(b.Read(buffer, 10, 1, -1), 2);
    EXPECT_EQ(QString::fromUtf16(buffer, 10), "AB        ");
    // Without an end-of-file character (0) they are ordinary characters.
    KxFile c;
    ASSERT_EQ(c.Open(Make("AB\x1a"), 0, 13, 0), 1);
    EXPECT_EQ(c.Read(buffer, 10, 1, 0), 3);
    EXPECT_EQ(c.EofCount(), 0);
}

TEST_F(KxFileReaders, MissingLinesAndRepeatedReads)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make("eins\r\nzwei\r\n"), 0, 13, 26), 1);
    char16_t buffer[10];
    QString line;
    EXPECT_EQ(file.Read(buffer, 10, 5, 0), -1);
    EXPECT_EQ(file.Read(line, 5, 0), -1);
    EXPECT_EQ(file.Read(line, 2, 0), 4);
    EXPECT_EQ(line, "zwei");
    line.clear();
    EXPECT_EQ(file.Read(line, 2, 0), 4);
    EXPECT_EQ(line, "zwei");
    EXPECT_EQ(file.Read(buffer, 10, 2, 0), 4);
    EXPECT_EQ(QString::fromUtf16(buffer), "zwei");
    // A repeated read that does not fit the buffer answers 0.
    char16_t tiny[4];
    EXPECT_EQ(file.Read(tiny, 4, 2, 0), 0);
    // Going back rewinds.
    EXPECT_EQ(file.Read(line, 1, 0), 4);
    EXPECT_EQ(line, "eins");
}

TEST_F(KxFileReaders, ReadFixedShowsWhatTheFixedWidthReadCopies)
{
    // Widths shorter, equal and longer than the lines; lines read forward, again and backward (rewind).
    const QString path = Make("kurz\r\n\r\nlanger Text\tmit Tab\r\nletzte");
    const struct
    {
        std::uint64_t line, width;
    } reads[] = {{1, 10}, {1, 3}, {2, 5}, {3, 4}, {3, 30}, {3, 30}, {3, 8}, {4, 6}, {4, 7}, {5, 9}, {2, 40}, {1, 1}};
    KxFile plain, viewed;
    ASSERT_EQ(plain.Open(path, 0, 13, 26), 1);
    ASSERT_EQ(viewed.Open(path, 0, 13, 26), 1);
    for (const auto& r : reads) {
        std::u16string buffer(r.width, u' ');
        const std::int64_t expected = plain.Read(buffer.data(), r.width, r.line, -1);
        std::u16string_view view;
        bool repeated = false;
        const std::int64_t got = viewed.ReadFixed(r.line, r.width, view, &repeated);
        ASSERT_EQ(got, expected) << r.line << " " << r.width;
        if (got < 0)
            continue;
        std::u16string overlaid(r.width, u' ');
        std::copy(view.begin(), view.end(), overlaid.begin());
        EXPECT_EQ(overlaid, buffer) << r.line << " " << r.width;
        // What both keep as the last line: a string read of the same line hands it out.
        QString keptPlain, keptViewed;
        EXPECT_EQ(viewed.Read(keptViewed, r.line, 0), plain.Read(keptPlain, r.line, 0));
        EXPECT_EQ(keptViewed, keptPlain) << r.line << " " << r.width;
    }
}

TEST_F(KxFileReaders, AWideFixedReadOfTheSameLineAgainHandsOutTheLineItsBlanksAndAZero)
{
    // Fields wider than a line by some blocks of blanks; the last line without a line end.
    const QString path = Make("erste Zeile\r\nzweite\r\nletzte");
    for (const std::uint64_t width : {9000u, 4097u, 65536u}) {
        for (const std::uint64_t line : {2u, 3u}) {
            KxFile file;
            ASSERT_EQ(file.Open(path, 0, 13, 26), 1);
            std::u16string_view view;
            bool repeated = true;
            ASSERT_GE(file.ReadFixed(line, width, view, &repeated), 0);
            EXPECT_FALSE(repeated);
            const std::int64_t length = file.ReadFixed(line, width, view, &repeated);
            EXPECT_TRUE(repeated);
            const std::u16string text = line == 2 ? u"zweite" : u"letzte";
            // The line, blanks up to one short of the width, and the zero.
            std::u16string expected = text + std::u16string(width - 1 - text.size(), u' ');
            EXPECT_EQ(length, static_cast<std::int64_t>(expected.size())) << width << " " << line;
            expected.push_back(u'\0');
            EXPECT_TRUE(view == expected) << width << " " << line;
        }
    }
}

TEST_F(KxFileReaders, LinesReadBackAndForthAreTheLinesOfTheFile)
{
    // CR LF and LF ends (the LF found while reading), one character per byte and UTF-16; the last line with and
    // without its line end. Each file read in an order that goes back, forward, past the end and back again.
    const QStringList lines{"eins", "", "drei und mehr", "vier", "fuenf"};
    const struct
    {
        QByteArray bytes;
        const char* what;
    } files[] = {
        {"eins\r\n\r\ndrei und mehr\r\nvier\r\nfuenf\r\n", "CR LF"},
        {"eins\n\ndrei und mehr\nvier\nfuenf", "LF"},
        {QByteArray("\xFF\xFE", 2) + Utf16LeBytes(u"eins\r\n\r\ndrei und mehr\r\nvier\r\nfuenf"), "UTF-16"},
    };
    const std::uint64_t order[] = {3, 1, 4, 2, 5, 6, 3, 5, 1, 4, 4, 2};
    for (const auto& f : files) {
        KxFile strings, characters;
        const QString path = Make(f.bytes);
        ASSERT_EQ(strings.Open(path, 0, 13, 26), 1);
        ASSERT_EQ(characters.Open(path, 0, 13, 26), 1);
        for (const std::uint64_t n : order) {
            const bool exists = n <= static_cast<std::uint64_t>(lines.size());
            const QString expected = exists ? lines[static_cast<qsizetype>(n - 1)] : QString();
            QString line;
            EXPECT_EQ(strings.Read(line, n, 0), exists ? expected.size() : -1) << f.what << " " << n;
            EXPECT_EQ(line, expected) << f.what << " " << n;
            char16_t buffer[20];
            EXPECT_EQ(characters.Read(buffer, 20, n, 0), exists ? expected.size() : -1) << f.what << " " << n;
            if (exists)
                EXPECT_EQ(QString::fromUtf16(buffer), expected) << f.what << " " << n;
        }
    }
}

TEST_F(KxFileReaders, ALineOfEndOfFileCharactersMissingForTheCharacterReaderKeepsTheLineBefore)
{
    // The string reader has a fourth line (the end-of-file character), the character reader has not: going to it
    // again from line 1 passes line 3, which stays the last line read.
    KxFile file;
    ASSERT_EQ(file.Open(Make("eins\r\nzwei\r\ndrei\r\n\x1a"), 0, 13, 26), 1);
    QString line;
    ASSERT_EQ(file.Read(line, 4, 0), 1);
    char16_t buffer[10];
    ASSERT_EQ(file.Read(buffer, 10, 1, 0), 4);
    EXPECT_EQ(file.Read(buffer, 10, 4, 0), -1);
    EXPECT_EQ(file.Read(line, 3, 0), 4);
    EXPECT_EQ(line, "drei");
    std::u16string_view view;
    EXPECT_EQ(file.ReadFixed(3, 10, view), 4);
    EXPECT_TRUE(view.substr(0, 4) == u"drei");
    EXPECT_EQ(file.Read(buffer, 10, 4, 0), -1);
    EXPECT_EQ(file.Read(line, 2, 0), 4);
    EXPECT_EQ(line, "zwei");
}

TEST_F(KxFileReaders, AReadBackAfterTheFileChangedAtItsSizeGivesTheNewLines)
{
    // The lines move (the first one shorter, the second longer) while the size stays: once by another program,
    // once by this file's own writing after a rewind.
    const QByteArray before = "eins\r\nzwei\r\ndrei\r\n";
    const QStringList after{"ein", "szwei", "drei"};
    for (const bool ownWrite : {false, true}) {
        const QString path = Make(before);
        KxFile file;
        ASSERT_EQ(file.Open(path, ownWrite ? 3 : 0, 13, 26), 1);
        QString line;
        ASSERT_EQ(file.Read(line, 3, 0), 4);
        ASSERT_EQ(file.Read(line, 2, 0), 4);
        ASSERT_EQ(line, "zwei");
        if (ownWrite) {
            ASSERT_EQ(file.Rewind(), 1);
            for (const QString& text : after)
                ASSERT_EQ(file.Write(text, 0), 1);
        } else {
            WriteBytesFile(path, "ein\r\nszwei\r\ndrei\r\n");
            // Another modification time than that of the first content, however quickly it was written.
            QFile changed(path);
            ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
            ASSERT_TRUE(changed.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
        }
        ASSERT_EQ(QFileInfo(path).size(), before.size());
        file.Rewind();
        EXPECT_EQ(file.Read(line, 2, 0), 5) << ownWrite;
        EXPECT_EQ(line, "szwei") << ownWrite;
        EXPECT_EQ(file.Read(line, 3, 0), 4) << ownWrite;
        EXPECT_EQ(line, "drei") << ownWrite;
        EXPECT_EQ(ReadLines(file), after) << ownWrite;
    }
}

TEST(KxFile, TheLastLineOutlivesAWriteAndARewoundReadSeesAChangedFile)
{
    QTemporaryDir dir;
    const QString written = dir.path() + "/w.txt";
    WriteBytesFile(written, "eins\r\nzwei\r\n");
    KxFile file;
    ASSERT_EQ(file.Open(written, 5, 13, 26), 1);
    char16_t buffer[10];
    ASSERT_EQ(file.Read(buffer, 10, 2, 0), 4);
    ASSERT_EQ(file.Write("drei", 0), 1); // the decoded text goes, the last line stays
    QString line;
    EXPECT_EQ(file.Read(line, 2, 0), 4);
    EXPECT_EQ(line, "zwei");
    file.Close(0);

    const QString path = dir.path() + "/r.txt";
    WriteBytesFile(path, "eins\r\nzwei\r\ndrei\r\n");
    KxFile reader;
    ASSERT_EQ(reader.Open(path, 0, 13, 26), 1);
    EXPECT_EQ(ReadLines(reader), (QStringList{"eins", "zwei", "drei"}));
    const std::uint64_t decodes = reader.GetDecodeCount();
    EXPECT_EQ(ReadLines(reader), (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(reader.GetDecodeCount(), decodes) << "an unchanged file is not decoded again";
    WriteBytesFile(path, "neu\r\n");
    EXPECT_EQ(ReadLines(reader), QStringList{"neu"});
    EXPECT_GT(reader.GetDecodeCount(), decodes);
}

TEST_F(KxFileReaders, FixedLengthRecordsWithoutLineEnds)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make("AAAABBBBCC"), 0, 0, 26), 1);
    char16_t buffer[4];
    EXPECT_EQ(file.Read(buffer, 4, 1, -1), 4);
    EXPECT_EQ(QString::fromUtf16(buffer, 4), "AAAA");
    EXPECT_EQ(file.Read(buffer, 4, 2, -1), 4);
    EXPECT_EQ(QString::fromUtf16(buffer, 4), "BBBB");
    EXPECT_EQ(file.Read(buffer, 4, 3, -1), 2);
    EXPECT_EQ(QString::fromUtf16(buffer, 4), "CC  ");
    EXPECT_EQ(file.Read(buffer, 4, 4, -1), -1);
}

TEST_F(KxFileReaders, ReadAConvertsToAnsi)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xCE\x94\r\n"), 0, 13, 26), 1);
    char buffer[20];
    EXPECT_EQ(file.ReadA(buffer, 20, 1, 0), 9);
    EXPECT_STREQ(buffer, "Gr\xFC\xDF" "e \x80 #");
}

TEST_F(KxFileReaders, NumberOfCharactersAndEndOfFileCount)
{
    KxFile file;
    ASSERT_EQ(file.Open(Make("ABC\r\n\x1a\x1a"), 0, 13, 26), 1);
    EXPECT_EQ(file.GetNumChars(), 7u);
    EXPECT_EQ(file.EofCount(), 2);
    // The line counter is not changed by them.
    QString line;
    EXPECT_EQ(file.Read(line, 1, 0), 3);
    EXPECT_EQ(file.GetNumChars(), 7u);
    EXPECT_EQ(file.Read(line, 1, 0), 3);
}

// ---- Writing ---------------------------------------------------------------------------------------

TEST(KxFile, WriteModesLineEndsAndPageFeed)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/w.txt";
    KxFile file;
    ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
    file.Write("text  ", 20);            // two line ends, text without its blanks, line end
    file.Write("  keep  ", 3);           // as given, no line end
    file.Write("x ", 1);                 // blanks dropped, no line end
    file.Write("y ", 2);                 // blanks kept, line end
    file.SetPageFF(1);
    file.Write("page", 50);              // page feed and one line end instead of five
    EXPECT_EQ(file.WrittenLines(), 2 + 1 + 1 + 1 + 1);
    EXPECT_EQ(file.GetLineCount(), 6);
    file.Close(0);
    EXPECT_EQ(ReadAllFile(path), QByteArray("\r\n\r\ntext\r\n  keep  xy \r\n\x0c\r\npage\r\n"));
    // A page feed is not written at the start of the content.
    KxFile fresh;
    ASSERT_EQ(fresh.Open(path, 3, 13, 26), 1);
    fresh.SetPageFF(1);
    fresh.Write("p", 40);
    fresh.Close(0);
    EXPECT_EQ(ReadAllFile(path), QByteArray("\r\n\r\n\r\n\r\np\r\n"));
}

TEST(KxFile, OverwriteCutsAtCloseAndKeepsTheFileWhenNothingWasWritten)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/h.txt";
    WriteBytesFile(path, QByteArray(100, 'h'));
    {
        KxFile file;
        ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
        EXPECT_EQ(file.ActSize(), 0u);
        file.Write("12345678", 0);
        EXPECT_EQ(file.GetSize(), 10u);
        EXPECT_EQ(file.Close(0), 1);
    }
    EXPECT_EQ(ReadAllFile(path), "12345678\r\n");
    WriteBytesFile(path, QByteArray(100, 'h'));
    {
        KxFile file;
        ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(path), QByteArray(100, 'h'));
    // SetEOF after Rewind empties the file.
    {
        KxFile file;
        ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
        EXPECT_EQ(file.SetEOF(), 1);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(path), "");
    EXPECT_EQ(TempFilesIn(dir.path()), QStringList{"h.txt"});
}

TEST(KxFile, AppendWritesOverEndOfFileCharactersAndKeepsLfEnds)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/a.txt";
    WriteBytesFile(path, "eins\r\nzwei\r\n\x1a\x1a\x1a");
    {
        KxFile file;
        ASSERT_EQ(file.Open(path, 5, 13, 26), 1);
        EXPECT_EQ(file.GetSize(), 12u);
        file.Write("xy", 1);
        EXPECT_EQ(file.GetLineCount(), 2);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(path), "eins\r\nzwei\r\nxy");
    const QString lf = dir.path() + "/lf.txt";
    WriteBytesFile(lf, "eins\nzwei\n");
    {
        KxFile file;
        ASSERT_EQ(file.Open(lf, 5, 13, 26), 1);
        EXPECT_EQ(file.GetLineEnd(), 10);
        file.Write("drei", 0);
        EXPECT_EQ(file.GetLineCount(), 3);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(lf), "eins\nzwei\ndrei\n");
    // UTF-16: the end-of-file character takes two bytes.
    const QString le = dir.path() + "/le.txt";
    WriteBytesFile(le, QByteArray("\xFF\xFE" "a\0\r\0\n\0\x1a\0", 10));
    {
        KxFile file;
        ASSERT_EQ(file.Open(le, 5, 13, 26), 1);
        file.Write("b", 0);
        file.Close(0);
    }
    EXPECT_EQ(ReadAllFile(le), QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14));
}

TEST(KxFile, ReadAfterRewindSeesTheNewContent)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/r.txt";
    WriteBytesFile(path, "alt\r\nalt\r\nalt\r\n");
    KxFile file;
    ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
    file.Write("neu", 0);
    file.Rewind();
    QString line;
    EXPECT_EQ(ReadLines(file), QStringList{"neu"});
    file.Close(0);
    EXPECT_EQ(ReadAllFile(path), "neu\r\n");
}

// ---- Opening ----------------------------------------------------------------------------------------

TEST(KxFile, MissingFileInReadingModes)
{
    QTemporaryDir dir;
    Scripted s;
    KxFile file;
    file.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(file.Open(dir.path() + "/missing.txt", 0, 13, 26), 0);
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(file.Open(dir.path() + "/missing.txt", 1, 13, 26), 0);
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].tag, "File");
    EXPECT_EQ(s.boxes[0].helpId, 1130u);
    EXPECT_EQ(s.boxes[0].text, "Datei " + dir.path() + "/missing.txt nicht gefunden");
    EXPECT_TRUE(s.dialogs.empty());
    // Mode 2 offers the selection dialog: another file is read.
    WriteBytesFile(dir.path() + "/other.txt", "anders\r\n");
    s.chosen = {dir.path() + "/other.txt"};
    EXPECT_EQ(file.Open(dir.path() + "/missing.txt", 2, 13, 26), 1);
    ASSERT_EQ(s.dialogs.size(), 1u);
    EXPECT_EQ(s.dialogs[0].caption, QString::fromUtf8("Wahl der neuen Datei"));
    // A save dialog starting at the current name.
    EXPECT_EQ(s.dialogs[0].kind, kxw::FileDialogRecord::Kind::Save);
    EXPECT_EQ(s.dialogs[0].directory, dir.path() + "/");
    EXPECT_EQ(s.dialogs[0].fileName, "missing.txt");
    EXPECT_EQ(file.GetName(), dir.path() + "/other.txt");
    EXPECT_EQ(ReadLines(file), QStringList{"anders"});
    EXPECT_EQ(file.GetName(8), "other...");
}

TEST(KxFile, CreatedFileWithNothingWrittenIsRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/new.txt";
    KxFile file;
    ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(file.Close(0), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    // Removal 1 keeps it; -1 removes any file.
    ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
    file.Close(1);
    EXPECT_TRUE(QFileInfo::exists(path));
    WriteBytesFile(path, "data");
    ASSERT_EQ(file.Open(path, 0, 13, 26), 1);
    file.Close(-1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(KxFile, EmptyFileOpenedForReadingIsNeverRemoved)
{
    // Mended fault: the design removes it, but another process may be filling it.
    QTemporaryDir dir;
    const QString path = dir.path() + "/empty.txt";
    WriteBytesFile(path, "");
    KxFile file;
    ASSERT_EQ(file.Open(path, 0, 13, 26), 1);
    EXPECT_EQ(file.Close(0), 1);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(KxFile, QuestionsForExistingOutputFiles)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.txt";
    auto fresh = [&] { WriteBytesFile(path, "alt\r\n"); };
    Scripted s;
    {   // Mode 6: overwrite.
        fresh();
        s.answers = {1};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 6, 13, 26), 1);
        file.Write("neu", 0);
        file.Close(0);
        EXPECT_EQ(ReadAllFile(path), "neu\r\n");
        EXPECT_EQ(s.boxes.back().labels,
                  (QStringList{QString::fromUtf8("&Überschreiben"), QString::fromUtf8("&Daten anhängen"), "&Abbrechen"}));
    }
    {   // Mode 6: append.
        fresh();
        s.answers = {-2};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 6, 13, 26), 1);
        file.Write("neu", 0);
        file.Close(0);
        EXPECT_EQ(ReadAllFile(path), "alt\r\nneu\r\n");
    }
    {   // Mode 6: cancel, and closing the box.
        fresh();
        s.answers = {-3};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(file.Open(path, 6, 13, 26), 0);
        EXPECT_EQ(file.Open(path, 6, 13, 26), 0);
        EXPECT_EQ(ReadAllFile(path), "alt\r\n");
    }
    {   // Bit 0x800: two buttons (question 1105).
        fresh();
        s.answers = {1};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 0x800 | 6, 13, 26), 1);
        EXPECT_EQ(s.boxes.back().labels.size(), 2);
        file.Close(1);
    }
    {   // Mode 7: another file; the chosen file is missing and created.
        fresh();
        s.answers = {-3};
        s.chosen = {dir.path() + "/chosen.txt"};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 7, 13, 26), 1);
        EXPECT_EQ(file.GetName(), dir.path() + "/chosen.txt");
        file.Write("x", 0);
        file.Close(0);
        EXPECT_EQ(ReadAllFile(dir.path() + "/chosen.txt"), "x\r\n");
    }
    {   // Mode 8: 1106, "Überschreiben".
        fresh();
        s.answers = {1};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 8, 13, 26), 1);
        EXPECT_TRUE(s.boxes.back().format.contains("Neuer Name"));
        file.Close(1);
    }
    {   // Mode 9: message 1107 and the selection dialog; nothing chosen: overwritten.
        fresh();
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 9, 13, 26), 1);
        EXPECT_TRUE(s.boxes.back().text.contains(QString::fromUtf8("Wählen Sie bitte eine andere Datei")));
        file.Write("neun", 0);
        file.Close(0);
        EXPECT_EQ(ReadAllFile(path), "neun\r\n");
    }
}

TEST(KxFile, ReadOnlyFolderAndEmptyFile)
{
    QTemporaryDir dir;
    Scripted s;
    const QString path = dir.path() + "/ro.txt";
    WriteBytesFile(path, "alt\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    {   // Mode 4: 1108, "&Status ändern" clears the attribute and opens.
        s.answers = {-2};
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        EXPECT_TRUE(s.boxes.back().text.contains("Nur-Lesen Status"));
        EXPECT_TRUE(QFileInfo(path).isWritable());
        file.Close(1);
    }
    {   // Mode 3: message 1109 and the selection dialog (cancelled: fails).
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(file.Open(path, 3, 13, 26), 0);
        EXPECT_TRUE(s.boxes.back().text.contains("Wählen Sie eine andere") ||
                    s.boxes.back().text.contains(QString::fromUtf8("Wählen Sie eine andere")));
        EXPECT_EQ(s.dialogs.size(), 1u);
    }
    {   // A folder: 1110 in mode 1, 1111 in mode 3.
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(file.Open(dir.path(), 1, 13, 26), 0);
        EXPECT_TRUE(s.boxes.back().text.contains("ist ein Verzeichnis und wird daher nicht"));
        EXPECT_EQ(file.Open(dir.path(), 3, 13, 26), 0);
        EXPECT_TRUE(s.boxes.back().text.contains("Andere Datei"));
    }
    {   // Mode 2, empty file: 1103.
        WriteBytesFile(dir.path() + "/empty.txt", "");
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(file.Open(dir.path() + "/empty.txt", 2, 13, 26), 0);
        EXPECT_TRUE(s.boxes.back().text.contains(QString::fromUtf8("hat die Größe 0")));
    }
}

TEST(KxFile, TheEncodingFoundAtOpenIsThatOfAWholeByteOrderMarkAtTheStart)
{
    // EF BB BF is UTF-8 (1), FF FE UTF-16 little endian (2), FE FF big endian (3); anything else, a mark cut short
    // by the file's end or one not at the start among them, is ANSI (0).
    const struct
    {
        QByteArray head;
        int encoding;
    } cases[] = {
        {QByteArray(), 0},
        {"\xEF\xBB", 0},
        {"\xEF\xBB\xBF", 1},
        {"\xEF\xBB\xBF" "a\r\n", 1},
        {"\xFF", 0},
        {"\xFF\xFE", 2},
        {QByteArray("\xFF\xFE" "a\0", 4), 2},
        {"\xFE\xFF", 3},
        {"\xFE\xFE", 0},
        {"a\xEF\xBB\xBF", 0},
    };
    QTemporaryDir dir;
    int number = 0;
    for (const auto& c : cases) {
        const QString path = dir.path() + QStringLiteral("/mark%1.txt").arg(++number);
        WriteBytesFile(path, c.head);
        KxFile file;
        ASSERT_EQ(file.Open(path, 0, 13, 26), 1) << number;
        EXPECT_EQ(file.GetDetectedEncoding(), c.encoding) << number;
        EXPECT_EQ(file.GetEncoding(), c.encoding) << number;
        file.Close(0);
    }
}

TEST(KxFile, AlreadyOpenKeepsItsFileAndEncoding)
{
    // Mended fault: a second Open does not change the encoding, and for another name answers 0.
    QTemporaryDir dir;
    WriteBytesFile(dir.path() + "/a.txt", "\xEF\xBB\xBF" "a\r\n");
    WriteBytesFile(dir.path() + "/b.txt", QByteArray("\xFF\xFE" "b\0", 4));
    KxFile file;
    ASSERT_EQ(file.Open(dir.path() + "/a.txt", 0, 13, 26), 1);
    EXPECT_EQ(file.Open(dir.path() + "/a.txt", 0, 13, 26), 1);
    EXPECT_EQ(file.Open(dir.path() + "/b.txt", 0, 13, 26), 0);
    EXPECT_EQ(file.GetEncoding(), 1);
    EXPECT_EQ(file.GetName(), dir.path() + "/a.txt");
    file.Close(0);
    EXPECT_EQ(file.Close(0), 1); // already closed: traced, 1
}

TEST(KxFile, ExclusiveOpenIsASharingFailureForOthers)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/lock.txt";
    WriteBytesFile(path, "x\r\n");
    Scripted s;
    KxFile owner;
    owner.SetFeedback(&KxFeedback::Default());
    ASSERT_EQ(owner.Open(path, 0x400 | 1, 13, 26), 1);
    KxFile other;
    other.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(other.Open(path, 0, 13, 26), 0);
    EXPECT_TRUE(s.boxes.empty()); // mode 0: no message
    EXPECT_EQ(other.Open(path, 1, 13, 26), 0);
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_TRUE(s.boxes[0].text.contains(QString::fromUtf8("ist nicht zugänglich")));
    owner.Close(1);
    EXPECT_EQ(other.Open(path, 1, 13, 26), 1);
    // Deny-none: two readers share the file.
    KxFile third;
    third.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(third.Open(path, 1, 13, 26), 1);
}

// ---- Safe saving -------------------------------------------------------------------------------------

namespace
{
/// Limits the size of files this process writes (writes beyond fail with EFBIG) while it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        Set(bytes);
    }
    ~FileSizeLimit() { Restore(); }
    void Set(rlim_t bytes)
    {
        rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Restore()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
} // namespace

TEST(KxFile, AFileWrittenInPlaceHoldsEachLineAsItIsWritten)
{
    // A log overwritten in place: emptied at the first line, every line on disk at once, no file beside it;
    // without the switch the new content waits beside the target until Close.
    QTemporaryDir dir;
    const QString path = dir.path() + "/log.txt";
    for (const bool inPlace : {true, false}) {
        WriteBytesFile(path, "eine alte, lange Meldung\r\n");
        KxFile file;
        file.SetWriteInPlace(inPlace);
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        file.Write("neu", 0);
        EXPECT_EQ(ReadAllFile(path), inPlace ? QByteArray("neu\r\n") : QByteArray("eine alte, lange Meldung\r\n"))
            << inPlace;
        EXPECT_EQ(TempFilesIn(dir.path()).size(), inPlace ? 1 : 2) << inPlace;
        EXPECT_EQ(file.Close(0), 1);
        EXPECT_EQ(ReadAllFile(path), "neu\r\n") << inPlace;
    }
}

TEST(KxFile, FailedSaveLeavesTheOldFileIntactAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/keep.txt";
    WriteBytesFile(path, "der alte Inhalt\r\n");
    Scripted s;
    KxFile file;
    file.SetFeedback(&KxFeedback::Default());
    ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
    {
        FileSizeLimit limit(20);
        s.answers = {1, 2}; // the platform report, then 1113 "&Abbrechen"
        EXPECT_EQ(file.Write(QString(50, 'n'), 0), 0);
    }
    EXPECT_EQ(s.boxes.size(), 2u);
    EXPECT_TRUE(s.boxes[1].text.contains("Fehler beim Schreiben der Datei"));
    // Later failures are not asked again; Close does not replace the file and says so.
    EXPECT_EQ(file.Close(0), 0);
    ASSERT_EQ(s.boxes.size(), 3u);
    EXPECT_TRUE(s.boxes[2].text.contains("bisheriger Inhalt bleibt"));
    EXPECT_EQ(ReadAllFile(path), "der alte Inhalt\r\n");
    EXPECT_EQ(TempFilesIn(dir.path()), QStringList{"keep.txt"});
}

TEST(KxFile, AFailedWriteInPlaceIsNoSuccessAtClose)
{
    // Written in place (a log, plain appending): the write that failed was asked about once; Close must not
    // then report the incomplete file as saved, whether it was written line by line or in blocks.
    QTemporaryDir dir;
    const QString path = dir.path() + "/protokoll.txt";
    for (const bool buffered : {false, true}) {
        WriteBytesFile(path, "");
        Scripted s;
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        file.SetWriteInPlace(true);
        file.SetWriteBuffered(buffered);
        ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
        {
            FileSizeLimit limit(20);
            s.answers = {1, 2, 1, 2}; // the platform report, then "&Abbrechen"
            file.Write(QString(50, 'n'), 0);
            file.Write(QString(5000, 'n'), 0);
            EXPECT_EQ(file.Close(0), 0) << buffered;
        }
        EXPECT_FALSE(s.boxes.empty()) << buffered;
        EXPECT_LE(ReadAllFile(path).size(), 20) << buffered;
    }
}

TEST(KxFile, FailedSafeAppendLeavesTheOldFileWhole)
{
    // The appended records go behind a copy of the old content beside the target; a write that fails part-way
    // (the size limit lets the copy through, not the new line) must not leave a piece of it in the file.
    QTemporaryDir dir;
    const QString path = dir.path() + "/append.txt";
    WriteBytesFile(path, "der alte Inhalt\r\n");
    Scripted s;
    KxFile file;
    file.SetFeedback(&KxFeedback::Default());
    file.SetAppendSafely(true);
    ASSERT_EQ(file.Open(path, 5, 13, 26), 1);
    {
        FileSizeLimit limit(20);
        s.answers = {1, 2}; // the platform report, then 1113 "&Abbrechen"
        EXPECT_EQ(file.Write(QString(50, 'n'), 0), 0);
        EXPECT_EQ(ReadAllFile(path), "der alte Inhalt\r\n") << "nothing is written into the file itself";
    }
    EXPECT_EQ(file.Close(0), 0);
    EXPECT_EQ(ReadAllFile(path), "der alte Inhalt\r\n");
    EXPECT_EQ(TempFilesIn(dir.path()), QStringList{"append.txt"});
}

TEST(KxFile, SafelyAppendedFileIsCompleteAfterClose)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/more.txt";
    WriteBytesFile(path, "eins\r\n");
    KxFile file;
    file.SetAppendSafely(true);
    ASSERT_EQ(file.Open(path, 5, 13, 26), 1);
    file.Write("zwei", 0);
    EXPECT_EQ(ReadAllFile(path), "eins\r\n") << "the old file stays as it is until Close";
    file.Write("drei", 0);
    EXPECT_EQ(file.Close(0), 1);
    EXPECT_EQ(ReadAllFile(path), "eins\r\nzwei\r\ndrei\r\n");
    EXPECT_EQ(TempFilesIn(dir.path()), QStringList{"more.txt"});
}

TEST(KxFile, ADiscardingCloseLeavesTheTargetAsItWasAtOpen)
{
    // A save given up part-way: what was written beside the target goes, the old file stays byte for byte, and a
    // file that the open made is not left behind empty.
    QTemporaryDir dir;
    const QString path = dir.path() + "/alt.txt";
    const struct
    {
        int mode;
        bool appendSafely;
        QByteArray before; // empty: no file before
    } cases[] = {{4, false, "der alte Inhalt\r\n"}, {5, true, "der alte Inhalt\r\n"}, {4, false, QByteArray()}};
    for (const auto& c : cases) {
        QFile::remove(path);
        if (!c.before.isEmpty()) {
            WriteBytesFile(path, c.before);
        }
        KxFile file;
        file.SetAppendSafely(c.appendSafely);
        ASSERT_EQ(file.Open(path, c.mode, 13, 26), 1) << c.mode;
        ASSERT_EQ(file.Write("halb geschrieben", 0), 1) << c.mode;
        EXPECT_EQ(file.Close(KxFile::kDiscard), 1) << c.mode;
        EXPECT_EQ(QFileInfo::exists(path), !c.before.isEmpty()) << c.mode;
        EXPECT_EQ(ReadAllFile(path), c.before) << c.mode;
        EXPECT_EQ(TempFilesIn(dir.path()), c.before.isEmpty() ? QStringList() : QStringList{"alt.txt"}) << c.mode;
    }
}

TEST(KxFile, RetryAfterAWriteFailureWritesNothingTwice)
{
    // Mended fault: "&Wiederholen" starts again at the size before the Write.
    QTemporaryDir dir;
    const QString path = dir.path() + "/retry.txt";
    Scripted s;
    KxFile file;
    file.SetFeedback(&KxFeedback::Default());
    ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
    file.Write("erste Zeile", 0);
    FileSizeLimit limit(20);
    s.onBox = [&](kxw::MessageBoxRecord& box) {
        if (box.text.contains("Fehler beim Schreiben"))
            limit.Restore(); // the disk has room again
    };
    s.answers = {1, 1};
    EXPECT_EQ(file.Write("zweite Zeile", 20), 1);
    limit.Restore();
    EXPECT_EQ(file.WrittenLines(), 4);
    EXPECT_EQ(file.Close(0), 1);
    EXPECT_EQ(ReadAllFile(path), "erste Zeile\r\n\r\n\r\nzweite Zeile\r\n");
}

namespace
{
/// What a file holds and counts after the same writes, collected in blocks or written one by one.
struct KxFileBufferedOutcome
{
    QByteArray bytes;
    uint64_t size = 0;
    int64_t lines = 0;
    uint64_t chars = 0;
    uint64_t charsReadBetween = 0;
};

/// Over a file that holds two lines and end-of-file characters: more than one block of records in several
/// write modes, the number of characters read back between them, then a few more records.
KxFileBufferedOutcome WriteBufferedOrNot(const QString& path, int mode, int encoding, bool buffered)
{
    WriteBytesFile(path, "eins\r\nzwei\r\n\x1a\x1a");
    KxFileBufferedOutcome outcome;
    KxFile file;
    file.SetWriteBuffered(buffered);
    if (file.Open(path, mode, 13, 26) != 1)
        return outcome;
    if (mode != 5)
        file.SetEncoding(encoding);
    for (int i = 0; i < 60000; ++i) {
        const QString record = QString::fromUtf8("Punkt %1 Höhe ± %2   ").arg(i).arg(i * 0.5);
        file.Write(record, i % 7 == 0 ? 20 : (i % 11 == 0 ? 3 : 0));
    }
    outcome.charsReadBetween = file.GetNumChars();
    file.Write("  danach  ", 2);
    file.Write(QString::fromUtf8("Straße ½ ł€"), 1); // "ł" and "€" are missing from one page or both
    outcome.size = file.GetSize();
    outcome.lines = file.GetLineCount();
    outcome.chars = file.WrittenChars();
    if (file.Close(0) != 1)
        return outcome;
    outcome.bytes = ReadAllFile(path);
    return outcome;
}
} // namespace

TEST(KxFile, BufferedWritingGivesTheBytesAndCountsOfWritingAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/block.txt";
    const std::pair<int, int> cases[] = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 1}, {5, 0}};
    for (const auto& [mode, encoding] : cases) {
        const KxFileBufferedOutcome direct = WriteBufferedOrNot(path, mode, encoding, false);
        const KxFileBufferedOutcome buffered = WriteBufferedOrNot(path, mode, encoding, true);
        ASSERT_GT(direct.bytes.size(), 1 << 20) << mode << " " << encoding; // more than one block
        EXPECT_EQ(buffered.bytes, direct.bytes) << mode << " " << encoding;
        EXPECT_EQ(buffered.size, direct.size) << mode << " " << encoding;
        EXPECT_EQ(buffered.lines, direct.lines) << mode << " " << encoding;
        EXPECT_EQ(buffered.chars, direct.chars) << mode << " " << encoding;
        EXPECT_EQ(buffered.charsReadBetween, direct.charsReadBetween) << mode << " " << encoding;
        EXPECT_EQ(static_cast<uint64_t>(buffered.bytes.size()), buffered.size) << mode << " " << encoding;
    }
}

TEST(KxFile, BufferedWritingReachesTheDiskAtCloseAndAfterRewind)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/later.txt";
    WriteBytesFile(path, "alt\r\n");
    KxFile file;
    file.SetWriteBuffered(true);
    ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
    file.Write("neu", 0);
    file.Rewind();
    EXPECT_EQ(ReadLines(file), QStringList{"neu"});
    file.Write("anders", 0);
    EXPECT_EQ(file.SetEOF(), 1);
    EXPECT_EQ(file.Close(0), 1);
    EXPECT_EQ(ReadAllFile(path), "anders\r\n");
    EXPECT_EQ(TempFilesIn(dir.path()), QStringList{"later.txt"});
}

TEST(KxFile, BufferedWriteFailureAtCloseKeepsTheOldFileOrIsRetried)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/late.txt";
    for (const bool retry : {false, true}) {
        WriteBytesFile(path, "der alte Inhalt\r\n");
        Scripted s;
        KxFile file;
        file.SetFeedback(&KxFeedback::Default());
        file.SetWriteBuffered(true);
        ASSERT_EQ(file.Open(path, 3, 13, 26), 1);
        FileSizeLimit limit(20);
        EXPECT_EQ(file.Write(QString(50, 'n'), 0), 1) << retry; // collected, not yet written
        s.onBox = [&](kxw::MessageBoxRecord& box) {
            if (retry && box.text.contains("Fehler beim Schreiben"))
                limit.Restore(); // the disk has room again
        };
        s.answers = {1, retry ? 1 : 2}; // the platform report, then 1113 "&Wiederholen" or "&Abbrechen"
        EXPECT_EQ(file.Close(0), retry ? 1 : 0) << retry;
        limit.Restore();
        ASSERT_GE(s.boxes.size(), 2u) << retry;
        EXPECT_TRUE(s.boxes[1].text.contains("Fehler beim Schreiben der Datei")) << retry;
        if (retry) {
            EXPECT_EQ(s.boxes.size(), 2u);
            EXPECT_EQ(ReadAllFile(path), QByteArray(50, 'n') + "\r\n");
        } else {
            ASSERT_EQ(s.boxes.size(), 3u);
            EXPECT_TRUE(s.boxes[2].text.contains("bisheriger Inhalt bleibt"));
            EXPECT_EQ(ReadAllFile(path), "der alte Inhalt\r\n");
        }
        EXPECT_EQ(TempFilesIn(dir.path()), QStringList{"late.txt"}) << retry;
    }
}

TEST(KxFile, OverwriteKeepsPermissionsAndWritesThroughALink)
{
    QTemporaryDir dir;
    const QString real = dir.path() + "/real.txt";
    const QString link = dir.path() + "/link.txt";
    WriteBytesFile(real, "alt\r\n");
    QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(real, link));
    KxFile file;
    ASSERT_EQ(file.Open(link, 3, 13, 26), 1);
    file.Write("neu", 0);
    ASSERT_EQ(file.Close(0), 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAllFile(real), "neu\r\n");
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(KxFile, TemporaryFileIsRemovedOnlyWhenItIsStillTheSameFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/tmp.txt";
    {
        KxFile file(0);
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        file.Write("x", 0);
        file.Close(1);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        KxFile file(0);
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        file.Write("x", 0);
        file.Close(1);
        // Another program saves a new file under that name meanwhile.
        QFile::remove(path);
        WriteBytesFile(path, "fremd");
    }
    EXPECT_EQ(ReadAllFile(path), "fremd");
}

TEST(KxFile, QuestionsGoToTheFilesFeedbackWithoutAnApplication)
{
    ASSERT_FALSE(KxServices::IsInstalled());
    QTemporaryDir dir;
    const QString missing = dir.path() + "/missing.txt";
    const QString locked = dir.path() + "/lock.txt";
    KxRecordingFeedback feedback;
    KxFile file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(missing, 0, 13, 26), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()); // mode 0 reads silently
    EXPECT_EQ(file.Open(missing, 1, 13, 26), 0);

    WriteBytesFile(locked, "x\r\n");
    KxFile owner;
    ASSERT_EQ(owner.Open(locked, 0x400 | 1, 13, 26), 1);
    EXPECT_EQ(file.Open(locked, 1, 13, 26), 0);

    ASSERT_EQ(feedback.Questions().size(), 2);
    for (const KxRecordingFeedback::Asked& asked : feedback.Questions()) {
        EXPECT_EQ(asked.question.module, "File");
        EXPECT_EQ(asked.question.helpId, 1130u);
        EXPECT_EQ(asked.question.picture, 1105u);
        EXPECT_EQ(asked.question.flags, 1u);
    }
    EXPECT_EQ(feedback.Messages().at(0), "Datei " + missing + " nicht gefunden");
    EXPECT_TRUE(
        feedback.Messages().at(1).startsWith("Die Datei " + locked + QString::fromUtf8(" ist nicht zugänglich.")))
        << feedback.Messages().at(1).toStdString();
}
