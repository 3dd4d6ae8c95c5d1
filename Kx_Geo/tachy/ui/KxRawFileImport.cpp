/*
 * Puts the file choice to the feedback, then pre-reads the file into the holder; a declined choice
 * leaves that untouched.
 */
#include "tachy/ui/KxRawFileImport.h"

#include "rawfile/KxZFileChoiceDecision.h"
#include "tachy/KxRawData.h"
#include "utilities/KxFeedback.h"

bool KxRawFileImport::Import(KxRawData& data, KxFeedback& feedback)
{
    KxZFileChoiceDecision decision(false);
    if (!feedback.Decide(decision))
        return false;
    return data.ImportRawFile(decision.choice, 0, nullptr, nullptr, nullptr) == 1;
}
