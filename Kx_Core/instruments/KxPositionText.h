#pragma once
// KxPositionText: the numbers of a sheet's position text such as "42.08-15" or "1.01.04": any of blank, ".", ",",
// "-", "_" and "=" separates them.

#include <QString>
#include <array>

class KxPositionText
{
public:
    /// The first three numbers of the text into `numbers` (the rest 0); the count found, at most 3.
    static int FirstNumbers(const QString& text, std::array<int, 3>& numbers);
};
