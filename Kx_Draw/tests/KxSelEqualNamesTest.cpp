// Selecting equally named points: within the project (every point whose name occurs more than once) or against
// another project (every point whose name occurs there); the selection only grows, and a run that selects
// nothing new tells that nothing was done.

#include "KxCoorTestSupport.h"

#include "ptnames/KxSelEqualNames.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
void AddNamed(KxCoorBase& project, const QStringList& names, double east)
{
    std::vector<kxcoortest::PointSpec> points;
    for (const QString& name : names)
        points.push_back({name, east += 10.0, 20.0, 5.0, 7, QString(), QString()});
    kxcoortest::AddPoints(project, points);
}

/// The names of the selected points in store order.
QStringList SelectedNames(const KxCoorBase& project)
{
    QStringList names;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        if (project.IsSelPoint(i)) names << project.GetPointName(i, 0);
    return names;
}

const char* const kNothingDone = "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.";

TEST(KxSelEqualNamesTest, EquallyNamedPointsAreAddedToTheSelection)
{
    struct Case
    {
        const char* what;
        QStringList names;
        std::vector<std::int64_t> selected;
        std::int64_t added;
        QStringList expected;
    };
    const Case cases[] = {
        {"1, 2, 2, 3, 3, 3", {"3", "2", "1", "3", "2", "3"}, {}, 5, {"3", "2", "3", "2", "3"}},
        {"a selection is kept", {"1", "7", "1"}, {1}, 2, {"1", "7", "1"}},
        {"one of a pair selected", {"1", "5", "5"}, {1}, 1, {"5", "5"}},
        {"all selected already", {"4", "4"}, {0, 1}, 0, {"4", "4"}},
        {"no equal names", {"1", "2"}, {}, 0, {}},
        {"no points", {}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        AddNamed(project, c.names, 0.0);
        for (std::int64_t p : c.selected)
            project.SetPointSel(p, 1);
        KxRecordingFeedback feedback;
        KxSelEqualNames select(project, feedback);
        EXPECT_EQ(select.SelectMultipleNames(), c.added) << c.what;
        EXPECT_EQ(SelectedNames(project), c.expected) << c.what;
        if (c.added) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(feedback.Messages().size(), 1) << c.what;
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8(kNothingDone))) << c.what;
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("NameDlg")) << c.what;
    }
}

TEST(KxSelEqualNamesTest, NamesOfAnotherProjectSelectWhateverTheCoordinates)
{
    KxCoorBase project;
    AddNamed(project, {"1", "2", "3", "A"}, 0.0);
    KxCoorBase other;
    AddNamed(other, {"3", "A", "9"}, 5000.0);
    KxRecordingFeedback feedback;
    KxSelEqualNames select(project, feedback);
    EXPECT_EQ(select.SelectNamesIn(other), 2);
    EXPECT_EQ(SelectedNames(project), (QStringList{"3", "A"}));
    EXPECT_EQ(SelectedNames(other), QStringList()) << "the other project stays as it is";
    EXPECT_EQ(select.SelectNamesIn(other), 0) << "nothing new the second time";
    EXPECT_EQ(feedback.Messages().size(), 1);

    KxCoorBase empty;
    KxSelEqualNames none(empty, feedback);
    EXPECT_EQ(none.SelectNamesIn(other), 0);
    EXPECT_EQ(feedback.Messages().size(), 2);
}
} // namespace
