#pragma once
// KxReplEvent: the macro event "EditRepl" (type code 82), a search-and-replace step: the search text, the action (1-4
// find, 5 replace once, 6 replace all), the replacement text, a fixed "00" and the six find options.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

#include <array>

class KxReplEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 82;

    KxReplEvent();

    QString GetFindText() const { return GetText(0); }
    void SetFindText(const QString& text) { SetText(0, text); }
    int GetAction() const { return int(GetInt(1)); }
    void SetAction(int action) { SetInt(1, action); }
    QString GetReplaceText() const { return GetText(2); }
    void SetReplaceText(const QString& text) { SetText(2, text); }
    std::array<int, 6> GetOptions() const { return GetSix(4); }
    void SetOptions(const std::array<int, 6>& options) { SetSix(4, options); }
};
