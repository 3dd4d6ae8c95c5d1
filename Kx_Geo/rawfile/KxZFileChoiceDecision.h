#pragma once
// KxZFileChoiceDecision: the choice of the files to load and of their type, which the load of raw measurement or
// levelling files asks its feedback for. The user interface answers it with the raw or the levelling file dialog in
// files-only mode; nobody chooses (false) when no dialog is installed.

#include "rawfile/KxZFileChoice.h"

#include "utilities/KxDecision.h"

class KxZFileChoiceDecision : public KxDecision
{
public:
    /// `levelling`: the levelling file dialog (help 6560), else the raw file dialog (help 6370).
    explicit KxZFileChoiceDecision(bool levelling)
        : KxDecision(levelling ? 6560 : 6370, QString()), levelling(levelling)
    {
    }

    const bool levelling;
    /// The answer: the type position, the paths and the point-code conversion.
    KxZFileChoice choice;
};
