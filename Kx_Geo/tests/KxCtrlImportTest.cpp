// KxCtrlImport: rows and deviations of the control-point coordinate import, the ticks by the index block of
// a finished control-point task and by a deviation limit, the replacement records and the report.

#include "ctrltrans/KxCtrlImport.h"
#include "ctrltrans/KxCtrlTaskChecks.h"

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

namespace kxctrlimporttest
{
/// Project and second project: A to D with both components; the second points lie 1, 2, 3 and 4 cm east and
/// 1 to 4 cm higher; E has no height in the project; F equals its second point.
struct Projects
{
    KxPointArray document{1000, 0};
    KxPointArray second{1000, 0};

    Projects()
    {
        const char16_t* names[] = {u"A", u"B", u"C", u"D"};
        for (int i = 0; i < 4; ++i) {
            document.AddPoint(names[i], 7, 100.0 * i, 0, 10, nullptr, nullptr, -1, nullptr, 1);
            second.AddPoint(names[i], 7, 100.0 * i + 0.01 * (i + 1), 0, 10 + 0.01 * (i + 1), nullptr, nullptr, -1,
                            nullptr, 1);
        }
        document.AddPoint(u"E", 3, 500, 0, 0, nullptr, nullptr, -1, nullptr, 1);
        second.AddPoint(u"E", 7, 500, 0, 12, nullptr, nullptr, -1, nullptr, 1);
        document.AddPoint(u"F", 7, 600, 0, 13, nullptr, nullptr, -1, nullptr, 1);
        second.AddPoint(u"F", 7, 600, 0, 13, nullptr, nullptr, -1, nullptr, 1);
    }
    std::int64_t Second(const char16_t* name) { return second.GetIndex(name); }
    std::int64_t Document(const char16_t* name) { return document.GetIndex(name); }
};

std::vector<bool> Ticks(KxCtrlImport& import, bool height)
{
    std::vector<bool> ticks;
    for (const KxCtrlImportRow& row : import.Rows(height))
        ticks.push_back(row.ticked);
    return ticks;
}

TEST(KxCtrlImport, PreselectionTicksExactlyTheNamedRows)
{
    Projects p;
    KxCtrlImport import(&p.document, &p.second);
    ASSERT_EQ(import.Rows(false).size(), 6u);
    ASSERT_EQ(import.Rows(true).size(), 6u);
    // three plan points and one height point, whatever their deviation
    import.Preselect({3, 1, p.Second(u"A"), p.Second(u"B"), p.Second(u"D"), p.Second(u"C")});
    EXPECT_EQ(Ticks(import, false), (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(Ticks(import, true), (std::vector<bool>{false, false, true, false, false, false}));
    // a block whose counts exceed it changes nothing
    import.Preselect({5, 5, p.Second(u"A")});
    EXPECT_EQ(Ticks(import, false), (std::vector<bool>{true, true, false, true, false, false}));
}

TEST(KxCtrlImport, LimitTicksTheRowsWithinIt)
{
    Projects p;
    KxCtrlImport import(&p.document, &p.second);
    // the first limit is the largest deviation: every row with the component in the project is ticked (D's
    // 300.04 - 300 is 0.0400000000000205 m: compared unrounded with the text "0.040" it stayed unticked)
    EXPECT_EQ(import.LimitText(false), QStringLiteral("0.040"));
    EXPECT_EQ(import.LimitText(true), QStringLiteral("0.0400"));
    import.ApplyLimit(false, import.LimitText(false).toDouble());
    import.ApplyLimit(true, import.LimitText(true).toDouble());
    EXPECT_EQ(Ticks(import, false), (std::vector<bool>{true, true, true, true, true, true}));
    EXPECT_EQ(Ticks(import, true), (std::vector<bool>{true, true, true, true, false, true}));
    import.ApplyLimit(false, 0.025);
    EXPECT_EQ(Ticks(import, false), (std::vector<bool>{true, true, false, false, true, true}));
    EXPECT_EQ(import.RowOf(true, p.Document(u"E")), 4);
    EXPECT_EQ(import.RowOf(true, 99), -1);
}

TEST(KxCtrlImport, ReplacementsTakeTheTickedComponents)
{
    Projects p;
    KxCtrlImport import(&p.document, &p.second);
    import.Preselect({2, 2, p.Second(u"A"), p.Second(u"F"), p.Second(u"A"), p.Second(u"E")});
    const std::vector<KxCtrlReplacement> replacements = import.Replacements();
    // A in plan and height (one record), E gains its height, F already equals its second point
    ASSERT_EQ(replacements.size(), 2u);
    EXPECT_EQ(replacements[0].index, p.Document(u"A"));
    EXPECT_DOUBLE_EQ(replacements[0].record.x, 0.01);
    EXPECT_DOUBLE_EQ(replacements[0].record.z, 10.01);
    EXPECT_EQ(replacements[1].index, p.Document(u"E"));
    EXPECT_EQ(replacements[1].record.validity & 7, 7u);
    EXPECT_DOUBLE_EQ(replacements[1].record.z, 12);
    EXPECT_DOUBLE_EQ(replacements[1].record.x, 500);

    KxRecordingReports reports;
    import.WriteReport(reports, true, QStringLiteral("Neu"), QStringLiteral("Soll"));
    const QStringList& log = reports.log;
    EXPECT_EQ(log.mid(0, 3), (QStringList{QStringLiteral("Load Trans.ReplacePoints2 0"), QStringLiteral("Output 1"),
                                          QStringLiteral("Load Trans.ReplacePoints4 0")}));
    const qsizetype a = log.indexOf(QStringLiteral("$NAME=               A"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(log.mid(a + 4, 9),
              (QStringList{QStringLiteral("EAST2=0.01000000"), QStringLiteral("NORTH2=0.00000000"),
                           QStringLiteral("HEIGHT2=10.01000000"), QStringLiteral("$HORIZ=<==="),
                           QStringLiteral("$VERT=<==="), QStringLiteral("DEAST=0.01000000"),
                           QStringLiteral("DNORTH=0.00000000"), QStringLiteral("DHEIGHT=0.01000000"),
                           QStringLiteral("$NAME=               E")}));
    // E: the height taken, the position kept as it is, no height difference without a project height
    const qsizetype e = a + 12;
    EXPECT_EQ(log.mid(e + 4, 8),
              (QStringList{QStringLiteral("EAST2=500.0000"), QStringLiteral("NORTH2=0.0000"),
                           QStringLiteral("HEIGHT2=12.00000000"), QStringLiteral("$HORIZ="),
                           QStringLiteral("$VERT=<==="), QStringLiteral("DEAST="), QStringLiteral("DNORTH="),
                           QStringLiteral("DHEIGHT=")}));
}

TEST(KxCtrlImport, TheBlockOfAFinishedTaskPreselectsItsControlPoints)
{
    // a plane task whose control points A to D keep residuals offers the nominal coordinates; the block it
    // gives preselects exactly A to D on the plan page of the import
    Projects p;
    KxIntArray documentIndices, secondIndices;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) {
        documentIndices.Add(p.Document(name));
        secondIndices.Add(p.Second(name));
    }
    const std::vector<double> weights = {1, 1, 1, 1};
    const KxCtrlTaskPairs task{KxCtrlKind::Plane, {&p.document, &p.second, &documentIndices, &secondIndices},
                               &weights, nullptr};
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    const std::vector<std::int64_t> block = KxCtrlTaskChecks::OfferNominalCoordinates(task, feedback);
    ASSERT_EQ(block.size(), 6u);
    KxCtrlImport import(&p.document, &p.second);
    import.Preselect(block);
    EXPECT_EQ(Ticks(import, false), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(Ticks(import, true), (std::vector<bool>(6, false)));
}
} // namespace kxctrlimporttest
