#pragma once
// KxNivSelectDecision: the levelling data to load - a native levelling file, prepared from a device file when the
// user chose one (rawfile/ui/KxNivPrepareDialog answers it) - and whether the forward and backward runs are to be
// compared afterwards. A decision that nobody takes loads nothing (accepted stays false).

#include "utilities/KxDecision.h"

class KxNivSelectDecision : public KxDecision
{
public:
    /// The levelling file dialog "Nivellement laden".
    static constexpr unsigned kDialogId = 6560;

    KxNivSelectDecision() : KxDecision(kDialogId, QStringLiteral("Nivellement laden")) {}

    QString path;       ///< the native levelling file, when accepted
    bool check = false; ///< compare forward and backward runs after the load
    bool accepted = false;
};
