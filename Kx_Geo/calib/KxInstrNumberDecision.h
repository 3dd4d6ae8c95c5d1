#pragma once
// KxInstrNumberDecision: the question which instrument the slope distances of a calibration belong to, when they
// come from several instruments or from stations without an instrument number. It shows the numbers found with
// their counts (dialog 21780 "Instrument"); the answer is the number typed, 1 to 99 (0 while none was given).

#include "utilities/KxDecision.h"

#include <QString>
#include <array>

class KxInstrNumberDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 21780;
    using Counts = std::array<int, 100>;

    explicit KxInstrNumberDecision(const Counts& counts);

    const Counts& GetCounts() const { return m_counts; }
    /// "Gefundene Instrumente: " and every number whose counter is above 0, separated by ", ".
    QString FoundText() const;
    /// The number the edit field starts with: the first number found, else 1.
    int FirstNumber() const;
    /// A typed number is taken when it is 1 to 99.
    static bool IsValidNumber(int number) { return number > 0 && number < 100; }

    int number = 0;

private:
    Counts m_counts;
};
