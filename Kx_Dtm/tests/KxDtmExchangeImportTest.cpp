// KxDtmExchangeImport: the file's points merged into the project's store by position, the file's triangles forced
// and what they do not cover hidden, breaklines with the breakline bit; too few points or a failure leave the
// project's model and store as they were.

#include "model/KxDtmExchangeImport.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kxdtmexchangeimporttest
{
/// A square (0,0) (10,0) (10,10) (0,10) fanned from its centre (5,5), and a point (5,20) no triangle uses.
KxDtmExchangeImport SquareImport()
{
    KxDtmExchangeImport import;
    const double spots[][3] = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {5, 5, 5}, {5, 20, 6}};
    int k = 0;
    for (const auto& s : spots)
        import.points.push_back({QStringLiteral("P%1").arg(++k), s[0], s[1], s[2]});
    import.triangles = {{0, 4, 1}, {1, 4, 2}, {2, 4, 3}, {3, 4, 0}};
    return import;
}

class KxDtmExchangeImportTest : public ::testing::Test
{
protected:
    /// The point number of the store point of that name.
    std::int64_t NumberOf(const char* name)
    {
        const std::u16string wide = QString::fromLatin1(name).toStdU16String();
        return store.DtmSubset().GetIndex(store.GetIndex(wide.c_str())) + 1;
    }

    std::int64_t InfoOf(const char* a, const char* b)
    {
        const std::int64_t line = model.GetLineIndex(NumberOf(a), NumberOf(b));
        return line ? model.GetLineInfo(line) : -1;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
    QString reason;
};

TEST_F(KxDtmExchangeImportTest, BreaklinesGetTheirBitAndUncoveredAreasAreHidden)
{
    KxDtmExchangeImport import = SquareImport();
    import.breaklines = {{0, 4}};

    ASSERT_EQ(import.Run(model, feedback, &reason), 0) << reason.toStdString();

    EXPECT_EQ(store.GetCount(), 6);
    EXPECT_EQ(InfoOf("P1", "P5") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    EXPECT_EQ(InfoOf("P2", "P5") & KxDtmCore::kBreakLine, 0);
    // The square's sides become the outer border, the triangle over it towards P6 is hidden outside.
    EXPECT_EQ(InfoOf("P3", "P4"), KxDtmCore::kOuterBorder);
    EXPECT_NE(InfoOf("P3", "P6") & KxDtmCore::kOutside, 0);
    EXPECT_EQ(model.IsInvisibleTriangle(NumberOf("P1"), NumberOf("P2"), NumberOf("P5")), 0);
}

TEST_F(KxDtmExchangeImportTest, PointsOnProjectPointsJoinThemByPosition)
{
    store.AddPoint(u"S1", 0x07, 10.0, 10.0, 3.0, nullptr, nullptr, -1, nullptr, 1);

    ASSERT_EQ(SquareImport().Run(model, feedback, &reason), 0) << reason.toStdString();

    EXPECT_EQ(store.GetCount(), 6);
    const std::int64_t survey = store.GetIndex(u"S1");
    ASSERT_GE(survey, 0);
    EXPECT_NE(store.GetValidity(survey) & KxPointArray::kDtmPoint, 0u);
    EXPECT_GT(model.GetLineCount(), 0);
}

TEST_F(KxDtmExchangeImportTest, ASliverWhoseThirdCornerLiesWithinTheToleranceOfItsSideKeepsItsTriangles)
{
    // Four points of a LandXML round trip of 10^6 random points (in 0.1 mm): B lies 0.044 mm beside the side A-C of
    // the sliver A-B-C (by hand: the cross product of A->C and A->B over |A->C|). Both triangles must come back
    // visible, as the file has them, and no other.
    KxDtmExchangeImport import;
    import.points = {{QStringLiteral("A"), 4058.0283, 4912.6221, 100.0},
                     {QStringLiteral("B"), 4058.0288, 4912.2643, 100.5},
                     {QStringLiteral("C"), 4058.0450, 4901.6301, 101.0},
                     { QStringLiteral("D"),
                       4071.1106,
                       4905.8249,
                       101.5 }};
    import.triangles = {{0, 1, 2}, { 0, 2, 3 }};

    ASSERT_EQ(import.Run(model, feedback, &reason), 0) << reason.toStdString();

    std::vector<std::vector<std::int64_t>> visible;
    std::int64_t a = 0, b = 0, c = 0;
    for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
        if (model.IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) continue;
        std::vector<std::int64_t> corners{a + 1, b + 1, c + 1};
        std::sort(corners.begin(), corners.end());
        visible.push_back(corners);
    }
    std::sort(visible.begin(), visible.end());
    std::vector<std::vector<std::int64_t>> expected;
    for (const auto& names : {std::vector<const char*>{"A", "B", "C"}, std::vector<const char*>{"A", "C", "D"}}) {
        std::vector<std::int64_t> corners;
        for (const char* name : names)
            corners.push_back(NumberOf(name));
        std::sort(corners.begin(), corners.end());
        expected.push_back(corners);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(visible, expected);
    EXPECT_GT(InfoOf("A", "C"), -1) << "the sliver's long side is a model line";
}

TEST_F(KxDtmExchangeImportTest, TooFewPointsAskTheMessageAndChangeNothing)
{
    KxDtmExchangeImport import;
    import.points = {{QStringLiteral("A"), 0, 0, 0}, {QStringLiteral("B"), 1, 0, 0}};
    import.triangles = {{0, 1, 1}};

    EXPECT_EQ(import.Run(model, feedback, &reason), 1);

    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmExchangeImport::kTooFewPoints);
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(model.GetLineCount(), 0);
}
/// A net of random points over a store of its own.
struct RandomNet
{
    explicit RandomNet(unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        for (int k = 1; k <= 80; ++k) {
            const std::u16string name = u"N" + QString::number(k).toStdU16String();
            store.AddPoint(name.c_str(), KxDtmExchangeImport::kFilePointValidity, coordinate(random), coordinate(random),
                           10.0 + k * 0.01, nullptr, nullptr, -1, nullptr, 1);
        }
        net.TriangulateAll(1, KxFeedback::Silent(), 0.001, 1);
    }

    KxPointArray store{1000, 0};
    KxDtmBase net{nullptr, &store};
};

std::vector<std::int64_t> RowsOf(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    return std::vector<std::int64_t>(table, table + 5 * count);
}

/// The rows of a model that took the content over into a fresh store.
std::vector<std::int64_t> AdoptedRows(const KxDtmFileContent& content)
{
    KxPointArray store(1000, 0);
    KxDtmBase model(nullptr, &store);
    QString reason;
    EXPECT_TRUE(model.AdoptContent(content, KxFeedback::Silent(), &reason)) << reason.toStdString();
    return RowsOf(model);
}

bool Ascending(const std::vector<std::int64_t>& rows)
{
    for (std::size_t r = 5; r < rows.size(); r += 5)
        if (std::make_pair(rows[r - 5], rows[r - 4]) >= std::make_pair(rows[r], rows[r + 1])) return false;
    return true;
}

TEST(KxDtmAdoptContentTest, RowsHandedOverInAnyOrderGiveTheTableOfTheOrderedRows)
{
    RandomNet source(7);
    const KxDtmFileContent content = KxDtmExchangeImport::ContentOf(source.net);
    ASSERT_GT(content.rows.size(), 100u);
    const std::vector<std::int64_t> ordered = AdoptedRows(content);
    ASSERT_EQ(ordered.size(), 5 * content.rows.size());
    EXPECT_TRUE(Ascending(ordered));

    // Neighbours exchanged move back step by step; reversed and shuffled rows take more steps than the moves allow.
    std::mt19937 random(3);
    for (const char* order : {"neighbours", "reversed", "shuffled"}) {
        KxDtmFileContent mixed = content;
        if (std::string(order) == "neighbours")
            for (std::size_t r = 0; r + 1 < mixed.rows.size(); r += 7) std::swap(mixed.rows[r], mixed.rows[r + 1]);
        else if (std::string(order) == "reversed")
            std::reverse(mixed.rows.begin(), mixed.rows.end());
        else
            std::shuffle(mixed.rows.begin(), mixed.rows.end(), random);
        EXPECT_EQ(AdoptedRows(mixed), ordered) << order;
    }
}

/// Name, position and height of each point, one text a point.
std::vector<QString> PointTexts(const std::vector<KxDtmFilePoint>& points)
{
    std::vector<QString> texts;
    for (const KxDtmFilePoint& point : points)
        texts.push_back(QStringLiteral("%1 %2 %3 %4").arg(point.name).arg(point.x, 0, 'g', 17).arg(point.y, 0, 'g', 17)
                            .arg(point.z, 0, 'g', 17));
    return texts;
}

TEST(KxDtmTakePointsTest, TakenFilePointsBecomeTheNetsPointsInModelOrder)
{
    // The file's points stand one a store row; some carry another name than the store gives (the net's name wins)
    // and all another position (the net's wins). With a point too few the rows are not the file's: copied as well.
    for (const std::size_t missing : {std::size_t{0}, std::size_t{1}}) {
        RandomNet source(7);
        std::vector<KxDtmFilePoint> stored;
        bool reordered = false;
        for (std::int64_t r = 0; r + static_cast<std::int64_t>(missing) < source.store.GetCount(); ++r) {
            const QString name = r % 5 == 0 ? QStringLiteral("F%1").arg(r) : source.store.GetName(r).trimmed();
            stored.push_back({name, -1.0, -2.0, -3.0});
            reordered = reordered || source.store.DtmSubset().GetIndex(r) != r;
        }
        ASSERT_TRUE(reordered) << "the net's model order must differ from the store's";

        const std::vector<QString> expected = PointTexts(KxDtmExchangeImport::PointsOf(source.net).points);
        const KxDtmFileContent taken = KxDtmExchangeImport::TakePointsOf(source.net, stored);

        EXPECT_EQ(PointTexts(taken.points), expected) << "missing " << missing;
        EXPECT_TRUE(stored.empty()) << "missing " << missing;
    }
}

TEST(KxDtmAdoptContentTest, AdoptingTheNetGivesTheTableOfItsContentAndLeavesTheNetWithoutLines)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        RandomNet source(seed);
        const std::vector<std::int64_t> expected = AdoptedRows(KxDtmExchangeImport::ContentOf(source.net));

        KxPointArray store(1000, 0);
        store.AddPoint(u"OLD", 0x07, 500.0, 500.0, 1.0, nullptr, nullptr, -1, nullptr, 1);
        KxDtmBase model(nullptr, &store);
        QString reason;
        ASSERT_TRUE(model.AdoptNet(source.net, KxDtmExchangeImport::PointsOf(source.net), KxFeedback::Silent(),
                                   &reason))
            << reason.toStdString();

        EXPECT_EQ(RowsOf(model), expected) << "seed " << seed;
        EXPECT_EQ(source.net.GetLineCount(), 0);
        EXPECT_EQ(store.GetCount(), 81);
    }
}
} // namespace kxdtmexchangeimporttest
