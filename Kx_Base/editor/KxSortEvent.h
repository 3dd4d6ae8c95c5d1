#pragma once
// KxSortEvent: the macro event "EditSort" (type code 89), a line sort: kind (-1 reverse, 0 lexical, 1 character code, 2
// numbers, 3 dates, 4 times, 5 non-blank count), date form, time form, ascending, all lines, only marked lines.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

#include <array>

class KxSortEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 89;

    KxSortEvent();

    std::array<int, 6> GetParams() const { return GetSix(0); }
    void SetParams(const std::array<int, 6>& params) { SetSix(0, params, false); }
};
