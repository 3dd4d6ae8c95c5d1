// The project's critical points through the program's own templates: one name used for two places and two names
// for one place are listed under their tolerances, each group with its remark and the points after it with a
// ditto mark.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxcoorcriticallisttest
{
class KxCoorCriticalPointsListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
    }
    KxCoorBase project;
};

TEST_F(KxCoorCriticalPointsListTest, SameNameTwiceAndTwoNamesOnOnePlace)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("7"), 4512300.0, 5401200.0, 101.0, 7, {}, {}},
                                    {QStringLiteral("7"), 4512305.0, 5401200.0, 101.0, 7, {}, {}},
                                    {QStringLiteral("8"), 4512400.0, 5401300.0, 99.0, 7, {}, {}},
                                    {QStringLiteral("9"), 4512400.1, 5401300.0, 99.0, 7, {}, {}}});
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.ListCriticalPoints(0, 0, 1, 0, feedback), 1);
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 6) << ListText().toStdString();
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Kritische Punkte (Toleranz Lage  0.300 m, Höhe  0.300 m)"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Punkt             Rechtswert        Hochwert        Höhe"))) << lines[1].toStdString();
    const QString rows = lines.mid(2).join(u'\n');
    EXPECT_TRUE(rows.contains(QStringLiteral("7                    4512300.000     5401200.000     101.000  Gleichnamiger Punkt mehrfach")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("7                    4512305.000     5401200.000     101.000  \"")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("8                    4512400.000     5401300.000      99.000  Verschiedene Punkte benachbart")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("9                    4512400.100     5401300.000      99.000  \"")))
        << rows.toStdString();
}
} // namespace kxcoorcriticallisttest
