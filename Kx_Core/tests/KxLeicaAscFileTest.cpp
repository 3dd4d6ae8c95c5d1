// Leica SKI ASCII point files: the type codes giving position, height or both, the dimension chosen for a file
// without codes, the info lines mapped to code and attributes, the names written left and read right, the lines
// written byte-exact (the fixtures come from tests/data/instruments/make_asc.py, which writes them from the
// point-line layout), a point that does not fit, and the sheet that maps the info lines.

#include "instruments/KxLeicaAscFile.h"
#include "instruments/KxLeicaAscSettings.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxLeicaAscDialog.h"

#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// One point as Read delivers it, copied into values that outlive the reader. The tests compare
// name with its leading blanks, so it keeps the full 16 characters.
struct AscPoint
{
    QString name;
    // Bit mask of what the point carries: 3 is a position (x and y), 4 a height (z), 7 both. A
    // coordinate whose bits are missing has no meaning.
    std::uint32_t validity;
    double x, y, z;
    QString code;
    QString attributes;
};

class KxLeicaAscFileTest : public kxunitest::UniFileFixture
{
protected:
    // Builds the info map from a short list. The place in the list is the info (first the code,
    // then attribute 1, attribute 2 and so on), the value is the number of the "@" line, and 0
    // means not mapped. Map({2, 1, 0, 4}) takes the code from "@2", attribute 1 from "@1", nothing
    // for attribute 2 and attribute 3 from "@4".
    static KxLeicaAscFile::InfoLines Map(std::initializer_list<int> lines)
    {
        // The braces set the entries to 0, so infos beyond the end of the list stay unmapped.
        KxLeicaAscFile::InfoLines map{};
        // The copy has no bounds check: the list must not be longer than InfoLines.
        std::copy(lines.begin(), lines.end(), map.begin());
        return map;
    }

    /// The point lines of a file opened for reading with the map (the other lines give no point).
    std::vector<AscPoint> ReadPoints(const QString& path, const KxLeicaAscFile::InfoLines& map, KxFeedback& feedback,
                                     int* opened = nullptr)
    {
        // Reads through the same calls for each test: feedback and map are set before Open,
        // because Open may already ask about the dimension.
        KxLeicaAscFile file(nullptr);
        file.SetFeedback(&feedback);
        file.SetLeicaAscOptions(map, 0);
        const int open = file.Open(path, 1);
        // Stored before the early return, so a caller can tell a refused file (0) from one that
        // opened without giving points.
        if (opened)
            *opened = open;
        std::vector<AscPoint> points;
        if (!open)
            return points;
        // Record numbers start at 1 and a negative result of Read ends the loop. The limit caps a
        // file at 999 records, so a larger fixture would be cut off without an error.
        for (std::int64_t n = 1; n < 1000; ++n) {
            char16_t name[16];
            AscPoint point{};
            tag_OBJINFO info;
            if (file.Read(name, &point.validity, n, &point.x, &point.y, &point.z, &info, nullptr) < 0)
                break;
            // Records without position and height bits are skipped, which is how header and info
            // lines stay out of the result.
            if (!(point.validity & 7))
                continue;
            // The buffer is exactly as long as a name and has no room for a terminator, so the
            // length must be given; without it the conversion would read past the array.
            point.name = QString::fromUtf16(name, 16);
            point.code = KxObjectTypes::CodeFromObjInfo(info);
            point.attributes = info.attributes;
            points.push_back(point);
        }
        file.Close();
        return points;
    }
};

TEST_F(KxLeicaAscFileTest, TypeCodesGivePositionHeightOrBothAndInfoLinesFeedCodeAndAttributes)
{
    KxRecordingFeedback feedback;
    const std::vector<AscPoint> points = ReadPoints(InstrumentFixture("READ.ASC"), Map({1, 2, 3}), feedback);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].name, QStringLiteral("              P1")) << "names are read right-aligned";
    EXPECT_EQ(points[0].validity, 3u);
    EXPECT_DOUBLE_EQ(points[0].x, 1234.5678);
    EXPECT_DOUBLE_EQ(points[0].y, 5432.1234);
    EXPECT_EQ(points[0].code, QStringLiteral("BAUM"));
    // Attributes are joined with "|" in map order: "EICHE" comes from line "@2", "12" from line
    // "@3".
    EXPECT_EQ(points[0].attributes, QStringLiteral("EICHE|12"));
    EXPECT_EQ(points[1].name, QStringLiteral("               2"));
    EXPECT_EQ(points[1].validity, 4u);
    EXPECT_DOUBLE_EQ(points[1].z, 98.765);
    EXPECT_EQ(points[2].name, QStringLiteral("          MP-300"));
    EXPECT_EQ(points[2].validity, 7u);
    EXPECT_DOUBLE_EQ(points[2].x, -17.25);
    EXPECT_DOUBLE_EQ(points[2].y, 4.5);
    EXPECT_DOUBLE_EQ(points[2].z, 101.125);
    // An attribute line without a code line: the attributes go with the missing code.
    EXPECT_TRUE(points[2].code.isEmpty());
    EXPECT_TRUE(points[2].attributes.isEmpty());
    // The points carry type codes, so opening must not ask for a dimension.
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxLeicaAscFileTest, TheTypeCodeIsFoundAsBlankThreeDigitBlankFromOffset65)
{
    // Offsets 65 and 99 are the outermost that match; 64 and 100 lie just outside and give 0. The
    // last three runs fail by content: "30" has a zero as second digit, "3A" has a letter, and
    // "335" lacks the closing blank.
    const struct
    {
        int offset; ///< of the blank before the "3"
        const char* run;
        int code;
    } cases[] = {
        {75, " 33 ", 33}, {65, " 36 ", 36}, {99, " 31 ", 31}, {64, " 35 ", 0},
        {100, " 35 ", 0}, {75, " 30 ", 0},  {75, " 3A ", 0},  {75, " 335", 0},
    };
    for (const auto& c : cases) {
        // The rest of the line is filled with "x", so no other blank can start a match by chance.
        // Four characters replace four, which leaves the length at kLineLength.
        QString line = QStringLiteral("@#") + QString(KxLeicaAscFile::kLineLength - 2, u'x');
        line.replace(c.offset, 4, QString::fromLatin1(c.run));
        EXPECT_EQ(KxLeicaAscFile::FindTypeCode(line), c.code) << c.offset << " " << c.run;
    }
}

TEST_F(KxLeicaAscFileTest, AFileWithoutTypeCodesReadsInTheChosenDimensionOrIsNotOpened)
{
    // Answer 1 reads the points with position and height (7), -2 with position alone (3), and -3
    // refuses the file, so Open gives 0 and no point is read.
    const struct
    {
        std::int64_t answer;
        int opened;
        std::uint32_t validity;
    } cases[] = {{1, 1, 7}, {-2, 1, 3}, {-3, 0, 0}};
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        // The answer must be queued before ReadPoints, since the question comes up inside Open.
        feedback.AnswerNext(c.answer);
        // Starts at -1 so that an out value that was never set cannot pass for a refused file.
        int opened = -1;
        const std::vector<AscPoint> points =
            ReadPoints(InstrumentFixture("NOCODE.ASC"), Map({}), feedback, &opened);
        // Removes the working copy so that the next pass sets up the fixture afresh.
        QFile::remove(Path(QStringLiteral("NOCODE.ASC")));
        EXPECT_EQ(opened, c.opened) << c.answer;
        // Has to be an ASSERT: the next lines index the first message.
        ASSERT_EQ(feedback.Messages().size(), 1u) << c.answer;
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("In der Datei "))) << c.answer;
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Typ für Gebrauchskoordinaten (31-39)")));
        ASSERT_EQ(points.size(), c.opened ? 2u : 0u) << c.answer;
        for (const AscPoint& point : points)
            EXPECT_EQ(point.validity, c.validity) << c.answer;
    }
}

TEST_F(KxLeicaAscFileTest, AFileWithoutPointLinesIsNotLeicaAndBatchUseWritesTheErrorFile)
{
    const QString path = Path(QStringLiteral("NONE.ASC"));
    // An info line and plain text, but no line starting with "@#", so there is no point to
    // recognise the format by.
    WriteFile(path, QStringLiteral("@1BAUM\r\nkein Punkt\r\n"));
    KxRecordingFeedback feedback;
    int opened = -1;
    ReadPoints(path, Map({1}), feedback, &opened);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("offensichtlich nicht im Leica-Format")));

    // Batch use: neither file asks; both are refused.
    for (const QString& name : {QStringLiteral("NONE.ASC"), QStringLiteral("NOCODE.ASC")}) {
        // Called for its side effect: it puts the fixture where Path(name) finds it. NONE.ASC was
        // already written above.
        if (name == QStringLiteral("NOCODE.ASC"))
            InstrumentFixture("NOCODE.ASC");
        KxRecordingFeedback batch;
        KxLeicaAscFile file(nullptr);
        // Switches the dialogs off, so a file that would otherwise lead to the dimension question
        // is refused with 0.
        file.SetShowDialog(0);
        file.SetFeedback(&batch);
        EXPECT_EQ(file.Open(Path(name), 1), 0) << name.toStdString();
        EXPECT_TRUE(batch.Questions().empty()) << name.toStdString();
    }
}

TEST_F(KxLeicaAscFileTest, TwoInfosOnOneLineBothTakeTheLastTextOfThatLine)
{
    const QString path = Path(QStringLiteral("TWO.ASC"));
    WriteFile(path, KxLeicaAscFile::FormatPointLine(QStringLiteral("5"), 1.0, 2.0, 3.0, 7) +
                        QStringLiteral("\r\n@1ERSTER\r\n@4egal\r\n@1ZWEITER\r\n"));
    KxRecordingFeedback feedback;
    const std::vector<AscPoint> points = ReadPoints(path, Map({1, 1}), feedback);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].code, QStringLiteral("ZWEITER"));
    EXPECT_EQ(points[0].attributes, QStringLiteral("ZWEITER"));
}

TEST_F(KxLeicaAscFileTest, PointsAreWrittenByteExactWithTheirMappedInfoLines)
{
    // The inner block ends the writer's life before the file is read back and compared.
    const QString path = Path(QStringLiteral("OUT.ASC"));
    {
        KxLeicaAscFile file(nullptr);
        file.SetShowDialog(0);
        file.SetLeicaAscOptions(Map({1, 1, 3}), 0);
        ASSERT_EQ(file.Open(path, 4), 1);
        // 1e100 fills the coordinates that the validity leaves out: z for validity 3, x and y for
        // validity 4. The last two rows show that validity decides, not the values, since row 3
        // has ordinary numbers and is still left out.
        const struct
        {
            const char* name;
            std::uint32_t validity;
            double x, y, z;
            const char* code;
            const char* attributes;
        } points[] = {
            {"              A1", 7, 512.346, 784.1, 98.76, "GEB", "rot"},
            {"            1001", 3, 100.0, 200.0, 1e100, "", ""},
            {"               X", 0, 1.0, 2.0, 3.0, "", ""}, // no position, no height: not written
            {"               H", 4, 1e100, 1e100, 45.5, "HP", "a|b"},
        };
        for (const auto& p : points) {
            tag_OBJINFO info;
            // An empty code leaves pObjType at its default, which stands for a point without a
            // code.
            if (*p.code)
                info.pObjType = KxObjInfoText::TypeOfCode(QString::fromLatin1(p.code));
            info.attributes = QString::fromLatin1(p.attributes);
            // Held in a local because utf16() points into the string's own buffer, which must stay
            // alive during Write. Names are passed with their full 16 characters.
            const QString name = QString::fromLatin1(p.name);
            // Write returns 1 for the point with validity 0 as well: leaving a point out is not a
            // failure.
            EXPECT_EQ(file.Write(reinterpret_cast<const char16_t*>(name.utf16()), p.x, p.y, p.z, p.validity, &info,
                                 nullptr),
                      1)
                << p.name;
        }
        EXPECT_EQ(file.Close(), 1);
    }
    QFile expected(kxtest::DataPath(QStringLiteral("instruments/WRITTEN.ASC")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // The expected file is opened without text conversion, so line ends and trailing blanks count
    // in the comparison too.
    EXPECT_EQ(ReadFile(path).toLatin1(), expected.readAll());
}

TEST_F(KxLeicaAscFileTest, WrittenPointsReadBackWithNameCodeAndAttributes)
{
    const QString path = Path(QStringLiteral("BACK.ASC"));
    {
        KxLeicaAscFile file(nullptr);
        file.SetShowDialog(0);
        file.SetLeicaAscOptions(Map({2, 1, 0, 4}), 0);
        ASSERT_EQ(file.Open(path, 4), 1);
        tag_OBJINFO info;
        info.pObjType = KxObjInfoText::TypeOfCode(QStringLiteral("MAST"));
        info.attributes = QStringLiteral("12,5|nicht|Holz");
        // The name has blanks on both sides, three before and five after. It comes back with eight
        // blanks in front, so the padding is not kept but the blank inside "Punkt 17" is.
        ASSERT_EQ(file.Write(u"   Punkt 17     ", 3512060.1234, 5805930.5678, 45.0, 7, &info, nullptr), 1);
        file.Close();
    }
    KxRecordingFeedback feedback;
    const std::vector<AscPoint> points = ReadPoints(path, Map({2, 1, 0, 4}), feedback);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QStringLiteral("        Punkt 17"));
    EXPECT_DOUBLE_EQ(points[0].x, 3512060.1234);
    EXPECT_DOUBLE_EQ(points[0].y, 5805930.5678);
    EXPECT_DOUBLE_EQ(points[0].z, 45.0);
    EXPECT_EQ(points[0].code, QStringLiteral("MAST"));
    EXPECT_EQ(points[0].attributes, QStringLiteral("12,5||Holz")) << "attribute 2 is not mapped";
}

// In a file of LF lines a CR inside a line is text; a name or info text holding one was written into the copy's
// CR LF lines, which ended there, and what followed read as another point.
TEST_F(KxLeicaAscFileTest, ACarriageReturnInsideANameOrInfoReadsAsABlankAndTheCopyReadsBackWithAsManyPoints)
{
    const QString path = Path(QStringLiteral("CR.ASC"));
    {
        // Written as raw bytes without text mode, so the lone CR and LF characters reach the file
        // exactly as given.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Four LF lines: a header, a point, its info line and a second point. The text after each
        // CR starts with "@#", so a reader that ended lines at CR would find extra points.
        file.write("@%Unit:                m\n"
                   "@#P1\r@#2                   1.0000         2.0000         3.0000             37  \n"
                   "@1BAUM\r@#9\n"
                   "@#P2                       4.0000         5.0000         6.0000             37  \n");
    }
    KxRecordingFeedback feedback;
    const std::vector<AscPoint> points = ReadPoints(path, Map({1}), feedback);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].name, QStringLiteral("          P1 @#2"));
    EXPECT_EQ(points[0].code, QStringLiteral("BAUM @#9"));
    // Shows that the columns did not shift: the CR becomes one blank instead of being dropped, so
    // the coordinates stay at their offsets.
    EXPECT_DOUBLE_EQ(points[0].z, 3.0);
    const QString copy = Path(QStringLiteral("CRCOPY.ASC"));
    {
        KxLeicaAscFile file(nullptr);
        file.SetShowDialog(0);
        file.SetLeicaAscOptions(Map({1}), 0);
        ASSERT_EQ(file.Open(copy, 4), 1);
        for (const AscPoint& point : points) {
            tag_OBJINFO info;
            info.pObjType = KxObjInfoText::TypeOfCode(point.code);
            ASSERT_EQ(file.Write(reinterpret_cast<const char16_t*>(point.name.utf16()), point.x, point.y, point.z,
                                 point.validity, &info, nullptr),
                      1);
        }
        ASSERT_EQ(file.Close(), 1);
    }
    const std::vector<AscPoint> again = ReadPoints(copy, Map({1}), feedback);
    // Guards the loop below, which indexes both lists with the same i.
    ASSERT_EQ(again.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(again[i].name, points[i].name);
        EXPECT_EQ(again[i].code, points[i].code);
    }
}

TEST_F(KxLeicaAscFileTest, APointThatDoesNotFitItsColumnFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("OLD.ASC"));
    // The target exists before Open, so the test can see whether a failed save touches it.
    WriteFile(path, QStringLiteral("alt\r\n"));
    KxRecordingFeedback feedback;
    KxLeicaAscFile file(nullptr);
    file.SetShowDialog(0);
    file.SetFeedback(&feedback);
    file.SetLeicaAscOptions(Map({}), 0);
    ASSERT_EQ(file.Open(path, 4), 1);
    EXPECT_EQ(file.Write(u"               1", 1.0, 2.0, 3.0, 7, nullptr, nullptr), 1);
    // Fourteen digits before the decimal point are too wide for the coordinate column. Write
    // returns 0, and from then on the whole save counts as failed, including the good point before
    // it.
    EXPECT_EQ(file.Write(u"             BIG", 12345678901234.0, 2.0, 3.0, 7, nullptr, nullptr), 0);
    // Close reports the earlier failure, so callers must check its result and not just that of the
    // last Write.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadFile(path), QStringLiteral("alt\r\n"));
    // Write and Close both fail, yet there is one message, and it names the point.
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("BIG"))) << feedback.Messages()[0].toStdString();
}

TEST_F(KxLeicaAscFileTest, TheTestPageShowsTheLinesTheWriterWrites)
{
    KxLeicaAscFile file(nullptr);
    file.SetLeicaAscOptions(Map({2, 0, 4}), 0);
    QString text;
    EXPECT_EQ(file.GetRecordInfo(text, 0, QString(), QStringLiteral("P7"), 0), QStringLiteral("@#P7"));
    EXPECT_EQ(file.GetRecordInfo(text, 2, QString(), 12.34567, 0), QStringLiteral("12.3457"));
    // Info lines are padded to 34 characters: "@2GEB" plus 29 blanks here, "@4y" plus 31 blanks
    // below.
    EXPECT_EQ(file.GetRecordInfo(text, 4, QString(), QStringLiteral("GEB"), 0),
              QStringLiteral("@2GEB") + QString(29, u' '));
    EXPECT_EQ(file.GetRecordInfo(text, 5, QString(), QStringLiteral("x"), 0), QString());
    EXPECT_EQ(file.GetRecordInfo(text, 6, QString(), QStringLiteral("y"), 0), QStringLiteral("@4y") + QString(31, u' '));
}

TEST_F(KxLeicaAscFileTest, TheFileTypeMakesTheSkiFile)
{
    KxStdType registry(nullptr);
    std::unique_ptr<KxStdFile> file =
        registry.CreateStdFile(Path(QStringLiteral("P.ASC")), 39, nullptr, 0, KxFeedback::Silent());
    // Borrowed from the unique_ptr, so it is valid as long as file lives. The cast gives null if
    // type 39 made some other class.
    auto* asc = dynamic_cast<KxLeicaAscFile*>(file.get());
    ASSERT_NE(asc, nullptr);
    EXPECT_EQ(asc->GetType(), 39);
    EXPECT_EQ(asc->HasLoadDialog(), 1);
    EXPECT_EQ(asc->HasSaveDialog(), 1);
}

// Adds the sheet dialogs to the file fixture. A new fixture object is built for each test, so the
// member is there before the test body starts and until it ends.
class KxLeicaAscDialogTest : public KxLeicaAscFileTest
{
protected:
    KxInstrumentSheetDialogs sheets;
};

TEST_F(KxLeicaAscDialogTest, OkStoresTheInfoLinesAndTheFileReadsWithThem)
{
    const QString path = InstrumentFixture("READ.ASC");
    KxLeicaAscFile file(nullptr);
    // Must be registered before Open, which shows the sheet and does not return until the handler
    // has clicked a button.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxLeicaAscDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Leica ASC Import"));
        EXPECT_EQ(sheet->m_page3.m_strWordHeader, QStringLiteral("@1-@4?"));
        EXPECT_TRUE(sheet->m_page3.m_strConditionHeader.isEmpty());
        EXPECT_EQ(sheet->m_page3.m_nUse[0], 1) << "a fresh import sheet uses the code";
        EXPECT_EQ(sheet->m_page3.m_nUse[1], 0);
        // Row 0 is the code and row 2 is attribute 2. Row 1 stays out of use and therefore becomes
        // 0, which gives the map {1, 0, 3} checked below.
        sheet->m_page3.m_strWord[0] = QStringLiteral("1");
        sheet->m_page3.m_nUse[2] = 1;
        sheet->m_page3.m_strWord[2] = QStringLiteral("3");
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    EXPECT_EQ(file.GetInfoLines(), Map({1, 0, 3}));
    file.Close();
    // Loaded anew from the persistent store, so this checks what OK saved and not what the sheet
    // still holds. The line numbers are stored as text.
    const KxLeicaAscSettings stored = KxLeicaAscSettings::Load(true, app.GetPersist());
    EXPECT_EQ(stored.infoTexts[0], QStringLiteral("1"));
    EXPECT_EQ(stored.infoTexts[2], QStringLiteral("3"));
    EXPECT_EQ(stored.infoUsed[2], 1);
    // The export sheet keeps its own use boxes.
    EXPECT_EQ(KxLeicaAscSettings::Load(false, app.GetPersist()).infoUsed[2], 0);
}

TEST_F(KxLeicaAscDialogTest, ARowInUseWithoutALineOneToFourKeepsTheSheetOpen)
{
    // Rows count from 0. Refused are an empty text, a number above 4 and a letter; " 2 " shows
    // that blanks around the number are accepted.
    const struct
    {
        int row;
        const char* text;
        bool refused;
    } cases[] = {{0, "", true}, {3, "5", true}, {8, "x", true}, {8, "4", false}, {1, " 2 ", false}};
    for (const auto& c : cases) {
        KxLeicaAscFile file(nullptr);
        KxLeicaAscDialog sheet(&file, 0);
        bool refused = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            sheet.m_page3.m_nUse[c.row] = 1;
            sheet.m_page3.m_strWord[c.row] = QString::fromLatin1(c.text);
            // Calls the check directly and then cancels, so the sheet closes in refused and
            // accepted cases alike and DoModal gives IDCANCEL for both.
            refused = !sheet.SaveParameters();
            d.click(IDCANCEL);
        });
        // The recorded boxes pile up over the passes of the loop, so a new box shows only against
        // the count taken before.
        const qsizetype before = modal.boxes().size();
        // The answer to the message box must be set before DoModal, because the box appears while
        // the sheet is still running.
        modal.onBoxId(5824, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.row << c.text;
        EXPECT_EQ(refused, c.refused) << c.row << c.text;
        if (!c.refused) {
            EXPECT_EQ(modal.boxes().size(), before) << c.row << c.text;
            continue;
        }
        ASSERT_GT(modal.boxes().size(), before) << c.row << c.text;
        EXPECT_EQ(modal.boxes().back().textId, 5824u);
        // The message counts infos from 1, so row 3 is reported as "Info 4 muss".
        EXPECT_TRUE(modal.boxes().back().text.startsWith(QStringLiteral("Info %1 muss").arg(c.row + 1)))
            << modal.boxes().back().text.toStdString();
    }
}
} // namespace
