#pragma once
// KxRawTrimbleOptions: what the Trimble option sheet hands to the DC converter: for each of the 39 value slots
// the columns (start x 1000 + end, 1-based, end included; 0 or less: none) and a condition over the line, and
// "Kontrollpunkte als Beobachtungen laden".

#include <QString>
#include <array>

struct KxRawTrimbleOptions
{
    std::array<int, 39> columns{};
    std::array<QString, 39> conditions;
    int checkPointsAsObservations = 0;
};
