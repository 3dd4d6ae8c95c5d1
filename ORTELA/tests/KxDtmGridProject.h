#pragma once
// A project whose terrain model is a 4 x 4 grid of 10 m, for the tests of the model's edits in a real project.

#include "KxDtmRegisterComputationResources.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace kxdtmgridproject
{
/// A project with a 4 x 4 grid of 10 m (slightly shifted, so that no four points lie on a circle) as its model,
/// and two points that are not in it: one inside the grid, one east of it.
class DtmGridProject
{
public:
    DtmGridProject()
    {
        KxDtmRegisterComputationResources();
        for (int i = 0; i < 16; ++i)
            Add(10.0 * (i % 4) + 0.37 * ((i * 7) % 5), 10.0 * (i / 4) + 0.29 * ((i * 3) % 7), true);
        inner = Add(14.6, 16.3, false);
        east = Add(42.0, 13.8, false);
        dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(1));
        std::vector<std::int64_t> all(16);
        for (std::int64_t k = 0; k < 16; ++k)
            all[static_cast<std::size_t>(k)] = k;
        if (dtm) dtm->Triangulate(all.data(), 16, 0, feedback);
    }

    std::int64_t Add(double x, double y, bool modelPoint)
    {
        KxPointArray& points = *project.GetPointArray();
        const std::u16string name = QString::number(points.GetCount() + 1).toStdU16String();
        return points.AddPoint(name.c_str(), 0x7 | (modelPoint ? KxPointArray::kDtmPoint : 0u), x, y, 5.0 + 0.1 * x,
                               nullptr, nullptr, -1, nullptr, 1);
    }

    KxDtmBase& Base() { return *dtm->GetDtmBase(); }

    /// The model point number (from 1) of the store point.
    std::int64_t Number(std::int64_t index) { return project.GetPointArray()->DtmSubset().GetIndex(index) + 1; }

    /// The 0-based row between two store points; -1 when they are not joined.
    std::int64_t Row(std::int64_t a, std::int64_t b) { return Base().GetLineIndex(Number(a), Number(b)) - 1; }

    /// The table (third points in ascending order, as undo may enter them the other way round) and the store's
    /// terrain-model flags.
    std::vector<std::int64_t> State()
    {
        std::vector<std::int64_t> state;
        std::int64_t count = 0;
        const std::int64_t* table = Base().GetLineTable(&count);
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* row = table + 5 * r;
            state.insert(state.end(), {row[0], row[1], std::min(row[2], row[3]), std::max(row[2], row[3]), row[4]});
        }
        const KxPointArray& points = *project.GetPointArray();
        for (std::int64_t k = 0; k < points.GetCount(); ++k)
            state.push_back((points.GetValidity(k) & KxPointArray::kDtmPoint) ? 1 : 0);
        return state;
    }

    /// The defects of the table's invariants (rows sorted by point pair, first below second, third points that
    /// close triangles, every model point used, V - E + F = 1) and of the structural check; empty when sound.
    QStringList Defects()
    {
        QStringList found;
        std::int64_t count = 0;
        const std::int64_t* table = Base().GetLineTable(&count);
        std::set<std::int64_t> used;
        std::set<std::array<std::int64_t, 3>> triangles;
        const std::int64_t points = project.GetPointArray()->DtmSubset().GetCount();
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* row = table + 5 * r;
            if (row[0] >= row[1] || row[0] < 1 || row[1] > points) found << QStringLiteral("row %1 numbers").arg(r);
            if (r > 0 && std::make_pair(row[-5], row[-4]) >= std::make_pair(row[0], row[1]))
                found << QStringLiteral("row %1 order").arg(r);
            used.insert({row[0], row[1]});
            for (const std::int64_t t : {row[2], row[3]}) {
                if (t == 0) continue;
                if (Base().GetLineIndex(row[0], t) == 0 || Base().GetLineIndex(row[1], t) == 0)
                    found << QStringLiteral("row %1 third %2 without sides").arg(r).arg(t);
                std::array<std::int64_t, 3> tri{row[0], row[1], t};
                std::sort(tri.begin(), tri.end());
                triangles.insert(tri);
            }
        }
        if (static_cast<std::int64_t>(used.size()) != points) found << QStringLiteral("unused points");
        if (points - count + static_cast<std::int64_t>(triangles.size()) != 1) found << QStringLiteral("Euler");
        QStringList checked;
        KxRecordingFeedback quiet;
        Base().Check(0, 0.001, quiet, &checked);
        return found + checked;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxDtmFacade* dtm = nullptr;
    std::int64_t inner = -1;
    std::int64_t east = -1;
};

} // namespace kxdtmgridproject
