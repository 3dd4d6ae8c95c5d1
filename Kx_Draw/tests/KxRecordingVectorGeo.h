#pragma once
// KxRecordingVectorGeo: a geodetic part of a project that records the difference vectors handed to it and counts
// how often they were cleared.

#include "api/KxGeo.h"

#include <cstdint>
#include <vector>

class KxRecordingVectorGeo : public KxGeo
{
public:
    struct Vector
    {
        std::int64_t point;
        double east, north, height;
        std::uint32_t flags;
    };
    void ClearVectors() override
    {
        vectors.clear();
        ++cleared;
    }
    bool AddVector(std::int64_t point, double east, double north, double height, std::uint32_t flags) override
    {
        vectors.push_back({point, east, north, height, flags});
        return true;
    }
    std::vector<Vector> vectors;
    int cleared = 0;
};
