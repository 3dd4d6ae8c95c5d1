// The MAS80 file: the fixtures written by data/mas/make_mas_fixtures.py are read into their points and polylines,
// the writer writes the "-" marks of the vertices byte for byte, the column ranges are checked all or none.

#include "mas/KxMasFile.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "mas/KxMasDecision.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
QString MasFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("mas/") + QString::fromUtf8(name));
}

/// The default columns with attributes 1 and 2 in columns 31-35 and 36-40.
KxMasColumns MasTwoAttributes()
{
    // The two ranges are written differently on purpose: a blank separates the columns as well as
    // a hyphen does. The attributes follow one another from kFirstAttribute, so the index after it
    // is attribute 2.
    KxMasColumns columns = KxMasColumns::Defaults();
    columns.texts[KxMasColumns::kFirstAttribute] = QStringLiteral("31-35");
    columns.texts[KxMasColumns::kFirstAttribute + 1] = QStringLiteral("36 40");
    return columns;
}

// Load opens, reads and closes a file in one go; the feedback belongs to the fixture, so
// questions, notes and a decision handler set earlier in the test still apply to later calls.
class KxMasFileTest : public kxrebtest::FileTest
{
protected:
    /// Read with the default columns, or `interactive` with those the feedback's decision answers.
    std::vector<kxrebtest::ReadPoint> Load(const QString& path, int polylines, bool interactive = false)
    {
        // With 1 the records marked with "-" are gathered into polylines; with 0 every record is
        // handed out as a plain point.
        KxMasFile file(polylines);
        file.SetFeedback(&feedback);
        // An interactive load needs a handler set with DecideWith beforehand, as the columns come
        // from its answer.
        file.SetShowDialog(interactive ? 1 : 0);
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    KxRecordingFeedback feedback;
};

// The file has no record for the polyline itself: the reader puts a header with validity 0x20 in
// front of the vertices, names it MAS-0001 and gives it their code. The points carry validity 7
// for all three coordinates; N1 has 3, since its height is missing and the 0 is just a filler.
TEST_F(KxMasFileTest, PlainPointsComeFirstThenThePolylineUpToTheFirstRecordWithoutDash)
{
    // V1 and V2 carry "-", V3 ends the polyline; Q1 and Q2 without "-" stay plain points; the unnamed records
    // become LEER_001 and LEER_002 (the second with a decimal comma); N1 has no height; the line of 60
    // characters and the line beginning with "2" are no records.
    kxrebtest::ExpectPoints(Load(MasFixture("read.mas"), 1),
                            {{u"              P1", 100, 200, 10, 7, "3"},
                             {u"              Q1", 5, 6, 7, 7, "5"},
                             {u"              Q2", 5.5, 6.5, 7.5, 7, "5"},
                             {u"        LEER_001", 1.125, 3, 4, 7, "5"},
                             {u"        LEER_002", 2.25, 3, 4, 7, "5"},
                             {u"              N1", 8, 9, 0, 3, ""},
                             {u"        MAS-0001", 0, 0, 0, 0x20, "7"},
                             {u"              V1", 1, 2, 3, 7, "7"},
                             {u"              V2", 1.5, 2.5, 3, 7, "7"},
                             {u"              V3", 2, 3, 3, 7, "7"}},
                            true);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxMasFileTest, ThePointFileReadsEveryRecordAsAPointInFileOrder)
{
    // Nine records, one fewer than with polylines, because no header is added, and the vertices
    // stay between P1 and Q1 where the file has them.
    QStringList names;
    for (const kxrebtest::ReadPoint& point : Load(MasFixture("read.mas"), 0))
        names << point.name.trimmed();
    EXPECT_EQ(names, QString::fromUtf8("P1 V1 V2 V3 Q1 Q2 LEER_001 LEER_002 N1").split(u' '));
}

TEST_F(KxMasFileTest, TheWriterMarksEveryVertexButTheLastOfEachPolyline)
{
    // P0 and PA before any polyline carry no "-"; the arc record is dropped and the height-only point left out (one
    // warning with the count); halves of the third decimal go away from zero.
    const std::vector<kxrebtest::Point> records = {
        {u"              P0", 512345.6785, 412345.0004, 0, 3, "3"}, {u"              PA", 1, 2, 3, 7, "3"},
        {u"        MAS-0001", 0, 0, 0, 0x20, "7"},
        {u"              V1", 10, 20, 1.5, 7, "7"},                  {u"                ", 5, 0, 0, 1, ""},
        {u"              V2", 11, 21, 1.25, 7, "7"},                 {u"              H1", 0, 0, 5, 4, "7"},
        {u"              V3", 12, 22, -1.0005, 7, "7"},              {u"        MAS-0002", 0, 0, 0, 0x20, "9"},
        {u"              W1", 30, 40, 2, 7, "9"},                    {u"              W2", 31, 41, 2, 7, "9"},
    };
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("out.mas"), records), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("out.mas")).toStdString(), kxrebtest::Bytes(MasFixture("written.mas")).toStdString());
    // The points left out are reported by a note after the saving, not by a question, so that a
    // run without dialogs is not held up.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(
        QString::fromUtf8("Achtung: 1 Punkte ohne gültige Lage wurden nicht gespeichert.")));
}

// The code field has the four columns 17-20. On a vertex the last one is needed for the dash, so
// ABCD is written as ABC and "-"; X2 ends the polyline, needs no dash and keeps ABCD. The name of
// ten characters is cut to the eight its columns hold.
TEST_F(KxMasFileTest, ACodeFillingItsFieldOnAVertexIsCutForTheDashAndALongNameToItsColumns)
{
    const std::vector<kxrebtest::Point> records = {
        {u"        MAS-0001", 0, 0, 0, 0x20, "ABCD"},
        {u"      ABCDEFGHIJ", 1, 2, 3, 7, "ABCD|a1|b2"},
        {u"              X2", 1.5, 2.5, 3.5, 7, "ABCD|a1"},
    };
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    // Dialogs are not switched off here, so the file asks for its columns and receives those with
    // the two attributes.
    feedback.DecideWith([](KxDecision& decision) {
        dynamic_cast<KxMasDecision&>(decision).columns = MasTwoAttributes();
        return true;
    });
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("cut.mas"), records), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("cut.mas")).toStdString(), kxrebtest::Bytes(MasFixture("cut.mas")).toStdString());
    const QStringList messages = feedback.Messages();
    // Cut codes and cut names are counted and reported separately, one data record each.
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Achtung: Bei 1 Datensätzen wurden der Code oder Attributwerte")));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("Bei 1 Datens"))) << messages[1].toStdString();

    // Read with the same columns, which the handler set above still answers; with the defaults a1
    // and b2 would not be found. The polyline's header shows the code and attributes as the first
    // vertex has them in the file, cut to ABC.
    kxrebtest::ExpectPoints(Load(MasFixture("cut.mas"), 1, true),
                            {{u"        MAS-0001", 0, 0, 0, 0x20, "ABC|a1|b2"},
                             {u"        ABCDEFGH", 1, 2, 3, 7, "ABC|a1|b2"},
                             {u"              X2", 1.5, 2.5, 3.5, 7, "ABCD|a1"}},
                            true);
}

TEST_F(KxMasFileTest, AValueTooWideForItsColumnsFailsTheSaveAndKeepsTheOldFile)
{
    kxrebtest::WriteText(Path("old.mas"), "old content\r\n");
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    const tag_OBJINFO info = kxrebtest::Info("1");
    ASSERT_EQ(file.Open(Path("old.mas"), 4), 1);
    EXPECT_EQ(file.Write(u"              P1", 1.0, 2.0, 0.0, 3, &info, nullptr), 1);
    // Write answers 1 even for the value that does not fit, because the points are held back until
    // the closing. A caller that checks just the answers of Write would miss the failure.
    EXPECT_EQ(file.Write(u"              P2", 1.0e12, 2.0, 0.0, 3, &info, nullptr), 1) << "held";
    // This is where the file is written and the width found too small. The old content is still
    // there afterwards, so a failed save costs the user nothing of the former file.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(kxrebtest::Bytes(Path("old.mas")), QByteArray("old content\r\n"));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("Der Punkt P2")));
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("nicht geschrieben")));
}

// A text such as "9,20" counts columns from 1 with both ends included; the field counts from 0 and
// has a width, so it becomes start 8 and width 12. The coordinates need at least five columns:
// 58-62 is taken, 58-61 and 22-25 are not. An empty text or a start of 0 switches the code off
// with width 0, but is refused for the name, which cannot be missing.
TEST_F(KxMasFileTest, RangesAreTakenAllOrNone)
{
    const struct
    {
        int range;
        const char* text;
        bool valid;
        KxMasColumns::Field field;
    } cases[] = {
        {KxMasColumns::kName, "1-8", true, {0, 8}},   {KxMasColumns::kName, "9,20", true, {8, 12}},
        {KxMasColumns::kName, "0-5", false, {}},      {KxMasColumns::kName, "9-79", false, {}},
        {KxMasColumns::kName, "16-9", false, {}},     {KxMasColumns::kName, "", false, {}},
        {KxMasColumns::kEast, "58-62", true, {57, 5}}, {KxMasColumns::kEast, "58-61", false, {}},
        {KxMasColumns::kHeight, "22-25", false, {}},  {KxMasColumns::kCode, "", true, {0, 0}},
        {KxMasColumns::kCode, "0-5", true, {0, 0}},   {KxMasColumns::kCode, "40-30", false, {}},
        {KxMasColumns::kCode, "70-79", false, {}},    {KxMasColumns::kCode, "5", false, {}},
        {KxMasColumns::kFirstAttribute + 7, "31 35", true, {30, 5}},
    };
    for (const auto& c : cases) {
        KxMasColumns columns = KxMasColumns::Defaults();
        columns.texts[static_cast<std::size_t>(c.range)] = QString::fromUtf8(c.text);
        KxMasColumns::Fields fields{};
        // A value no range can produce. The name's range is valid in the cases that break another
        // one, so finding 99 afterwards shows that one bad range keeps the good ones from being
        // taken over too.
        fields[KxMasColumns::kName] = {99, 99};
        EXPECT_EQ(columns.Apply(fields), c.valid) << c.range << " " << c.text;
        if (!c.valid) {
            EXPECT_EQ(fields[KxMasColumns::kName].start, 99) << "left as it was: " << c.text;
            continue;
        }
        EXPECT_EQ(fields[static_cast<std::size_t>(c.range)].start, c.field.start) << c.text;
        EXPECT_EQ(fields[static_cast<std::size_t>(c.range)].width, c.field.width) << c.text;
    }
}

TEST_F(KxMasFileTest, TheDialogAnswerSetsTheColumnsAndInvalidRangesRefuseTheFile)
{
    feedback.DecideWith([](KxDecision& decision) {
        auto& ranges = dynamic_cast<KxMasDecision&>(decision);
        EXPECT_TRUE(ranges.IsReading());
        EXPECT_EQ(ranges.GetText(), QStringLiteral("Import MAS80"));
        EXPECT_EQ(ranges.columns.texts[KxMasColumns::kCode], QStringLiteral("17-20"));
        // Without code columns there is no place where a "-" could be found, so no record can be a
        // vertex and all nine come as plain points without a header.
        ranges.columns.texts[KxMasColumns::kCode].clear();
        return true;
    });
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(MasFixture("read.mas"), 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    ASSERT_EQ(read.size(), 9u) << "without code columns no record is a vertex";
    for (const kxrebtest::ReadPoint& point : read)
        EXPECT_TRUE(KxObjInfoText::ToString(point.info).isEmpty()) << point.name.toStdString();
    // One opening asks once, and the reading of the records asks nothing further.
    EXPECT_EQ(feedback.Decisions().size(), 1);

    feedback.DecideWith([](KxDecision& decision) {
        // This range runs beyond the last column allowed, so the answer is confirmed but cannot be
        // applied.
        dynamic_cast<KxMasDecision&>(decision).columns.texts[KxMasColumns::kEast] = QStringLiteral("58-90");
        return true;
    });
    KxMasFile refused(1);
    refused.SetFeedback(&feedback);
    // The ranges are checked before the target is created: the opening for writing fails and
    // leaves no empty file behind.
    EXPECT_EQ(refused.Open(Path("new.mas"), 4), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("'von-nach'")));
    EXPECT_FALSE(QFileInfo::exists(Path("new.mas")));
}

TEST_F(KxMasFileTest, WithoutDialogTheStoredRangesApplyAndNothingIsAsked)
{
    // Only the two attribute ranges are stored; name, code and coordinates stay at their defaults,
    // and the fixture still reads correctly.
    kxrebtest::Settings settings;
    QString first = QStringLiteral("31-35");
    QString second = QStringLiteral("36-40");
    settings.persist.SaveKey(1, QStringLiteral("MasFileDialog"), QStringLiteral("ATTR1"), &first);
    settings.persist.SaveKey(1, QStringLiteral("MasFileDialog"), QStringLiteral("ATTR2"), &second);
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    // Has to be set before Open, since with the dialog off that is when the stored ranges are
    // fetched.
    file.SetPersist(&settings.persist);
    ASSERT_EQ(file.Open(MasFixture("cut.mas"), 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    ASSERT_EQ(read.size(), 3u);
    // Index 0 is the polyline's header, so this is the first vertex. Its attributes a1 and b2 can
    // only come from the stored columns.
    EXPECT_EQ(KxObjInfoText::ToString(read[1].info), QStringLiteral("ABC|a1|b2"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(feedback.Decisions().isEmpty());
}

TEST_F(KxMasFileTest, AForeignFileIsNamedAndRefusedInBatch)
{
    // The first line begins with "1" but has just 60 characters, too few for a record, and the
    // second is no record either. With no record at all the file counts as foreign.
    kxrebtest::WriteText(Path("foreign.mas"), QByteArray("1") + QByteArray(59, 'x') + "\r\nhello\r\n");
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    // The column dialog is confirmed, so the refusal below comes from the content of the file and
    // not from a cancelled dialog.
    feedback.DecideWith([](KxDecision&) { return true; });
    EXPECT_EQ(file.Open(Path("foreign.mas"), 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.helpId, 6720u);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("MAS80 bzw. EF800")));
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("foreign.mas")));

    // Set up before the refusal, so that the reports made during it are caught.
    const kxrebtest::BatchReports reports;
    KxMasFile batch(0);
    kxrebtest::ExpectBatchRefusal(batch, Path("foreign.mas"), reports);
}

TEST_F(KxMasFileTest, TheRegistryMakesBothTypes)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    // One class serves both types, and the type handed to the registry has to come back from
    // GetType. The extension is in upper case here and must not matter.
    for (const int type : {KxMasFile::kPointType, KxMasFile::kLineType}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path("ANY.MAS"), static_cast<unsigned>(type), &store, 0, feedback);
        auto* mas = dynamic_cast<KxMasFile*>(file.get());
        ASSERT_NE(mas, nullptr) << type;
        EXPECT_EQ(mas->GetType(), type);
        EXPECT_EQ(mas->CanBatch(), 3);
        EXPECT_EQ(mas->HasLoadDialog(), 1);
        EXPECT_EQ(mas->HasSaveDialog(), 1);
        // In line with the writer, which drops an arc record inside a polyline.
        EXPECT_EQ(mas->CanHandleArcsInLines(), 0);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
