#pragma once
// KxSelectEvent: the macro step "EditSelect" that selects a block (mode 0) or a column (1) from a first line
// and column to a last line (below 0: the last line of the text) and an end column (0 automatic, below 0 the first
// column).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxSelectEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 99;

    KxSelectEvent();
    int GetMode() const { return int(GetInt(0)); }
    void SetMode(int value) { SetInt(0, value); }
    std::int64_t GetFirstLine() const { return std::int64_t(GetInt(1)); }
    void SetFirstLine(std::int64_t value) { SetInt(1, value); }
    std::int64_t GetFirstColumn() const { return std::int64_t(GetInt(2)); }
    void SetFirstColumn(std::int64_t value) { SetInt(2, value); }
    std::int64_t GetLastLine() const { return std::int64_t(GetInt(3)); }
    void SetLastLine(std::int64_t value) { SetInt(3, value); }
    std::int64_t GetEndColumn() const { return std::int64_t(GetInt(4)); }
    void SetEndColumn(std::int64_t value) { SetInt(4, value); }
};
