// The legends of the colour gradient and the slope shading on the program's page sheets: one page started per
// laid-out page with its number, every box a filled area on the layer and every text of the height on the sheet,
// and nothing without pages or a model; a page that cannot be started ends the legend.

#include "api/KxPlanPages.h"
#include "drawing/KxDrawBase.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxRect.h"

#include "KxDtmDisplayFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxdtmlegendsheettest
{
/// Pages of a free rectangle from (0, 7) to (50, 10), each a drawing store of its own; pages from `refuseFrom` on
/// cannot be started.
class RecordingPages : public KxPlanPages
{
public:
    KxDrawBase* StartPage(const QString& title, const QString& layer, KxRect* area, int page) override
    {
        started.push_back(page);
        titles.push_back(title + u'|' + layer);
        if (page >= refuseFrom) return nullptr;
        area->SetRect(0.0, 7.0, 50.0, 10.0);
        sheets.push_back(std::make_unique<KxDrawBase>());
        return sheets.back().get();
    }
    void EndPage() override { ++ended; }

    int refuseFrom = 1000;
    std::vector<int> started;
    QStringList titles;
    std::vector<std::unique_ptr<KxDrawBase>> sheets;
    int ended = 0;
};

class KxDtmLegendSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(model.built);
        KxDtmViewSettings& view = model.facade.GetViewSettings();
        view.gradientStep = 1.0;
        view.gradientColor = 0x00FFFF;
        KxPlanPages::Set(&pages);
    }
    void TearDown() override { KxPlanPages::Set(nullptr); }

    /// The elements of the laid-out pages: (boxes, texts) per page.
    static std::vector<std::pair<int, int>> Counts(const std::vector<KxDtmLegendPage>& laid)
    {
        std::vector<std::pair<int, int>> counts;
        for (const KxDtmLegendPage& page : laid) {
            int boxes = 0;
            for (const KxDtmLegendItem& item : page)
                boxes += item.box ? 1 : 0;
            counts.emplace_back(boxes, static_cast<int>(page.size()) - boxes);
        }
        return counts;
    }
    /// The solids and texts on each sheet.
    std::vector<std::pair<int, int>> OnSheets() const
    {
        std::vector<std::pair<int, int>> counts;
        for (const auto& sheet : pages.sheets) {
            std::int64_t types[7] = {};
            sheet->GetElementCount(types, 1);
            counts.emplace_back(static_cast<int>(sheet->GetElementCount(nullptr, 1) - types[kTextType]),
                                static_cast<int>(types[kTextType]));
        }
        return counts;
    }
    /// The slot of the texts among the element counts by type.
    static constexpr int kTextType = 2;

    /// A 6 x 6 grid of 10 m on the plane z = 100 + 0.05 x + 0.02 y (heights 100 to 103.5): five gradient classes.
    dtmdisplay::FacadeModel model{dtmdisplay::GridPositions(0.0, 0.0, 6, 10.0),
                                  [](double x, double y) { return 100.0 + 0.05 * x + 0.02 * y; }};
    RecordingPages pages;
};

TEST_F(KxDtmLegendSheetTest, EveryLaidOutPageGoesOnAPageSheetWithItsBoxesAndTexts)
{
    const KxDtmLegendFrame frame{0.0, 10.0, 7.0, 1.0};
    const std::vector<KxDtmLegendPage> laid = model.facade.GetColorGradientLegend(frame, 1.0, 1, 2);
    ASSERT_EQ(laid.size(), 2u) << "three rows fit a page";
    EXPECT_EQ(model.facade.DrawColorGradientLegend(QStringLiteral("Höhenstufen"), QStringLiteral("LEGENDE"), 0.4, 1.0,
                                                   1, 2),
              2);
    EXPECT_EQ(pages.started, (std::vector<int>{1, 2}));
    EXPECT_EQ(pages.titles.first(), QStringLiteral("Höhenstufen|LEGENDE"));
    EXPECT_EQ(pages.ended, 2);
    EXPECT_EQ(OnSheets(), Counts(laid));
}

TEST_F(KxDtmLegendSheetTest, TheSlopeLegendGoesOnSheetsToo)
{
    const std::vector<KxDtmLegendPage> laid =
        model.facade.GetSlopeShadingLegend({0.0, 10.0, 7.0, 1.0}, 20.0, 0, [](double gon, int d, int unit) {
            return QString::number(gon, 'f', d) + (unit ? QStringLiteral(" gon") : QString());
        });
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(model.facade.DrawSlopeShadingLegend(QStringLiteral("Neigungen"), QStringLiteral("L"), 0.4, 1.0, 20.0, 0),
              static_cast<int>(laid.size()));
    EXPECT_EQ(OnSheets(), Counts(laid));
}

TEST_F(KxDtmLegendSheetTest, WithoutPagesOrModelNothingAndAPageRefusedEndsTheLegend)
{
    pages.refuseFrom = 2;
    EXPECT_EQ(model.facade.DrawColorGradientLegend(QStringLiteral("T"), QStringLiteral("L"), 0.4, 1.0, 1, 2), 1)
        << "the second page cannot be started";
    EXPECT_EQ(pages.ended, 1);

    KxPlanPages::Set(nullptr);
    EXPECT_EQ(model.facade.DrawColorGradientLegend(QStringLiteral("T"), QStringLiteral("L"), 0.4, 1.0, 1, 2), 0);
    KxPlanPages::Set(&pages);
    KxPointArray empty(10, 0);
    KxDtmFacade none(&empty);
    const std::size_t before = pages.started.size();
    EXPECT_EQ(none.DrawSlopeShadingLegend(QStringLiteral("T"), QStringLiteral("L"), 0.4, 1.0, 20.0, 0), 0);
    EXPECT_EQ(pages.started.size(), before) << "no page for a model that is not valid";
}
} // namespace kxdtmlegendsheettest
