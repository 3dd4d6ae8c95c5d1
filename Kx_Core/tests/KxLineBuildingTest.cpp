// Line building from point marks: connecting points, line numbers, line codes with arcs and signed
// point codes, with the options "equal" and "divide", the warnings written to the error file and the
// line-point marks in slot 0. Expected lines are derived by hand from the marks of each case.

#include "KxRecordingApp.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLineBuilder.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using LinesLineBuilding = std::vector<std::vector<std::int64_t>>;

// The defaults let a case give the mark alone, as in {1}. Both texts are borrowed pointers, so
// whatever they point to must live until Fill has copied it.
struct Mark
{
    std::int64_t mark;
    const char* code = "";
    const char* connect = "";
};

const QString kWarningPrefix = QStringLiteral("Error 2 StdFile: ");

// The builders append arrays that the fixture owns through raw pointers. A test that builds more
// than once must release the arrays, clear the list and empty the store before it fills the next
// marks; otherwise old lines and points mix with the new ones.
class KxLineBuildingTest : public ::testing::Test
{
protected:
    // Frees the arrays of the last build, also when a failed ASSERT leaves the test early.
    ~KxLineBuildingTest() override { KxStdFile::ReleaseLines(&lines); }

    /// Points "p0", "p1", ... with the marks in slot 1, the object-type code and, for connecting
    /// points, the name in slots 2 to 5.
    void Fill(const std::vector<Mark>& marks)
    {
        for (size_t i = 0; i < marks.size(); ++i)
        {
            std::uint64_t userSlots[6] = {};
            // A negative mark is stored as its two's complement, so -1 reads back from the slot as
            // the largest 64-bit value.
            userSlots[1] = static_cast<std::uint64_t>(marks[i].mark);
            const std::u16string connect = QString::fromUtf8(marks[i].connect).toStdU16String();
            // Slots 2 to 5 hold 32 bytes, room for 16 UTF-16 characters, and the copy does not
            // check the length. Slot 2 has a second meaning: line codes and line numbers keep
            // their used mark there. A connecting name in a line-number case would therefore make
            // its point count as used.
            std::memcpy(&userSlots[2], connect.data(), connect.size() * sizeof(char16_t));
            tag_OBJINFO info;
            info.pObjType = Type(marks[i].code);
            // The name follows the index, so a connection to "p2" means the third point of the
            // case, and expected lines can be written as plain indices.
            const std::u16string name = QStringLiteral("p%1").arg(i).toStdU16String();
            store.AddPoint(name.c_str(), 3, static_cast<double>(i), 0.0, 0.0, &info, userSlots, -1, nullptr, 1);
        }
    }

    KxObjectType* Type(const char* code)
    {
        // An empty code gives no object type at all, not a type with an empty code.
        if (!*code)
            return nullptr;
        // One type per exact spelling, created on first use and kept for the whole test, so the
        // pointers handed to the store stay valid over its cases. The map distinguishes case: "a"
        // and "A" are two objects, and the builder can join their points only by comparing the
        // codes.
        std::unique_ptr<KxObjectType>& type = types[QString::fromUtf8(code)];
        if (!type)
        {
            type = std::make_unique<KxObjectType>();
            type->SetCode(QString::fromUtf8(code), 1, 0);
        }
        return type.get();
    }

    LinesLineBuilding Built() const
    {
        LinesLineBuilding built;
        // Dereferences each entry, so the list must not hold the null pointers that ReleaseLines
        // leaves behind; clear it first.
        for (const KxIntArray* line : lines)
            built.emplace_back(line->begin(), line->end());
        return built;
    }

    QStringList Warnings()
    {
        // The log grows over the whole test and is not reset between the cases of a loop. A
        // warning from one case therefore still shows in the checks of the cases after it.
        QStringList warnings;
        for (const QString& line : app.Log())
            if (line.startsWith(kWarningPrefix))
                warnings << line.mid(kWarningPrefix.size());
        return warnings;
    }

    std::vector<std::uint64_t> Slot(int slot) const
    {
        std::vector<std::uint64_t> values;
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            values.push_back(store.GetUserData(i, slot));
        return values;
    }

    KxRecordingApp app;
    KxPointArray store{1000, 0};
    KxStdFile::LineList lines;
    std::map<QString, std::unique_ptr<KxObjectType>> types;
};

struct BuildCase
{
    const char* what;
    std::vector<Mark> marks;
    int equal, divide;
    // Point indices in drawing order. A -1 is no point but the marker set before and after an arc
    // point.
    LinesLineBuilding expected;
};

QString Unclosed(const char* name)
{
    return QStringLiteral("Die Linie zum Punkt '%1' wurde nicht korrekt mit einem Liniencode abgeschlossen.")
        .arg(QString::fromUtf8(name));
}

QString Negative(std::int64_t number)
{
    return QStringLiteral("Negative Liniennummern wie z.B. %1 sind generell nicht erlaubt. Sie können nur als "
                          "Abschluss einer Linie verwendet werden.")
        .arg(number);
}
} // namespace

// ---- Line codes ------------------------------------------------------------------------------------

TEST_F(KxLineBuildingTest, LineCodes)
{
    // The marks act as 1 start, 2 continue, 3 end, 4 arc point, 5 and 6 start and end of the mode
    // that takes unmarked points too, and 9 close. The first case gives 0, 1, then -1, 2, -1
    // around the arc point, then 3, 4. A marker with no point behind it is dropped: with marks 1
    // and 4 alone the line is 0, -1, 1.
    const BuildCase cases[] = {
        {"arc point between markers", {{1}, {2}, {4}, {2}, {3}}, 0, 0, {{0, 1, -1, 2, -1, 3, 4}}},
        {"close returns to the start", {{1}, {2}, {9}}, 0, 0, {{0, 1, 2, 0}}},
        {"all-points mode takes unmarked points", {{5}, {0}, {0}, {6}}, 0, 0, {{0, 1, 2, 3}}},
        {"no start, no line", {{2}, {3}}, 0, 0, {}},
        {"other codes are ignored outside all-points mode", {{1}, {7}, {2}, {3}}, 0, 0, {{0, 2, 3}}},
        {"all-points mode ends at an end code", {{5}, {7}, {3}, {2}, {0}}, 0, 0, {{0, 1, 2}}},
        {"an arc at the end of the scan drops its last marker", {{1}, {4}}, 0, 0, {{0, -1, 1}}},
        {"two arc points share one marker", {{1}, {4}, {4}, {3}}, 0, 0, {{0, -1, 1, -1, 2, -1, 3}}},
        {"equal: one line per code group, groups in order of their first point",
         {{1, "B"}, {1, "A"}, {2, "B"}, {2, "A"}, {3, "B"}, {3, "A"}},
         1, 0, {{0, 2, 4}, {1, 3, 5}}},
        {"equal: all-points mode visits unmarked points of the group only",
         {{5, "A"}, {0, "B"}, {0, "A"}, {6, "A"}},
         1, 0, {{0, 2, 3}}},
        {"equal: a group is scanned once, though a later point of it stays unused",
         {{1, "A"}, {3, "A"}, {2, "A"}},
         1, 0, {{0, 1}}},
        {"divide: the point of a new code ends one line and starts the next",
         {{1, "A"}, {2, "A"}, {2, "B"}, {3, "B"}},
         0, 1, {{0, 1, 2}, {2, 3}}},
        {"divide at an arc point removes its marker", {{1, "A"}, {4, "B"}, {3, "B"}}, 0, 1, {{0, 1}, {1, 2}}},
        {"divide keeps the start for a later close", {{1, "A"}, {2, "B"}, {9, "B"}}, 0, 1, {{0, 1}, {1, 2, 0}}},
    };
    for (const BuildCase& c : cases)
    {
        // Releasing comes before clearing, because clear() discards the pointers without deleting
        // the arrays.
        KxStdFile::ReleaseLines(&lines);
        lines.clear();
        store.Empty();
        Fill(c.marks);
        KxStdFile::MakeLinesFromCode(&store, &lines, c.equal, c.divide);
        EXPECT_EQ(Built(), c.expected) << c.what;
        EXPECT_TRUE(Warnings().isEmpty()) << c.what;
    }
}

TEST_F(KxLineBuildingTest, StartCodeOnAnOpenLineWarnsWithTheLastPoint)
{
    Fill({{1}, {2}, {1}, {2}, {3}});
    KxStdFile::MakeLinesFromCode(&store, &lines, 0, 0);
    EXPECT_EQ(Built(), (LinesLineBuilding{{0, 1}, {2, 3, 4}}));
    EXPECT_EQ(Warnings(), QStringList{Unclosed("p1")});
}

TEST_F(KxLineBuildingTest, LineCodesWithEqualMarkUsedPointsAndSlotZero)
{
    Fill({{1, "A"}, {2, "A"}, {3, "A"}, {2, "B"}, {0, "A"}});
    // Stale values in slots 0 and 2 of the points, chosen different from 0 and 1 so that one left
    // over would show. The results hold just 0 and 1, so building from line codes resets both
    // slots first, unlike building from line numbers, which respects an earlier used mark.
    store.SetUserSlot(7, 0);
    store.SetUserSlot(9, 2);
    KxStdFile::MakeLinesFromCode(&store, &lines, 1, 0);
    EXPECT_EQ(Built(), (LinesLineBuilding{{0, 1, 2}}));
    EXPECT_EQ(Slot(0), (std::vector<std::uint64_t>{1, 1, 1, 0, 0})) << "slot 0 marks exactly the line points";
    EXPECT_EQ(Slot(2), (std::vector<std::uint64_t>{1, 1, 1, 0, 0}))
        << "used: start, end and continuation points; a continuation without an open line stays unused";
}

// ---- Line numbers ----------------------------------------------------------------------------------

TEST_F(KxLineBuildingTest, LineNumbers)
{
    const BuildCase cases[] = {
        {"a negative number ends its line", {{7}, {7}, {-7}, {7}, {7}}, 0, 0, {{0, 1, 2}, {3, 4}}},
        {"ascending numbers", {{3}, {1}, {3}, {1}}, 0, 0, {{1, 3}, {0, 2}}},
        {"equal: one pass per code", {{5, "A"}, {5, "B"}, {5, "A"}, {5, "B"}}, 1, 0, {{0, 2}, {1, 3}}},
        {"divide: the changing point ends one line and starts the next",
         {{5, "A"}, {5, "A"}, {5, "B"}, {5, "B"}},
         0, 1, {{0, 1, 2}, {2, 3}}},
        {"codes compare as keys without case", {{5, "a"}, {5, "A"}}, 1, 0, {{0, 1}}},
        {"single points give no line", {{1}, {2}, {0}, {3}}, 0, 0, {}},
    };
    for (const BuildCase& c : cases)
    {
        KxStdFile::ReleaseLines(&lines);
        lines.clear();
        store.Empty();
        Fill(c.marks);
        KxStdFile::MakeLinesFromNumber(&store, &lines, c.equal, c.divide);
        EXPECT_EQ(Built(), c.expected) << c.what;
    }
    // One check after the loop is enough, since the log collects the warnings of all cases.
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(KxLineBuildingTest, NegativeNumberBeforeItsLineWarns)
{
    // The smallest 64-bit integer has no positive counterpart, so negating it to find its line
    // would overflow. It is expected to be reported like other negative numbers without a line,
    // and once for its two points.
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    Fill({{-7}, {7}, {-7}, {smallest}, {smallest}});
    KxStdFile::MakeLinesFromNumber(&store, &lines, 0, 0);
    EXPECT_EQ(Warnings(), (QStringList{Negative(-7), Negative(smallest)}));
    EXPECT_EQ(Built(), (LinesLineBuilding{{1, 2}}));
}

// ---- Typed line marks ----------------------------------------------------------------------------------

namespace
{
KxLineMark TypedLineMark(std::int64_t mark, bool used = false, const char* connect = "")
{
    KxLineMark typed;
    typed.mark = mark;
    typed.used = used;
    const std::u16string name = QString::fromUtf8(connect).toStdU16String();
    // Copies without a terminator or a length check, so the name must fit the array, and what
    // follows it is whatever KxLineMark starts out with.
    std::copy(name.begin(), name.end(), typed.connectingName);
    return typed;
}
} // namespace

TEST_F(KxLineBuildingTest, TypedMarksBuildAndReceiveTheResultsWithoutTheUserSlots)
{
    // The marks in the store are all 0, so a line can only come from the typed marks.
    Fill({{0}, {0}, {0}, {0}, {0}});
    std::vector<KxLineMark> marks{TypedLineMark(7), TypedLineMark(7, true), TypedLineMark(7), TypedLineMark(-7),
                                  TypedLineMark(3)};
    // With 2 as the first argument the marks are read as line numbers: 7 and the closing -7 make
    // one line.
    KxLineBuilder(&store, &marks, &lines).Build(2, 0, 0);
    EXPECT_EQ(Built(), (LinesLineBuilding{{0, 2, 3}})) << "a mark used before stays out of its line";
    std::vector<int> onLine, used;
    for (const KxLineMark& mark : marks)
    {
        onLine.push_back(mark.onLine ? 1 : 0);
        used.push_back(mark.used ? 1 : 0);
    }
    // The two results differ at the last point: number 3 occurs once, so its point is used up but
    // lies on no line. Point 1 keeps its earlier used mark and stays off the line.
    EXPECT_EQ(onLine, (std::vector<int>{1, 0, 1, 1, 0}));
    EXPECT_EQ(used, (std::vector<int>{1, 1, 1, 1, 1}));
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(Slot(slot), (std::vector<std::uint64_t>(5, 0))) << "slot " << slot;
}

TEST_F(KxLineBuildingTest, TypedConnectingNamesAndPointCodesWriteBackIntoTheMarks)
{
    Fill({{0}, {0}, {0}});
    std::vector<KxLineMark> connecting{TypedLineMark(0), TypedLineMark(1, false, "p0"),
                                       TypedLineMark(1, false, "p1")};
    // The names p0 and p1 are looked up among the store's points, while the connections themselves
    // come from the typed marks.
    KxLineBuilder(&store, &connecting, &lines).FromPoints(0);
    EXPECT_EQ(Built(), (LinesLineBuilding{{0, 1, 2}}));

    KxStdFile::ReleaseLines(&lines);
    lines.clear();
    std::vector<KxLineMark> signs{TypedLineMark(-1), TypedLineMark(-1), TypedLineMark(1)};
    KxLineBuilder(&store, &signs, &lines).FromPtCode(0, 0, 1);
    EXPECT_EQ(Built(), (LinesLineBuilding{{0, 1, 2}}));
    // Marks consumed by a line are set to 0 in the caller's vector, as slot 1 is in the slot-based
    // variant.
    EXPECT_EQ(signs[0].mark, 0);
    EXPECT_EQ(signs[2].mark, 0);
}

TEST_F(KxLineBuildingTest, MarksOfAnotherCountBuildNothing)
{
    Fill({{7}, {7}, {7}});
    // Two marks for three points. Marks belong to points by index, so a differing count has no
    // valid assignment and builds nothing, just like a null vector.
    std::vector<KxLineMark> marks{TypedLineMark(7), TypedLineMark(7)};
    KxLineBuilder(&store, &marks, &lines).Build(2, 0, 0);
    EXPECT_TRUE(lines.empty());
    KxLineBuilder(&store, nullptr, &lines).Build(2, 0, 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(KxLineBuildingTest, LineNumbersKeepAnEarlierUsedMarkInSlotTwo)
{
    Fill({{5}, {5}, {5}});
    store.SetUserData(1, 9, 2);
    KxStdFile::MakeLinesFromNumber(&store, &lines, 0, 0);
    EXPECT_EQ(Built(), (LinesLineBuilding{{0, 2}}));
    EXPECT_EQ(Slot(2), (std::vector<std::uint64_t>{1, 9, 1}));
    EXPECT_EQ(Slot(0), (std::vector<std::uint64_t>{1, 0, 1}));
}

// ---- Connecting points -----------------------------------------------------------------------------

TEST_F(KxLineBuildingTest, ConnectingPoints)
{
    // A connection from i to a named point starts as the pair {named, i}; pairs sharing an end are
    // then joined. In the star, {0, 1} meets {0, 2} at their fronts, so the second is turned round
    // and put in front: 2, 0, 1. The third ray {0, 3} finds 0 no longer at an end and stays
    // separate.
    const BuildCase cases[] = {
        {"a chain of connections joins into one line",
         {{0}, {1, "", "p0"}, {1, "", "p1"}, {1, "", "p2"}},
         0, 0, {{0, 1, 2, 3}}},
        {"given in reverse order", {{1, "", "p1"}, {1, "", "p2"}, {1, "", "p3"}, {0}}, 0, 0, {{3, 2, 1, 0}}},
        {"a star joins its first two rays", {{0}, {1, "", "p0"}, {1, "", "p0"}, {1, "", "p0"}}, 0, 0,
         {{2, 0, 1}, {0, 3}}},
        {"a ring closes at its first point", {{1, "", "p1"}, {1, "", "p2"}, {1, "", "p0"}}, 0, 0, {{2, 1, 0, 2}}},
        {"a ray at a ring's corner turns the ring round",
         {{1, "", "p1"}, {1, "", "p2"}, {1, "", "p0"}, {1, "", "p0"}},
         0, 0, {{3, 0, 2, 1, 0}}},
        {"unknown names and the point itself give no line",
         {{1, "", "nowhere"}, {1, "", "p1"}, {0, "", "p0"}, {1, "", ""}},
         0, 0, {}},
        {"divide: a line whose ends differ in code is not extended",
         {{0, "A"}, {1, "B", "p0"}, {1, "B", "p1"}},
         0, 1, {{0, 1}, {1, 2}}},
        {"without divide the same lines join", {{0, "A"}, {1, "B", "p0"}, {1, "B", "p1"}}, 0, 0, {{0, 1, 2}}},
    };
    for (const BuildCase& c : cases)
    {
        KxStdFile::ReleaseLines(&lines);
        lines.clear();
        store.Empty();
        Fill(c.marks);
        KxStdFile::MakeLinesFromPoints(&store, &lines, c.divide);
        EXPECT_EQ(Built(), c.expected) << c.what;
    }
}

namespace
{
// The joining as the pairwise passes describe it, as a reference for the end-point index.
LinesLineBuilding JoinPairwise(std::vector<std::deque<std::int64_t>> list)
{
    // Passes repeat until one joins nothing. Each join removes a line from the list, so the loop
    // ends.
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t l = 0; l + 1 < list.size(); ++l)
        {
            auto& base = list[l];
            for (size_t m = l + 1; m < list.size(); ++m)
            {
                const auto& other = list[m];
                // The four tests cover the ways two ends can meet, and their order decides the
                // direction of the result when more than one holds. The +1 and -1 leave out the
                // shared point, which would otherwise appear twice.
                if (other.front() == base.back())
                    base.insert(base.end(), other.begin() + 1, other.end());
                else if (other.back() == base.back())
                    base.insert(base.end(), other.rbegin() + 1, other.rend());
                else if (other.back() == base.front())
                    base.insert(base.begin(), other.begin(), other.end() - 1);
                else if (other.front() == base.front())
                    base.insert(base.begin(), other.rbegin(), other.rend() - 1);
                else
                    continue;
                // Erasing invalidates the reference to the other line, so the inner loop must stop
                // here. The base comes before the erased entry and stays valid; its further joins
                // wait for the next pass.
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(m));
                joined = true;
                break;
            }
        }
    }
    LinesLineBuilding result;
    for (const auto& line : list)
        result.emplace_back(line.begin(), line.end());
    return result;
}
} // namespace

// Connections to any point, and connections mostly to a few busy points (many line ends at one point,
// lines turned round and closed into rings as they join).
TEST_F(KxLineBuildingTest, ConnectingPointsJoinAsThePairwisePasses)
{
    // A fixed seed repeats the same engine sequence on every run, so a failing round can be
    // reproduced.
    std::mt19937 random(11);
    for (const int busyPoints : {0, 4})
    {
        for (int round = 0; round < 40; ++round)
        {
            KxStdFile::ReleaseLines(&lines);
            lines.clear();
            store.Empty();
            const int count = 30 + round;
            std::uniform_int_distribution<int> pick(0, count - 1);
            std::vector<Mark> marks;
            std::vector<std::string> names;
            names.reserve(static_cast<size_t>(count)); // the marks keep pointers into the names
            std::vector<std::deque<std::int64_t>> reference;
            for (int i = 0; i < count; ++i)
            {
                // With busy points, about three of four connections go to p0 to p3. The test for 0
                // comes first and keeps the remainder from dividing by zero.
                const int target = busyPoints && pick(random) % 4 != 0 ? pick(random) % busyPoints : pick(random);
                names.push_back("p" + std::to_string(target));
                // A point naming itself gives no line, so such a pick must stay out of the
                // reference as well.
                const bool connects = target != i && pick(random) % 3 != 0;
                marks.push_back({connects ? 1 : 0, "", connects ? names.back().c_str() : ""});
                if (connects)
                    reference.push_back({target, i});
            }
            Fill(marks);
            KxStdFile::MakeLinesFromPoints(&store, &lines, 0);
            // Compares the order of the lines and their direction too, not just which points are
            // connected.
            ASSERT_EQ(Built(), JoinPairwise(reference)) << "round " << round << ", busy points " << busyPoints;
        }
    }
}

// ---- Signed point codes ----------------------------------------------------------------------------

TEST_F(KxLineBuildingTest, SignedPointCodes)
{
    struct PtCase
    {
        const char* what;
        std::vector<Mark> marks;
        int equal, divide, forward;
        LinesLineBuilding expected;
        // Slot 1 after the build: points taken into a line have their mark cleared to 0, the
        // others keep it. This shows which marks a later build could still use.
        std::vector<std::uint64_t> slot1;
    };
    const std::uint64_t minus = static_cast<std::uint64_t>(-1);
    // Forward, a negative point connects to the next one and a positive point ends the line;
    // backward, a negative point connects to the previous one and a positive point starts the
    // line. So 1, -1, -1, 1, -1 gives 0, 1, 2 and 3, 4 backward. A positive point that gets no
    // partner, like the last one of the final case, keeps its 1.
    const PtCase cases[] = {
        {"forward: negatives connect to the next", {{-1}, {-1}, {1}}, 0, 0, 1, {{0, 1, 2}}, {0, 0, 0}},
        {"forward: a positive point without an open line", {{1}, {-1}}, 0, 0, 1, {}, {1, 0}},
        {"backward: a positive point starts the line", {{1}, {-1}, {-1}, {1}, {-1}}, 0, 0, 0, {{0, 1, 2}, {3, 4}},
         {0, 0, 0, 0, 0}},
        {"backward: a negative first point stays alone", {{-1}, {1}}, 0, 0, 0, {}, {minus, 1}},
        {"backward equal: each negative finds a start of its code", {{1, "A"}, {1, "B"}, {-1, "A"}, {-1, "B"}}, 1, 0,
         0, {{0, 2}, {1, 3}}, {0, 0, 0, 0}},
        {"forward equal: one code per pass", {{-1, "A"}, {-1, "B"}, {1, "B"}, {1, "A"}}, 1, 0, 1, {{0, 3}, {1, 2}},
         {0, 0, 0, 0}},
        {"forward divide: the changing point ends and starts a line", {{-1, "A"}, {-1, "A"}, {-1, "B"}, {1, "B"}},
         0, 1, 1, {{0, 1, 2}, {2, 3}}, {0, 0, 0, 0}},
        {"backward divide: the changing point starts the next line",
         {{1, "A"}, {-1, "A"}, {-1, "B"}, {-1, "B"}, {1, "C"}},
         0, 1, 0, {{0, 1, 2}, {2, 3}}, {0, 0, 0, 0, 1}},
    };
    for (const PtCase& c : cases)
    {
        KxStdFile::ReleaseLines(&lines);
        lines.clear();
        store.Empty();
        Fill(c.marks);
        KxStdFile::MakeLinesFromPtCode(&store, &lines, c.equal, c.divide, c.forward);
        EXPECT_EQ(Built(), c.expected) << c.what;
        EXPECT_EQ(Slot(1), c.slot1) << c.what;
    }
}

// ---- Line codes from texts, releasing ----------------------------------------------------------------

TEST(KxLineBuildingCodes, TransformLinecode)
{
    // The position of a text gives its code: the first six stand for 1 to 6, the seventh for 9.
    // "9" therefore gives 0, because the text set for closing is "X". Numbers match by value, so
    // "01" and " 1" equal "1", while letters must match in case. The empty text is a valid entry
    // too and gives 2.
    const std::vector<QString> texts{"1", "", "3", "A", "S", "E", "X"};
    const struct
    {
        const char* code;
        int expected;
    } cases[] = {{"1", 1}, {"01", 1}, {" 1", 1}, {"", 2}, {"3", 3}, {"A", 4}, {"a", 0},
                 {"S", 5}, {"E", 6}, {"X", 9}, {"9", 0}, {"1x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxStdFile::TransformLinecode(QString::fromUtf8(c.code), texts), c.expected) << c.code;
    EXPECT_EQ(KxStdFile::TransformLinecode("2", {"1"}), 0) << "fewer texts than positions";
}

TEST(KxLineBuildingCodes, ReleaseLinesDeletesTheArraysAndKeepsTheList)
{
    KxStdFile::ReleaseLines(nullptr);
    std::vector<KxIntArray*> lines{new KxIntArray(), new KxIntArray()};
    KxStdFile::ReleaseLines(&lines);
    // The list keeps its length with null entries, so a second release finds no deleted arrays,
    // but a caller must clear the list before reading lines from it.
    EXPECT_EQ(lines, (std::vector<KxIntArray*>{nullptr, nullptr}));
}
