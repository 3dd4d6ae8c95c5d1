/*
 * Passes the dialog id and title to the base class.
 */
#include "filetrans/KxDxfFileDecision.h"

KxDxfFileDecision::KxDxfFileDecision(int mode, KxFeedback& feedback)
    : KxDecision(kDialogId, QStringLiteral("Transformation von DXF Dateien")), m_mode(mode), m_feedback(feedback)
{}
