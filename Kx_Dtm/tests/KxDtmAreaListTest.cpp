// The area list and the short and detailed slope lists through the program's templates: a 2 x 2 grid of 10 m
// cells, the left column rising by 10 % and the right one by 30 %, one cell's triangles hidden in a hole; the list
// file is compared with golden text (tests/data/lists/), whose areas are those of the planes (100 m² per cell,
// 50 m² per triangle).

#include "facade/KxDtmAreaList.h"

#include "app/KxReports.h"
#include "display/KxDtmViewSettings.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmListFileFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class KxDtmAreaListTest : public dtmlistfile::Fixture
{
protected:
    /// The grid with the hole in its upper right cell.
    static void MakeHole(dtmdisplay::Model& m)
    {
        const std::int64_t line = m.model.GetLineIndex(5, 9);
        ASSERT_NE(line, 0);
        m.model.SetLineInfo(line, KxDtmCore::kInHole);
    }

    /// The slope classes of the lists: up to 10 % and up to 20 %.
    static std::vector<KxDtmSlopeClass> Classes()
    {
        KxDtmViewSettings settings;
        settings.SetSlopeViewParams(QStringLiteral("0|1|10%|flach|255|20%|mittel|65280|"));
        return settings.slopeClasses;
    }
};

/// The hill of the lists: 2 x 2 cells of 10 m, the left column rising by 10 %, the right one by 30 %.
dtmdisplay::Model Hill()
{
    return dtmdisplay::Model(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double y) {
        return 0.01 * y + (x <= 10.0 ? 0.1 * x : 1.0 + 0.3 * (x - 10.0));
    });
}

TEST_F(KxDtmAreaListTest, ListsMatchTheGoldenText)
{
    dtmdisplay::Model m = Hill();
    ASSERT_TRUE(m.built);
    MakeHole(m);
    KxReports* reports = app.GetReports(1);
    KxDtmAreaList::ListArea(*reports, m.model, QStringLiteral("Hang"));
    KxDtmAreaList::ListSlopesShort(*reports, m.model, QStringLiteral("Hang"), Classes());
    EXPECT_EQ(Written(QStringLiteral("area-slopes.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/area-slopes.lst"))).toStdString());
}
} // namespace

namespace
{
TEST_F(KxDtmAreaListTest, DetailedSlopeListMatchesTheGoldenText)
{
    dtmdisplay::Model m = Hill();
    ASSERT_TRUE(m.built);
    MakeHole(m);
    KxDtmAreaList::ListSlopesDetailed(*app.GetReports(1), m.model, QStringLiteral("Hang"), Classes());
    EXPECT_EQ(Written(QStringLiteral("slopes-detailed.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/slopes-detailed.lst"))).toStdString());
}
} // namespace
