#pragma once
// KxNewNameDecision: the new name of a copy onto an existing file (KxFileAPI::CopyTheFile, "&Neuer Name"): the
// suite's one-line input box, text 1283, help id 1240, at the centre of the progress dialog's window. The
// answer: the name typed; it stays the target's name when nobody answers.

#include "utilities/KxDecision.h"

class KxFileProgress;

class KxNewNameDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 2030;
    static constexpr unsigned kHelpId = 1240;

    KxNewNameDecision(QString prompt, QString current, KxFileProgress* copyProgress)
        : KxDecision(kDialogId, std::move(prompt)), name(std::move(current)), progress(copyProgress)
    {
    }

    QString name;
    /// The progress of the copy (may be null); the box is placed on its window.
    KxFileProgress* progress;
};
