#pragma once
// KxRawSokkiaOptions: what the Sokkia option sheet hands to the SDR converter: for each of the 39 value slots
// the field's columns, a condition column and the integer it must hold (columns coded start x 1000 + end,
// 1-based, end included; 0 or less: none), and "&Alle Zeilen (sonst nur Lage F1/F2)".

#include <array>

struct KxRawSokkiaOptions
{
    std::array<int, 39> fields{};
    std::array<int, 39> conditionColumns{};
    std::array<int, 39> conditionValues{};
    int allLines = 0;
};
