#pragma once
// KxLineSelectEvent: the macro event "EditLineSelect" (type code 93), marking lines by a condition: the scope, a
// second value, the logical term, a fourth value, clearing first, and the offset and extent of the lines marked
// around each matching line. A line of the older form with only five fields takes the offset from the second
// field and the extent 0.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxLineSelectEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 93;

    KxLineSelectEvent();

    int Parse(const QString& line) override;

    int GetScope() const { return int(GetInt(0)); }
    QString GetTerm() const { return GetText(2); }
    int GetClearFirst() const { return int(GetInt(4)); }
    std::int64_t GetOffset() const { return GetInt(5); }
    std::int64_t GetExtent() const { return GetInt(6); }
};
