#pragma once
// KxGotoEvent: the macro step "EditGoto" that moves the caret to a line and column (counted from 0), each absolute or
// relative to the caret.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxGotoEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 98;

    KxGotoEvent();
    std::int64_t GetLine() const { return std::int64_t(GetInt(0)); }
    void SetLine(std::int64_t value) { SetInt(0, value); }
    std::int64_t GetColumn() const { return std::int64_t(GetInt(1)); }
    void SetColumn(std::int64_t value) { SetInt(1, value); }
    int GetLineRelative() const { return int(GetInt(2)); }
    void SetLineRelative(int value) { SetInt(2, value); }
    int GetColumnRelative() const { return int(GetInt(3)); }
    void SetColumnRelative(int value) { SetInt(3, value); }
};
