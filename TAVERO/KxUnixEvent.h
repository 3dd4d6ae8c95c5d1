#pragma once
// KxUnixEvent: the macro step "EditUnix" that converts the line ends of the whole text from Unix to DOS/Windows
// (direction 0) or back (1).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxUnixEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 75;

    KxUnixEvent();
    int GetDirection() const { return int(GetInt(0)); }
    void SetDirection(int value) { SetInt(0, value); }
};
