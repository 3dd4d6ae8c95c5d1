#pragma once
// KxConvertEvent: the macro step "EditConvert" (type code 103): the number or date in the selected column of each
// line converted (conversion 1 to 20: angle units, lengths, temperatures, time values) and written back through a
// mask, on all lines of the selection or only its marked ones. The decimal character is read or written in place
// of "." as the conversion says; the date and time texts are those of the base library's time class.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxConvertEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 103;

    KxConvertEvent();

    int GetConversion() const { return int(GetInt(0)); }
    void SetConversion(int number) { SetInt(0, number); }
    int GetMarkedOnly() const { return int(GetInt(1)); }
    void SetMarkedOnly(int value) { SetInt(1, value); }
    const QString& GetFormat() const { return GetText(2); }
    void SetFormat(const QString& mask) { SetText(2, mask); }
    const QString& GetDecimal() const { return GetText(3); }
    void SetDecimal(const QString& character) { SetText(3, character); }
    const QString& GetDateFormat() const { return GetText(4); }
    void SetDateFormat(const QString& format) { SetText(4, format); }
    const QString& GetTimeFormat() const { return GetText(5); }
    void SetTimeFormat(const QString& format) { SetText(5, format); }
    const QString& GetDateOrder() const { return GetText(6); }
    void SetDateOrder(const QString& order) { SetText(6, order); }
    const QString& GetTimeOrder() const { return GetText(7); }
    void SetTimeOrder(const QString& order) { SetText(7, order); }

    /// The conversion dialog on this event: 1 when it ended with OK (the event then holds its values), else 0.
    int ShowDialog() override;
};
