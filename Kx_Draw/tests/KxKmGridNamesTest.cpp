// Renumbering in the kilometre grid: the size of the square table, the squares counted per range, the start and
// end numbers a square accepts, the east values each naming scheme needs, the names given square by square in
// name order as one undo step, and cuts under MAX8 that would make two names equal.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "geometry/KxRect.h"
#include "ptnames/KxSquareNames.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets its own core services, so a setting it changes stays out of the services that
// were installed before. Refusals arrive in `feedback`, where a test reads both how many questions
// were asked and their text.
class KxKmGridNamesTest : public ::testing::Test
{
protected:
    // Install hands back the services it replaces; TearDown needs that pointer to restore them,
    // because m_services dies with the fixture.
    void SetUp() override { m_previous = KxCoreServices::Install(&m_services); }
    void TearDown() override
    {
        // One test switches MAX8 on, which shortens names. It is set back to 0 while the fixture's
        // services are still the installed ones.
        m_services.SetSetting(0, KxCoreServices::kMax8);
        KxCoreServices::Install(m_previous);
    }

    static kxcoortest::PointSpec P(const QString& name, double x, double y)
    {
        return kxcoortest::PointSpec{name, x, y, 0.0, 3, QString(), QString()};
    }
    /// `n` points named 1.. in one square of mode 0 (3456.5678), 1 m apart.
    static std::vector<std::int64_t> FillSquare(KxCoorBase& project, int n)
    {
        std::vector<kxcoortest::PointSpec> points;
        // For n = 120 the east runs from 3456101 to 3456220 and the north from 5678200 to 5678206,
        // so the points stay inside one square. Point 1 is added first and therefore has index 0.
        for (int k = 1; k <= n; ++k)
            points.push_back(P(QString::number(k), 3456100.0 + k, 5678200.0 + k % 7));
        return kxcoortest::AddPoints(project, points);
    }
    // Names come in index order, that is the order of adding and not name order. Comparing this
    // list shows which point got which number.
    static QStringList Names(const KxCoorBase& project)
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0);
        return names;
    }

    KxCoreServices m_services;
    KxRecordingFeedback feedback;

private:
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxKmGridNamesTest, PointsSpanningTwoAndAHalfByOnePointTwoKilometresGiveATableOfTwelveSquares)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {P("1", 3456000.0, 5678000.0), P("2", 3458500.0, 5679200.0)});
    KxSquareNames grid(project, feedback);
    // The expected sizes fit each side rounded to whole kilometres plus two: 999 m gives 1 + 2 =
    // 3, 0 m gives 2, 3000 m gives 5 and 1000 m gives 3. For 12 = 4 * 3 the side of 2.5 km has to
    // count as 2.
    EXPECT_EQ(grid.Capacity(), 12);
    EXPECT_EQ(KxSquareNames::Capacity(KxRect(0.0, 0.0, 999.0, 0.0)), 3 * 2);
    EXPECT_EQ(KxSquareNames::Capacity(KxRect(0.0, 0.0, 3000.0, 1000.0)), 5 * 3);
}

TEST_F(KxKmGridNamesTest, SquaresAreCountedPerRangeAndSortedByName)
{
    KxCoorBase project;
    // Points 2 and 3 share 3456.5678, point 4 lies one square north and point 1 one square east.
    // Point 1 is added first but its square is expected last, so the order comes from the square
    // names.
    const std::vector<std::int64_t> points =
        kxcoortest::AddPoints(project, {P("1", 3457100.0, 5678100.0),
                                        P("2", 3456100.0, 5678100.0),
                                        P("3", 3456900.0, 5678900.0),
                                        P("4", 3456500.0, 5679500.0),
                                        {QStringLiteral("5"), 1e100, 1e100, 0.0, 0, QString(), QString()}});
    // One selected point falls in 3457.5678 and one in 3456.5678; the active point 2 is also in
    // 3456.5678. The square of point 4 has neither, hence its count of 0 below.
    project.SetPointSel(points[0], 1);
    project.SetPointSel(points[2], 1);
    project.ActivatePoint(points[1]);
    KxSquareNames grid(project, feedback);
    grid.CountSquares();
    const std::vector<KxSquareNames::Square>& squares = grid.Squares();
    ASSERT_EQ(squares.size(), 3u) << "the point without a position lies in no square";
    EXPECT_EQ(squares[0].Shown(0), QStringLiteral("3456.5678"));
    EXPECT_EQ(squares[1].Shown(0), QStringLiteral("3456.5679"));
    EXPECT_EQ(squares[2].Shown(0), QStringLiteral("3457.5678"));
    EXPECT_EQ(squares[0].total, 2);
    EXPECT_EQ(squares[0].selected, 1);
    EXPECT_EQ(squares[0].active, 1);
    EXPECT_EQ(squares[2].selected, 1);
    EXPECT_EQ(squares[1].Count(1), 0);
    // Values of a freshly counted square: numbering starts at 1, no end number is set (0) and the
    // square takes part.
    EXPECT_EQ(squares[0].start, 1);
    EXPECT_EQ(squares[0].end, 0);
    EXPECT_EQ(squares[0].check, 1);
}

TEST_F(KxKmGridNamesTest, ASquareOfOneHundredTwentyPointsRefusesStart99900AndTakes99880)
{
    KxCoorBase project;
    FillSquare(project, 120);
    KxSquareNames grid(project, feedback);
    grid.CountSquares();
    ASSERT_EQ(grid.Squares().size(), 1u);
    // The last number would be 99900 + 119 = 100019, above the limit of 99999. From 99880 it is
    // 99880 + 119 = 99999, which just fits.
    grid.Squares()[0].start = 99900;
    // No point was selected or activated here, so range 2 takes in the points of a square whatever
    // their state.
    EXPECT_EQ(grid.Run(2, 0), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QString::fromUtf8("Beachten Sie, dass die Startnummer größer gleich 1 ist und die Endnummer unter "
                                "Berücksichtigung der Anzahl (120) die Obergrenze 99999 nicht überschreiten darf."));
    EXPECT_EQ(Names(project).first(), QStringLiteral("1"));
    grid.Squares()[0].start = 99880;
    ASSERT_EQ(grid.Run(2, 0), 1);
    // Still the one question from the refused run: an accepted run asks nothing.
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("3456.5678-99880")), 0) << "point 1 comes first in name order";
    EXPECT_GE(project.GetPointIndex(QStringLiteral("3456.5678-99999")), 0);
}

TEST_F(KxKmGridNamesTest, StartAndEndNumbersAreReadFromTheListTextAndChecked)
{
    struct Case
    {
        const char* text;
        bool read;
        std::int64_t start, end;
        bool accepted;
    };
    // Three points are numbered in each case. "7 / 9" fits exactly with 7, 8 and 9; "15;10" has
    // its end below its start; "15" leaves the end at 0, which sets no limit; "0" breaks the rule
    // that numbering starts at 1 or more.
    const Case cases[] = {
        {"15-200", true, 15, 200, true}, {"15;10", true, 15, 10, false}, {"15", true, 15, 0, true},
        {"0", true, 0, 0, false},        {"7 / 9", true, 7, 9, true},    {"", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that ParseNumbers writes both values, even the end 0 that the
        // text "15" does not mention.
        std::int64_t start = -1, end = -1;
        EXPECT_EQ(KxSquareNames::ParseNumbers(QString::fromLatin1(c.text), &start, &end), c.read) << c.text;
        if (!c.read) continue;
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
        KxCoorBase project;
        FillSquare(project, 3);
        KxRecordingFeedback asked;
        KxSquareNames grid(project, asked);
        grid.CountSquares();
        grid.Squares()[0].start = start;
        grid.Squares()[0].end = end;
        EXPECT_EQ(grid.Run(2, 0), c.accepted ? 1 : 0) << c.text;
        EXPECT_EQ(asked.Questions().size(), c.accepted ? 0 : 1) << c.text;
    }
}

TEST_F(KxKmGridNamesTest, EachSchemeRefusesEastValuesItCannotName)
{
    struct Case
    {
        double east;
        int mode;
        bool accepted;
    };
    // Mode 0 names a square by four east digits (3456) and mode 1 by five (32456), so a
    // seven-digit east suits the first and an eight-digit east the second. An east of 456100 is
    // too short for both.
    const Case cases[] = {
        {456100.0, 0, false}, {456100.0, 1, false}, {3456100.0, 0, true}, {3456100.0, 1, false}, {32456100.0, 1, true},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        kxcoortest::AddPoints(project, {P("1", c.east, 5678100.0)});
        KxRecordingFeedback asked;
        KxSquareNames grid(project, asked);
        // The scheme is chosen before the squares are counted. A mismatch with the coordinates is
        // reported by Run, not by SetMode or CountSquares.
        grid.SetMode(c.mode);
        grid.CountSquares();
        EXPECT_EQ(grid.Run(2, 0), c.accepted ? 1 : 0) << c.east << " mode " << c.mode;
        if (c.accepted) continue;
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Messages()[0],
                  QString::fromUtf8("Die ausgewählte Methode stimmt nicht mit den gegebenen Punktkoordinaten überein. "
                                    "Bitte wählen Sie ein passendes Namensschema."));
        EXPECT_EQ(Names(project), QStringList{QStringLiteral("1")});
    }
}

TEST_F(KxKmGridNamesTest, CheckedSquaresAreNumberedInNameOrderAsOneUndoStep)
{
    KxCoorBase project;
    // Mode 1: two squares that differ only in their tenth character keep their own start numbers.
    kxcoortest::AddPoints(project, {P("B", 32456100.0, 5678100.0), P("A", 32456200.0, 5678200.0),
                                    P("C", 32456300.0, 5679300.0), P("D", 32457300.0, 5679300.0)});
    KxSquareNames grid(project, feedback);
    grid.SetMode(KxSquareNames::kAlkis);
    grid.CountSquares();
    ASSERT_EQ(grid.Squares().size(), 3u);
    EXPECT_EQ(grid.Squares()[0].Shown(1), QStringLiteral("32456.5678"));
    EXPECT_EQ(grid.Squares()[1].Shown(1), QStringLiteral("32456.5679"));
    // A and B share the first square, so A gets 41 and B gets 42, although B was added first. Mode
    // 1 writes the square without its dot and the number with six digits: 324565678 + 000041.
    grid.Squares()[0].start = 41;
    grid.Squares()[1].start = 7;
    // D is alone in the unchecked third square and keeps its name.
    grid.Squares()[2].check = 0;
    ASSERT_EQ(grid.Run(2, 0), 1);
    EXPECT_EQ(Names(project), (QStringList{"324565678000042", "324565678000041", "324565679000007", "D"}));
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(project), (QStringList{"B", "A", "C", "D"}));
    // A single Undo brought back three names and nothing is left to undo, so the run made one step
    // and adding the points made none.
    EXPECT_EQ(project.CanUndo(), 0);
}

TEST_F(KxKmGridNamesTest, NothingCheckedIsRefusedAndCutsThatClashRenameNothing)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {P("1", 3456100.0, 5678100.0), P("2", 3457100.0, 5678100.0)});
    KxSquareNames grid(project, feedback);
    grid.CountSquares();
    for (KxSquareNames::Square& square : grid.Squares())
        square.check = 0;
    EXPECT_EQ(grid.Run(2, 0), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Es kann kein Punkt neu nummeriert werden.")));
    // Under MAX8 3456.5678-00001 and 3457.5678-00001 both keep only 78-00001.
    m_services.SetSetting(1, KxCoreServices::kMax8);
    // Counting again also checks the squares again: this run is refused for the clash and no
    // longer because nothing is checked.
    grid.CountSquares();
    EXPECT_EQ(grid.Run(2, 0), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].contains(QStringLiteral("78-00001")));
    EXPECT_EQ(Names(project), (QStringList{"1", "2"}));
    EXPECT_EQ(project.CanUndo(), 0);
    // With one of the two squares left out the short name is unique, and the run goes through.
    grid.Squares()[1].check = 0;
    ASSERT_EQ(grid.Run(2, 0), 1);
    EXPECT_EQ(Names(project), (QStringList{"78-00001", "2"}));
}

/// The two lists of a renumbering through the program's own templates: the plan of the squares, then the points
/// renamed in each square.
class KxKmGridNamesListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the list file before the templates are chosen for it.
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        kxcoortest::AddPoints(project, {{QStringLiteral("B"), 3456100.0, 5678100.0, 0.0, 3, {}, {}},
                                        {QStringLiteral("A"), 3456200.0, 5678200.0, 0.0, 3, {}, {}}});
    }
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxKmGridNamesListTest, ThePlanAndTheRenamedPointsAreListed)
{
    KxSquareNames grid(project, feedback);
    grid.CountSquares();
    // Two points from 5 on need the numbers 5 and 6, one more than the end 5 allows. The run still
    // returns 1; the shortfall shows up only as "Nein" in the plan.
    grid.Squares()[0].start = 5;
    grid.Squares()[0].end = 5;
    ASSERT_EQ(grid.Run(2, 1), 1);
    // Blank lines are dropped, so the indexes below count printed lines only. The size check comes
    // first because those indexes rely on it.
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[2].split(u' ', Qt::SkipEmptyParts), (QStringList{"3456.5678", "2", "00005", "00006", "5", "Nein"}))
        << "the end number 5 does not reach the last number 6";
    EXPECT_TRUE(lines[3].contains(QStringLiteral("3456.5678"))) << lines[3].toStdString();
    // Only the first two columns, old name and new name, are compared. A stands before B because
    // the points are listed in name order.
    EXPECT_EQ(lines[5].split(u' ', Qt::SkipEmptyParts).mid(0, 2), (QStringList{"A", "3456.5678-00005"}));
    EXPECT_EQ(lines[6].split(u' ', Qt::SkipEmptyParts).mid(0, 2), (QStringList{"B", "3456.5678-00006"}));
}
} // namespace
