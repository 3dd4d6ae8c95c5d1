#pragma once
// KxLiCutEvent: the macro step "EditLiCut" that removes trailing blanks (task 0) or truncates the lines of a
// range (0 entire file, 1 selected area, 2 marked lines) to a length (task 1).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxLiCutEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 77;

    KxLiCutEvent();
    int GetRange() const { return int(GetInt(0)); }
    void SetRange(int value) { SetInt(0, value); }
    int GetTask() const { return int(GetInt(1)); }
    void SetTask(int value) { SetInt(1, value); }
    std::int64_t GetLength() const { return std::int64_t(GetInt(2)); }
    void SetLength(std::int64_t value) { SetInt(2, value); }
};
