// The area triangulator: polygons crossing themselves, by the real indices of a point store.

#include "dtm/KxDtmSimple.h"
#include "geometry/KxPointArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Polygon
{
    const char* what;
    std::vector<std::pair<double, double>> points;
    int crosses;
};

int Crosses(const Polygon& polygon)
{
    KxPointArray store(100, 0);
    std::vector<std::int64_t> indices;
    int number = 0;
    for (auto [x, y] : polygon.points) {
        const std::u16string name = QString::number(++number).toStdU16String();
        indices.push_back(store.AddPoint(name.c_str(), 3, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1));
    }
    KxDtmSimple simple(&store);
    return simple.IsPolySelfIntersecting(indices.data(), static_cast<std::int64_t>(indices.size()));
}
} // namespace

TEST(KxDtmSimple, SelfIntersectionOfPolygons)
{
    const Polygon cases[] = {
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 0},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, 1},
        {"open polyline ending on its first segment", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}}, 1},
        {"open polyline", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 2}}, 0},
        {"neighbouring segments folding back are not tested", {{0, 0}, {10, 0}, {5, 0}}, 0},
    };
    for (const Polygon& p : cases)
        EXPECT_EQ(Crosses(p), p.crosses) << p.what;
}
