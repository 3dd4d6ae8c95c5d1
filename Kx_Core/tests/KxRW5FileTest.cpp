// RW5 field books read as coordinate files: the signature test, the attribute keys and the numbers that put
// their values into attributes, object types from descriptions, lines from the control words (opened, ended,
// closed, dropped with one vertex), the line headers, merged doubles, and the load dialog's pages. The fixtures
// come from tests/data/instruments/make_rw5.py, which writes them from the record table.

#include "instruments/KxRW5File.h"
#include "instruments/KxRW5Records.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxRW5LoadDialog.h"

#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxNumbers.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// Reads RW5 field books through KxRW5File and checks the points, codes, attributes and lines that
// come out. ReadAll sets the line settings and the numbered keys, opens the file and calls Read
// with rising numbers until the result is negative, collecting one RW5Record per call. Loose
// points come first in that sequence, followed by each line as a header record and its vertices.
// The static helpers for attributes and descriptions are tested directly with tables. The dialog
// tests share the fixture but leave the line settings to the dialog that Open shows.
struct RW5Record
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
    QString code;
    QString attributes;
};

class KxRW5FileTest : public kxunitest::UniFileFixture
{
protected:
    // Line codes are on in both uses, so the control word is cut off a description even when
    // loadLines is 0 and no lines are built.
    static KxRW5File::LineSettings Lines(int loadLines)
    {
        KxRW5File::LineSettings settings;
        settings.lineCode = 1;
        settings.loadLines = loadLines;
        settings.words = KxRW5Records::LineWords();
        return settings;
    }

    /// Every record the file hands out after it was opened with the settings and numbered keys.
    std::vector<RW5Record> ReadAll(KxRW5File& file, const QString& path, const KxRW5File::LineSettings& settings,
                                   const KxRW5Records::KeySet& numbered = {})
    {
        // Settings and keys go in before Open, so that they are in force when the file is opened.
        file.SetLineSettings(settings);
        file.AttributeKeys() = numbered;
        std::vector<RW5Record> records;
        // A failed Open gives an empty list, so callers assert the number of records before they
        // index into it.
        if (file.Open(path, 1) != 1)
            return records;
        char16_t name[16];
        // The bound ends the loop if Read never reports the end. A fixture must therefore stay
        // below 1000 records, line headers included.
        for (std::int64_t n = 1; n < 1000; ++n) {
            RW5Record record{};
            // A fresh info for each record keeps the code and attributes of one point from showing
            // up in the next.
            tag_OBJINFO info;
            if (file.Read(name, &record.validity, n, &record.x, &record.y, &record.z, &info, nullptr) < 0)
                break;
            // Names are 16 characters wide and right-aligned, so they are converted with the full
            // width. Tests that need only the name trim it.
            record.name = QString::fromUtf16(name, 16);
            record.code = KxObjectTypes::CodeFromObjInfo(info);
            record.attributes = info.attributes;
            records.push_back(record);
        }
        file.Close();
        return records;
    }

    /// The records of a job of the given lines, read without lines.
    std::vector<RW5Record> ReadJobOf(const QString& lines)
    {
        const QString path = Path(QStringLiteral("JOB.RW5"));
        // Job and mode lines are put in front, so a caller passes only the point records it is
        // about.
        WriteFile(path, QStringLiteral("JB,NM\r\nMO,AD0,UN1\r\n") + lines + QStringLiteral("\r\n"));
        KxRW5File file(52, 1);
        return ReadAll(file, path, Lines(0));
    }

    static QStringList Names(const std::vector<RW5Record>& records)
    {
        QStringList names;
        for (const RW5Record& record : records)
            names << record.name.trimmed();
        return names;
    }
};

TEST_F(KxRW5FileTest, TheSignatureNeedsJobModeAndPointInAnyOrder)
{
    // Order does not matter, and the mode and point records also count behind "--", as the second
    // row shows. The third row has a station and a sideshot but no point with coordinates, the
    // fourth has no mode record; each lack alone is enough to refuse.
    const struct
    {
        const char* text;
        int result;
    } cases[] = {
        {"SP,PN1,N 1,E 2\r\nMO,UN1\r\nJB,NM\r\n", 1},
        {"JB,NM\r\n--MO,UN1\r\n--GS,PN1,N 1,E 2\r\n", 1},
        {"JB,NM\r\nMO,UN1\r\nOC,OP1\r\nSS,OP1,FP2\r\n", 0},
        {"JB,NM\r\nSP,PN1\r\n", 0},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("SIG.RW5"));
        WriteFile(path, QString::fromLatin1(c.text));
        KxRecordingFeedback feedback;
        KxRW5File file(52, 1);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.CheckIntegrity(path), c.result) << c.text;
        // A refusal gives exactly one message and an accepted file none.
        ASSERT_EQ(feedback.Messages().size(), c.result ? 0u : 1u) << c.text;
        if (!c.result)
            EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("enthält keine gültigen Punktdatensätze")));
    }
    KxRW5File missing(52, 1);
    KxRecordingFeedback feedback;
    missing.SetFeedback(&feedback);
    EXPECT_EQ(missing.CheckIntegrity(Path(QStringLiteral("NONE.RW5"))), 0);
    EXPECT_TRUE(feedback.Messages().empty()) << "a file that does not open fails silently";
}

TEST_F(KxRW5FileTest, TheAttributeKeysOfAFile)
{
    KxRW5Records::KeySet keys;
    KxRW5File::CollectAttributeNames(InstrumentFixture("POINTS.RW5"), keys);
    // A key is the kind and the name, each closed by a bar. The info number is later appended to
    // it, so that "DT|DATE|" becomes "DT|DATE|2" in the numbered keys.
    EXPECT_EQ(keys, (KxRW5Records::KeySet{"AT|BAUM|", "AT|LEER|", "AT|ZWEI|", "Attribute|Farbe|", "DT|DATE|",
                                          "GNSS|HSDV|", "GNSS|VSDV|", "TM|TIME|"}));
}

TEST_F(KxRW5FileTest, AttributeRecordsGiveTheirPairs)
{
    // A value of exactly one underscore stands for an empty value, while two underscores are kept
    // as text. In "Farbe:rot:hell" the value ends at the second colon.
    const struct
    {
        const char* line;
        bool attribute;
        std::vector<std::pair<QString, QString>> pairs;
    } cases[] = {
        {"--DT06-28-2012", true, {{"DT|DATE|", "06-28-2012"}}},
        {"--TM10:00:00", true, {{"TM|TIME|", "10:00:00"}}},
        {"AT,NMBAUM,VLEICHE", true, {{"AT|BAUM|", "EICHE"}}},
        {"AT,NMLEER,VL_", true, {{"AT|LEER|", ""}}},
        {"AT,NMZWEI,VL__", true, {{"AT|ZWEI|", "__"}}},
        {"--Attribute,Farbe:rot:hell", true, {{"Attribute|Farbe|", "rot"}}},
        {"--HSDV:0.012, VSDV:0.020,, STATUS:FIXED", true, {{"GNSS|HSDV|", "0.012"}, {"GNSS|VSDV|", "0.020"}}},
        {"ATX,NMBAUM,VLEICHE", false, {}},
        {"SP,PN1", false, {}},
    };
    for (const auto& c : cases) {
        KxRW5Records::Pairs pairs;
        // The return value tells whether the line is an attribute record at all. ATX is none,
        // since the record type must match as a whole. In the GNSS line the empty entry between
        // the commas and STATUS give no pair.
        EXPECT_EQ(KxRW5Records::AttributePairs(QString::fromLatin1(c.line), &pairs, nullptr), c.attribute) << c.line;
        EXPECT_EQ(pairs, c.pairs) << c.line;
    }
}

TEST_F(KxRW5FileTest, NumberedKeysPutTheFirstValueOfTheirKeyIntoTheirAttribute)
{
    const KxRW5Records::Pairs pairs = {{"DT|DATE|", "first"}, {"AT|BAUM|", "EICHE"}, {"DT|DATE|", "second"}};
    const struct
    {
        KxRW5Records::KeySet numbered;
        const char* attributes;
    } cases[] = {
        {{"DT|DATE|2", "AT|BAUM|1"}, "EICHE|first"},
        {{"DT|DATE|", "AT|BAUM|3"}, "||EICHE"},      // a key without number stays out
        {{"DT|DATE|0", "AT|BAUM|99"}, ""},           // outside 1 to the attribute count
        {{"TM|TIME|1"}, ""},                          // no pair of the key
    };
    for (const auto& c : cases) {
        QString attributes = QStringLiteral("old");
        // Each number selects a position in the bar-separated string: BAUM at 1 and DATE at 2 give
        // "EICHE|first", and BAUM alone at 3 gives "||EICHE". Of the two dates the first wins. The
        // 8 is the attribute count, so 99 is ignored. The old content is replaced even when no key
        // applies, which is why the string starts as "old".
        KxRW5Records::ApplyAttributeNumbers(c.numbered, pairs, 8, attributes);
        EXPECT_EQ(attributes, QString::fromLatin1(c.attributes)) << c.attributes;
    }
}

TEST_F(KxRW5FileTest, ADescriptionSplitsOffItsControlWord)
{
    const KxRW5Records::LineWords words;
    const struct
    {
        const char* text;
        bool split;
        const char* proper;
        const char* control;
    } cases[] = {
        {"ZAUN ST", true, "ZAUN", "ST"}, {" ST ", true, "", "ST"},          {"A B  CLO", true, "A B", "CLO"},
        {"ZAUN ST", false, "ZAUN ST", ""}, {"ZAUN STX", true, "ZAUN STX", ""}, {"EL", true, "", "EL"},
    };
    for (const auto& c : cases) {
        // Only a whole last word counts as control word: "ZAUN STX" stays uncut, while "EL" alone
        // leaves an empty description. The blanks before the word go with it, so "A B  CLO" gives
        // "A B". With splitting off the text is returned whole.
        const KxRW5Records::Description d = KxRW5Records::SplitDescription(QString::fromLatin1(c.text), words, c.split);
        EXPECT_EQ(d.proper, QString::fromLatin1(c.proper)) << c.text;
        EXPECT_EQ(d.control, QString::fromLatin1(c.control)) << c.text;
    }
}

TEST_F(KxRW5FileTest, PointsComeWithTypesAndNumberedAttributesAndDoublesMerge)
{
    KxRW5File file(52, 1);
    const std::vector<RW5Record> records =
        ReadAll(file, InstrumentFixture("POINTS.RW5"), Lines(0), {"DT|DATE|1", "AT|BAUM|2", "GNSS|HSDV|3", "AT|LEER|4"});
    ASSERT_EQ(records.size(), 14u) << Names(records).join(u' ').toStdString();
    EXPECT_EQ(file.GetLineCount(), 0u) << "type 52 builds no lines";
    // The result points into records, so it holds only while that vector is left unchanged, and it
    // is null for a name not found.
    const auto find = [&](const char* name) -> const RW5Record* {
        for (const RW5Record& record : records)
            if (record.name.trimmed() == QString::fromLatin1(name))
                return &record;
        return nullptr;
    };
    const RW5Record* first = find("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, QStringLiteral("               1"));
    EXPECT_EQ(first->validity, 7u);
    EXPECT_DOUBLE_EQ(first->x, 1000.0) << "coordinates as the file holds them, whatever its unit";
    EXPECT_DOUBLE_EQ(first->y, 5000.0);
    EXPECT_DOUBLE_EQ(first->z, 100.0);
    EXPECT_EQ(first->code, QStringLiteral("MAST"));
    // The keys put date, tree and HSDV into attributes 1 to 3. The closing bar comes from the
    // fourth, AT|LEER|, whose value is empty but still takes its place.
    EXPECT_EQ(first->attributes, QStringLiteral("06-28-2012|EICHE|0.012|"));
    const RW5Record* two = find("2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->validity, 3u);
    EXPECT_EQ(two->code, QStringLiteral("ZAUN")) << "with line codes on the control word is cut off without lines too";
    const RW5Record* ten = find("10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->validity, 7u);
    EXPECT_TRUE(ten->code.isEmpty()) << "no description: the default type, not the previous point's";
    EXPECT_TRUE(ten->attributes.isEmpty());
    const RW5Record* eleven = find("11");
    ASSERT_NE(eleven, nullptr);
    EXPECT_TRUE(eleven->attributes.isEmpty()) << "the time after the station belongs to no point";
    const RW5Record* thirteen = find("13");
    ASSERT_NE(thirteen, nullptr);
    EXPECT_EQ(thirteen->validity, 4u) << "east without north: no position";
    // A point without name gets the store's name of unnamed points.
    EXPECT_NE(find("NN"), nullptr);
}

TEST_F(KxRW5FileTest, FeetInTheModeRecordAreToldAndTheCoordinatesKept)
{
    // UN0 and UN without a number both bring the warning, UN1 does not, and a mode record behind
    // "--" is not considered here. The UN1 line that follows in the file does not take an earlier
    // warning back.
    const struct
    {
        const char* mode;
        int warnings;
    } cases[] = {{"MO,AD0,UN0,SF1", 1}, {"MO,AD0,UN,SF1", 1}, {"MO,AD0,UN1,SF1", 0}, {"--MO,AD0,UN0", 0}};
    for (const auto& c : cases) {
        // The report log belongs to the app and outlives the loop pass, so it is emptied before
        // each case is counted.
        app.reports->log.clear();
        const QString path = Path(QStringLiteral("FEET.RW5"));
        WriteFile(path, QStringLiteral("JB,NM\r\n") + QString::fromLatin1(c.mode) +
                            QStringLiteral("\r\nMO,AD0,UN1\r\nSP,PN1,N 10.0,E 20.0\r\n"));
        KxRW5File file(52, 1);
        const std::vector<RW5Record> records = ReadAll(file, path, Lines(0));
        ASSERT_EQ(records.size(), 1u) << c.mode;
        // The E value is x and is handed out as written. Converted to metres it would be about
        // 6.10.
        EXPECT_DOUBLE_EQ(records[0].x, 20.0) << c.mode;
        const QStringList warnings = app.reports->log.filter(QStringLiteral("US-Fuß"));
        EXPECT_EQ(warnings.size(), c.warnings) << c.mode << app.reports->log.join(u'\n').toStdString();
        if (c.warnings)
            EXPECT_TRUE(warnings[0].contains(QStringLiteral("Zeile 2 in RW5-Datei"))) << warnings[0].toStdString();
    }
}

TEST_F(KxRW5FileTest, APointRecordsFieldsEndAtTheFirstEmptyOne)
{
    const struct
    {
        const char* record;
        const char* name;
        double x, y, z;
        const char* code;
    } cases[] = {
        {"SP,PN1,N 10.0,E 20.0,EL 3.0,--MAST", "1", 20.0, 10.0, 3.0, "MAST"},
        // What stands behind an empty field is not read: the position stays unset, a point without height reads 0.
        {"SP,PN2,N 10.0,,E 20.0,EL 3.0", "2", kxUnset, 10.0, 0.0, ""},
        {"SP,PN3 ,E 5.5,", "3", 5.5, kxUnset, 0.0, ""},
    };
    for (const auto& c : cases) {
        const std::vector<RW5Record> records = ReadJobOf(QString::fromLatin1(c.record));
        ASSERT_EQ(records.size(), 1u) << c.record;
        EXPECT_EQ(records[0].name.trimmed(), QString::fromLatin1(c.name)) << c.record;
        EXPECT_DOUBLE_EQ(records[0].x, c.x) << c.record;
        EXPECT_DOUBLE_EQ(records[0].y, c.y) << c.record;
        // A missing east or north reads as kxUnset but a missing height as 0, so z alone does not
        // tell a missing height from a height of 0.
        EXPECT_DOUBLE_EQ(records[0].z, c.z) << c.record;
        EXPECT_EQ(records[0].code, QString::fromLatin1(c.code)) << c.record;
    }
}

TEST_F(KxRW5FileTest, ControlWordsBuildLinesThatEndCloseAndStartAgain)
{
    KxRW5File file(85, 2);
    const std::vector<RW5Record> records = ReadAll(file, InstrumentFixture("POINTS.RW5"), Lines(1));
    // ReadAll has already closed the file, so the line count must survive Close.
    ASSERT_EQ(file.GetLineCount(), 3u);
    QStringList plain;
    std::size_t k = 0;
    // Everything before the first header record is a loose point. From there on the records belong
    // to lines, and each header starts the next one.
    for (; k < records.size() && records[k].validity != KxStdFile::kHeaderRecord; ++k)
        plain << records[k].name.trimmed();
    // The order of the loose points is not part of the check. The sort is by text, hence "10" and
    // "13" before "5".
    plain.sort();
    EXPECT_EQ(plain, (QStringList{"1", "10", "13", "5", "9", "NN"}));
    const QStringList lines = Names({records.begin() + static_cast<std::ptrdiff_t>(k), records.end()});
    // The second line is closed, so its first vertex 6 is handed out again at the end. The six
    // loose points and the eight distinct vertices together are the 14 points that type 52 reads
    // from the same file.
    EXPECT_EQ(lines, (QStringList{"L-     1", "2", "3", "4", "L-     2", "6", "7", "8", "6", "L-     3", "11", "12"}));
    EXPECT_EQ(records[k].name, QStringLiteral("        L-     1"));
    EXPECT_EQ(records[k].code, QStringLiteral("ZAUN")) << "the header has the info of the line's first vertex";
    EXPECT_EQ(records[k + 1].code, QStringLiteral("ZAUN")) << "the control word is cut off the code";
}

TEST_F(KxRW5FileTest, TheTwelfthLineHeader)
{
    KxRW5File file(85, 2);
    const std::vector<RW5Record> records = ReadAll(file, InstrumentFixture("MANY.RW5"), Lines(1));
    ASSERT_EQ(file.GetLineCount(), 12u);
    // Twelve headers and 24 vertices make 36 records. Eleven lines of three records come before
    // index 33, which is therefore the twelfth header, and the vertex after it is point 23.
    ASSERT_EQ(records.size(), 36u);
    // The line number is right-aligned, so a second digit takes the place of a blank and the name
    // stays 16 characters wide.
    EXPECT_EQ(records[33].name, QStringLiteral("        L-    12"));
    EXPECT_EQ(records[33].validity, 32u);
    EXPECT_EQ(records[34].name.trimmed(), QStringLiteral("23"));
}

TEST_F(KxRW5FileTest, OnlyReadingOpensAndAFileWithoutPointsGivesNothing)
{
    KxRW5File file(52, 1);
    KxRecordingFeedback feedback;
    file.SetFeedback(&feedback);
    // Mode 4 opens for writing, which this type answers with a message and 0 without creating
    // records.
    EXPECT_EQ(file.Open(Path(QStringLiteral("OUT.RW5")), 4), 0);
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1003u) << "not implemented";
    const QString path = Path(QStringLiteral("EMPTY.RW5"));
    WriteFile(path, QStringLiteral("JB,NM\r\nMO,UN1\r\n--GS\r\n"));
    // A point record without any field still makes a point with a blank name.
    KxRW5File empty(52, 1);
    EXPECT_EQ(ReadAll(empty, path, Lines(0)).size(), 1u);
}

TEST_F(KxRW5FileTest, TheFileTypesMakeTheRW5FileInBothLoadModes)
{
    KxStdType registry(nullptr);
    for (const unsigned type : {52u, 85u}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path(QStringLiteral("F.RW5")), type, nullptr, 0, KxFeedback::Silent());
        auto* rw5 = dynamic_cast<KxRW5File*>(file.get());
        ASSERT_NE(rw5, nullptr) << type;
        // Both types give the same class. The type number alone sets the load mode, 85 for lines
        // and 52 for points.
        EXPECT_EQ(rw5->GetLoadMode(), type == 85 ? 2 : 1) << type;
        EXPECT_EQ(rw5->CanBatch(), 2);
        EXPECT_EQ(rw5->HasLoadDialog(), 0);
    }
}

// The base fixture opens files without any dialog. With the sheets member in the fixture, Open
// shows the property sheet first, so each Open here needs a script registered before it.
class KxRW5LoadDialogTest : public KxRW5FileTest
{
protected:
    KxInstrumentSheetDialogs sheets;
};

TEST_F(KxRW5LoadDialogTest, TheLoadModeFixesLoadLinesAndOkHandsTheSettingsToTheFile)
{
    const struct
    {
        int mode;
        const char* caption;
        int loadLines;
        std::size_t lines;
    } cases[] = {{1, "Lade Punkte von RW5", 0, 0}, {2, "Lade Linien von RW5", 1, 3}};
    for (const auto& c : cases) {
        KxRW5File file(c.mode == 2 ? 85 : 52, c.mode);
        // The script captures by reference, which holds because it runs within the Open of the
        // same loop pass. A failing ASSERT inside it leaves only the script and not the test.
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* dialog = dynamic_cast<KxRW5LoadDialog*>(d.window());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(d.caption(), QString::fromUtf8(c.caption));
            EXPECT_EQ(dialog->m_pageLines.m_nLoadLines, c.loadLines);
            EXPECT_EQ(dialog->m_pageLines.m_strLineStart, QStringLiteral("ST"));
            const auto enabled = [&](int id) {
                kxw::Wnd* control = dialog->m_pageLines.GetDlgItem(id);
                return control && control->IsWindowEnabled();
            };
            // The load mode has already decided whether lines are loaded, so this control is
            // locked in both cases.
            EXPECT_FALSE(enabled(KxRW5LoadDlgPage1::kLoadLinesId));
            // Mode 1 leaves the line code to the user and keeps the words locked. Mode 2 needs the
            // control words to build lines, so it locks the line code and opens the words.
            EXPECT_EQ(enabled(KxRW5LoadDlgPage1::kLineCodeId), c.mode == 1);
            EXPECT_EQ(enabled(KxRW5LoadDlgPage1::kStartId), c.mode == 2) << "mode 1: words only with line codes";
            d.click(IDOK);
        });
        ASSERT_EQ(file.Open(InstrumentFixture("POINTS.RW5"), 1), 1) << c.mode;
        EXPECT_EQ(file.GetLineSettings().loadLines, c.loadLines);
        EXPECT_EQ(file.GetLineSettings().words.close, QStringLiteral("CLO"));
        // No settings are given to the file by hand here, so the three lines of mode 2 show that
        // the dialog's settings took effect before the file was read.
        EXPECT_EQ(file.GetLineCount(), c.lines) << c.mode;
        file.Close();
    }
    // Only the mode 2 pass has loadLines 1 and it runs last, so the order of the cases matters.
    // Neither the initial -1 nor the 0 of mode 1 could pass for it.
    int stored = -1;
    app.GetPersist()->LoadKey(2, QStringLiteral("RW5Dialog"), QStringLiteral("LoadLines"), &stored);
    EXPECT_EQ(stored, 1);
}

TEST_F(KxRW5LoadDialogTest, ACancelledDialogReadsNothing)
{
    KxRW5File file(52, 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(file.Open(InstrumentFixture("POINTS.RW5"), 1), 0);
    // After a cancel Open returns 0 and no point store exists, so callers must check the result
    // before they use GetPoints.
    EXPECT_EQ(file.GetPoints(), nullptr);
}
} // namespace
