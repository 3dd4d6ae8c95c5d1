// KxObsPointSearch: the five searches for matching points against a brute-force numpy search over all pairs of
// 2,000 points with planted matches (data/obstasks/search.txt, written by make-search-fixtures.py there), the
// question after 1000 matches in every search, and reference points that cannot be used.

#include "obstasks/KxObsPointSearch.h"

#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

namespace pointsearchtest
{
using Search = KxObsPointSearch;

// The points and cases read from the fixture file. A point's index in the vector is the number by
// which cases and matches refer to it, so the order of the P lines must be kept.
struct Fixture
{
    std::vector<Search::Point> points;
    QList<QStringList> cases; ///< per case the head fields and the matches text
};

// Parses the fixture file on the first call and hands out the same object afterwards. If the file
// cannot be opened the result stays empty and a later call tries again, so callers assert on the
// contents before using them.
const Fixture& Load()
{
    static Fixture f;
    if (!f.points.empty()) return f;
    QFile in(kxtest::DataPath(QStringLiteral("obstasks/search.txt")));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return f;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // A point line is "P x y z flags". A P line with another number of fields adds no point,
        // which the count of 2000 in the first test would reveal.
        if (line.startsWith(u'P') && fields.size() == 5)
            f.points.push_back({fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(), fields[4].toUInt()});
        else if (line.startsWith(u'C'))
            f.cases.append(line.mid(2).split(u'|'));
    }
    return f;
}

// Turns the head of a case into the matching search call. The head reads kind, value, tolerance
// and reference index; a vector case adds the second and third component and then their two
// tolerances. A kind not named here is run as a vector search and so needs all eight fields.
QList<Search::Match> RunCase(const Search& search, const QStringList& head, KxFeedback& feedback)
{
    const QString kind = head[0];
    const double value = head[1].toDouble(), tolerance = head[2].toDouble();
    const std::int64_t reference = head[3].toLongLong();
    if (kind == u"hz" || kind == u"slope")
        return search.SeekDistance(value, tolerance, kind == u"slope", reference, feedback);
    if (kind == u"height") return search.SeekHeightDifference(value, tolerance, reference, feedback);
    // The reference comes first here, unlike in the other searches; the arguments are all numbers,
    // so a swapped order would still compile.
    if (kind == u"azimuth") return search.SeekDirection(reference, value, tolerance, feedback);
    const double delta[3] = {value, head[4].toDouble(), head[5].toDouble()};
    const double tolerances[3] = {tolerance, head[6].toDouble(), head[7].toDouble()};
    return search.SeekVector(delta, tolerances, reference, feedback);
}

TEST(KxObsPointSearchTest, FindsWhatABruteForceSearchFindsInItsOrder)
{
    const Fixture& f = Load();
    ASSERT_EQ(f.points.size(), 2000u);
    ASSERT_EQ(f.cases.size(), 12);
    const Search search(f.points);
    for (const QStringList& c : f.cases) {
        SCOPED_TRACE(c[0].toStdString());
        const QStringList head = c[0].split(u' ', Qt::SkipEmptyParts);
        KxRecordingFeedback feedback;
        const QList<Search::Match> found = RunCase(search, head, feedback);
        const QStringList expected = c[1].split(u';', Qt::SkipEmptyParts);
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the position in the found one.
        ASSERT_EQ(found.size(), expected.size());
        EXPECT_GT(found.size(), 0);
        EXPECT_TRUE(feedback.Questions().isEmpty());
        const bool direction = head[0] == u"azimuth";
        for (qsizetype i = 0; i < found.size(); ++i) {
            const QStringList e = expected[i].split(u' ', Qt::SkipEmptyParts);
            SCOPED_TRACE(expected[i].toStdString());
            // An expected match reads first index, second index, value and deviation, and for a
            // direction also the angle. The rows are compared position by position, so the order
            // of the matches is tested too.
            ASSERT_EQ(e.size(), direction ? 5 : 4);
            EXPECT_EQ(found[i].first, e[0].toLongLong());
            EXPECT_EQ(found[i].second, e[1].toLongLong());
            // The value is not compared for a vector search; there the deviation carries the
            // result.
            if (head[0] != u"vector") {
                EXPECT_NEAR(found[i].value, e[2].toDouble(), 1e-8);
            }
            EXPECT_NEAR(found[i].deviation, e[3].toDouble(), 1e-8);
            if (direction) {
                EXPECT_NEAR(found[i].angle, e[4].toDouble(), 1e-9);
            }
        }
    }
}

TEST(KxObsPointSearchTest, FindsTheSamePairsFarFromTheOrigin)
{
    // Grid coordinates of a transverse Mercator zone with its false easting: the grid's cells must hold their
    // points, whatever the rounding of the cell division.
    const Fixture& f = Load();
    ASSERT_FALSE(f.points.empty());
    std::vector<Search::Point> shifted = f.points;
    for (Search::Point& p : shifted) {
        // A shift common to all points leaves the differences as they were, apart from rounding:
        // near 32.5 million doubles lie about 4e-9 apart, far below the tolerance of 0.05.
        p.x += 32500000.0;
        p.y += 5600000.0;
    }
    KxRecordingFeedback feedback;
    const QList<Search::Match> near = Search(f.points).SeekDistance(100, 0.05, false, -1, feedback);
    const QList<Search::Match> far = Search(shifted).SeekDistance(100, 0.05, false, -1, feedback);
    ASSERT_EQ(far.size(), near.size());
    for (qsizetype i = 0; i < far.size(); ++i) {
        EXPECT_EQ(far[i].first, near[i].first);
        EXPECT_EQ(far[i].second, near[i].second);
    }
}

TEST(KxObsPointSearchTest, AsksOnceAfterAThousandMatchesAndStopsUnlessToldToGoOn)
{
    // 40 x 40 points 1 m apart, all at one height: far more than 1000 matches in every search.
    std::vector<Search::Point> grid;
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c)
            grid.push_back({double(c), double(r), 100.0, 7});
    const Search search(grid);
    const double delta[3] = {1, 0, 0}, tolerance[3] = {0.01, 0.01, 0.01};
    // One search with the number of matches it gives when nothing stops it.
    struct Row
    {
        const char* name;
        std::function<QList<Search::Match>(KxFeedback&)> run;
        qsizetype all;
    };
    // Distance sweeps count a pair once: 2 * 40 * 39 = 3120 neighbours. The height sweep counts
    // both orders, 1600 * 1599, and the vector (1, 0, 0) fits one order only, 40 * 39 = 1560. From
    // the corner point 0 the other 1599 points all match: the farthest is 39 * sqrt(2) = 55.2 m
    // away, within 30 +- 30, and the bearings fill one quarter circle, within 50 +- 100.
    const Row rows[] = {
        {"plan sweep", [&](KxFeedback& fb) { return search.SeekDistance(1, 0.01, false, -1, fb); }, 3120},
        {"slope sweep", [&](KxFeedback& fb) { return search.SeekDistance(1, 0.01, true, -1, fb); }, 3120},
        {"plan from a point", [&](KxFeedback& fb) { return search.SeekDistance(30, 30, false, 0, fb); }, 1599},
        {"height sweep", [&](KxFeedback& fb) { return search.SeekHeightDifference(0, 0.01, -1, fb); }, 1600 * 1599},
        {"height from a point", [&](KxFeedback& fb) { return search.SeekHeightDifference(0, 0.01, 0, fb); }, 1599},
        {"vector sweep", [&](KxFeedback& fb) { return search.SeekVector(delta, tolerance, -1, fb); }, 1560},
        {"direction", [&](KxFeedback& fb) { return search.SeekDirection(0, 50, 100, fb); }, 1599},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KxRecordingFeedback stop;
        // With the default answer the search ends but keeps the matches found so far, exactly as
        // many as the limit.
        EXPECT_EQ(row.run(stop).size(), Search::kMatchLimit);
        ASSERT_EQ(stop.Questions().size(), 1);
        EXPECT_TRUE(stop.Messages().value(0).startsWith(QStringLiteral("Es wurden mehr als 1000")));
        KxRecordingFeedback goOn;
        goOn.SetDefaultAnswer(1);
        EXPECT_EQ(row.run(goOn).size(), row.all);
        // After the answer to go on the question does not come back, even in the height sweep with
        // over two million matches.
        EXPECT_EQ(goOn.Questions().size(), 1);
    }
}

TEST(KxObsPointSearchTest, FindsNothingFromAReferenceWithoutTheCoordinatesTheSearchNeeds)
{
    // 0: position only, 1: height only, 2 and 3: complete, 10 m apart and 1 m up.
    const Search search({{0, 0, 0, 3}, {0, 0, 5, 4}, {0, 10, 100, 7}, {0, 20, 101, 7}});
    const double delta[3] = {0, 10, 1}, tolerance[3] = {0.1, 0.1, 0.1};
    KxRecordingFeedback fb;
    EXPECT_EQ(search.SeekDistance(10, 0.1, false, 0, fb).size(), 1); // plan: the position is enough
    EXPECT_EQ(search.SeekDistance(10, 0.1, true, 0, fb).size(), 0);  // slope: no height
    EXPECT_EQ(search.SeekDistance(10, 0.1, false, 1, fb).size(), 0); // no position
    EXPECT_EQ(search.SeekDistance(10, 0.1, false, 9, fb).size(), 0); // no such point
    EXPECT_EQ(search.SeekHeightDifference(1, 0.1, 0, fb).size(), 0); // no height
    // A height difference needs no position: 5 + 95 = 100 is point 2, while point 3 at 101 misses
    // by 1.
    EXPECT_EQ(search.SeekHeightDifference(95, 0.1, 1, fb).size(), 1);
    EXPECT_EQ(search.SeekVector(delta, tolerance, 0, fb).size(), 0);
    EXPECT_EQ(search.SeekVector(delta, tolerance, 2, fb).size(), 1);
    EXPECT_EQ(search.SeekDirection(1, 0, 1, fb).size(), 0);
    // For the other searches -1 means all pairs; a direction needs a station, so it finds nothing.
    EXPECT_EQ(search.SeekDirection(-1, 0, 1, fb).size(), 0);
    // Bearing 0 points along y, where points 2 and 3 lie. Point 1 has no position and is left out.
    EXPECT_EQ(search.SeekDirection(0, 0, 1, fb).size(), 2);
}
} // namespace pointsearchtest
