#pragma once
// KxDtmSonarFilterDecision: the filter of a project's echo soundings (dialog 17450 "Punkte filtern"): the dialog
// marks the points to drop or to average in the user slot of the decision (cleared before it is shown) and changes
// the project's points itself. The answer is whether it ended with OK, that is whether it filtered. A decision that
// nobody takes changes nothing (accepted stays false).

#include "utilities/KxDecision.h"

class KxProject;

class KxDtmSonarFilterDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 17450;

    KxDtmSonarFilterDecision(KxProject& project, int slot)
        : KxDecision(kDialogId, QStringLiteral("Punkte filtern")), project(project), slot(slot)
    {}

    KxProject& project;
    /// The user slot of the point store in which the dialog marks the points.
    const int slot;
    /// The answer: true when the dialog ended with OK.
    bool accepted = false;
};
