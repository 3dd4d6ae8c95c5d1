#pragma once
// KxColWriteEvent: the macro event "EditColWrite" (type code 87), a column write: the mode as the dialog lists it (0
// replace, 1 overwrite, 2 insert), the text as typed, whether its "<#Nr>" codes are resolved, lengthening short lines,
// only marked lines.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxColWriteEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 87;

    KxColWriteEvent();

    /// The text; the mode, the interpret switch, extend and the marked-lines switch go to the pointers.
    QString GetParams(int* mode, int* interpret, int* extend, int* markedOnly) const
    {
        *mode = int(GetInt(0));
        *interpret = int(GetInt(2));
        *extend = int(GetInt(3));
        *markedOnly = int(GetInt(4));
        return GetText(1);
    }
    void SetParams(int mode, const QString& text, int interpret, int extend, int markedOnly)
    {
        SetInt(0, mode);
        SetText(1, text);
        SetInt(2, interpret);
        SetInt(3, extend);
        SetInt(4, markedOnly);
    }
};
