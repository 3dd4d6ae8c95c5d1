#pragma once
// Planted for tools/check-feedback: a computation header that defaults its feedback, once on a line of its own.

#include "utilities/KxFeedback.h"

class KxPlantedAsk
{
public:
    int AskOnce(int report, KxFeedback& feedback = KxFeedback::Default());
    int AskTwice(int report,
                 KxFeedback& feedback = KxServices::Get().GetFeedback());
    /// Not a default: "KxFeedback& feedback = KxFeedback::Default()" in a comment is not read.
    int AskHanded(int report, KxFeedback& feedback);
};
