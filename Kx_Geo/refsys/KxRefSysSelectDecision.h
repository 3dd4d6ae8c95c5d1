#pragma once
// KxRefSysSelectDecision: the choice of one reference system of a table in the selection dialog, asked by
// KxRefSystems::SelectSystem. Confirmed means the user picked `system`; `shown` tells whether a dialog was shown at
// all (without one nobody can choose, and asking again would never end).

#include "utilities/KxDecision.h"

#include <QString>

class KxRefSystem;
class KxRefSystems;

class KxRefSysSelectDecision : public KxDecision
{
public:
    KxRefSysSelectDecision(KxRefSystems& systems, KxRefSystem* preselect)
        : KxDecision(0, QString()), table(systems), system(preselect)
    {}

    /// The table to choose from (not owned).
    KxRefSystems& table;
    /// In: the preselection (may be null); out: the chosen system.
    KxRefSystem* system;
    bool shown = false;
};
