// Point store: renaming by 1-km map squares, with the plan and the renaming protocol it writes through
// the report writer.

#include "KxRecordingReports.h"
#include "app/ui/KxCoreApp.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/// A core application whose report writer is a recording one.
class RecordingApp : public KxCoreApp
{
public:
    // Not owned: it points to the writer handed out by CreateReports and stays null until that has
    // run.
    KxRecordingReports* reports = nullptr;

protected:
    // The raw pointer is taken before the return, because returning moves the ownership to the
    // caller and leaves `made` empty.
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxRecordingReports>();
        reports = made.get();
        return made;
    }
};

struct PointSpec
{
    const char* name;
    double x, y;
};

struct SquareSpec
{
    // The names of all squares are passed on as one string without separators, so a shorter one
    // has to be filled up with blanks, as in "3512.5805 ".
    const char* square; // 10 characters
    // The first number to give out in this square and the last one allowed.
    std::int64_t first, last;
};

std::u16string NameSquareNames(const char* text)
{
    return QString::fromUtf8(text).toStdU16String();
}

/// The 16-character stored form of a name, as the protocol shows it.
QString Stored(const char* name)
{
    // Pads on the left, so "A" becomes 15 blanks and an A.
    return QString::fromUtf8(name).rightJustified(KxPointArray::kNameLength, u' ');
}

/// The protocol lines of one renamed point (default object type, no MAX8).
QStringList Renamed(const char* oldName, const char* newName, const char* east, const char* north)
{
    return {QStringLiteral("$OLD=") + Stored(oldName), QStringLiteral("$NEW=") + Stored(newName),
            QStringLiteral("EAST=") + QString::fromUtf8(east), QStringLiteral("NORTH=") + QString::fromUtf8(north),
            QStringLiteral("$TEXT=")};
}

class KxSquareNamesTest : public ::testing::Test
{
protected:
    // With this setting off, the new names can have their full length of 15 characters, such as
    // "3512.5805-00001".
    void SetUp() override { app.SetSetting(0, KxCoreApp::kMax8); }

    // Points are added in list order, so in an empty store a point's place in the list is also its
    // storage index, which the index lists of the tests rely on.
    void Fill(const std::vector<PointSpec>& points)
    {
        for (const PointSpec& p : points)
            store.AddPoint(NameSquareNames(p.name).c_str(), 3, p.x, p.y, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }

    // Turns the specs into the parallel arrays SquareNames takes: square k has its name at
    // character 10 * k of the joined string and its numbers at place k of `first` and `last`. The
    // order of `indices` matters, since the points are numbered in that order.
    int Rename(const std::vector<SquareSpec>& squares, const std::vector<std::int64_t>& indices, int report)
    {
        std::u16string names;
        std::vector<std::int64_t> first, last;
        for (const SquareSpec& s : squares) {
            names += NameSquareNames(s.square);
            first.push_back(s.first);
            last.push_back(s.last);
        }
        return store.SquareNames(names.c_str(), first.data(), last.data(), static_cast<std::int64_t>(squares.size()),
                                 indices.data(), static_cast<std::int64_t>(indices.size()), report);
    }

    QStringList StoredNames() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            names << store.GetName(i).trimmed();
        return names;
    }

    // The cast holds because CreateReports of this app makes a recording writer. The result refers
    // to the writer's own log, so clearing it clears what the next comparison sees.
    QStringList& Log() { return static_cast<KxRecordingReports*>(app.GetReports(1))->log; }

    // Declared before the store, so the application exists before the store is built and outlives
    // it.
    RecordingApp app;
    KxPointArray store{1000, 0};
};

struct PlanCase
{
    int mode;
    std::vector<PointSpec> points;
    std::vector<SquareSpec> squares;
    std::vector<std::int64_t> indices;
    QStringList names; // in storage order after the renaming
    QStringList plan;  // the fields of the plan, between its load and its output
};
} // namespace

// The square follows from the whole kilometres of east and north: D at 3512900.0 / 5805999.9 lies
// in 3512.5805. The given order 3, 0, 5, 1, 2 visits D, A, F, B, C, so D gets 1, A 2 and B 3, F is
// passed over, and C starts the second square with 10. In mode 1, R at exactly 32513000.0 already
// belongs to square 32513, and its name joins the digits without point or hyphen and with six
// places for the number.
TEST_F(KxSquareNamesTest, PlanAndNamesFollowTheSquaresAndTheOrderOfTheGivenPoints)
{
    const PlanCase cases[] = {
        // Mode 0: square 3512.5805 numbers three given points from 1 although only 1 to 2 are allowed
        // ("Nein"); E lies there but is not given, F is given but lies in no listed square.
        {0,
         {{"A", 3512060.0, 5805930.0},
          {"B", 3512500.5, 5805100.0},
          {"C", 3513200.0, 5805930.0},
          {"D", 3512900.0, 5805999.9},
          {"E", 3512100.0, 5805100.0},
          {"F", 3600000.0, 5900000.0}},
         {{"3512.5805 ", 1, 2}, {"3513.5805 ", 10, 99}},
         {3, 0, 5, 1, 2},
         {"3512.5805-00002", "3512.5805-00003", "3513.5805-00010", "3512.5805-00001", "E", "F"},
         {"$NAME=3512.5805", "$START= 00001", "$ENDNO= 00003", "COUNT=3", "$MAXNO=     2", "$ISOK=Nein",
          "$NAME=3513.5805", "$START= 00010", "$ENDNO= 00010", "COUNT=1", "$MAXNO=    99", "$ISOK=Ja"}},
        // Mode 1 keeps the ten-million digit of east; a square whose last number lies below its first
        // gets neither a maximum nor a verdict, and its points are numbered all the same.
        {1,
         {{"P", 32512060.0, 5805930.0}, {"Q", 32512070.0, 5805940.0}, {"R", 32513000.0, 5805930.0}},
         {{"32512.5805", 5, 3}, {"32513.5805", 1, 1}},
         {1, 0, 2},
         {"325125805000006", "325125805000005", "325135805000001"},
         {"$NAME=32512.5805", "$START=000005", "$ENDNO=000006", "COUNT=2", "$MAXNO=", "$ISOK=",
          "$NAME=32513.5805", "$START=000001", "$ENDNO=000001", "COUNT=1", "$MAXNO=     1", "$ISOK=Ja"}},
    };
    for (const PlanCase& c : cases) {
        // The store and the log are shared by the cases, and the indices of each case count from
        // an empty store.
        store.Empty();
        Log().clear();
        store.SetSquareMode(c.mode);
        Fill(c.points);
        // The result is 1 even for the square that needs more numbers than allowed: the plan
        // reports the excess, but the renaming goes ahead.
        EXPECT_EQ(Rename(c.squares, c.indices, 1), 1);
        EXPECT_EQ(StoredNames(), c.names) << "mode " << c.mode;
        const QStringList& log = Log();
        // Besides the plan fields there must be a load line and an output line; the check also
        // guards the index used for the output line below.
        ASSERT_GE(log.size(), c.plan.size() + 2) << "mode " << c.mode;
        EXPECT_EQ(log.front(), QStringLiteral("Load PtArray.SquareNames1 1"));
        EXPECT_EQ(log.mid(1, c.plan.size()), c.plan) << "mode " << c.mode;
        EXPECT_EQ(log[c.plan.size() + 1], QStringLiteral("Output 1")) << "the plan is output once, after the last square";
    }
}

TEST_F(KxSquareNamesTest, EachSquareContinuesTheListWithItsRenamedPoints)
{
    Fill({{"A", 3512060.0, 5805930.0}, {"B", 3513200.0, 5805930.0}, {"C", 3512900.5, 5805100.0}});
    // The points are given as C, B, A. C and A share the first square and get 7 and 8 in that
    // order, and B gets 1 in the second. The list goes square by square, so A comes before B
    // although it was given later.
    Rename({{"3512.5805 ", 7, 100}, {"3513.5805 ", 1, 100}}, {2, 1, 0}, 1);
    const QStringList& log = Log();
    // The first output line belongs to the plan, which is written before the list; what follows it
    // is the list alone.
    const qsizetype planEnd = log.indexOf(QStringLiteral("Output 1"));
    ASSERT_GE(planEnd, 0);
    QStringList expected;
    expected << "Load PtArray.SquareNames2 0" << "$SQUARE=3512.5805"
             << Renamed("C", "3512.5805-00007", "3512900.5000", "5805100.0000")
             << Renamed("A", "3512.5805-00008", "3512060.0000", "5805930.0000") << "Output 1"
             << "Load PtArray.SquareNames2 0" << "$SQUARE=3513.5805"
             << Renamed("B", "3513.5805-00001", "3513200.0000", "5805930.0000") << "Output 1";
    EXPECT_EQ(log.mid(planEnd + 1), expected);
}

TEST_F(KxSquareNamesTest, WithoutProtocolOrTemplatesThePointsAreRenamedAllTheSame)
{
    // Report 0 must not touch the writer at all. With report 1 and both templates failing, one
    // attempt to load each is logged and then neither fields nor an output.
    struct Case
    {
        int report;
        QSet<QString> failing;
        QStringList log;
    } cases[] = {
        {0, {}, {}},
        {1,
         {"PtArray.SquareNames1", "PtArray.SquareNames2"},
         {"Load PtArray.SquareNames1 1", "Load PtArray.SquareNames2 0"}},
    };
    for (const Case& c : cases) {
        store.Empty();
        Log().clear();
        // Set anew in each pass, as the writer is the same one for both cases.
        static_cast<KxRecordingReports*>(app.GetReports(1))->failingTemplates = c.failing;
        Fill({{"A", 3512060.0, 5805930.0}, {"B", 3512070.0, 5805930.0}});
        Rename({{"3512.5805 ", 1, 9}}, {1, 0}, c.report);
        // B is given first and gets 1, yet the names are listed in storage order, so A with 2
        // comes first.
        EXPECT_EQ(StoredNames(), QStringList({"3512.5805-00002", "3512.5805-00001"})) << "report " << c.report;
        EXPECT_EQ(Log(), c.log) << "report " << c.report;
        // The search by the new name has to find B at storage index 1.
        EXPECT_EQ(store.GetIndex(NameSquareNames("3512.5805-00001").c_str()), 1) << "the name order is rebuilt";
    }
}

TEST_F(KxSquareNamesTest, RenamedNamesThatClashAreCountedAsMultipleNames)
{
    // The second point already has the name that A is about to get. It is not among the given
    // indices, so it keeps that name, and the renaming does not step over the number taken.
    Fill({{"A", 3512060.0, 5805930.0}, {"3512.5805-00001", 0.0, 0.0}});
    // This call is part of the test: it makes the store work out the count once, so that a count
    // kept from before the renaming would show as 0 below.
    EXPECT_EQ(store.GetMultipleNames(nullptr), 0);
    Rename({{"3512.5805 ", 1, 9}}, {0}, 0);
    EXPECT_EQ(store.GetMultipleNames(nullptr), 2) << "the cached count of multiple names must be stale";
}
