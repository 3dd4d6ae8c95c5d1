#pragma once
// KxFindEvent: the macro event "EditFind" (type code 81), a find step: the search text, the search kind (1-4 find, 5 go
// to the line the text names) and the six find options.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

#include <array>

class KxFindEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 81;

    KxFindEvent();

    QString GetFindText() const { return GetText(0); }
    void SetFindText(const QString& text) { SetText(0, text); }
    int GetKind() const { return int(GetInt(1)); }
    void SetKind(int kind) { SetInt(1, kind); }
    /// The six find options (case, jokers, character input, area, marked lines, extend), stored as 16-bit values.
    std::array<int, 6> GetOptions() const { return GetSix(2); }
    void SetOptions(const std::array<int, 6>& options) { SetSix(2, options); }
};
