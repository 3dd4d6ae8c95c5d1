#pragma once
// Helpers of the polyline tests: a point store filled by hand and polylines written as entry lists.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kxcoorlinetest
{
struct StorePoint
{
    double x;
    double y;
    double z = 0.0;
    std::uint32_t validity = 7;
};

/// A store whose point i is named "i+1" (so real index and name differ by one) at the given positions.
inline std::unique_ptr<KxPointArray> MakeStore(const std::vector<StorePoint>& points)
{
    auto store = std::make_unique<KxPointArray>(1000, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString name = QString::number(i + 1).rightJustified(16, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), points[i].x, points[i].y, points[i].z,
                        points[i].validity, nullptr, nullptr);
    }
    store->SortNames();
    return store;
}

/// One step of building a polyline: a point index (>= 0) or an arc marker with its radius and kind.
struct Step
{
    std::int64_t point = -1;
    double radius = 0.0;
    unsigned kind = 0;
};

inline Step Arc(double radius, unsigned kind = 0)
{
    return Step{-2, radius, kind};
}

inline Step At(std::int64_t point)
{
    return Step{point};
}

/// A polyline "L" on the store, built through AddPoint and AddRadius, not ended.
inline std::unique_ptr<KxCoorLine> MakeLine(KxPointArray* store, const std::vector<Step>& steps)
{
    auto line = std::make_unique<KxCoorLine>(0, QStringLiteral("L"), store, nullptr, 0, KxCoreServices::Get());
    for (const Step& s : steps) {
        if (s.point >= 0)
            line->AddPoint(s.point);
        else
            line->AddRadius(s.radius, s.kind);
    }
    return line;
}

/// The entry list, markers as -2 whatever their point count.
inline std::vector<std::int64_t> Entries(const KxCoorLine& line)
{
    std::vector<std::int64_t> entries;
    for (std::int64_t i = 0; i < line.GetCountInArray(); ++i) {
        const std::int64_t v = line.GetValueInArray(i);
        entries.push_back(v <= -2 ? -2 : v);
    }
    return entries;
}
} // namespace kxcoorlinetest
