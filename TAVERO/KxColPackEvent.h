#pragma once
// KxColPackEvent: the macro step "ColPack" (type code 102): the lines of a range (0 entire file, 1 selected area,
// 2 marked lines) rebuilt from a list of column ranges ("from-to" or "n", counted from 1, separated by "," or
// ";"), each optionally trimmed of blanks, joined by the separator (its type: 0 others, 1 comma, 2 semicolon,
// 3 tab, 4 space, 5 vertical bar; the separator is kept as it is inserted).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxColPackEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 102;

    KxColPackEvent();

    const QString& GetColumns() const { return GetText(0); }
    void SetColumns(const QString& columns) { SetText(0, columns); }
    int GetTrim() const { return int(GetInt(1)); }
    void SetTrim(int trim) { SetInt(1, trim); }
    int GetRange() const { return int(GetInt(2)); }
    void SetRange(int range) { SetInt(2, range); }
    int GetSeparatorType() const { return int(GetInt(3)); }
    void SetSeparatorType(int type) { SetInt(3, type); }
    const QString& GetSeparator() const { return GetText(4); }
    void SetSeparator(const QString& separator) { SetText(4, separator); }
};
