#pragma once
// KxColFormEvent: the macro event "EditColForm" (type code 88), the number format of a column: the format text, the
// rounding (0 "EDV", 1 "DIN", 2 "Geodätisch"), lengthening short lines, only marked lines.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxColFormEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 88;

    KxColFormEvent();

    QString GetFormat() const { return GetText(0); }
    int GetRounding() const { return int(GetInt(1)); }
    int GetExtend() const { return int(GetInt(2)); }
    int GetMarkedOnly() const { return int(GetInt(3)); }
    void SetParams(const QString& format, int rounding, int extend, int markedOnly)
    {
        SetText(0, format);
        SetInt(1, rounding);
        SetInt(2, extend);
        SetInt(3, markedOnly);
    }
};
