#pragma once
// KxBCharEvent: the macro event "EditBChar" (type code 83), the input of a control character: its code and the insert
// mode. The fields are reached by their index (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxBCharEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 83;

    KxBCharEvent();
};
