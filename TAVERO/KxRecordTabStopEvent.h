#pragma once
// KxRecordTabStopEvent: the macro step "EditTabStop" (type code 101) that sets (action 0) or removes (1) the tab
// position at a column counted from 0, or removes all of them (2, the column is kept as it was).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxEditCore;

class KxRecordTabStopEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 101;

    explicit KxRecordTabStopEvent(int action = 0, std::int64_t column = 0);

    int GetAction() const { return int(GetInt(0)); }
    void SetAction(int action) { SetInt(0, action); }
    std::int64_t GetColumn() const { return GetInt(1); }
    void SetColumn(std::int64_t column) { SetInt(1, column); }

    /// Replays the step on the editor; other actions do nothing.
    void Apply(KxEditCore& editor) const;
};
