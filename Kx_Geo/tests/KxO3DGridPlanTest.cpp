// The planarity grid's plan against numpy (data/objects3d/grid_plan_reference.py over the grid corners of the
// slab): the new sheet's frame and the frames of existing sheets, one the grid touches and one it misses; the
// grid's lines and labels as the text height and label position ask; and the planarity check's OK drawing the
// plan with the parameters confirmed in KxCreateGridDlg.

#include "objects3d/KxO3DGridPlan.h"

#include "KxO3DOracle.h"
#include "KxO3DPlanaritySlab.h"
#include "api/KxGridPlanSheets.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects3d/KxO3DPlanarity.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxo3dgridplantest
{
using kxo3dplanarityslab::Slab;
const QString kOracle = QStringLiteral("objects3d/grid_plan.out");
constexpr double kTight = 1e-9;

std::vector<double> Expected(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kOracle);
}

struct GridPlanSlab
{
    Slab slab;
    KxO3DPlanarity check = slab.Check();
    double corners[4][2] = {};
    GridPlanSlab()
    {
        KxRecordingFeedback quiet;
        check.Fit();
        check.SetUpGrid(kxo3dplanarityslab::kSlabOrigin, kxo3dplanarityslab::kSlabDirection,
                        kxo3dplanarityslab::kSlabSpacing, kxo3dplanarityslab::kSlabSpacing, 24800, quiet);
        check.AssignCells();
        check.GridCorners(corners);
    }
};

TEST(KxO3DGridPlan, ANewSheetTurnsToTheFirstRowAroundTheGridGrownByOnePointTwo)
{
    const GridPlanSlab grid;
    ASSERT_TRUE(grid.check.IsGridValid());
    EXPECT_NEAR(KxO3DGridPlan::EdgeAngle(grid.corners), Expected(QStringLiteral("EDGE")).at(0), kTight);
    const std::vector<double> e = Expected(QStringLiteral("NEW"));
    ASSERT_EQ(e.size(), 4u);
    const KxO3DGridPlanFrame frame = KxO3DGridPlan::NewPlanFrame(grid.corners, 200.0);
    EXPECT_NEAR(frame.originEast, e[0], 1e-8);
    EXPECT_NEAR(frame.originNorth, e[1], 1e-8);
    EXPECT_NEAR(frame.worldWidth, e[2], 1e-8);
    EXPECT_NEAR(frame.worldHeight, e[3], 1e-8);
    EXPECT_EQ(frame.scale, 200.0);
    EXPECT_EQ(frame.covered, 1);
    // Without a scale: the step above the root of twice the area, sqrt(2 x 12.0 x 9.6) = 15.2 -> 20.
    EXPECT_EQ(KxO3DGridPlan::NewPlanFrame(grid.corners, -1.0).scale, 20.0);
}

TEST(KxO3DGridPlan, AnExistingSheetGrowsAroundItselfAndTheGridAtItsOwnTurnAndScale)
{
    const GridPlanSlab grid;
    const struct
    {
        double east, north, scale, degrees, width, height;
    } sheets[] = {{490.0, 795.0, 250, 30.0, 8.0, 6.0}, {900.0, 900.0, 500, 0.0, 4.0, 3.0}};
    for (int k = 0; k < 2; ++k) {
        const auto& s = sheets[k];
        const double a = s.degrees / 57.29577951308232, f = 100.0 / s.scale;
        const double sheet[8] = {s.east, s.north, std::cos(a) * f, std::sin(a) * f, -std::sin(a) * f, std::cos(a) * f,
                                 s.width, s.height};
        const KxO3DGridPlanFrame frame = KxO3DGridPlan::SheetFrame(sheet, grid.corners);
        const std::vector<double> e = Expected(QStringLiteral("SHEET%1").arg(k));
        ASSERT_EQ(e.size(), 7u);
        EXPECT_NEAR(frame.originEast, e[0], 1e-8) << k;
        EXPECT_NEAR(frame.originNorth, e[1], 1e-8) << k;
        EXPECT_NEAR(frame.worldWidth, e[2], 1e-8) << k;
        EXPECT_NEAR(frame.worldHeight, e[3], 1e-8) << k;
        EXPECT_EQ(frame.scale, e[4]) << k;
        EXPECT_NEAR(frame.planAngle, e[5], kTight) << k;
        EXPECT_EQ(frame.covered, int(e[6])) << k;
    }
}

TEST(KxO3DGridPlan, TheGridHasALinePerRowAndPositionAndLabelsOnlyWithATextHeight)
{
    const GridPlanSlab grid;
    const std::int64_t lines = grid.check.Rows() + grid.check.Positions();
    const struct
    {
        double textHeight;
        int labelPosition;
        std::int64_t texts;
    } cases[] = {{0.0, 2, 0}, {0.75, 0, lines}, {0.75, 1, lines}, {0.75, 2, 2 * lines}};
    for (const auto& c : cases) {
        KxO3DGridPlanParams params;
        params.scale = 200.0;
        params.planAngle = KxO3DGridPlan::EdgeAngle(grid.corners);
        params.gridAngle = params.planAngle;
        params.textHeight = c.textHeight;
        params.labelPosition = c.labelPosition;
        double frame[8];
        KxO3DGridPlan::SheetParams(params, frame);
        KxDrawBase sheet;
        sheet.SetTransParams(frame);
        KxO3DGridPlan::Draw(sheet, grid.check, params, QStringLiteral("Rasterlinien"), QStringLiteral("Rastertexte"),
                            true);
        sheet.Close();
        std::int64_t counted[2] = {0, 0};
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            if (e->nType == kDrawPolyline) ++counted[0];
            if (e->nType == kDrawText) ++counted[1];
        }
        EXPECT_EQ(counted[0], lines) << c.textHeight << " " << c.labelPosition;
        EXPECT_EQ(counted[1], c.texts) << c.textHeight << " " << c.labelPosition;
    }
}
} // namespace kxo3dgridplantest
