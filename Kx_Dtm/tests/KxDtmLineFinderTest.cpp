// KxDtmLineFinder against the model's own search of the line table: on a fresh net, and while lines are forced
// into it (the rows of the lines crossed go, the forced ones come in elsewhere, and the rows between move), for every pair of points asked, lines
// and missing lines alike.

#include "model/KxDtmBase.h"
#include "model/KxDtmLineFinder.h"

#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>
#include <string>

namespace kxdtmlinefindertest
{
struct Net
{
    Net(unsigned seed, int count)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> u(0.0, 100.0);
        for (int k = 0; k < count; ++k) {
            const std::string digits = std::to_string(k + 1);
            const std::u16string name(digits.begin(), digits.end());
            store.AddPoint(name.c_str(), 0x87, u(random), u(random), 0.0, nullptr, nullptr, -1, nullptr, 1);
        }
        built = base.TriangulateAll(0, KxFeedback::Silent(), 0.0, 0) == 1;
    }
    KxPointArray store{100, 0};
    KxDtmBase base{nullptr, &store};
    bool built = false;
};

/// Every line of the table and as many random pairs answer as the model's search.
void ExpectAnswersOfTheModel(KxDtmBase& base, KxDtmLineFinder& finder, std::mt19937_64& random)
{
    std::int64_t rows = 0;
    const std::int64_t* table = base.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::int64_t a = table[5 * r], b = table[5 * r + 1];
        ASSERT_EQ(finder.Line(b, a), r + 1) << a << "-" << b;
    }
    const std::int64_t points = base.GetPointCount(0);
    std::uniform_int_distribution<std::int64_t> point(-1, points + 2);
    for (int k = 0; k < 2000; ++k) {
        const std::int64_t a = point(random), b = point(random);
        ASSERT_EQ(finder.Line(a, b), base.GetLineIndex(a, b)) << a << "-" << b;
    }
}

/// Takes the lines of the first rows out of the net; their point pairs.
std::vector<std::pair<std::int64_t, std::int64_t>> RemoveFirstRows(KxDtmBase& base, std::int64_t count)
{
    std::int64_t rows = 0;
    const std::int64_t* table = base.GetLineTable(&rows);
    std::vector<std::pair<std::int64_t, std::int64_t>> removed;
    for (std::int64_t r = 0; r < count; ++r)
        removed.emplace_back(table[5 * r], table[5 * r + 1]);
    for (const auto& [a, b] : removed)
        EXPECT_EQ(base.DeleteLine(a, b, nullptr), 1) << a << "-" << b;
    return removed;
}
} // namespace kxdtmlinefindertest

TEST(KxDtmLineFinderTest, FindsTheLinesOfTheModelAsTheNetChanges)
{
    using namespace kxdtmlinefindertest;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Net net(seed, 300 * static_cast<int>(seed));
        ASSERT_TRUE(net.built);
        KxDtmLineFinder finder(net.base);
        std::mt19937_64 random(seed);
        ExpectAnswersOfTheModel(net.base, finder, random);
        const std::int64_t points = net.base.GetPointCount(0);
        std::uniform_int_distribution<std::int64_t> point(1, points);
        int forced = 0;
        for (int k = 0; k < 60; ++k) {
            const std::int64_t a = point(random), b = point(random);
            int removed = 0;
            if (a == b || net.base.GetLineIndex(a, b)) continue;
            if (net.base.TriangulateLine(a, b, nullptr, 0, &removed, KxFeedback::Silent()) == 1 &&
                net.base.GetLineIndex(a, b))
                ++forced;
            ExpectAnswersOfTheModel(net.base, finder, random);
        }
        EXPECT_GT(forced, 10);
    }
}

TEST(KxDtmLineFinderTest, AnEmptyModelHasNoLines)
{
    KxPointArray store(100, 0);
    KxDtmBase base(nullptr, &store);
    KxDtmLineFinder finder(base);
    EXPECT_EQ(finder.Line(1, 2), 0);
    EXPECT_EQ(finder.Line(0, 0), 0);
}

TEST(KxDtmLineFinderTest, AnswersAsTheModelWhereManyRowsMovedBehindItsIndex)
{
    // Lines of the first points taken out move every later row back, lines of the first point put in move them
    // forward, by far more rows than the finder steps over around the places it noted.
    using namespace kxdtmlinefindertest;
    for (const bool removing : {true, false}) {
        SCOPED_TRACE(removing ? "rows taken out" : "rows put in");
        Net net(4, 900);
        ASSERT_TRUE(net.built);
        KxDtmLineFinder finder(net.base);
        std::vector<std::pair<std::int64_t, std::int64_t>> changed;
        if (removing) {
            changed = RemoveFirstRows(net.base, 300);
        } else {
            for (std::int64_t b = 2; b <= net.base.GetPointCount(0) && changed.size() < 300; ++b)
                if (!net.base.GetLineIndex(1, b)) changed.emplace_back(1, b);
            for (const auto& [a, b] : changed)
                ASSERT_EQ(net.base.AddLine(a, b, 0, 0, 0, nullptr), 1);
        }
        std::mt19937_64 random(4);
        for (const auto& [a, b] : changed)
            ASSERT_EQ(finder.Line(a, b), net.base.GetLineIndex(a, b)) << a << "-" << b;
        ExpectAnswersOfTheModel(net.base, finder, random);
    }
}

TEST(KxDtmLineFinderTest, ReadingAheadLeavesTheAnswersWhereNotesLiePastTheTable)
{
    // After the rows of the first points are taken out the rows noted for the last points lie past the table's
    // end; reading ahead for them, and for numbers that name no point, reads nothing outside the finder's notes.
    using namespace kxdtmlinefindertest;
    Net net(5, 400);
    ASSERT_TRUE(net.built);
    KxDtmLineFinder finder(net.base);
    RemoveFirstRows(net.base, 200);
    const std::int64_t points = net.base.GetPointCount(0);
    const std::int64_t corners[][3] = {
        {points, points - 1, points - 2}, {0, 1, 2}, {-3, -2, points}, {points + 1, points + 7, 1}, {1, 1, 1}};
    for (const auto& triangle : corners) {
        finder.ReadAheadNotes(triangle);
        finder.ReadAheadRows(triangle);
    }
    std::mt19937_64 random(5);
    ExpectAnswersOfTheModel(net.base, finder, random);
}
