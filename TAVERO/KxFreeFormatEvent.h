#pragma once
// KxFreeFormatEvent: the macro step "EditFreeForm" (type code 92): the lines of a range (0 entire file, 1 selected
// area, 2 marked lines) split into elements at the delimiter characters (each delimiter ending a field, or runs of
// delimiters separating elements) and written into columns joined by the fill text. Width mode 0 determines the
// widths from the text, N >= 1 makes every column N wide, -1 takes the widths text, -2 reads it as ascending upper
// column limits. A line without the last two fields (delimiter type, widths) reads delimiter type 0 and keeps the
// widths it had.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxFreeFormatEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 92;

    KxFreeFormatEvent();

    int GetRange() const { return int(GetInt(0)); }
    void SetRange(int range) { SetInt(0, range); }
    const QString& GetDelimiters() const { return GetText(1); }
    void SetDelimiters(const QString& delimiters) { SetText(1, delimiters); }
    const QString& GetFill() const { return GetText(2); }
    void SetFill(const QString& fill) { SetText(2, fill); }
    int GetEach() const { return int(GetInt(3)); }
    void SetEach(int each) { SetInt(3, each); }
    int GetWidthMode() const { return int(GetInt(4)); }
    void SetWidthMode(int mode) { SetInt(4, mode); }
    int GetLeft() const { return int(GetInt(5)); }
    void SetLeft(int left) { SetInt(5, left); }
    int GetDelimiterType() const { return int(GetInt(6)); }
    void SetDelimiterType(int type) { SetInt(6, type); }
    const QString& GetWidths() const { return GetText(7); }
    void SetWidths(const QString& widths) { SetText(7, widths); }

    int Parse(const QString& line) override;
};
