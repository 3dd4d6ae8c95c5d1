#pragma once
// KxXCharEvent: the macro event "EditXChar" (type code 84), the input of an extended character: its code and the insert
// mode. The fields are reached by their index (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxXCharEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 84;

    KxXCharEvent();
};
