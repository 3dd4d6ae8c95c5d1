#pragma once
// Terrain models for the display tests: positions with heights on a ground function, triangulated over a store of
// their own, or a native fixture file loaded.

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"

#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>

#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace dtmdisplay
{
using Ground = std::function<double(double, double)>;

/// A model over its own store: the positions with heights on the ground, triangulated; or a fixture file.
struct Model
{
    Model(const std::vector<std::pair<double, double>>& positions, const Ground& ground)
    {
        int number = 0;
        for (const auto& [x, y] : positions) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, ground(x, y), nullptr, nullptr, -1,
                           nullptr, 1);
        }
        built = model.TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    explicit Model(const QString& fixture)
    {
        built = model.LoadBinary(kxtest::DataFolder() + u'/' + fixture, feedback) == 0;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
    bool built = false;
};

/// The hill of the list tests: 2 x 2 cells of 10 m, the left column rising by 10 % in x, the right one by 30 %,
/// both by 1 % in y.
inline double HillGround(double x, double y)
{
    return 0.01 * y + (x <= 10.0 ? 0.1 * x : 1.0 + 0.3 * (x - 10.0));
}

/// A facade over its own store: the positions with heights on the ground, triangulated through the facade.
struct FacadeModel
{
    FacadeModel(const std::vector<std::pair<double, double>>& positions, const Ground& ground)
    {
        int number = 0;
        for (const auto& [x, y] : positions) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), 0x7, x, y, ground(x, y), nullptr, nullptr, -1, nullptr, 1);
        }
        std::vector<std::int64_t> indices(positions.size());
        std::iota(indices.begin(), indices.end(), 0);
        built = facade.Triangulate(indices.data(), static_cast<std::int64_t>(indices.size()), 0, feedback) == 1;
    }

    KxPointArray store{1000, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    bool built = false;
};

/// The nodes of a regular grid from (x0, y0) with count x count nodes at the spacing (m).
inline std::vector<std::pair<double, double>> GridPositions(double x0, double y0, int count, double spacing)
{
    std::vector<std::pair<double, double>> positions;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            positions.emplace_back(x0 + i * spacing, y0 + j * spacing);
    return positions;
}
} // namespace dtmdisplay
