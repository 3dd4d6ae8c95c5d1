// KxCutBaseResults: the names counted on from CUTNAME, the height cell of a result row, the report's height text and
// the storing of results as project points in one undo group, where an existing point of the name within the
// tolerances keeps its coordinates. And the chords of the base's circle polygon.

#include "linecons/KxCutBaseResults.h"
#include "linecons/ui/KxCutBaseDialog.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace kxcutbaseresultstest
{
void AddPoint(KxTestProject& project, const QString& name, double x, double y, double z, std::uint32_t validity)
{
    int mode = 0;
    ASSERT_GE(project->AddTaskPoint(name, KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode, KxFeedback::Silent()), 0);
}

KxCutBaseResults::Point Result(const QString& name, double x, double y, std::optional<double> height)
{
    KxCutBaseResults::Point p;
    p.name = name;
    p.x = x;
    p.y = y;
    p.height = height;
    return p;
}
TEST(KxCutBaseResults, NamesCountOnFromTheLastStoredName)
{
    EXPECT_EQ(KxCutBaseResults::NamesAfter(KxCutBaseResults::DefaultCutName(), 2),
              QStringList({QStringLiteral("SP 1"), QStringLiteral("SP 2")}));
    EXPECT_EQ(KxCutBaseResults::NamesAfter(QStringLiteral("SP 2"), 1), QStringList{QStringLiteral("SP 3")});
    EXPECT_EQ(KxCutBaseResults::NamesAfter(QStringLiteral("A99"), 1), QStringList{QStringLiteral("B00")});
}

TEST(KxCutBaseResults, HeightCellsGiveValueKindAndTheTextsAroundTheMark)
{
    struct Case
    {
        QString text;
        double value;
        int kind;
        QString before, after;
    };
    const Case cases[] = {
        {QStringLiteral("12.5"), 12.5, 0, QString(), QString()},
        {QStringLiteral("12.5(1)"), 12.5, 1, QStringLiteral("12.5"), QStringLiteral("1")},
        {QStringLiteral("12.5(2)"), 12.5, 2, QStringLiteral("12.5"), QStringLiteral("2")},
        {QStringLiteral("7.25(m)"), 7.25, 3, QStringLiteral("7.25"), QStringLiteral("m")},
        {QStringLiteral("123.45"), 123.45, 0, QString(), QString()},
        {QString(), 1e100, 0, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int kind = -1;
        QString before, after;
        EXPECT_DOUBLE_EQ(KxCutBaseResults::ParseHeightCell(c.text, &kind, &before, &after), c.value);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
    }
    EXPECT_EQ(KxCutBaseResults::ReportHeight(QStringLiteral("12.5")), QStringLiteral("12.5"));
    EXPECT_EQ(KxCutBaseResults::ReportHeight(QStringLiteral("12.5(1)")), QStringLiteral("12.5"));
}

TEST(KxCutBaseResults, StoringIsOneUndoGroupAndKeepsAnExistingPointWithinTheTolerances)
{
    KxTestProject project;
    KxRecordingFeedback feedback;
    project.SetUndoFeedback(&feedback);
    AddPoint(project, QStringLiteral("SP 1"), 100.0004, 34.0003, 0.0, 3);
    const std::vector<KxCutBaseResults::Point> points = {Result(QStringLiteral("SP 1"), 100.0, 34.0, std::nullopt),
                                                         Result(QStringLiteral("SP 2"), 0.0, 14.0, 52.0)};
    const KxCutBaseResults::Stored stored = KxCutBaseResults::Store(*project, points, 0.0, feedback);
    EXPECT_EQ(stored.count, 2);
    EXPECT_EQ(stored.lastName, QStringLiteral("SP 2"));
    ASSERT_EQ(project->GetPointCount(), 2) << "SP 1 kept, SP 2 added";
    const KxPoint3D kept = project->GetPoint3D(project->GetPointIndex(QStringLiteral("SP 1"), nullptr));
    EXPECT_DOUBLE_EQ(kept.x, 100.0004);
    EXPECT_DOUBLE_EQ(kept.y, 34.0003);
    const std::int64_t added = project->GetPointIndex(QStringLiteral("SP 2"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_EQ(project->GetPointValidity(added) & 7u, 7u);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(added).z, 52.0);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    project.Undo();
    EXPECT_LT(project->GetPointIndex(QStringLiteral("SP 2"), nullptr), 0);
    const std::int64_t old = project->GetPointIndex(QStringLiteral("SP 1"), nullptr);
    ASSERT_GE(old, 0);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(old).x, 100.0004);
}

TEST(KxCutBaseResults, APointWithoutHeightIsStoredWithPositionOnly)
{
    KxTestProject project;
    KxRecordingFeedback feedback;
    const KxCutBaseResults::Stored stored =
        KxCutBaseResults::Store(*project, {Result(QStringLiteral("N1"), 5.0, 6.0, std::nullopt)}, 0.0, feedback);
    ASSERT_EQ(stored.count, 1);
    const std::int64_t index = project->GetPointIndex(QStringLiteral("N1"), nullptr);
    EXPECT_EQ(project->GetPointValidity(index) & 7u, 3u);
}

TEST(KxCutBaseDialog, CirclesTakeEightToFourHundredChords)
{
    // A radius of a few pixels: 8 chords (9 points closing the polygon); a very large one at most 400.
    const QPolygon small = KxCutBaseDialog::CirclePolygon(1.0, 0.0, 1.0, 100.0, KxPoint(50, 50), 3.0);
    EXPECT_EQ(small.size(), 9);
    EXPECT_EQ(small.front(), small.back());
    EXPECT_EQ(small.front(), QPoint(50, 47));
    const QPolygon large = KxCutBaseDialog::CirclePolygon(1.0, 0.0, 1.0, 100.0, KxPoint(50, 50), 1e6);
    EXPECT_EQ(large.size(), 401);
}
} // namespace kxcutbaseresultstest
