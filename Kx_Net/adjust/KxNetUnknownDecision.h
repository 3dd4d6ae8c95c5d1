#pragma once
// KxNetUnknownDecision: the question how the additional unknown of one observation group is determined - by an
// unknown of its own, by the unknown of an earlier group, or not at all. The set-up of the unknowns
// (KxNetUnknowns::SetupAdditionalUnknowns) hands it to its feedback; the user interface shows it in the
// additional-unknowns dialog (adjust/ui/KxNetUnknownDialog). A decision that nobody takes counts as cancelled.

#include "utilities/KxDecision.h"

#include <array>
#include <cstdint>

class KxNetUnknownDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 28050;

    /// kind: 0 constant of horizontal distances, 1 their scale, 2 GNSS scale, 3 to 5 WGS rotations, 6 scale of
    /// slope distances; group 0 to 9; numbers: the current unknown numbers of the ten groups of the kind.
    KxNetUnknownDecision(int kind, int group, const std::array<std::int64_t, 10>& numbers)
        : KxDecision(kDialogId, QStringLiteral("Zusatzunbekannte")), kind(kind), group(group), numbers(numbers)
    {}

    const int kind;
    const int group;
    const std::array<std::int64_t, 10> numbers;
    /// The answer: the unknown number of the group (0 not determined).
    std::int64_t result = 0;
};
