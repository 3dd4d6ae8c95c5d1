#pragma once
// KxRawZeissOptions: what the Zeiss option sheet hands to its converters: for each of the 39 value slots the
// columns (start x 1000 + end, 1-based, end included; 0 or less: none) and a condition over the line, and the
// switches "&Verwende alle Zeilen" and "&Führende Nullen entfernen". `checkTargetHeight` is the target page's
// "&Wechselnde Zielhöhe als Kommentar", which also turns on the remarks of changed distance constants.

#include <QString>
#include <array>

struct KxRawZeissOptions
{
    std::array<int, 39> columns{};
    std::array<QString, 39> conditions;
    int allLines = 0;
    int dropLeadingZeros = 0;
    int checkTargetHeight = 0;
};
