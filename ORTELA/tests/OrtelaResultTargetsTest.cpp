// The program hands the upper libraries its targets for results: new empty projects (a fresh one, or the active
// project while it is still empty) and the page sheets of its drawing document, on which a terrain model's legend
// lands as sheets of its own.

#include "OrtelaTestSupport.h"
#include "api/KxPlanPages.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "project/ui/KxCoorDoc.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace ortelaresulttargetstest
{
using ortelatest::TempDataHome;
using ortelatest::TestOrtela;

TEST(OrtelaResultTargetsTest, NewProjectsAreEmptyProjectsOfTheProgram)
{
    TempDataHome data;
    // Runs before the program object is declared below, because the null result is expected only
    // while no program exists.
    EXPECT_EQ(KxProject::MakeEmptyProject(), nullptr) << "no program, no new project";
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));
    KxProject* first = KxProject::MakeEmptyProject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPointCount(), 0);
    EXPECT_EQ(KxProject::MakeEmptyProject(), first) << "an empty active project is taken again";
    // One point is enough to make the project count as not empty, so the next request has to
    // return a different one.
    first->GetPointArray()->AddPoint(u"1", 0x7, 1.0, 2.0, 3.0, nullptr, nullptr, -1, nullptr, 1);
    dynamic_cast<KxCoorBase*>(first)->LockView(0);
    KxProject* second = KxProject::MakeEmptyProject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a project with points is no target";
    EXPECT_GE(app.GetCoorDocCount(), 2);
}

TEST(OrtelaResultTargetsTest, ATerrainModelsLegendBecomesSheetsOfTheDrawing)
{
    // Declared before the program, so it is destroyed after it and outlives everything the program
    // does while closing.
    TempDataHome data;
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(KxPlanPages::Get(), nullptr);
    // The cast gives null both for a missing project and for one of another type, so the single
    // assertion below covers both.
    KxCoorBase* project = dynamic_cast<KxCoorBase*>(KxProject::MakeEmptyProject());
    ASSERT_NE(project, nullptr);
    // A grid of 6 by 6 points, 10 apart, whose height depends on the column only: i = 8 gives name
    // "9" at 20, 10 with height 101. Heights run from 100 to 102.5.
    for (int i = 0; i < 36; ++i)
        project->GetPointArray()->AddPoint(QString::number(i + 1).toStdU16String().c_str(), 0x7, 10.0 * (i % 6),
                                           10.0 * (i / 6), 100.0 + 0.5 * (i % 6), nullptr, nullptr, -1, nullptr, 1);
    project->LockView(0);
    auto* dtm = dynamic_cast<KxDtmFacade*>(project->GetDtm(1));
    ASSERT_NE(dtm, nullptr);
    // Holds 0 to 35, each one less than the name of the point added in that pass.
    std::vector<std::int64_t> all(36);
    std::iota(all.begin(), all.end(), 0);
    KxRecordingFeedback feedback;
    ASSERT_EQ(dtm->Triangulate(all.data(), 36, 0, feedback), 1);
    // Equals the height difference between neighbouring columns, so the range of 2.5 spans five
    // steps.
    dtm->GetViewSettings().gradientStep = 0.5;
    KxDrawDoc* drawing = app.GetDrawDoc(1);
    ASSERT_NE(drawing, nullptr);
    const int before = drawing->GetSheetCount();
    const int pages = dtm->DrawColorGradientLegend(QStringLiteral("Höhenstufen"), QStringLiteral("LEGENDE"), 0.3, 1.0, 1, 1);
    // Without this, a result of 0 pages would satisfy the comparison below although no legend was
    // drawn.
    ASSERT_GE(pages, 1);
    EXPECT_EQ(drawing->GetSheetCount(), before + pages);
}
} // namespace ortelaresulttargetstest
