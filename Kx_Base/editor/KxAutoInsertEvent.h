#pragma once
// KxAutoInsertEvent: the macro event "EditAutoInsert" (type code 97), the automatic insertion into marked lines: the
// source (0 text, 1 clipboard, 2 file), the text, the convert switch, the file, the removal of end-of-file characters
// and the position (0 line start, 1 line end, 2 after the line end). The fields are reached by their index
// (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxAutoInsertEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 97;

    KxAutoInsertEvent();
};
