#pragma once
// KxDxfFileDecision: the DXF file transformation asked of the user interface (KxGeo::TransDxfFile): the mode
// (0 between reference systems, 1 by parameters) and the feedback the dialog works with. Confirmed when the
// dialog ended with a run; nobody deciding leaves it unconfirmed.

#include "utilities/KxDecision.h"

class KxFeedback;

class KxDxfFileDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 23500;

    KxDxfFileDecision(int mode, KxFeedback& feedback);

    int GetMode() const { return m_mode; }
    KxFeedback& GetFeedback() const { return m_feedback; }

private:
    int m_mode;
    KxFeedback& m_feedback;
};
