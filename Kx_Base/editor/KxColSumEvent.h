#pragma once
// KxColSumEvent: the macro event "EditColSum" (type code 96), the column statistics: the kind (0 sum, 1 mean, 2
// standard deviation of the mean, 3 of one value, 4 root of the square sum, 5 line count, 6 minimum, 7 maximum), the
// number format, only marked lines.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxColSumEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 96;

    KxColSumEvent();

    /// The number format; the kind and the marked-lines switch go to the pointers.
    QString GetParams(int* kind, int* markedOnly) const
    {
        *kind = int(GetInt(0));
        *markedOnly = int(GetInt(2));
        return GetText(1);
    }
    void SetParams(int kind, const QString& format, int markedOnly)
    {
        SetInt(0, kind);
        SetText(1, format);
        SetInt(2, markedOnly);
    }
};
