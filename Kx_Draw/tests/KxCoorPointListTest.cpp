// The project's point list through the program's own templates: all points or the selected ones in name order
// under the project's and the reference system's names, with code and object type, a point without height shows
// none; nothing without points or without a selected point when only those are asked for.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxListFileTestSupport.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

namespace kxcoorpointlisttest
{
class KxCoorPointListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
    }
    void AddPoints()
    {
        kxcoortest::AddPoints(project, {{QStringLiteral("20"), 4512300.125, 5401200.5, 101.25, 7, QStringLiteral("GEB"), {}},
                                        {QStringLiteral("3"), 4512310.0, 5401210.0, 0.0, 3, QStringLiteral("ZAUN"), {}},
                                        {QStringLiteral("100"), 4512320.0, 5401190.75, 99.5, 7, {}, {}}});
    }
    KxCoorBase project;
};

TEST_F(KxCoorPointListTest, AllPointsInNameOrderUnderTheReferenceSystemsName)
{
    AddPoints();
    ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(QStringLiteral("ETRS89 UTM")), QString()),
              1);
    EXPECT_EQ(project.GetRefSysName(), QStringLiteral("ETRS89 UTM"));
    project.ListPoints(0, 0);
    // 3 before 20 before 100; the point 3 has no height, the point 100 no code.
    const char* expected =
        "  Punkte des Projekts\n"
        "  Bezugssystem ETRS89 UTM\n"
        "    Nr.  Punkt             Rechtswert        Hochwert        Höhe        Code              Objektart\n"
        "      1  3                    4512310.000     5401210.000              ZAUN              Objektart ZAUN\n"
        "      2  20                   4512300.125     5401200.500     101.250  GEB               Objektart GEB\n"
        "      3  100                  4512320.000     5401190.750      99.500\n";
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}

TEST_F(KxCoorPointListTest, WithoutReferenceSystemItsNameIsEmpty)
{
    AddPoints();
    EXPECT_EQ(project.GetRefSysName(), QString());
    project.ListPoints(0, 0);
    EXPECT_TRUE(ListText().startsWith(QStringLiteral("  Punkte des Projekts\n  Bezugssystem\n"))) << ListText().toStdString();
}

TEST_F(KxCoorPointListTest, TheSelectedPointsOnlyOrNothing)
{
    project.ListPoints(0, 0);
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string()) << "no points, no list";

    AddPoints();
    project.ListPoints(1, 0);
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string()) << "no point selected";

    project.GetPointArray()->SetUserData(2, 1, 1);
    project.ListPoints(1, 0);
    EXPECT_TRUE(ListText().contains(QStringLiteral("      1  100                  4512320.000     5401190.750      99.500\n")))
        << ListText().toStdString();
    EXPECT_FALSE(ListText().contains(QStringLiteral("4512300.125"))) << "the point 20 is not selected";
}
} // namespace kxcoorpointlisttest
