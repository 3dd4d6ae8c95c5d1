#pragma once
// KxZeroEvent: the macro step "EditZero" that turns the leading zeros of the selected column into blanks (task 0)
// or the leading blanks into zeros (1), on all lines of the selection or only its marked ones.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxZeroEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 79;

    KxZeroEvent();
    int GetMarkedOnly() const { return int(GetInt(0)); }
    void SetMarkedOnly(int value) { SetInt(0, value); }
    int GetTask() const { return int(GetInt(1)); }
    void SetTask(int value) { SetInt(1, value); }
};
