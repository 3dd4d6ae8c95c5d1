#pragma once
// KxDtmTideDecision: the tide correction of a project's echo soundings (dialog 17470 "Pegelbeschickung"): the dialog
// reads the water levels of the tide gauges at the recording time of each point and answers one height correction
// per point. The decision carries the project in; the answer is the list of point indices (into the project's store)
// and the same number of corrections (m), which the terrain model then adds to the heights. A decision that nobody
// takes changes nothing (accepted stays false).

#include "utilities/KxDecision.h"

#include <cstdint>
#include <vector>

class KxProject;

class KxDtmTideDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 17470;

    explicit KxDtmTideDecision(KxProject& project)
        : KxDecision(kDialogId, QStringLiteral("Pegelbeschickung")), project(project)
    {}

    KxProject& project;
    /// The answer: true when the user confirmed, with the points and their corrections (one each).
    bool accepted = false;
    std::vector<std::int64_t> points;
    std::vector<double> corrections;
};
