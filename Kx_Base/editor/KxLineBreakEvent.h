#pragma once
// KxLineBreakEvent: the macro event "EditLineBreak" (type code 91), the line-end tool: the scope, the method, the
// character and the width. The fields are reached by their index (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxLineBreakEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 91;

    KxLineBreakEvent();
};
