#pragma once
// KxDrawSettingsDecision: the settings of the drawing windows that the user edits on the drawing data - the view
// options (template 10100) or the snapping (template 10120). Confirmed, the dialog has written them into the drawing
// data and the layer table; nobody deciding changes nothing.

#include "utilities/KxDecision.h"

class KxDrawData;

class KxDrawSettingsDecision : public KxDecision
{
public:
    static constexpr unsigned kViewSettings = 10100;
    static constexpr unsigned kSnapSettings = 10120;

    KxDrawSettingsDecision(unsigned dialogId, KxDrawData& drawData) : KxDecision(dialogId, QString()), data(drawData)
    {}

    KxDrawData& data;
};
