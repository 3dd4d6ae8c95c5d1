#pragma once
// KxGotoSelectedLineEvent: the macro event "EditGotoSelectedLine" (type code 100), going to a marked line: its 64-bit
// line number. The fields are reached by their index (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxGotoSelectedLineEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 100;

    KxGotoSelectedLineEvent();
};
