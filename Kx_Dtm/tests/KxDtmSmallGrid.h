#pragma once
// A terrain model of its own for the facade's tests: an n x n grid of points at the step (m) from (0, 0), named
// "G1", "G2", ... row by row from the south-west, with heights from the ground function, triangulated.

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>

#include <functional>

struct KxDtmSmallGrid
{
    KxDtmSmallGrid(int n, double step, const std::function<double(double, double)>& ground)
    {
        for (int i = 0; i < n * n; ++i) {
            const double x = step * (i % n), y = step * (i / n);
            store.AddPoint(QStringLiteral("G%1").arg(i + 1).toStdU16String().c_str(), 0x87, x, y, ground(x, y),
                           nullptr, nullptr, -1, nullptr, 1);
        }
        built = facade.GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    KxPointArray store{100, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    bool built = false;
};
