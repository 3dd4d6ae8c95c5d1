// The program's hand-over of a defined circle to the project's alignments.

#include "OrtelaCircleAlignments.h"

#include "KxDtmRegisterResources.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "coorbase/KxCoorBase.h"

#include <gtest/gtest.h>

TEST(OrtelaCircleAlignments, ACircleBecomesAnAlignmentOfTheNextFreeName)
{
    KxDtmRegisterResources();
    KxCoorBase project;
    // A circle of radius 10 about (500, 700), starting 10 m north of its centre heading east, turning right.
    KxCircleDef::Alignment element;
    // The element has no centre of its own; it follows from the other values. A bearing of 100 gon
    // is east, the positive curvature 0.1 turns right with radius 1 / 0.1 = 10, so the centre lies
    // 10 south of (500, 710).
    element.startX = 500.0;
    element.startY = 710.0;
    element.startBearing = 100.0;
    element.startStation = 0.0;
    // One full turn: 2 * pi * 10.
    element.endStation = 62.83185306;
    element.startCurvature = 0.1;
    element.endCurvature = 0.1;
    element.elementType = 1;
    ASSERT_EQ(ortela::StoreCircleAlignment(project, element), 1);
    auto* axes = dynamic_cast<KxAxesFacade*>(project.GetFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    ASSERT_EQ(axes->GetCount(), 1);
    const KxAxis* axis = axes->GetAxis(std::int64_t(0));
    double first = 0.0, last = 0.0;
    ASSERT_TRUE(axis->GetMinMaxStation(&first, &last, 1));
    EXPECT_NEAR(last - first, 62.83185306, 1e-8);
    double x = 0.0, y = 0.0, direction[4] = {};
    // Station pi * 10 with no lateral offset, directly opposite the start.
    axis->GetPosition(31.41592653, 0.0, &x, &y, direction, 1);
    EXPECT_NEAR(x, 500.0, 1e-6) << "half way round the circle lies south of its centre";
    EXPECT_NEAR(y, 690.0, 1e-6);
    // Storing the same element again adds a second alignment instead of replacing the first, whose
    // pointer is still read below.
    EXPECT_EQ(ortela::StoreCircleAlignment(project, element), 1);
    EXPECT_EQ(axes->GetCount(), 2);
    EXPECT_NE(axes->GetAxis(std::int64_t(1))->GetName(), axis->GetName()) << "each circle gets a name of its own";
}
