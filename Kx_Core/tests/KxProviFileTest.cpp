// The ProVI point file: records written in the default layout against lines built from its column table (Python's
// "%-8s %12.3f" forms), format lines last or of two decimals, letters that occur apart, the symbol prefix, points
// without position, the records read back, the re-reading from record 1, and the refusals of the scan and the info
// numbers.

#include "provi/KxProviFile.h"

#include "provi/KxProviDecision.h"

#include "KxRebFileTesting.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Writes, appends and reads ProVI point files through KxProviFile without a window. OpenWith
// installs an answer to the layout decision in the recording feedback and then opens the file, so
// the letters and the prefix are settled while Open runs. The tests compare the bytes on disk or
// the points read back, and the feedback's record shows which questions were asked and when. The
// assignment of info numbers and the creation through the registry are tested without opening a
// file.
class KxProviFileTest : public kxrebtest::FileTest
{
protected:
    /// Opens `path` in batch use (the stored or default layout), after `letters` and `prefix` as the decision's answer
    /// when given.
    int OpenWith(KxProviFile& file, const QString& path, int mode, const QString& letters = QStringLiteral("S"),
                 const QString& prefix = QString())
    {
        // The feedback has to be in place before Open, which puts the layout decision to it.
        file.SetFeedback(&feedback);
        // The answer is kept in the feedback beyond this call, so letters and prefix are captured
        // by value. A decision of another kind is turned down with false.
        feedback.DecideWith([letters, prefix](KxDecision& decision) {
            auto* provi = dynamic_cast<KxProviDecision*>(&decision);
            if (provi) {
                // The position in the string is the info number, and a blank means unused: "S"
                // puts the object code into info 1 and leaves the others empty.
                provi->letters = letters.leftJustified(KxProviDecision::kInfos, u' ');
                provi->prefix = prefix;
            }
            return provi != nullptr;
        });
        return file.Open(path, mode);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxProviFileTest, ASaveWritesTheDefaultFormatLineAndTheRecordsInItsColumns)
{
    KxProviFile file;
    const QString path = Path("OUT.PT");
    ASSERT_EQ(OpenWith(file, path, 4), 1);
    const tag_OBJINFO code = kxrebtest::Info("23");
    const tag_OBJINFO none;
    // x goes under the Y letters and y under the X letters. Three decimals turn 4500000.1234 into
    // 4500000.123 and 5600000.5678 into 5600000.568, and code 23 is filled up to the four S
    // columns as 0023.
    EXPECT_EQ(file.Write(u"              P1", 4500000.1234, 5600000.5678, 123.25, 7, &code, nullptr), 1);
    // Validity 4 means height only, so the position columns stay blank although 1.0 and 2.0 are
    // passed. With no code the line ends after the height.
    EXPECT_EQ(file.Write(u"              Q2", 1.0, 2.0, 5.5, 4, &none, nullptr), 1);
    // With validity 0 nothing is written but the line end. Write still returns 1.
    EXPECT_EQ(file.Write(u"              R3", 1.0, 2.0, 3.0, 0, &none, nullptr), 1);
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(kxrebtest::Bytes(path), QByteArray("%PPPPPPPP YYYYYYYY.YYY XXXXXXXX.XXX HHHH.HHH SSSS\r\n"
                                                 " P1        4500000.123  5600000.568  123.250 0023\r\n"
                                                 " Q2                                    5.500\r\n"
                                                 "\r\n"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    ASSERT_EQ(feedback.Decisions().size(), 1);

    KxProviFile reread;
    ASSERT_EQ(OpenWith(reread, path, 1), 1);
    // Two points come back from three records, since the blank line gives none. The code returns
    // as "0023", with the zeros added on writing.
    kxrebtest::ExpectPoints(kxrebtest::ReadAll(reread),
                            {{u"              P1", 4500000.123, 5600000.568, 123.25, 7, "0023"},
                             {u"              Q2", 0.0, 0.0, 5.5, 4, ""}},
                            true);
}

TEST_F(KxProviFileTest, FormatLinesFieldsAndPrefixesOfTheTable)
{
    const struct
    {
        const char* text;
        const char* prefix;
        const char* name;
        std::uint32_t validity;
        double x, y;
        const char* code;
    } cases[] = {
        // The format line last, ending with "%"; line 1 is no record although it is neither format nor comment.
        // "P" in columns 2-3 and 6-7 spans columns 2 to 7.
        {"TITEL\r\n P1  23 1234.56 7890.12 0023\r\n/ comment\r\n PP  PP YYYY.YY XXXX.XX SSSS%\r\n",
         "", "P1  23", 3, 1234.56, 7890.12, "0023"},
        // "B023" read with the prefix B hands "023" to the object types.
        {"%PPPPP YYYY.YY XXXX.XX SSSS\r\n P1       12.5    7,25 B023\r\n", "B", "P1", 3, 12.5, 7.25, "023"},
        // Blank easting and northing: no position.
        {"%PPPPP YYYY.YY XXXX.XX SSSS\r\n P2                    0023\r\n", "", "P2", 0, 0.0, 0.0, "0023"},
    };
    for (const auto& c : cases) {
        const QString path = Path("IN.PT");
        kxrebtest::WriteText(path, c.text);
        KxProviFile file;
        ASSERT_EQ(OpenWith(file, path, 1, QStringLiteral("S"), QString::fromUtf8(c.prefix)), 1) << c.text;
        const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        // In this table validity 0 stands for a record that is not handed out at all, rather than
        // for a point returned with validity 0.
        if (c.validity == 0) {
            EXPECT_TRUE(read.empty()) << c.text;
            continue;
        }
        // In the first row the title, the comment and the format line must not count, which leaves
        // one point out of four lines.
        ASSERT_EQ(read.size(), 1u) << c.text;
        EXPECT_EQ(read[0].name.trimmed(), QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(read[0].validity, c.validity) << c.text;
        EXPECT_DOUBLE_EQ(read[0].x, c.x) << c.text;
        // A decimal comma reads like a decimal point: "7,25" in the second row gives 7.25.
        EXPECT_DOUBLE_EQ(read[0].y, c.y) << c.text;
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[0].info), QString::fromUtf8(c.code)) << c.text;
    }
}

TEST_F(KxProviFileTest, TwoDecimalsNoHeightAndTheSymbolPrefixOnWriting)
{
    const QString path = Path("TWO.PT");
    // The format line must be there before the file is opened in mode 5, because appending takes
    // its columns and its two decimals from it.
    kxrebtest::WriteText(path, "%PPPPP YYYYYY.YY XXXXXX.XX SSSS\r\n P0 1 2 0001\r\n");
    KxProviFile file;
    ASSERT_EQ(OpenWith(file, path, 5, QStringLiteral("S"), QStringLiteral("B")), 1);
    const tag_OBJINFO code23 = kxrebtest::Info("23");
    const tag_OBJINFO code4 = kxrebtest::Info("ABCD");
    const tag_OBJINFO long5 = kxrebtest::Info("ABCDE");
    // 12.344 becomes 12.34 and -7.006 becomes -7.01. The height 99.0 is dropped because the format
    // line has no H letters. The prefix takes one of the four S columns, so 23 becomes B023.
    EXPECT_EQ(file.Write(u"              R3", 12.344, -7.006, 99.0, 7, &code23, nullptr), 1);
    // A code of four characters fills the S columns by itself, so the prefix is left out.
    EXPECT_EQ(file.Write(u"              R4", 1.0, 2.0, 0.0, 3, &code4, nullptr), 1);
    // ABCDE loses its last character to fit. Write still returns 1; the loss is only counted at
    // this point.
    EXPECT_EQ(file.Write(u"              R5", 1.0, 2.0, 0.0, 3, &long5, nullptr), 1);
    // This has to be checked before Close, since the message about shortened codes comes once,
    // with the count, when the file is closed.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(file.Close(), 1);
    // Appended to a file with a format line: no second one.
    EXPECT_EQ(kxrebtest::Bytes(path), QByteArray("%PPPPP YYYYYY.YY XXXXXX.XX SSSS\r\n P0 1 2 0001\r\n"
                                                 " R3        12.34     -7.01 B023\r\n"
                                                 " R4         1.00      2.00 ABCD\r\n"
                                                 " R5         1.00      2.00 ABCD\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxProviFile::kShortenedText);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Achtung: Bei 1 Datens")));

    KxProviFile reread;
    ASSERT_EQ(OpenWith(reread, path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(reread);
    // P0 has no easting and northing in these columns; R3 to R5 follow.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name.trimmed(), QStringLiteral("R3"));
    EXPECT_EQ(read[0].validity, 3u) << "no height field";
}

TEST_F(KxProviFileTest, ARecordBelowTheOneReadBeforeReadsTheFirstRecord)
{
    const QString path = Path("ORDER.PT");
    kxrebtest::WriteText(path, "%PPPPP YYYY.YY XXXX.XX\r\n P1       1.0     1.0\r\n P2       2.0     2.0\r\n P3       3.0     3.0\r\n");
    KxProviFile file;
    ASSERT_EQ(OpenWith(file, path, 1), 1);
    QStringList names;
    // The second 2 comes after 3 and so goes back to the start, giving P1 and not P2. Callers must
    // ask in ascending order to get the record they name. Record 4 lies past the three records and
    // gives a negative result.
    for (const std::int64_t record : {1, 2, 3, 2, 4}) {
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        const std::int64_t result = file.Read(name, &validity, record, &x, &y, &z, nullptr, nullptr);
        // The name fills a buffer of fixed width, so it is converted with its length and does not
        // depend on a terminator.
        names << (result < 0 ? QStringLiteral("end") : QString::fromUtf16(name, KxStdFile::kNameLength).trimmed());
    }
    EXPECT_EQ(names, (QStringList{"P1", "P2", "P3", "P1", "end"}));
}

TEST_F(KxProviFileTest, AFileWithoutRecordsOrFormatLineIsRefused)
{
    const struct
    {
        const char* text;
        unsigned textId;
    } cases[] = {
        {"%PPPPP YYYY.YY XXXX.XX\r\n/ only a comment\r\n", KxProviFile::kNoRecordsText},
        {"FIRST\r\n P1 1 1\r\n", KxProviFile::kNoFormatText},
    };
    for (const auto& c : cases) {
        const QString path = Path("BAD.PT");
        kxrebtest::WriteText(path, c.text);
        // Each case has its own recorder, so the expected single question cannot come from the
        // case before.
        KxRecordingFeedback asked;
        KxProviFile file;
        file.SetFeedback(&asked);
        EXPECT_EQ(file.Open(path, 1), 0) << c.text;
        ASSERT_EQ(asked.Questions().size(), 1) << c.text;
        EXPECT_EQ(asked.Questions().front().question.textId, c.textId) << c.text;
        EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("BAD.PT"))) << c.text;
    }
}

TEST_F(KxProviFileTest, InfoNumbersUsedTwiceOrOutOfRangeAreRefused)
{
    // Number 0 leaves a letter unused: S 1, G 3, Q 0, D 9 gives "S G     D", with D in the ninth
    // place. textId 0 marks an accepted case, and refusedRow counts from 0, so 1 is the second
    // row.
    const struct
    {
        std::vector<std::pair<QChar, int>> rows;
        bool checked;
        const char* letters;
        unsigned textId;
        int refusedRow;
    } cases[] = {
        {{{u'S', 1}, {u'G', 3}, {u'Q', 0}, {u'D', 9}}, true, "S G     D", 0, -1},
        {{{u'S', 3}, {u'G', 3}}, true, "", KxProviDecision::kInfoUsedText, 1},
        {{{u'S', 1}, {u'G', 12}}, true, "", KxProviDecision::kInfoRangeText, 1},
        {{{u'S', 3}, {u'G', 3}, {u'Q', 12}}, false, "  G      ", 0, -1},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback asked;
        QString letters;
        int refused = -1;
        // Without a feedback nothing is refused. A later letter then replaces an earlier one with
        // the same number, so G displaces S at 3, and a number out of range such as 12 is passed
        // over.
        const bool accepted =
            KxProviDecision::LettersOfNumbers(c.rows, c.checked ? &asked : nullptr, letters, &refused);
        EXPECT_EQ(accepted, c.textId == 0) << c.letters;
        EXPECT_EQ(refused, c.refusedRow) << c.letters;
        if (c.textId == 0) {
            EXPECT_EQ(letters, QString::fromUtf8(c.letters));
            continue;
        }
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions().front().question.textId, c.textId);
        if (c.textId == KxProviDecision::kInfoUsedText)
            EXPECT_EQ(asked.Messages().front(), QStringLiteral("Info 3 wurde bereits verwendet."));
    }
}

TEST_F(KxProviFileTest, TheRegistryMakesTheFileWithItsDialogs)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    // The file keeps a pointer to this store, as the GetPoints check shows. The store is declared
    // first so that it is destroyed after the file.
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("ANY.PT"), KxProviFile::kType, &store, 0, feedback);
    auto* provi = dynamic_cast<KxProviFile*>(file.get());
    ASSERT_NE(provi, nullptr);
    EXPECT_EQ(provi->GetPoints(), &store);
    EXPECT_EQ(provi->HasLoadDialog(), 1);
    EXPECT_EQ(provi->HasSaveDialog(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
