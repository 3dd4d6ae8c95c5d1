#pragma once
// KxCaseEvent: the macro step "EditCase" (type code 74): the letters of a range (0 entire file, 1 selected area,
// 2 marked lines) to capitals (case 0) or small letters (case 1).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxCaseEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 74;

    explicit KxCaseEvent(int range = 0, int lower = 0);

    int GetRange() const { return int(GetInt(0)); }
    void SetRange(int range) { SetInt(0, range); }
    int GetCase() const { return int(GetInt(1)); }
    void SetCase(int lower) { SetInt(1, lower); }
};
