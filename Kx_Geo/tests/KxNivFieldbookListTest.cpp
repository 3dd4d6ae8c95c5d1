// The fieldbook lists of levelling lines: the rows of tests/data/niv/lists/fieldbook.z against the numpy sums of
// make-fieldbook.py (its output is quoted in the tables), the header, the sums, the empty fields, the missing
// templates, and the lists through the program's own templates without a question of the template writer.

#include "KxObsListFiles.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "niv/KxNivFieldbookList.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace kxnivfieldbooklisttest
{
/// Records the templates loaded and their rows: a row starts with every "$NAME".
class ListReports : public KxReports
{
public:
    using Row = QMap<QString, QString>;
    // One loaded template with the values set while it was the last one loaded. The tests read
    // these in load order to tell header, section and sums lists apart.
    struct List
    {
        QString name;
        QList<Row> rows;
    };

    // A name in missing returns 0 and starts no list, so values set after a refused load would
    // land in the list loaded before it. Otherwise a new empty list becomes the target of
    // SetListValue.
    int LoadTemplate(const QString& name, int) override
    {
        if (missing.contains(name)) return 0;
        lists.append({name, {}});
        return 1;
    }
    /// Fields set empty are not recorded: a row holds what it shows.
    void SetListValue(const QString& name, const QString& text) override
    {
        // last() needs a non-empty list, so a value set before a template has been loaded is
        // dropped.
        if (lists.isEmpty()) return;
        QList<Row>& rows = lists.last().rows;
        // A $NAME opens a new row, and so does the first value of a list even if it is another
        // field. The row is appended before the text is tested, so an empty $NAME still opens one.
        if (rows.isEmpty() || name == QStringLiteral("$NAME")) rows.append(Row());
        if (!text.isEmpty()) rows.last()[name] = text;
    }
    // QString::number without a format gives up to six significant digits, 1.2345 becoming
    // "1.2345". An expected "1.2345000" can therefore match only if the list code passes its own
    // formatted text. A zero is recorded as "0" and does not count as empty.
    void SetListValue(const QString& name, double value) override { SetListValue(name, QString::number(value)); }
    void SetListValue(const QString& name, std::int64_t value) override { SetListValue(name, QString::number(value)); }
    int OutputList(int) override { return 1; }

    QSet<QString> missing;
    // Not cleared between calls: a second ListFieldbook on the same recorder appends its lists
    // behind those of the first.
    QList<List> lists;
};

// Pads the name on the left to 16 characters, so "A" becomes 15 blanks and "A". Members not set
// here keep the defaults of NIVSIGHT, and a test can fill them in afterwards.
NIVSIGHT Sight(int kind, const char* name, double distance, double reading)
{
    NIVSIGHT s;
    s.kind = kind;
    s.name = QString::fromLatin1(name).rightJustified(16);
    s.distance = distance;
    s.reading = reading;
    return s;
}
} // namespace kxnivfieldbooklisttest

using kxnivfieldbooklisttest::ListReports;

class KxNivFieldbookListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies may dereference
        // GetLine(0) and GetLine(1) without a check of their own. The parts are loaded after the
        // preload has succeeded.
        ASSERT_TRUE(data.Preload(kxtest::DataPath(QStringLiteral("niv/lists/fieldbook.z")), KxNivData::kLongLines,
                                 nullptr, nullptr, nullptr));
        ASSERT_TRUE(data.LoadParts(nullptr, 0, 100, nullptr));
        ASSERT_EQ(data.GetLineCount(), 2);
        // Replaces the reports object given to the constructor. It has to happen before
        // ListFieldbook, or the rows would not reach the recorder.
        data.SetReports(&reports);
    }

    // Declared before data, which is constructed with a reference to it: members are built in
    // declaration order and destroyed in reverse.
    KxRecordingFeedback feedback;
    KxNivData data{nullptr, feedback, KxCoreServices::Get().GetReports(1)};
    ListReports reports;
};

TEST_F(KxNivFieldbookListTest, SimpleRowsEqualTheNumpySums)
{
    KxNivLine& line = *data.GetLine(0);
    ASSERT_EQ(line.GetPartCount(), 2);
    // A first argument of 0 gives the simple form with templates 1, 3 and 5; a 1 gives the
    // two-scale form with templates 2, 4 and 6.
    ASSERT_EQ(line.ListFieldbook(0, 0), 1);
    // One header, one list for each of the two sections and one list of sums.
    ASSERT_EQ(reports.lists.size(), 4);
    EXPECT_EQ(reports.lists[0].name, QStringLiteral("Niv.ListLine1"));
    EXPECT_EQ(reports.lists[1].name, QStringLiteral("Niv.ListLine3"));
    EXPECT_EQ(reports.lists[2].name, QStringLiteral("Niv.ListLine3"));
    EXPECT_EQ(reports.lists[3].name, QStringLiteral("Niv.ListLine5"));

    // make-fieldbook.py, "L1 simple rows": the key of the reading, the reading, HDIFF, HEIGHT, DIST.
    struct Row
    {
        const char* name;
        // The column that must hold the reading: BACK, FORE or INTER. The loop also checks that
        // the other two are absent from the row.
        const char* key;
        const char* reading;
        // An empty string stands for a field the row does not show, as on back sights: value()
        // returns an empty string for a key that was not recorded.
        const char* hdiff;
        // Heights restart at 0 in each section. In the first, 1.2345 - 0.9876 gives 0.2469, S1
        // gets 0.2469 + 1.5 - 1.1111 = 0.6358, and B gets 0.2469 + 1.5 - 1.4 = 0.3469. S1 does not
        // alter the height carried on to B.
        const char* height;
        const char* dist;
    } expected[] = {
        {"A", "BACK", "1.2345000", "", "0.00000", "30.0000"},
        {"WP 01", "FORE", "0.9876000", "0.2469000", "0.2469000", "28.0000"},
        {"WP 01", "BACK", "1.5000000", "", "", "25.0000"},
        {"S1", "INTER", "1.1111000", "", "0.6358000", "12.0000"},
        {"B", "FORE", "1.4000000", "0.1000000", "0.3469000", "26.0000"},
        {"B", "BACK", "1.3000000", "", "0.00000", "20.0000"},
        {"C", "FORE", "1.1000000", "0.2000000", "0.2000000", "0.0000"},
    };
    // Rows 0 to 4 belong to the first section and rows 5 and 6 to the second, which is why B
    // appears twice, as the end of one and the start of the other.
    QList<ListReports::Row> rows = reports.lists[1].rows + reports.lists[2].rows;
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const Row& e = expected[i];
        const ListReports::Row& r = rows[i];
        // Just the name is trimmed. The numbers are compared as text, so a change in the number of
        // decimals fails the test too.
        EXPECT_EQ(r.value(QStringLiteral("$NAME")).trimmed(), QString::fromLatin1(e.name)) << i;
        EXPECT_EQ(r.value(QString::fromLatin1(e.key)), QString::fromLatin1(e.reading)) << i;
        EXPECT_EQ(r.value(QStringLiteral("HDIFF")), QString::fromLatin1(e.hdiff)) << i;
        EXPECT_EQ(r.value(QStringLiteral("HEIGHT")), QString::fromLatin1(e.height)) << i;
        EXPECT_EQ(r.value(QStringLiteral("DIST")), QString::fromLatin1(e.dist)) << i;
        int readings = 0;
        for (const char* key : {"BACK", "FORE", "INTER"})
            readings += r.contains(QString::fromLatin1(key)) ? 1 : 0;
        EXPECT_EQ(readings, 1) << i;
    }
    // The last row of each section carries the section's height difference.
    EXPECT_EQ(reports.lists[1].rows.last().value(QStringLiteral("HEIGHT")).toDouble(),
              QString::number(line.GetPart(0)->GetHeightDifference(), 'f', 7).toDouble());

    // "L1 sums": DSUM=149.0000 DSUMBACK=75.0000 DSUMFORE=74.0000 BSUM=4.0345000 FSUM=3.4876000 HDIFF=0.5469000.
    const ListReports::Row& sums = reports.lists[3].rows.value(0);
    EXPECT_EQ(sums.value(QStringLiteral("$NAME")), QStringLiteral("C"));
    // The back sights give 30 + 25 + 20 = 75. The fore sights give 28 + 26 + 20 = 74, so C enters
    // with 20, the length of its back sight, although its row shows 0.0000. The 12 of the
    // intermediate sight S1 is left out.
    EXPECT_EQ(sums.value(QStringLiteral("DSUM")), QStringLiteral("149.0000"));
    EXPECT_EQ(sums.value(QStringLiteral("DSUMBACK")), QStringLiteral("75.0000"));
    EXPECT_EQ(sums.value(QStringLiteral("DSUMFORE")), QStringLiteral("74.0000"));
    EXPECT_EQ(sums.value(QStringLiteral("BSUM")), QStringLiteral("4.0345000"));
    EXPECT_EQ(sums.value(QStringLiteral("FSUM")), QStringLiteral("3.4876000"));
    // The difference runs over both sections, 0.3469 + 0.2 = 0.5469, and equals BSUM - FSUM =
    // 4.0345 - 3.4876.
    EXPECT_EQ(sums.value(QStringLiteral("HDIFF")), QStringLiteral("0.5469000"));
}

TEST_F(KxNivFieldbookListTest, TwoScaleRowsEqualTheNumpySums)
{
    ASSERT_EQ(data.GetLine(1)->ListFieldbook(1, 0), 1);
    // This line yields a single section list between header and sums.
    ASSERT_EQ(reports.lists.size(), 3);
    EXPECT_EQ(reports.lists[0].name, QStringLiteral("Niv.ListLine2"));
    EXPECT_EQ(reports.lists[1].name, QStringLiteral("Niv.ListLine4"));
    EXPECT_EQ(reports.lists[2].name, QStringLiteral("Niv.ListLine6"));
    // make-fieldbook.py, "L2 two-scale rows".
    struct Row
    {
        const char* name;
        const char* left1;
        const char* right1;
        const char* left2;
        const char* right2;
        // The rise of one scale is its first reading less its second. In the second row the left
        // scale gives 1.1111 - 1.0 = 0.1111 and the right one 4.1266 - 4.0156 = 0.1110.
        const char* lrise;
        const char* rrise;
        // The mean of the two rises: (0.1111 + 0.1110) / 2 = 0.11105. Added to the 0.3580 of the
        // row before, it gives the height 0.46905.
        const char* hdiff;
        const char* height;
    } expected[] = {
        {"D", "1.2345000", "4.2500000", "0.8765000", "3.8920000", "0.3580000", "0.3580000", "0.3580000", "0.3580000"},
        {"WP 01", "1.1111000", "4.1266000", "1.0000000", "4.0156000", "0.1111000", "0.1110000", "0.1110500",
         "0.4690500"},
    };
    const QList<ListReports::Row>& rows = reports.lists[1].rows;
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const Row& e = expected[i];
        const ListReports::Row& r = rows[i];
        EXPECT_EQ(r.value(QStringLiteral("$NAME")).trimmed(), QString::fromLatin1(e.name)) << i;
        EXPECT_EQ(r.value(QStringLiteral("LEFT1")), QString::fromLatin1(e.left1)) << i;
        EXPECT_EQ(r.value(QStringLiteral("RIGHT1")), QString::fromLatin1(e.right1)) << i;
        EXPECT_EQ(r.value(QStringLiteral("LEFT2")), QString::fromLatin1(e.left2)) << i;
        EXPECT_EQ(r.value(QStringLiteral("RIGHT2")), QString::fromLatin1(e.right2)) << i;
        EXPECT_EQ(r.value(QStringLiteral("LRISE")), QString::fromLatin1(e.lrise)) << i;
        EXPECT_EQ(r.value(QStringLiteral("RRISE")), QString::fromLatin1(e.rrise)) << i;
        EXPECT_EQ(r.value(QStringLiteral("HDIFF")), QString::fromLatin1(e.hdiff)) << i;
        EXPECT_EQ(r.value(QStringLiteral("HEIGHT")), QString::fromLatin1(e.height)) << i;
        // A zero correction is shown as a number. The recorder drops empty fields, so an empty one
        // would fail here.
        EXPECT_EQ(r.value(QStringLiteral("LCORR1")), QStringLiteral("0.000")) << i;
        EXPECT_EQ(r.value(QStringLiteral("TCORR")), QStringLiteral("0.0000000")) << i;
    }
    // "L2 sums": BSUM=5.3611000 FSUM=4.8920500 HDIFF=0.4690500.
    const ListReports::Row& sums = reports.lists[2].rows.value(0);
    // The sums use the mean of both scales: (1.2345 + 4.25) / 2 + (1.1111 + 4.1266) / 2 = 2.74225
    // + 2.61885 = 5.3611. Adding up one scale alone would give another figure.
    EXPECT_EQ(sums.value(QStringLiteral("BSUM")), QStringLiteral("5.3611000"));
    EXPECT_EQ(sums.value(QStringLiteral("FSUM")), QStringLiteral("4.8920500"));
    EXPECT_EQ(sums.value(QStringLiteral("HDIFF")), QStringLiteral("0.4690500"));
}

TEST_F(KxNivFieldbookListTest, ReadingsOfOneScaleLeaveTheRightScaleEmpty)
{
    ASSERT_EQ(data.GetLine(0)->ListFieldbook(1, 0), 1);
    ASSERT_EQ(reports.lists.size(), 4);
    const QList<ListReports::Row> rows = reports.lists[1].rows + reports.lists[2].rows;
    // The two-scale form puts a back sight and its fore sight into one row, so the seven rows of
    // the simple form shrink to three. The intermediate sight S1 has no row.
    ASSERT_EQ(rows.size(), 3);
    for (const ListReports::Row& r : rows) {
        EXPECT_TRUE(r.contains(QStringLiteral("LEFT1")));
        for (const char* key : {"RIGHT1", "RCORR1", "RIGHT2", "RCORR2", "RRISE"})
            EXPECT_FALSE(r.contains(QString::fromLatin1(key))) << key;
    }
    // Row 1 is the set-up ending on B; its height agrees with that of the simple form.
    EXPECT_EQ(rows[1].value(QStringLiteral("HEIGHT")), QStringLiteral("0.3469000"));
}

TEST_F(KxNivFieldbookListTest, TheHeaderCountsTheForeSightsOfTheLineAndLeavesOutWhatIsNotGiven)
{
    ASSERT_EQ(data.GetLine(0)->ListFieldbook(0, 0), 1);
    ASSERT_EQ(data.GetLine(0)->ListFieldbook(1, 1), 1);
    // The first call fills lists 0 to 3 and the second starts at 4, so these are the headers of
    // the simple and the two-scale form.
    for (int list : {0, 4}) {
        const ListReports::Row& header = reports.lists[list].rows.value(0);
        // WP 01, B and C: the count runs over both sections, and the intermediate sight is not
        // included.
        EXPECT_EQ(header.value(QStringLiteral("ICOUNT")), QStringLiteral("3")) << list;
        EXPECT_EQ(header.value(QStringLiteral("$NAME")).trimmed(), QStringLiteral("L1")) << list;
        EXPECT_EQ(header.value(QStringLiteral("$NAME1")), QStringLiteral("A")) << list;
        EXPECT_EQ(header.value(QStringLiteral("$NAME2")), QStringLiteral("C")) << list;
        EXPECT_EQ(header.value(QStringLiteral("$INSTR")), QStringLiteral("4711")) << list;
        // The file has neither date nor weather records.
        for (const char* key : {"$DATE", "$TIME", "TEMP", "PRESS"})
            EXPECT_FALSE(header.contains(QString::fromLatin1(key))) << list << key;
    }
}

TEST(KxNivFieldbookList, DateAndWeatherOfTheSectionsFirstSights)
{
    using kxnivfieldbooklisttest::Sight;
    KxNivLine line(QStringLiteral("L"), 2);
    NIVSIGHT a = Sight(NIVSIGHT::kBack, "A", 30, 1.5);
    a.pressure = 1005;
    a.temperature = 12.25;
    a.time = 26000.5;
    // The section starting here has no time of its own, and its temperature of 14 replaces the
    // 12.25 of the section before.
    NIVSIGHT b = Sight(NIVSIGHT::kBack, "B", 30, 1.5);
    b.pressure = 50; // too low: the earlier section's pressure stays
    b.temperature = 14;
    line.InsertSight(0, a, 0);
    line.InsertSight(1, Sight(NIVSIGHT::kFore, "B", 30, 1.0), 0);
    line.InsertSight(0, b, 1);
    line.InsertSight(1, Sight(NIVSIGHT::kFore, "C", 30, 1.0), 1);
    for (int withTime : {0, 1}) {
        // A fresh recorder for each pass, so that list 0 is the header just written.
        ListReports reports;
        ASSERT_EQ(KxNivFieldbookList::ListHeader(line, reports, 0, withTime), 1);
        // value(0) returns an empty row when nothing was listed, so the checks fail instead of
        // reading out of range. The const reference keeps the temporary row alive to the end of
        // the loop body.
        const ListReports::Row& header = reports.lists.value(0).rows.value(0);
        EXPECT_EQ(header.value(QStringLiteral("PRESS")), QStringLiteral("1005.000"));
        EXPECT_EQ(header.value(QStringLiteral("TEMP")), QStringLiteral("14.000"));
        EXPECT_EQ(header.value(QStringLiteral("ICOUNT")), QStringLiteral("2"));
        EXPECT_EQ(header.contains(QStringLiteral("$DATE")), withTime == 1);
        EXPECT_EQ(header.contains(QStringLiteral("$TIME")), withTime == 1);
    }
}

TEST_F(KxNivFieldbookListTest, AMissingTemplateStopsTheList)
{
    for (const char* name : {"Niv.ListLine1", "Niv.ListLine3", "Niv.ListLine5"}) {
        // The assignment replaces the whole set, so in each round just one template is missing:
        // header, section, then sums.
        reports.missing = {QString::fromLatin1(name)};
        EXPECT_EQ(data.GetLine(0)->ListFieldbook(0, 0), 0) << name;
    }
    reports.missing = {QStringLiteral("Niv.ListLine4")};
    EXPECT_EQ(data.GetLine(1)->ListFieldbook(1, 0), 0);
    // A section without sights lists nothing and needs no template.
    KxNivPart empty;
    EXPECT_EQ(KxNivFieldbookList::ListPart(empty, reports, 0), 1);
}

// Adds nothing to its base; it gives the test below a suite name of its own.
class KxNivFieldbookListFileTest : public KxObsListFiles
{
};

TEST_F(KxNivFieldbookListFileTest, TheProgramsTemplatesTakeEveryValue)
{
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Preload(kxtest::DataPath(QStringLiteral("niv/lists/fieldbook.z")), KxNivData::kLongLines, nullptr,
                             nullptr, nullptr));
    ASSERT_TRUE(data.LoadParts(nullptr, 0, 100, nullptr));
    // Lists now go to the base class's reports object, whose files must be open before the first
    // list is written.
    data.SetReports(&Reports());
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_EQ(data.GetLine(0)->ListFieldbook(0, 1), 1);
    ASSERT_EQ(data.GetLine(1)->ListFieldbook(1, 1), 1);
    // Read after both lines were listed, so the one text holds the simple and the two-scale form.
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("WP 01"))) << list.toStdString();
    // 0.3469000 is the height of B in the first line, 0.4690500 the height at the end of the
    // second, and 149.0000 comes from the sums of the first.
    EXPECT_TRUE(list.contains(QStringLiteral("0.3469000"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("0.4690500"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("149.0000"))) << list.toStdString();
}
