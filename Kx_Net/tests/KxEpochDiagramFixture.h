#pragma once
// The fixture of the epoch diagram tests: point A over four epochs (the third moved 0.14 mm only), B 500 m east and
// 300 m north, still; the fifteen diagram parameters; the frames of the frame files; the symbols of a sheet; both
// points moved onto an alignment.

#include "KxDeformationFixture.h"
#include "KxEpochSheetRecorder.h"
#include "KxNetRegisterResources.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace kxepochdiagramtest
{
using kxdeformationtest::SetProject;

/// R1 .. R22 of a frame: stamp 2, binding 2.5, protective 0.5, margins 1, and the inner size (negative: fixed).
inline std::vector<double> FrameValues(double r21, double r22)
{
    std::vector<double> r(22, 0.0);
    r[0] = 2;
    r[1] = 2.5;
    r[3] = 0.5;
    r[4] = 1;
    r[5] = 1;
    r[6] = 0.5;
    r[20] = r21;
    r[21] = r22;
    return r;
}

struct Symbol
{
    double x, y;
    QString layer;
};

/// The symbols of the size (cm) on the layers whose names start so: the epoch symbols, not the arrowheads.
inline std::vector<Symbol> Symbols(const KxDrawBase& store, const QString& prefix, double size)
{
    std::vector<Symbol> found;
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol || !e->pLayer->GetName().startsWith(prefix)) continue;
        const double* d = KxDrawDesc::Slots(e);
        if (std::fabs(d[3] - size) > 1e-12) continue;
        found.push_back({d[0], d[1], e->pLayer->GetName()});
    }
    return found;
}

/// The four epochs of A and B with their diagram settings.
struct FourEpochs
{
    FourEpochs()
    {
        KxNetRegisterResources();
        for (int i = 0; i < 4; ++i)
            projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(i)));
        const double a[4][2] = {{1000, 2000}, {1000.004, 2000.003}, {1000.0041, 2000.0031}, {1000.010, 2000.001}};
        for (int i = 0; i < 4; ++i)
            projects[static_cast<std::size_t>(i)]->AddPoints({{"A", a[i][0], a[i][1], 100}, {"B", 1500, 2300, 100}});
        std::vector<KxProject*> faces;
        for (auto& p : projects)
            faces.push_back(p.get());
        set = std::make_unique<KxEpochSet>(faces, feedback);
        set->BuildEpochs({{true, QStringLiteral("01.01.2020"), {}},
                          {true, QStringLiteral("01.07.2020"), {}},
                          {true, QStringLiteral("01.07.2021"), {}},
                          {true, QStringLiteral("01.01.2023"), {}}});
        set->MatchPoints(3);
        setup.epochs = set.get();
        setup.rows = {set->FindRow(QStringLiteral("A")), set->FindRow(QStringLiteral("B"))};
        setup.compareMask = 3;
        setup.units = {1, 0, 6}; // velocities in mm per year
        setup.title = QStringLiteral("Baugrube");
        const char* values[15] = {"1000", "1", "2", "2.5", "2", "0", "all.frm", "single.frm",
                                  "0.0005", "0.0005", "1000", "0", "time.frm", "3", "0.001"};
        for (int i = 0; i < 15; ++i)
            setup.parameters[static_cast<std::size_t>(i)] = QString::fromLatin1(values[i]);
        target.frames[QStringLiteral("single.frm")] = FrameValues(0, 0);
        target.frames[QStringLiteral("all.frm")] = FrameValues(-20, -15);
        target.frames[QStringLiteral("time.frm")] = FrameValues(0, 0);
    }
    std::vector<std::unique_ptr<SetProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
    KxEpochVectorDiagrams::Setup setup;
    kxnettest::FramedSheets target;
    KxRecordingReports reports;
};

/// Only points on the alignment's 200 m count: A and B moved there (A to (100, -5), B to (100, 10)).
inline void MoveOntoTheAlignment(FourEpochs& f)
{
    for (auto& project : f.projects) {
        KxPointArray& points = *project->GetPointArray();
        for (std::int64_t i = 0; i < points.GetCount(); ++i) {
            double p[3];
            points.GetPoint(i, &p[0], &p[1], &p[2]);
            p[0] -= p[0] > 1200 ? 1400 : 900;
            p[1] -= p[1] > 2100 ? 2290 : 2005;
            points.SetPointPos(i, p, 7);
        }
    }
}
} // namespace kxepochdiagramtest
