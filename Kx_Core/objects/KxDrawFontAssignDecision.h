#pragma once
// KxDrawFontAssignDecision: the assignment of the ten drawing font slots to device fonts or vector font files
// (template 5170), the given slot selected first. Confirmed, the dialog has stored the assignments in the
// settings (KxDrawFontAssignments); nobody deciding changes nothing.

#include "utilities/KxDecision.h"

class KxDrawFontAssignDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 5170;

    explicit KxDrawFontAssignDecision(int slot) : KxDecision(kDialogId, QString()), slot(slot) {}

    int slot;
};
