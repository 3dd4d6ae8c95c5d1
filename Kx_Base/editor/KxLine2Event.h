#pragma once
// KxLine2Event: the macro event "EditLine2" (type code 94), the comparison of consecutive lines: the selection switch,
// the mark mode, clearing first, the comparison, the two terms, the angle unit, the case switch, the tolerance and a
// last value. The fields are reached by their index (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxLine2Event : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 94;

    KxLine2Event();
};
