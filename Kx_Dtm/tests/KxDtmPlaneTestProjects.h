#pragma once
// Two open projects of the project database for the profile and lifting tests: each with a terrain model over an
// 11 x 11 grid 10 m apart (0..100 m) on the plane z = 100 + 0.01 x + 0.02 y, the second raised by 0.5 m, and the
// alignment A1 from (0, 50) east to (100, 50) in the first. The program's list of open projects holds both while the
// fixture lives.

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QString>

#include <memory>
#include <vector>

struct KxDtmPlaneTestProjects
{
    static double Plane(double x, double y, double raised = 0.0) { return 100.0 + 0.01 * x + 0.02 * y + raised; }

    KxDtmPlaneTestProjects()
    {
        own = Model(project, 0.0);
        other = Model(second, 0.5);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 50.0), KxPoint(100.0, 50.0)}),
                      0);
        KxTestProject::SetOpenProjects({&project, &second});
    }
    ~KxDtmPlaneTestProjects() { KxTestProject::SetOpenProjects({}); }
    KxDtmPlaneTestProjects(const KxDtmPlaneTestProjects&) = delete;
    KxDtmPlaneTestProjects& operator=(const KxDtmPlaneTestProjects&) = delete;

    /// The model of the grid raised by the height (m); null when the triangulation failed.
    static KxDtmFacade* Model(KxTestProject& target, double raised)
    {
        std::vector<std::int64_t> grid;
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i) {
                grid.push_back(std::int64_t(grid.size()));
                const std::u16string name = QString::number(grid.size()).rightJustified(16, u' ').toStdU16String();
                target->GetPointArray()->AddPoint(name.c_str(), 0x87, 10.0 * i, 10.0 * j,
                                                  Plane(10.0 * i, 10.0 * j, raised), nullptr, nullptr, -1, nullptr, 1);
            }
        target.CountStorePoints();
        auto* dtm = dynamic_cast<KxDtmFacade*>(target->MakeFacade(KxCoorFacadeKind::Dtm));
        KxRecordingFeedback quiet;
        return dtm && dtm->Triangulate(grid.data(), std::int64_t(grid.size()), 0, quiet) == 1 ? dtm : nullptr;
    }

    KxTestProject project;
    KxTestProject second;
    KxDtmFacade* own = nullptr;
    KxDtmFacade* other = nullptr;
    KxAxesFacade* axes = nullptr;
};
