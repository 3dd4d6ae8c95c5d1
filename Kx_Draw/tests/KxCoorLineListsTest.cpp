// The list files of polyline reports, compared with golden text: the area list of a square with an arc and the
// height interpolation list, written through a template fixture (tests/data/coorbase/lists.tpl) by the report
// writer of a test installation.

#include "KxCoorLineTestSupport.h"
#include "KxListFileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;

class KxCoorLineListsTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("coorbase/lists.tpl"));
    }
    static QString Golden(const char* name)
    {
        return QString::fromUtf8(ReadFile(kxtest::DataPath(QStringLiteral("coorbase/") + QString::fromLatin1(name))));
    }
};
} // namespace

TEST_F(KxCoorLineListsTest, AreaListOfASquareWithAnArcMatchesTheGoldenText)
{
    // The square 0..20 with its top side bulged out by a half circle of radius 10: 400 + 50π m².
    auto store = MakeStore({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), Arc(-10.0), At(3), At(0)});
    double result[3] = {};
    const QString title = QStringLiteral("Baufeld");
    line->CalculateArea(result, &title, 7, app.GetReports(1), KxFeedback::Default());
    EXPECT_EQ(ListText().toStdString(), Golden("area.lst").toStdString());
}

TEST_F(KxCoorLineListsTest, HeightInterpolationListMatchesTheGoldenText)
{
    auto store =
        MakeStore({{0, 0, 0, 3}, {10, 0, 100, 7}, {20, 0, 0, 3}, {30, 0, 0, 3}, {40, 0, 106, 7}, {50, 0, 0, 3}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3), At(4), At(5)});
    std::vector<std::int64_t> done{3};
    std::vector<double> heights;
    EXPECT_EQ(line->InterpolateElevations(1, 1, 1, &done, &heights, app.GetReports(1)), 4);
    EXPECT_EQ(ListText().toStdString(), Golden("interpolation.lst").toStdString());
}
