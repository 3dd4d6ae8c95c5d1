// The sheet-cut table file: the header and the records written, the rotation between degrees and gon, the load in
// front of the present rows, the old layout with its conversion to plan centimetres (hand calculation: 30 m at
// 1 : 500 are 30 * 100 / 500 = 6 cm), unknown formats, invalid and over-long lines, a file of comments only, and
// the byte-identical round trip under a fixed clock.

#include "sheet/KxPlanAreasFile.h"

#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace kxplanareasfiletest
{
// Table rows hold the rotation, the field at index 4, in degrees, while the file holds it in gon.
// These 90.0000 degrees are therefore expected as 100.0000 in the file (90 / 0.9).
const QString kRow1 = QStringLiteral("Blatt 1|500|1000.000|2000.000|90.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0");
const QString kRow2 =
    QStringLiteral("Blatt 2|1000|1190.000|2000.000|12.5000|40.000|30.000|1.000|0.000|2.000|0.000|1|DIN A1");
// Twelve bars make thirteen empty fields, the same field count as a full row. It stands for an
// unused table row, which the save passes over without counting it.
const QString kEmptyRow = QString(12, u'|');

// A file that cannot be opened gives the same empty array as an empty file. A comparison of two
// results therefore proves something only after the save was asserted, or against a literal that
// is not empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList LinesOf(const QString& path)
{
    // The file is read without text translation, so the pattern has to take the carriage return
    // along with the line feed. The line end after the last record yields an empty last piece,
    // which the loop below removes before lines are counted.
    QStringList lines = QString::fromUtf8(ReadAll(path)).split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves just this helper and the
// calling test runs on. The bytes go out untranslated, so the texts choose their own line ends,
// and the file is closed on return, before a load opens it.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Google Test builds a new fixture for each test, so files, recorded messages and queued answers
// do not carry over from one test to the next.
class PlanAreasFile : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    KxPlanAreasFile::LoadContext Context() const
    {
        KxPlanAreasFile::LoadContext context;
        // Lines of the old layout carry no scale of their own. The load puts this number into
        // their scale field and converts their lengths with it.
        context.sheetScaleNumber = 500;
        context.formatNames = {QStringLiteral("DIN A1"), QStringLiteral("DIN A0")};
        return context;
    }

    QTemporaryDir m_dir;
    kxw::ManualClock m_clock{1'000'000, QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
    // Collects the notes, messages and questions of all calls made within one test, and hands out
    // answers queued with AnswerNext. Index 0 is thus the first entry since the test began; where
    // a later call must be judged alone, the test makes its own object.
    KxRecordingFeedback m_feedback;
};

TEST_F(PlanAreasFile, SavesTheHeaderAndOneRecordPerCompleteRowWithTheRotationInGon)
{
    const QString path = Path(QStringLiteral("T.PA"));
    // The answer is the number of records written, not of rows passed: two rows go in and the
    // empty one is left out.
    EXPECT_EQ(KxPlanAreasFile::SaveTable(path, {kRow1, kEmptyRow}, m_feedback), 1);
    const QStringList lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("!") + QString(85, u'-'));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("! Folgende Daten wurden von "))) << lines[1].toStdString();
    // Only the start and the end of this header line are compared; what stands between them is
    // left open.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" erzeugt."))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], lines[0]);
    // The record equals kRow1 except for the rotation: 90 degrees / 0.9 = 100 gon.
    EXPECT_EQ(lines[3],
              QStringLiteral("Blatt 1|500|1000.000|2000.000|100.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0"));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    // Nothing but the file itself is left in the folder (the temporary file was renamed over it).
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("T.PA")});
}

TEST_F(PlanAreasFile, ASaveThatCannotBeMadeAnswers0AndLeavesTheOldFile)
{
    // The folder "missing" does not exist, so no file can be created in it.
    EXPECT_EQ(KxPlanAreasFile::SaveTable(Path(QStringLiteral("missing/T.PA")), {kRow1}, m_feedback), 0);
    const QString path = Path(QStringLiteral("OLD.PA"));
    WriteText(path, "! old\r\n");
    // This has to be asserted: without the directory, the save below would simply create a new
    // file of that name and answer 1.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("OLD.PA.d")));
    // A directory cannot be saved over: the file beside it stays untouched.
    EXPECT_EQ(KxPlanAreasFile::SaveTable(Path(QStringLiteral("OLD.PA.d")), {kRow1}, m_feedback), 0);
    EXPECT_EQ(ReadAll(path), QByteArray("! old\r\n"));
}

TEST_F(PlanAreasFile, ARowWhoseLineTheLoadWouldSkipIsNotSavedAndTheOldFileStays)
{
    const QString path = Path(QStringLiteral("T.PA"));
    ASSERT_EQ(KxPlanAreasFile::SaveTable(path, {kRow1}, m_feedback), 1);
    const QByteArray before = ReadAll(path);
    // kRow1's name "Blatt 1" has 7 characters: a name that makes its line exactly as long as the load takes.
    const qsizetype others = KxPlanAreasFile::RowToLine(kRow1).size() - 7;
    // The length has to be measured on the converted line, not on kRow1, because 90.0000 becomes
    // 100.0000 and the line grows by one character. mid(7) starts at the bar behind the name, so
    // the x characters replace just the name.
    const QString fits = QString(KxPlanAreasFile::kMaxLineLength - others, u'x') + kRow1.mid(7);
    // One character more than the limit, with everything else unchanged.
    const QString longer = u'y' + fits;
    ASSERT_EQ(KxPlanAreasFile::RowToLine(fits).size(), KxPlanAreasFile::kMaxLineLength);
    // One row that is too long stops the whole save: kRow1 alone could be written, yet the answer
    // is 0, the file keeps its bytes and the user gets one question.
    EXPECT_EQ(KxPlanAreasFile::SaveTable(path, {kRow1, longer}, m_feedback), 0);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(m_feedback.Questions().size(), 1);
    ASSERT_EQ(KxPlanAreasFile::SaveTable(path, {fits}, m_feedback), 1);
    QStringList rows;
    // The limit is inclusive on both sides: a line of exactly kMaxLineLength characters is written
    // and also read back.
    EXPECT_EQ(KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback).valid, 1);
    EXPECT_EQ(rows, QStringList{fits});
}

TEST_F(PlanAreasFile, LoadsTheFilesRowsInFrontOfThePresentOnes)
{
    const QString path = Path(QStringLiteral("T.PA"));
    ASSERT_EQ(KxPlanAreasFile::SaveTable(path, {kRow1, kRow2, kEmptyRow}, m_feedback), 2);
    QStringList rows{QStringLiteral("Vorhanden|500|0.000|0.000|0.0000|1.000|1.000|0.000|0.000|0.000|0.000|0|0")};
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback);
    EXPECT_EQ(load.valid, 2);
    EXPECT_EQ(load.current, 1);
    EXPECT_EQ(load.warnings, 0);
    EXPECT_FALSE(load.chooseAgain);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], kRow1);
    // 12.5 degrees are 13.88889 gon and stand in the file as 13.8889. Read back, that is 12.50001
    // degrees, which is 12.5000 again at four decimals.
    EXPECT_EQ(rows[1], kRow2);
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("Vorhanden|")));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(PlanAreasFile, SaveLoadAndSaveAgainAreByteIdentical)
{
    const QString first = Path(QStringLiteral("A.PA"));
    const QString second = Path(QStringLiteral("B.PA"));
    // Rotations chosen so that degrees -> gon -> degrees meets the rounding at the fourth decimal.
    const QStringList table{
        kRow1, kRow2,
        QStringLiteral("C|250|-5.125|7.500|359.9999|21.000|29.700|0.500|0.500|0.500|0.500|/p/RAHMEN.FRM|DIN A0"),
        QStringLiteral("D|100|1.000|2.000|0.0001|10.000|10.000|0.000|0.000|0.000|0.000|0|0"), kEmptyRow};
    ASSERT_EQ(KxPlanAreasFile::SaveTable(first, table, m_feedback), 4);
    QStringList rows;
    ASSERT_EQ(KxPlanAreasFile::LoadTable(first, rows, Context(), m_feedback).valid, 4);
    // Rounding the gon value to four decimals shifts it by at most 0.00005 gon, or 0.000045
    // degrees. That is less than half of the last decimal of the degrees, so the old text returns.
    // For example, 359.9999 degrees are 399.99989 gon, stored as 399.9999, read as 359.99991 and
    // shown as 359.9999. The empty row was not written, hence the first four rows.
    EXPECT_EQ(rows, table.mid(0, 4));
    // The second save takes the loaded rows, not the original table, so a value altered by the
    // load would show up in the bytes.
    ASSERT_EQ(KxPlanAreasFile::SaveTable(second, rows, m_feedback), 4);
    EXPECT_EQ(ReadAll(first), ReadAll(second));
}

TEST_F(PlanAreasFile, ASheetCutNamedWithALeadingCommentMarkIsSavedSoThatItLoadsBack)
{
    // A name read from the line "TAB VT !..." begins with "!" once trimmed; written as it stands, its line would
    // be a comment.
    const QString path = Path(QStringLiteral("C.PA"));
    const QStringList table{
        QStringLiteral("!Blatt|500|1000.000|2000.000|90.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0"),
        QStringLiteral("! 2|1000|1190.000|2000.000|12.5000|40.000|30.000|1.000|0.000|2.000|0.000|1|DIN A1")};
    ASSERT_EQ(KxPlanAreasFile::SaveTable(path, table, m_feedback), 2);
    QStringList rows;
    ASSERT_EQ(KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback).valid, 2);
    // Whole rows are compared, so whatever the save does to protect the mark must be undone by the
    // load, and the blank in "! 2" must survive as well.
    EXPECT_EQ(rows, table);
}

TEST_F(PlanAreasFile, AnOldLayoutLineIsConvertedToPlanCentimetresWithAWarningNamingItsLine)
{
    const QString path = Path(QStringLiteral("OLD.PA"));
    WriteText(path, "! alt\r\n! alt\r\n\r\nA|10|20|100|30|40|0|0|0|0\r\n");
    QStringList rows;
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback);
    EXPECT_EQ(load.valid, 1);
    ASSERT_EQ(rows.size(), 1);
    // The scale 500 is inserted behind the name, and 10 and 20 are taken over as the text they
    // were. 100 gon become 90 degrees, 30 m become 6 cm, and 40 m become 40 * 100 / 500 = 8 cm.
    // Two fields holding 0 fill the row up to thirteen.
    EXPECT_EQ(rows[0], QStringLiteral("A|500|10|20|90.0000|6.000|8.000|0.000|0.000|0.000|0.000|0|0"));
    EXPECT_EQ(load.warnings, 1);
    ASSERT_EQ(m_feedback.Notes().size(), 1);
    EXPECT_TRUE(m_feedback.Notes()[0].startsWith(QStringLiteral("FrameDlg: Zeile 4 in Datei ") + path))
        << m_feedback.Notes()[0].toStdString();
    // The warnings are counted in the closing question, whose "&Zeigen" asks for the report.
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Beim Laden der Datei ") + path +
                                            QStringLiteral(" wurden 1 Warnungen ausgegeben."));
    EXPECT_FALSE(load.showReport);
}

TEST_F(PlanAreasFile, AnOldLayoutLineWithMissingFieldsReadsThemAs0)
{
    const QString path = Path(QStringLiteral("OLD.PA"));
    WriteText(path, "B|1.5|2.5|-100|50\r\n");
    QStringList rows;
    // The answer -2 to the closing question sets showReport. In the test before, no answer is
    // queued and it stays false.
    m_feedback.AnswerNext(-2);
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback);
    ASSERT_EQ(rows.size(), 1);
    // -100 gon is 300 gon, 270 degrees; 50 m at 1 : 500 are 10 cm.
    EXPECT_EQ(rows[0], QStringLiteral("B|500|1.5|2.5|270.0000|10.000|0.000|0.000|0.000|0.000|0.000|0|0"));
    EXPECT_TRUE(load.showReport);
}

TEST_F(PlanAreasFile, AnUnknownFormatBecomes0WithWarning12627)
{
    const QString path = Path(QStringLiteral("F.PA"));
    // The two format names differ in case alone. The context lists "DIN A1", so the second line
    // shows that the comparison is case-sensitive.
    WriteText(path, "X|500|0|0|0|10|10|0|0|0|0|0|DIN A1\r\nY|500|0|0|0|10|10|0|0|0|0|0|din a1\r\n");
    QStringList rows;
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|0|DIN A1")));
    // An unknown format does not cost the row: it is loaded with that one field set to 0.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|0|0")));
    EXPECT_EQ(load.warnings, 1);
    ASSERT_EQ(m_feedback.Notes().size(), 1);
    EXPECT_EQ(m_feedback.Notes()[0], QStringLiteral("FrameDlg: Beim Laden der Datei ") + path +
                                         QStringLiteral(" konnte bei Blattschnitt 2 das gespeicherte äußere Format "
                                                        "in der aktuellen PlanForm.DAT nicht gefunden werden. Der "
                                                        "betreffende Wert wurde zurückgesetzt."));
}

TEST_F(PlanAreasFile, InvalidLinesAreListedAndSkippedOrAnotherFileIsChosen)
{
    const QString path = Path(QStringLiteral("E.PA"));
    // Both fields hold something, so the line would pass as complete; its length alone makes it
    // invalid.
    const QByteArray longLine = "Lang|" + QByteArray(5000, 'x') + "\r\n";
    // The second record fails on its empty third field. The blanks around its name check that the
    // message lists the name trimmed.
    WriteText(path, "! Kommentar\r\nA|500|0|0|0|10|10|0|0|0|0|0|0\r\n B |500||0|0|10|10|0|0|0|0|0|0\r\n" + longLine);
    const QString expected = QStringLiteral("In der Datei wurden Fehler in folgenden Blattschnitten entdeckt:\n"
                                            "\nZeile 3:  B\nZeile 4:  Lang\n\nDie Datei wird ohne die fehlerhaften "
                                            "Blattschnitte geladen.");
    struct Case
    {
        std::int64_t answer;
        int valid;
        bool chooseAgain;
    };
    // Answer 1 loads the one valid line, -2 loads nothing and asks for another file, and 2 loads
    // nothing and ends there.
    for (const Case c : {Case{1, 1, false}, Case{-2, 0, true}, Case{2, 0, false}}) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        QStringList rows{kRow1};
        const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), feedback);
        EXPECT_EQ(load.valid, c.valid) << c.answer;
        EXPECT_EQ(load.chooseAgain, c.chooseAgain) << c.answer;
        EXPECT_EQ(rows.size(), 1 + c.valid) << c.answer;
        // kRow1 was in the table beforehand and must stay last with every answer, since loaded
        // rows go in front of it.
        EXPECT_EQ(rows.back(), kRow1) << c.answer;
        ASSERT_FALSE(feedback.Messages().isEmpty());
        EXPECT_EQ(feedback.Messages()[0], expected);
    }
}

TEST_F(PlanAreasFile, ALineEndInsideALineMakesItInvalid)
{
    // Found by the fuzzer: in a file of line feeds a carriage return stays inside the line; a row with it would
    // be written back as two records.
    const QString path = Path(QStringLiteral("CR.PA"));
    // The second line is the single field "tn\ra", which would be complete without the carriage
    // return. The three fields of the last line are read in the old layout, hence the scale 500 in
    // its row.
    WriteText(path, "! Kopf\ntn\ra\nB|1|2\n");
    m_feedback.AnswerNext(1);
    QStringList rows;
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback);
    EXPECT_EQ(load.valid, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("B|500|")));
    ASSERT_FALSE(m_feedback.Messages().isEmpty());
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("Zeile 2:"))) << m_feedback.Messages()[0].toStdString();
}

TEST_F(PlanAreasFile, AFileOfCommentsOnlyGives12620AndTheChoiceAgain)
{
    const QString path = Path(QStringLiteral("C.PA"));
    // The last line has bars and an empty last field, yet its leading "!" makes it a comment.
    // Taken as a record, it would be listed as faulty.
    WriteText(path, "! eins\r\n\r\n!|zwei|\r\n");
    QStringList rows{kRow1};
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, Context(), m_feedback);
    EXPECT_EQ(load.valid, 0);
    EXPECT_TRUE(load.chooseAgain);
    EXPECT_EQ(rows, QStringList{kRow1});
    EXPECT_EQ(m_feedback.Messages(),
              QStringList{QStringLiteral("Die Datei ") + path +
                          QStringLiteral(" enthält keine gültigen Blattschnitte.\n\nWählen Sie bitte eine andere "
                                         "Datei.")});
    // A file that cannot be opened answers 0 without a message.
    KxRecordingFeedback quiet;
    EXPECT_EQ(KxPlanAreasFile::LoadTable(Path(QStringLiteral("NONE.PA")), rows, Context(), quiet).valid, 0);
    EXPECT_TRUE(quiet.Questions().isEmpty());
}

TEST(PlanAreasFileLines, ValidityCompletenessAndRotation)
{
    struct Case
    {
        const char* line;
        bool valid;
    };
    // Lines of 16 characters and more are tested a block at a time: fields and blanks across the blocks' bounds,
    // line ends and the end-of-file character inside them, and characters beyond ASCII.
    const Case cases[] = {{"A|1|2", true},
                          {"A| |2", false},
                          {"A|1|", false},
                          {"|1|2", false},
                          {"A", true},
                          {" ", false},
                          {"A||", false},
                          {"A|\t1|2 ", true},
                          {"Blatt 1|500|1000.000|2000.000|12.5000|40.000|30.000|0.000|0.000|0.000|0.000|0|0", true},
                          {"Blatt 1|500|1000.000|2000.000|12.5000|40.000||0.000|0.000|0.000|0.000|0|0", false},
                          {"Blatt 1|500|1000.000|2000.000|12.5000|40.000|30.000|0.000|0.000|0.000|0.000|0|", false},
                          {"ABCDEFGHIJKLMNO|                    |x", false},
                          {"ABCDEFGHIJKLMNO|                   y|x", true},
                          {"ABCDEFGHIJKLMNOP|Q", true},
                          {"ABCDEFGHIJKLMNO||Q", false},
                          {"ABCDEFGHIJKLMN \t\v\f|QRSTUVWXYZ", true},
                          {"ABCDEFG\rHIJKLMNOPQRSTUVWXYZ|1", false},
                          {"ABCDEFGHIJKLMNOPQRSTUVWXY\x1a|1", false},
                          {"ABCDEFGHIJKLMNOPQRSTUV|\u00a0|2", false},
                          {"Übersichtsplan Nord|1|2", true},
                          {"Übersichtsplan Nord|1|\u00a0", false}};
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        // The caller supplies the number of bars, and it has to match the line: the check below
        // passes 1 for a line with two bars and expects false.
        EXPECT_EQ(KxPlanAreasFile::IsCompleteLine(line, line.count(u'|')), c.valid) << c.line;
    }
    EXPECT_FALSE(KxPlanAreasFile::IsCompleteLine(QStringLiteral("ABCDEFGHIJKLMNOP|Q|R"), 1)) << "the bars counted";
    EXPECT_TRUE(KxPlanAreasFile::IsCompleteRow(kRow1));
    EXPECT_FALSE(KxPlanAreasFile::IsCompleteRow(kEmptyRow));
    // Field 12 (the format) may be empty; field 11 may not.
    EXPECT_TRUE(KxPlanAreasFile::IsCompleteRow(QStringLiteral("A|1|0|0|0|1|1|0|0|0|0|0|")));
    EXPECT_FALSE(KxPlanAreasFile::IsCompleteRow(QStringLiteral("A|1|0|0|0|1|1|0|0|0|0||0")));
    // Rotations are brought into one full circle of 400 gon before conversion: -50 becomes 350
    // gon, or 315 degrees, and 450 becomes 50 gon, or 45 degrees.
    EXPECT_EQ(KxPlanAreasFile::GonToDegreesText(-50.0), QStringLiteral("315.0000"));
    EXPECT_EQ(KxPlanAreasFile::GonToDegreesText(450.0), QStringLiteral("45.0000"));
    EXPECT_EQ(KxPlanAreasFile::RowToLine(kRow1).section(u'|', 4, 4), QStringLiteral("100.0000"));
}
TEST(PlanAreasFileLines, RandomLinesAreValidExactlyWhenEveryTrimmedFieldHoldsSomething)
{
    // The rule as the file's description gives it, on Qt's own split and trim: no line end or end-of-file character
    // in the line, and no field empty after trimming.
    const auto valid = [](const QString& line) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(26))) return false;
        // The split keeps empty parts, so a bar at either end yields an empty field and an empty
        // line yields one. Both are invalid.
        for (const QString& field : line.split(u'|'))
            if (field.trimmed().isEmpty()) return false;
        return true;
    };
    // The blank and the bar are listed twice to be drawn twice as often. 0x1f lies just below the
    // blank but is not white space to Qt, so a field holding it alone is not empty; 0xa0 is
    // trimmed.
    const char16_t alphabet[] = {u'a', u'7', u'.', u' ', u' ', u'|', u'|', u'\t', u'\v', u'\r', 26, 0x1f, 0xa0, u'Ü'};
    // The fixed seed repeats the same lines on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(145);
    std::uniform_int_distribution<int> length(0, 70);
    // Mostly plain characters, so that whole blocks of 16 without a bar or a blank occur.
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) + 12);
    int validLines = 0;
    for (int n = 0; n < 20000; ++n) {
        QString line;
        // The length is drawn once, when the loop starts. It may be 0, so the empty line is tested
        // too.
        for (int k = length(random); k > 0; --k) {
            const int i = pick(random);
            line += QChar(i < int(std::size(alphabet)) ? alphabet[i] : u'x');
        }
        const bool expected = valid(line);
        validLines += expected ? 1 : 0;
        ASSERT_EQ(KxPlanAreasFile::IsCompleteLine(line, line.count(u'|')), expected)
            << line.toStdString() << " (" << line.size() << " characters)";
    }
    // Without enough valid lines, a check that always answers false could pass the loop above.
    EXPECT_GT(validLines, 500) << "the case has valid lines";
}
} // namespace kxplanareasfiletest
