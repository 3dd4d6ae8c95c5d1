#pragma once
// KxPointTransDecision: the point file transformation the user runs in its dialog (KxPointTransDialog, which the
// library's user interface installs for this decision): mode 0 between two reference systems, 1 by parameters.
// The answer: whether the dialog ended with a run (OK).

#include "utilities/KxDecision.h"

class KxPointTransDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 23530;

    explicit KxPointTransDecision(int mode)
        : KxDecision(kDialogId, QStringLiteral("Transformation von Punktdateien")), mode(mode)
    {}

    /// 0 datum transformation, 1 parameter transformation.
    int mode;
};
