#pragma once
// KxLiExtEvent: the macro step "EditLiExt" that pads the lines of a range with blanks up to a last column.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxLiExtEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 78;

    KxLiExtEvent();
    int GetRange() const { return int(GetInt(0)); }
    void SetRange(int value) { SetInt(0, value); }
    std::int64_t GetLastColumn() const { return std::int64_t(GetInt(1)); }
    void SetLastColumn(std::int64_t value) { SetInt(1, value); }
};
