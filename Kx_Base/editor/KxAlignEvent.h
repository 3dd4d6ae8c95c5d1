#pragma once
// KxAlignEvent: the macro event "EditAlign" (type code 85), a column alignment: the alignment (0 left, 1 centred, 2
// right), lengthening the column to its full width, only marked lines.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxAlignEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 85;

    KxAlignEvent();

    void GetParams(int* alignment, int* extend, int* markedOnly) const
    {
        *alignment = int(GetInt(0));
        *extend = int(GetInt(1));
        *markedOnly = int(GetInt(2));
    }
    void SetParams(int alignment, int extend, int markedOnly)
    {
        SetInt(0, alignment);
        SetInt(1, extend);
        SetInt(2, markedOnly);
    }
};
