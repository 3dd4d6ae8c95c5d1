// Shifting the trailing numbers of point names: the typed constant split into high and low, the new names with
// their leading zeros, the run over a range or all points as one undo step, the refusal of a zero shift and of
// names that the cut to the stored length would make equal.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "ptnames/KxNameCutCheck.h"
#include "ptnames/KxShiftNames.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks the shift from its smallest part upwards: Split turns typed text into a high and a low
// part, ShiftedName computes one new name, and Run applies the shift to a project. Run returns 1
// when it renamed and 0 when it refused; an empty range means all points, and its last argument
// asks for the list. A refusal must leave a message, the old names and no undo step. A second
// fixture reads the list that a run writes.
class KxShiftNamesTest : public ::testing::Test
{
protected:
    // Install hands back the services that were in place. They are kept so that TearDown can put
    // them back before m_services is destroyed with the fixture; otherwise the global pointer
    // would outlive its object.
    void SetUp() override { m_previous = KxCoreServices::Install(&m_services); }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    // Adds one point per name, each 10 further along x so that no two coincide, and returns the
    // points in the order of the names, ready to be used as a range. The adding leaves no undo
    // step, which the CanUndo checks below rely on.
    static std::vector<std::int64_t> AddNamed(KxCoorBase& project, const QStringList& names)
    {
        std::vector<kxcoortest::PointSpec> points;
        double x = 4500000.0;
        for (const QString& name : names)
            points.push_back({name, x += 10.0, 5600000.0, 5.0, 7, QString(), QString()});
        return kxcoortest::AddPoints(project, points);
    }
    /// The trimmed names of all points in store order.
    static QStringList Names(const KxCoorBase& project)
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0);
        return names;
    }

    KxCoreServices m_services;

private:
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxShiftNamesTest, TheTypedShiftTravelsAsHighAndLowRoundedHalfAwayFromZero)
{
    struct Case
    {
        const char* text;
        std::int64_t high, low;
    };
    // The value is high * 100000000 + low, with high rounded to the nearest, so low can have the
    // opposite sign: 250000000 is 3 * 100000000 - 50000000, while 149999999 stays at high 1. Text
    // that is no number gives 0, and -1.5 rounds away from zero to -2.
    const Case cases[] = {
        {"1000", 0, 1000},
        {"250000000", 3, -50000000},
        {"0.4", 0, 0},
        {"-1.5", 0, -2},
        {"abc", 0, 0},
        {"", 0, 0},
        {"149999999", 1, 49999999},
        {"-250000000", -3, 50000000},
    };
    for (const Case& c : cases) {
        const KxShiftNames::Shift shift = KxShiftNames::Split(QString::fromLatin1(c.text));
        EXPECT_EQ(shift.high, c.high) << c.text;
        EXPECT_EQ(shift.low, c.low) << c.text;
    }
    // Value joins the parts again: 300000000 - 50000000. IsZero judges the rounded value, so 0.4
    // counts as zero.
    EXPECT_EQ(KxShiftNames::Split(QStringLiteral("250000000")).Value(), 250000000);
    EXPECT_TRUE(KxShiftNames::Split(QStringLiteral("0.4")).IsZero());
}

TEST_F(KxShiftNamesTest, TheTrailingNumberIsRaisedAndKeepsItsLeadingZeros)
{
    struct Case
    {
        const char* name;
        std::int64_t shift;
        const char* expected;
    };
    // Only the digits at the end count, so 12X3 keeps its 12. Leading zeros hold the width: P007
    // becomes P008, and P099 fills its three digits as P100. Without a leading zero the width is
    // free, so P10 drops to P9 and P999 grows to P1000. A name with no number at its end gets the
    // shift appended, as if it ended in 0.
    const Case cases[] = {
        {"17", 1000, "1017"},
        {"A5", 1000, "A1005"},
        {"P007", 1, "P008"},
        {"P099", 1, "P100"},
        {"P0999", 1, "P1000"},
        {"P999", 1, "P1000"},
        {"AB", 5, "AB5"},
        {"P10", -1, "P9"},
        {"P010", -1, "P009"},
        {"P5", -10, "P-5"},
        {"0", 1, "1"},
        {"A 5", 1, "A 6"},
        {"12X3", 250000000, "12X250000003"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxShiftNames::ShiftedName(QString::fromLatin1(c.name), c.shift), QString::fromLatin1(c.expected))
            << c.name << " by " << c.shift;
}

TEST_F(KxShiftNamesTest, AShiftOfAQuarterBillionAppliesWholeAndOneUndoRestoresEveryName)
{
    KxCoorBase project;
    AddNamed(project, {"17", "A5", "P007", "B"});
    KxRecordingFeedback feedback;
    KxShiftNames shift(project, feedback);
    // This shift has a nonzero high and a negative low part, so a run that used just one of them
    // would give wrong names.
    ASSERT_EQ(shift.Run(KxShiftNames::Split(QStringLiteral("250000000")), {}, 0), 1);
    EXPECT_EQ(Names(project), (QStringList{"250000017", "A250000005", "P250000007", "B250000000"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(project), (QStringList{"17", "A5", "P007", "B"}));
    // Nothing is left to undo, so the four renamings were grouped and the added points were never
    // a step of their own.
    EXPECT_EQ(project.CanUndo(), 0) << "the run was one undo step";
    project.Redo();
    EXPECT_EQ(Names(project), (QStringList{"250000017", "A250000005", "P250000007", "B250000000"}));
}

TEST_F(KxShiftNamesTest, OnlyThePointsOfTheRangeAreShifted)
{
    KxCoorBase project;
    const std::vector<std::int64_t> points = AddNamed(project, {"1", "2", "3"});
    KxRecordingFeedback feedback;
    KxShiftNames shift(project, feedback);
    // The range has a gap on purpose: the point between the two must keep its name.
    ASSERT_EQ(shift.Run(KxShiftNames::Split(QStringLiteral("100")), {points[0], points[2]}, 0), 1);
    EXPECT_EQ(Names(project), (QStringList{"101", "2", "103"}));
}

TEST_F(KxShiftNamesTest, AZeroShiftIsRefusedWithItsMessageAndChangesNothing)
{
    for (const char* text : {"0", "0.4", "keine Zahl"}) {
        // A fresh project and feedback for each text keep the message count and the undo check
        // free of the previous round.
        KxCoorBase project;
        AddNamed(project, {"1", "2"});
        KxRecordingFeedback feedback;
        KxShiftNames shift(project, feedback);
        EXPECT_EQ(shift.Run(KxShiftNames::Split(QString::fromLatin1(text)), {}, 0), 0) << text;
        // Must stop the test on failure, since the lines below read the first entry.
        ASSERT_EQ(feedback.Questions().size(), 1) << text;
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("NameDlg"));
        EXPECT_TRUE(feedback.Messages()[0].startsWith(
            QStringLiteral("Die Punktnummern werden durch Addition einer Konstanten verschoben.")))
            << text;
        EXPECT_EQ(Names(project), (QStringList{"1", "2"})) << text;
        EXPECT_EQ(project.CanUndo(), 0) << text;
    }
}

TEST_F(KxShiftNamesTest, NamesThatTheCutWouldMakeEqualAreListedAndNothingIsRenamed)
{
    struct Case
    {
        const char* what;
        int max8;
        QStringList names;
        const char* shift;
        bool firstOnly;
        bool renamed;
        QStringList expected;
    };
    // With max8 at 1 the last eight characters of a name are kept, with 0 the last sixteen.
    // A9999999 and B9999999 plus 1 become A10000000 and B10000000, both cut to 10000000, so the
    // run is refused. 99999999 becomes 100000000, cut to 00000000, which a point outside the range
    // already holds. Two points that were both named 7 are no new clash and both become 8.
    const Case cases[] = {
        {"two shifted names cut to the same last eight",
         1,
         {"A9999999", "B9999999", "7"},
         "1",
         false,
         false,
         {"A9999999", "B9999999", "7"}},
        {"a shifted name cut onto a name kept",
         1,
         {"99999999", "00000000"},
         "1",
         true,
         false,
         {"99999999", "00000000"}},
        {"a cut without a clash is committed", 1, {"A9999999", "5"}, "1", false, true, {"10000000", "6"}},
        {"sixteen characters cut to the same last sixteen",
         0,
         {"A999999999999999", "B999999999999999"},
         "1",
         false,
         false,
         {"A999999999999999", "B999999999999999"}},
        {"equal names before stay equal after", 1, {"7", "7"}, "1", false, true, {"8", "8"}},
    };
    for (const Case& c : cases) {
        // The stored length is a setting of the installed services, so it has to be in place
        // before the run cuts the names.
        m_services.SetSetting(c.max8, KxCoreServices::kMax8);
        KxCoorBase project;
        const std::vector<std::int64_t> points = AddNamed(project, c.names);
        KxRecordingFeedback feedback;
        KxShiftNames shift(project, feedback);
        // With firstOnly the second point stays outside the range, yet its name still counts in
        // the check for clashes.
        const std::vector<std::int64_t> range = c.firstOnly ? std::vector<std::int64_t>{points[0]} : points;
        EXPECT_EQ(shift.Run(KxShiftNames::Split(QString::fromLatin1(c.shift)), range, 0), c.renamed ? 1 : 0) << c.what;
        EXPECT_EQ(Names(project), c.expected) << c.what;
        EXPECT_EQ(project.CanUndo(), c.renamed ? 1 : 0) << c.what;
        if (c.renamed) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1) << c.what;
        const QString message = feedback.Messages()[0];
        EXPECT_TRUE(message.contains(QString::fromUtf8("gekürzt"))) << c.what;
        // The message pairs old and new names. In each refused case the old names end in 9, so
        // this fragment fits them all.
        EXPECT_TRUE(message.contains(QStringLiteral("9 -> "))) << c.what << ": " << qPrintable(message);
    }
    m_services.SetSetting(0, KxCoreServices::kMax8);
}

/// The list of a shift through the program's own template: the shift, old and new names and coordinates.
class KxShiftNamesListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        // P007 is added before 17, so a list in store order would differ from one in name order.
        kxcoortest::AddPoints(project, {{QStringLiteral("P007"), 10.0, 20.0, 0.0, 3, {}, {}},
                                        {QStringLiteral("17"), 30.5, 21.25, 0.0, 3, {}, {}}});
    }
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxShiftNamesListTest, TheShiftedNamesAreListedInNameOrder)
{
    KxShiftNames shift(project, feedback);
    ASSERT_EQ(shift.Run(KxShiftNames::Split(QStringLiteral("1000")), {}, 1), 1);
    // Empty lines are dropped, which leaves two heading lines and one line per point.
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Punktnummern verschoben um"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].trimmed().endsWith(QStringLiteral("1000"))) << lines[0].toStdString();
    // Splitting at spaces and skipping empty parts makes the check independent of column widths.
    // The order is old name, new name, then the two coordinates with three decimals.
    EXPECT_EQ(lines[2].split(u' ', Qt::SkipEmptyParts), (QStringList{"17", "1017", "30.500", "21.250"}));
    EXPECT_EQ(lines[3].split(u' ', Qt::SkipEmptyParts), (QStringList{"P007", "P1007", "10.000", "20.000"}));
}

TEST_F(KxShiftNamesListTest, NothingIsListedWithoutTheReportOrWhenTheRunIsRefused)
{
    KxShiftNames shift(project, feedback);
    // This run succeeds and renames, so the empty list comes from the report argument 0 and not
    // from a refusal.
    ASSERT_EQ(shift.Run(KxShiftNames::Split(QStringLiteral("1")), {}, 0), 1);
    // Here the report is asked for, but the zero shift is refused before anything is listed.
    EXPECT_EQ(shift.Run(KxShiftNames::Split(QStringLiteral("0")), {}, 1), 0);
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string());
}
} // namespace
