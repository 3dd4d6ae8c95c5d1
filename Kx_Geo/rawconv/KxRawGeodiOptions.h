#pragma once
// KxRawGeodiOptions: what the Geodimeter option sheet hands to its converter: one label per value slot (-1: the
// slot is not read; the measurements have fixed labels) and "Lage I + II speichern" (the face readings as
// records of their own instead of the means).

#include <array>

struct KxRawGeodiOptions
{
    std::array<int, 39> labels;
    int secondSetFirst = 1;

    KxRawGeodiOptions()
    {
        labels.fill(-1);
        const int measurements[9] = {9, 7, 8, 11, 10, 24, 25, 17, 18};
        for (int i = 0; i < 9; ++i)
            labels[30 + i] = measurements[i];
    }
};
