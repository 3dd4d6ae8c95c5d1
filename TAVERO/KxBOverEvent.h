#pragma once
// KxBOverEvent: the macro step "EditBOver" (type code 76): every blank of a range (0 entire file, 1 selected area,
// 2 marked lines) overwritten with a character (mode 0) or with the character standing above it (mode 1). The
// character is written as itself; a field that is not exactly one character reads as code 0.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxBOverEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 76;

    explicit KxBOverEvent(int range = 0, int mode = 0, char16_t character = u'0');

    int GetRange() const { return int(GetInt(0)); }
    void SetRange(int range) { SetInt(0, range); }
    int GetMode() const { return int(GetInt(1)); }
    void SetMode(int mode) { SetInt(1, mode); }
    char16_t GetChar() const;
    void SetChar(char16_t character) { SetText(2, QString(QChar(character))); }
};
