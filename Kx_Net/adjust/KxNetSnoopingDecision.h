#pragma once
// KxNetSnoopingDecision: the question of the data snooping whether the observation with the largest normalized
// residual is deweighted, and how the loop goes on afterwards. The adjustment loop (KxNetLoop) hands it to its
// feedback; a decision that nobody confirms keeps the observation.

#include "utilities/KxDecision.h"

class KxNetSnoopingDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 27770;
    /// How the loop goes on after a deweighting.
    enum Continuation
    {
        kDeweightAll = 0,         ///< deweight all gross errors until the end
        kStopIfNoConvergence = 1, ///< ask when the largest residuals no longer fall
        kConfirmEach = 2          ///< confirm each blunder before deweighting
    };

    /// first: the first blunder of the loop (else a further one); description of the observation, its |sigma|
    /// and the standard error it gets, NV x |sigma|.
    KxNetSnoopingDecision(bool first, QString description, double sigma, double newSigma)
        : KxDecision(kDialogId,
                     first ? QStringLiteral("Die gegebenen Standardabweichungen (a priori) ergeben den folgenden "
                                            "groben Fehler:")
                           : QStringLiteral("Ein weiterer grober Fehler wurde gefunden:")),
          first(first), description(std::move(description)), sigma(sigma), newSigma(newSigma)
    {}

    const bool first;
    const QString description;
    const double sigma;
    const double newSigma;
    /// The answer beside the confirmation: how the loop goes on.
    int continuation = kConfirmEach;
};
