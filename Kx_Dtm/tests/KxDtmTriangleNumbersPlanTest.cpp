// The triangle numbers of a model into a plan sheet: one centred text per visible triangle, numbered as the model
// counts its visible triangles, at the centroid mapped by the sheet's transformation with the corners' mean height;
// hidden triangles get none, a stopped progress ends the run with 0.

#include "facade/KxDtmFacade.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmSmallGrid.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kxdtmtrianglenumbersplantest
{
/// A 3 x 3 grid of 10 m, heights 100 + x / 10 + y / 5.
struct GridModel : KxDtmSmallGrid
{
    GridModel() : KxDtmSmallGrid(3, 10.0, [](double x, double y) { return 100.0 + x / 10.0 + y / 5.0; }) {}
};

TEST(KxDtmTriangleNumbersPlan, EachVisibleTriangleGetsItsNumberAtItsCentroidInThePlan)
{
    GridModel m;
    ASSERT_TRUE(m.built);
    KxDtmBase& model = *m.facade.GetDtmBase();
    model.SetLineInfo(1, KxDtmCore::kOutside);
    const std::int64_t visible = model.CountTriangles(2);
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, model.CountTriangles(0)) << "the hidden line hides a triangle";
    KxDrawBase sheet;
    const double params[6] = {-5.0, 3.0, 0.1, 0.0, 0.0, 0.1}; // 1 : 1000 into cm, origin (-5, 3)
    sheet.SetTransParams(params);
    ASSERT_EQ(m.facade.DrawTriNoInPlan(sheet, 0.25, m.feedback, 0.0, 100.0, 2), 1);
    std::set<int> numbers;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        ASSERT_EQ(e->nType, static_cast<std::uint32_t>(kDrawText));
        const double* slot = KxDrawDesc::Slots(e);
        const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
        numbers.insert(text.toInt());
        EXPECT_NEAR(slot[KxDrawDesc::kTextHeight], 0.25, 1e-12);
        // The centroid back in the model: a plane, so its mean height is the plane's there.
        const double x = slot[0] / 0.1 - 5.0, y = slot[1] / 0.1 + 3.0;
        EXPECT_NEAR(slot[2], 100.0 + x / 10.0 + y / 5.0, 1e-9) << text.toStdString();
        EXPECT_NEAR(std::fmod(3.0 * x + 1e-9, 10.0), 0.0, 1e-6) << "three grid corners sum to a multiple of 10";
    }
    EXPECT_EQ(static_cast<std::int64_t>(numbers.size()), visible);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), visible);
    EXPECT_EQ(sheet.GetTextAlign(), 22) << "centred both ways";
}

TEST(KxDtmTriangleNumbersPlan, AStoppedProgressEndsTheRun)
{
    GridModel m;
    ASSERT_TRUE(m.built);
    KxDrawBase sheet;
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    EXPECT_EQ(m.facade.DrawTriNoInPlan(sheet, 0.25, stop, 0.0, 100.0, 0), 0);
    EXPECT_EQ(sheet.GetElementCount(nullptr, 1), 1) << "the first triangle's number, then the stop";
}
} // namespace kxdtmtrianglenumbersplantest
