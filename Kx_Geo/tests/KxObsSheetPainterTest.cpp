// The observations as elements of a drawing sheet whose plan coordinates are the project's: one sight of 0.5 from
// (0, 0) east to (0.5, 0) with an arrow length of 0.4 gives c = min(0.4 x 0.5, 0.4) = 0.2, so the far half runs in
// line type 2 from the middle 0.25, the arrow (symbol 19, size 0.2) stands 0.6c = 0.12 before the middle, the
// distance tick 0.1c before it reaches 0.2c = 0.04 to either side and the hook of a height difference 0.15c back.
// Then the stations: nothing without targets, the polar picture with the names of points the project does not hold
// (where the density map has room), the lines of a levelling station, and a refusing sheet stopping the drawing.

#include "obsmodel/KxObsSheetPainter.h"

#include "KxObsTestPoints.h"
#include "KxObsTestSheet.h"
#include "geometry/KxPoint.h"
#include "obs/KxObsTarget.h"
#include "obsmodel/KxObsStation.h"

#include <gtest/gtest.h>

namespace obssheetpaintertest
{
using kxobstestsheet::Sheet;

KxObsTarget Target(const char* name, unsigned flags, double e = 0, double hz = 0, double sigmaE = 0.003)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.sigmaE = sigmaE;
    return t;
}

QString Joined(const QStringList& list)
{
    return list.join(QStringLiteral(" | "));
}
} // namespace obssheetpaintertest

using obssheetpaintertest::Joined;
using obssheetpaintertest::Sheet;
using obssheetpaintertest::Target;

TEST(KxObsSheetPainter, TheMarksOfEachKindScaleWithTheSight)
{
    const QString far = QStringLiteral("line 2: 0.250 0.000, 0.500 0.000");
    const QString near = QStringLiteral("line 1: 0.000 0.000, 0.250 0.000");
    const QString arrow = QStringLiteral("symbol 19: 0.130 0.000 size 0.200 angle 0.000");
    const QString tick = QStringLiteral("line 1: 0.230 -0.040, 0.230 0.040");
    const struct
    {
        int mode;
        unsigned flags;
        double sigmaE; ///< below 0: a levelled height difference
        QStringList elements;
    } cases[] = {
        {15, kxObsDistance | kxObsDirection, 0.003, {far, near, arrow, tick}},
        {1, kxObsDistance | kxObsDirection, 0.003, {tick}},
        {2, kxObsDirection, 0.003, {far, near, arrow}},
        {15, kxObsZenith, 0.003, {far, near}},
        {15, kxObsDirection | kxObsZenith, 0.003, {far, near, arrow}},
        {4, kxObsDistance | kxObsHeight, 0.003, {QStringLiteral("line 1: 0.230 -0.040, 0.230 0.040, 0.200 0.040")}},
        {5, kxObsDistance | kxObsHeight, -1, {tick, QStringLiteral("line 2: 0.000 0.000, 0.500 0.000")}},
        {8, kxObsDistance | kxObsDirection, 0.003, {}},
    };
    for (const auto& c : cases) {
        Sheet sheet;
        const KxObsTarget t = Target("B", c.flags, 0.5, 100, c.sigmaE);
        EXPECT_TRUE(KxObsSheetPainter::AddObsSymbol(sheet, KxPoint(0, 0), KxPoint(0.5, 0), 0.4, c.mode, t));
        EXPECT_EQ(Joined(sheet.Elements()), Joined(c.elements)) << c.mode << " " << c.flags;
    }
}

TEST(KxObsSheetPainter, LongSightsKeepTheArrowLengthAndTurnTheArrow)
{
    Sheet sheet;
    ASSERT_TRUE(
        KxObsSheetPainter::AddObsSymbol(sheet, KxPoint(0, 0), KxPoint(0, 10), 0.4, 2, Target("B", kxObsDirection)));
    ASSERT_EQ(sheet.Elements().size(), 3);
    EXPECT_EQ(sheet.Elements()[2], QStringLiteral("symbol 19: 0.000 4.760 size 0.400 angle 90.000"));
}

TEST(KxObsSheetPainter, EndsOnOnePlaceAddNothing)
{
    Sheet sheet;
    const KxObsTarget t = Target("B", kxObsDistance | kxObsDirection | kxObsHeight);
    EXPECT_TRUE(KxObsSheetPainter::AddObsSymbol(sheet, KxPoint(3, 4), KxPoint(3.0005, 4), 0.4, 15, t));
    EXPECT_TRUE(KxObsSheetPainter::AddObsLine(sheet, KxPoint(3, 4), KxPoint(3, 4.0009), 0.4));
    EXPECT_TRUE(sheet.Elements().isEmpty());
}

TEST(KxObsSheetPainter, ABaselineGetsAStrokeBeforeItsMiddle)
{
    Sheet sheet;
    ASSERT_TRUE(KxObsSheetPainter::AddObsLine(sheet, KxPoint(0, 0), KxPoint(0.5, 0), 0.4));
    // g = m - 0.1 u = (0.15, 0); the stroke from g - 0.2c u + 0.3c p to g + 0.2c u - 0.3c p with p = (0, -1)
    EXPECT_EQ(Joined(sheet.Elements()),
              QStringLiteral("line 1: 0.000 0.000, 0.500 0.000 | line 1: 0.110 -0.060, 0.190 0.060"));
}

TEST(KxObsSheetPainter, NamesGoWhereTheDensityMapHasRoom)
{
    Sheet sheet;
    QList<QList<double>> asked;
    int room = 1;
    const KxObsSheetPainter::NamePlaces places = [&](double x, double y, double height, int characters, double angle,
                                                     int alignment) {
        asked.append({x, y, height, double(characters), angle, double(alignment)});
        return room;
    };
    EXPECT_TRUE(KxObsSheetPainter::AddObsName(sheet, KxPoint(2, 3), 0.18, QStringLiteral(" P17"), places));
    room = 0;
    EXPECT_TRUE(KxObsSheetPainter::AddObsName(sheet, KxPoint(2, 3), 0.18, QStringLiteral("P18"), places));
    EXPECT_TRUE(
        KxObsSheetPainter::AddObsName(sheet, KxPoint(5, 3), 0.18, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), nullptr));
    EXPECT_EQ(Joined(sheet.Elements()), QStringLiteral("text P17: 2.090 3.000 height 0.180 | "
                                                       "text ABCDEFGHIJKLMNOP: 5.090 3.000 height 0.180"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], (QList<double>{2.09, 3, 0.18, 3, 0, 21}));
    EXPECT_EQ(sheet.GetTextAlign(), 21);
}

TEST(KxObsSheetPainter, ARefusedLineIsReported)
{
    Sheet sheet;
    sheet.refuse = true;
    EXPECT_FALSE(
        KxObsSheetPainter::AddObsSymbol(sheet, KxPoint(0, 0), KxPoint(0.5, 0), 0.4, 1, Target("B", kxObsDistance)));
    EXPECT_FALSE(KxObsSheetPainter::AddObsLine(sheet, KxPoint(0, 0), KxPoint(0.5, 0), 0.4));
}

// Stations: A at (0, 0) and B at (100, 0) are project points, X and Y are not.
class KxObsStationSheetTest : public ::testing::Test
{
protected:
    KxObsStation Station(QList<KxObsTarget> targets, const char* name = "A") const
    {
        KxObsStation station(&points, {QString::fromLatin1(name), QString(), std::move(targets)});
        station.AssignIndices();
        station.Reposition(KxObsStation::kPlan | KxObsStation::kLevel);
        return station;
    }
    KxObsTestPoints points{{{"A", -1, 0, 0, 100}, {"B", -1, 100, 0, 100}}};
    Sheet sheet;
};

TEST_F(KxObsStationSheetTest, AStationWithoutTargetsDrawsNothing)
{
    EXPECT_TRUE(Station({}).DrawObs(sheet, 0.18, 0.4, 15, true, nullptr));
    EXPECT_TRUE(sheet.Elements().isEmpty());
}

TEST_F(KxObsStationSheetTest, ThePolarPictureNamesThePointsTheProjectLacks)
{
    // Oriented on B (direction 0); X observed 50 m at 100 gon lies at (0, -50); Y has a direction only.
    const KxObsStation station =
        Station({Target("B", kxObsDistance | kxObsDirection, 100, 0),
                 Target("X", kxObsDistance | kxObsDirection, 50, 100), Target("Y", kxObsDirection, 0, 200)});
    ASSERT_TRUE(station.DrawObs(sheet, 0.18, 0.4, 3, true, nullptr));
    const QStringList elements = sheet.Elements();
    ASSERT_EQ(elements.size(), 9) << Joined(elements).toStdString();
    EXPECT_EQ(elements[0], QStringLiteral("line 2: 50.000 0.000, 100.000 0.000"));
    EXPECT_EQ(elements[4], QStringLiteral("line 2: 0.000 -25.000, 0.000 -50.000"));
    EXPECT_EQ(elements[6], QStringLiteral("symbol 19: 0.000 -24.760 size 0.400 angle -90.000"));
    EXPECT_EQ(elements[8], QStringLiteral("text X: 0.090 -50.000 height 0.180")) << "Y, without a point, is not drawn";
}

TEST_F(KxObsStationSheetTest, AStationOffTheProjectIsNamedUnlessTheMapIsFull)
{
    // A at 350 gon and B at 50 gon, both 70.711 m away: S stands at (50, -50).
    const KxObsTarget toA = Target("A", kxObsDistance | kxObsDirection, 70.71067812, 0);
    const KxObsTarget toB = Target("B", kxObsDistance | kxObsDirection, 70.71067812, 100);
    ASSERT_TRUE(Station({toA, toB}, "S").DrawObs(sheet, 0.18, 0.4, 1, true, nullptr));
    EXPECT_EQ(sheet.Elements().filter(QStringLiteral("text")),
              QStringList{QStringLiteral("text S: 50.090 -50.000 height 0.180")});
    Sheet full;
    ASSERT_TRUE(
        Station({toA, toB}, "S").DrawObs(full, 0.18, 0.4, 1, true, [](double, double, double, int, double, int) {
            return 0;
        }));
    EXPECT_TRUE(full.Elements().filter(QStringLiteral("text")).isEmpty());
    EXPECT_EQ(full.Elements().size(), 2) << "the ticks stay";
}

TEST_F(KxObsStationSheetTest, LevellingAndUnobservedPicturesRunBetweenThePoints)
{
    const KxObsTarget levelled = Target("B", kxObsDistance | kxObsHeight, 100, 0, -1);
    ASSERT_TRUE(Station({levelled}).DrawObs(sheet, 0.18, 0.4, 4, true, nullptr));
    EXPECT_EQ(Joined(sheet.Elements()), QStringLiteral("line 2: 0.000 0.000, 100.000 0.000"));
    Sheet plain;
    ASSERT_TRUE(Station({Target("B", kxObsDistance | kxObsDirection, 100, 0), Target("X", kxObsDirection, 0, 100)})
                    .DrawObs(plain, 0.18, 0.4, 1, false, nullptr));
    EXPECT_EQ(Joined(plain.Elements()), QStringLiteral("line 1: 49.960 -0.080, 49.960 0.080")) << "X has no point";
}

TEST_F(KxObsStationSheetTest, ALevellingStationWithDirectionsDrawsPlainLines)
{
    const KxObsStation station = Station(
        {Target("B", kxObsDistance | kxObsDirection, 100, 0), Target("B", kxObsDistance | kxObsHeight, 100, 0, -1)});
    ASSERT_TRUE(station.DrawObs(sheet, 0.18, 0.4, 15, true, nullptr));
    EXPECT_EQ(Joined(sheet.Elements()),
              QStringLiteral("line 1: 0.000 0.000, 100.000 0.000 | line 1: 0.000 0.000, 100.000 0.000"));
    sheet.refuse = true;
    EXPECT_FALSE(station.DrawObs(sheet, 0.18, 0.4, 15, true, nullptr));
}
