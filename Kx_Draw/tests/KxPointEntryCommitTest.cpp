// What the point entry tables do with their rows: the proposed names, the grid rows added with the validity their
// texts give (a position in parentheses is not valid, a height alone is a point), the list of the new points, the
// refused names, a refused row that takes the whole run back, the rows of geographic coordinates at the grid
// positions of the reference system with their list templates, and one undo for the whole run.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxLineReportsRecorder.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptedit/KxPointEntryCommit.h"
#include "ptedit/KxPointEntryGeo.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxpointentrycommittest
{
// Splits a row into its cells: name, east, north, height, code and then the attributes. Empty
// parts are kept, so "P3|||12.25|" gives a name, two empty cells, the height and an empty code.
// The text is read as UTF-8 because of the degree signs in the geographic rows.
QStringList EntryRow(const char* text)
{
    return QString::fromUtf8(text).split(u'|');
}

// The tests hand rows of text to KxPointEntryCommit, then look at the outcome it returns, the
// points in the project, the recorded questions and the recorded list rows. No dialog and no list
// file is involved.
class KxPointEntryCommitTest : public KxDataFoldersFixture
{
protected:
    // The index must belong to an existing point, as the result of GetPoint is not looked at here.
    tagPTITEM Point(std::int64_t index)
    {
        tagPTITEM item;
        project.GetPointArray()->GetPoint(index, &item);
        return item;
    }
    // Compares the stored names one by one and returns the first match, or -1 if there is none.
    std::int64_t Find(const char* name)
    {
        // The name is a field of 16 UTF-16 characters; its padding has to be trimmed off before
        // the comparison.
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            if (QString::fromUtf16(Point(i).name, 16).trimmed() == QString::fromUtf8(name)) return i;
        return -1;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    // Keeps each list row as one text, the template name, a bar and then the fields as "
    // NAME=value;", so tests can look for single fields.
    KxLineReportsRecorder reports;
};

TEST_F(KxPointEntryCommitTest, TheNextNameCountsUpInPlace)
{
    // Counting starts at the last character and carries to the left: in A1Z the Z turns to A and
    // the 1 to 2, in P9 the 9 turns to 0 and the P to Q. Where digits alone run over, the name
    // grows, as from 99 to 100.
    const std::pair<const char*, const char*> cases[] = {{"P17", "P18"}, {"P9", "Q0"}, {"A1Z", "A2A"},
                                                         {"99", "100"},  {"0", "1"},   {"9", "10"}};
    for (const auto& [typed, next] : cases)
        EXPECT_EQ(KxPointEntryCommit::ProposeName(QString::fromLatin1(typed)), QString::fromLatin1(next)) << typed;
}

TEST_F(KxPointEntryCommitTest, TheLastPointOfTheStoreGivesNameAndTexts)
{
    KxPointEntryCommit::PointTexts texts;
    // Without a point there is nothing to take over, and the call says so by returning false.
    EXPECT_FALSE(KxPointEntryCommit::LastPoint(project, texts)) << "an empty project proposes from the settings";
    kxcoortest::AddPoints(project, {{QStringLiteral("P17"), 100.0, 200.0, 12.5, 7, QString(), QString()}});
    ASSERT_TRUE(KxPointEntryCommit::LastPoint(project, texts));
    EXPECT_EQ(texts.name, QStringLiteral("P17"));
    // Compared as numbers, because the count of decimals in the texts is not what this test is
    // about.
    EXPECT_EQ(texts.x.toDouble(), 100.0);
    EXPECT_EQ(texts.y.toDouble(), 200.0);
    EXPECT_EQ(texts.z.toDouble(), 12.5);
    EXPECT_EQ(KxPointEntryCommit::ProposeName(texts.name), QStringLiteral("P18"));
}

TEST_F(KxPointEntryCommitTest, GridRowsBecomePointsWithTheValidityOfTheirTexts)
{
    // The six rows cover a full point, a position in parentheses, a height alone, a missing name,
    // a name without coordinates and a position without height. The fourth and the fifth give no
    // point, which leaves four.
    const std::vector<QStringList> rows = {EntryRow("P1|100.000|200.000|10.5|"),
                                           EntryRow("P2|(110.0)|(210.0)||"),
                                           EntryRow("P3|||12.25|"),
                                           EntryRow("|1|2|3|"),
                                           EntryRow("P5||||"),
                                           EntryRow("P6|120.000|220.000||")};
    const KxPointEntryCommit::Outcome outcome =
        KxPointEntryCommit::AddGridRows(project, rows, true, &reports, feedback);
    EXPECT_EQ(outcome.added, 4);
    EXPECT_EQ(outcome.listed, 4);
    // -1 means that no row was refused; rows passed over do not count as refused.
    EXPECT_EQ(outcome.refusedRow, -1);
    ASSERT_EQ(project.GetPointCount(), 4) << "rows without a name or without any coordinate are passed over";
    const struct
    {
        // P1 has all three bits, 7. The parentheses of P2 leave bit 1 alone, the height of P3 is
        // bit 4, and the valid position of P6 is bits 1 and 2, together 3.
        const char* name;
        std::uint32_t validity;
        double x, y, z;
    } expected[] = {{"P1", 7, 100.0, 200.0, 10.5},
                    {"P2", 1, 110.0, 210.0, 0.0},
                    {"P3", 4, 0.0, 0.0, 12.25},
                    {"P6", 3, 120.0, 220.0, 0.0}};
    for (const auto& e : expected) {
        const std::int64_t index = Find(e.name);
        ASSERT_GE(index, 0) << e.name;
        const tagPTITEM item = Point(index);
        EXPECT_EQ(item.validity & 7u, e.validity) << e.name;
        // Coordinates are compared only where the validity says they exist; the zeros in the table
        // above are mere fillers.
        if (e.validity & 1u) {
            EXPECT_DOUBLE_EQ(item.x, e.x) << e.name;
            EXPECT_DOUBLE_EQ(item.y, e.y) << e.name;
        }
        if (e.validity & 4u) {
            EXPECT_DOUBLE_EQ(item.z, e.z) << e.name;
        }
    }
    // The last row added is P6, whose height is empty; an earlier height must not remain in the
    // outcome.
    EXPECT_EQ(outcome.x, QStringLiteral("120.000")) << "the texts of the last row added are kept";
    EXPECT_EQ(outcome.z, QString());
}

TEST_F(KxPointEntryCommitTest, TheNewPointsAreListedAsNewPoints)
{
    KxPointEntryCommit::AddGridRows(project, {EntryRow("P1|100.000|200.000|10.5|")}, true, &reports, feedback);
    ASSERT_EQ(reports.rows.size(), 1);
    const QString row = reports.rows[0];
    EXPECT_TRUE(row.startsWith(QStringLiteral("CoorBase.ListChangedPoints|"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral(" $NAME=P1;"))) << row.toStdString();
    // The fields carry the texts as typed: 10.5 is not filled up to three decimals.
    EXPECT_TRUE(row.contains(QStringLiteral(" EAST=100.000; NORTH=200.000; HEIGHT=10.5;"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral(" $REMARK=Punkt neu;"))) << row.toStdString();

    // The recorder collects over several calls, so it is emptied before the second run.
    reports.rows.clear();
    KxPointEntryCommit::AddGridRows(project, {EntryRow("P2|100.000|210.000||")}, false, &reports, feedback);
    EXPECT_TRUE(reports.rows.isEmpty()) << "without the list switch nothing is listed";
    EXPECT_GE(Find("P2"), 0) << "but the point is added";
}

TEST_F(KxPointEntryCommitTest, OneUndoTakesBackTheWholeTable)
{
    // A point from before the run shows that the undo removes the table's points and nothing else.
    kxcoortest::AddPoints(project, {{QStringLiteral("A"), 1.0, 2.0, 3.0, 7, QString(), QString()}});
    KxPointEntryCommit::AddGridRows(
        project, {EntryRow("P1|100.0|200.0|1|"), EntryRow("P2|110.0|200.0|2|"), EntryRow("P3|120.0|200.0|3|")}, false,
        nullptr, feedback);
    ASSERT_EQ(project.GetPointCount(), 4);
    // If each row were an undo step of its own, three points would remain here instead of one.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), 1);
    EXPECT_GE(Find("A"), 0);
}

TEST_F(KxPointEntryCommitTest, ARefusedRowTakesTheRunBackAndIsNamed)
{
    feedback.AnswerNext(0); // the range question: do not go on
    const KxPointEntryCommit::Outcome outcome = KxPointEntryCommit::AddGridRows(
        project, {EntryRow("P1|100.0|200.0|1|"), EntryRow("P2|1e9|200.0|2|"), EntryRow("P3|120.0|200.0|3|")}, true,
        &reports, feedback);
    // Rows are counted from zero, so 1 is the row of P2, whose east value 1e9 raised the question.
    EXPECT_EQ(outcome.refusedRow, 1);
    // P1 was accepted before the refusal, but it is taken back with the run and therefore not
    // counted.
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(project.GetPointCount(), 0) << "no half-added table";
    // One question means that the run ended at the refused row and did not go on to ask about
    // others.
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(reports.rows.isEmpty()) << "nothing is listed for a run taken back";
}

TEST_F(KxPointEntryCommitTest, TheFirstRefusedNameIsFoundWithTheStoresMessage)
{
    // The row without a name is passed over, so the first refused one is P*3 at index 2. P;4 comes
    // after it and gives no message of its own.
    const std::vector<QStringList> rows = {EntryRow("P1|1|2||"), EntryRow("|1|2||"), EntryRow("P*3|1|2||"),
                                           EntryRow("P;4|1|2||")};
    EXPECT_EQ(KxPointEntryCommit::FirstRefusedName(rows, feedback), 2);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("'P*3'"))) << feedback.Messages()[0].toStdString();
    EXPECT_EQ(KxPointEntryCommit::FirstRefusedName({rows[0], rows[1]}, feedback), -1);
}

TEST_F(KxPointEntryCommitTest, ANameLongerThanTheFieldIsRefusedBeforeItIsCut)
{
    // Both names end in the same 16 characters: cut into the field they would become one point.
    const std::vector<QStringList> rows = {EntryRow("AAB-STRASSE-NORD-17|1|2||"), EntryRow("XB-STRASSE-NORD-17|1|2||")};
    EXPECT_EQ(KxPointEntryCommit::FirstRefusedName(rows, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("\"AAB-STRASSE-NORD-17\" ist länger als 16 Zeichen")))
        << feedback.Messages()[0].toStdString();
    // The limit itself is still allowed; a name is refused from 17 characters on.
    EXPECT_EQ(KxPointEntryCommit::FirstRefusedName({EntryRow("B-STRASSE-NORD-1|1|2||")}, feedback), -1)
        << "16 characters fit";
}

TEST_F(KxPointEntryCommitTest, AttributesAndCodeMakeTheObjectInfo)
{
    // The new code's type is made without the single object-type dialog.
    const kxcoortest::FixtureTypes fixture;
    // The fifth cell is the code, and the cells after it are the attributes in their order.
    const tag_OBJINFO info =
        KxPointEntryCommit::ObjectInfo(KxCoreServices::Get().GetObjectTypes(), EntryRow("P1|1|2||B12|rot|7"));
    // Stops the test before the pointer is used in the next line.
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("B12"));
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(info.attributes, parts);
    // A lower limit is enough, since the split may give more parts than the two that were typed.
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(parts[0], QStringLiteral("rot"));
    EXPECT_EQ(parts[1], QStringLiteral("7"));
}

// Adds a reference system to the fixture, so that geographic and geocentric rows can be turned
// into grid positions.
class KxPointEntryCommitGeoTest : public KxPointEntryCommitTest
{
protected:
    void SetUp() override
    {
        KxPointEntryCommitTest::SetUp();
        // Must succeed before any row is added, because the expected grid values hold for this
        // definition.
        ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    }
    // Makes a new converter for the given kind on each call and always asks for the list, so the
    // recorded rows show which templates a kind uses.
    KxPointEntryCommit::Outcome AddRows(int kind, const std::vector<QStringList>& rows)
    {
        const KxPointEntryGeo geo(project.GetDatum(0), kind, &KxHexEdit::ReadAngle);
        return KxPointEntryCommit::AddGeoRows(project, geo, rows, true, &KxHexEdit::ReadAngle, &reports, feedback);
    }
    // Gives the template name of each recorded row, the part before the first bar, in the order of
    // writing.
    QStringList Templates() const
    {
        QStringList names;
        for (const QString& row : reports.rows)
            names << row.section(u'|', 0, 0);
        return names;
    }
};

// Grid values from cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80:
// 9.123456789 51.2345678901 210.5 -> 508619.158688 5675917.490330.
TEST_F(KxPointEntryCommitGeoTest, GeographicRowsBecomeGridPointsWithOrWithoutHeight)
{
    // G2 is G1 without a height, and G3 lacks its longitude. Two points are therefore added and
    // two are counted in the heading.
    const KxPointEntryCommit::Outcome outcome =
        AddRows(KxPointEntryGeo::kLocalGeographic,
                {EntryRow("G1|9°123456789|51°2345678901|210.5|"), EntryRow("G2|9°123456789|51°2345678901||"),
                 EntryRow("G3||51°2345678901|10|")});
    EXPECT_EQ(outcome.added, 2) << "an incomplete row is passed over";
    const tagPTITEM withHeight = Point(Find("G1"));
    EXPECT_EQ(withHeight.validity & 7u, 7u);
    // The east value carries the zone number in front: zone 32 and 508619.158688 give
    // 32508619.158688.
    EXPECT_NEAR(withHeight.x, 32508619.158688, 1e-3);
    EXPECT_NEAR(withHeight.y, 5675917.490330, 1e-3);
    EXPECT_NEAR(withHeight.z, 210.5, 1e-3);
    // A geographic row without a height still gives a valid position, bits 1 and 2.
    EXPECT_EQ(Point(Find("G2")).validity & 7u, 3u);

    ASSERT_GE(Templates().size(), 2);
    EXPECT_EQ(Templates().front(), QStringLiteral("Wgs.EntryPoints2"));
    EXPECT_TRUE(reports.rows.front().contains(QStringLiteral(" COUNT=2;")));
    EXPECT_EQ(Templates().back(), QStringLiteral("Wgs.EntryPoints3"));
    // The longitude is listed in gon: 9.123456789 degrees divided by 0.9 is about 10.1371742.
    EXPECT_NEAR(reports.Value(reports.rows.size() - 1, QStringLiteral("LONG")), 9.123456789 / 0.9, 1e-4);
    EXPECT_NEAR(reports.Value(reports.rows.size() - 1, QStringLiteral("EAST")), 32508619.158688, 1e-3);

    project.Undo();
    EXPECT_EQ(project.GetPointCount(), 0) << "one undo takes back the whole run";
}

TEST_F(KxPointEntryCommitGeoTest, WgsListsBeginWithTheirOwnTemplate)
{
    // The heading and the rows vary separately: kinds 2 and 4 share the first heading, while kinds
    // 3 and 4 share the row template for X, Y and Z.
    const struct
    {
        int kind;
        const char* row;
        const char* head;
        const char* rows;
    } cases[] = {{2, "W1|10°25|53°5|45.678|", "Wgs.EntryPoints1", "Wgs.EntryPoints3"},
                 {4, "W2|4100000|700000|4830000|", "Wgs.EntryPoints1", "Wgs.EntryPoints4"},
                 {3, "W3|3934000.5|623000.25|4965000.75|", "Wgs.EntryPoints2", "Wgs.EntryPoints4"}};
    for (const auto& c : cases) {
        // Without this, front() would still be the heading of the first case.
        reports.rows.clear();
        EXPECT_EQ(AddRows(c.kind, {EntryRow(c.row)}).added, 1) << c.kind;
        ASSERT_GE(Templates().size(), 2) << c.kind;
        EXPECT_EQ(Templates().front(), QString::fromLatin1(c.head)) << c.kind;
        EXPECT_EQ(Templates().back(), QString::fromLatin1(c.rows)) << c.kind;
    }
}

TEST_F(KxPointEntryCommitGeoTest, NothingHappensWhileNoKindIsChosen)
{
    // The row is complete, so it can only be the missing kind that keeps the point from being
    // added.
    EXPECT_EQ(AddRows(KxPointEntryGeo::kNone, {EntryRow("G1|9°1|51°2|1|")}).added, 0);
    EXPECT_EQ(project.GetPointCount(), 0);
    EXPECT_TRUE(reports.rows.isEmpty());
}
} // namespace kxpointentrycommittest
