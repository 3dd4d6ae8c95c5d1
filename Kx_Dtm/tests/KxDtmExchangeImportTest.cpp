// KxDtmExchangeImport: the file's points merged into the project's store by position, the file's triangles forced
// and what they do not cover hidden, breaklines with the breakline bit; too few points or a failure leave the
// project's model and store as they were.

#include "model/KxDtmExchangeImport.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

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
} // namespace kxdtmexchangeimporttest
