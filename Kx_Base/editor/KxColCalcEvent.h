#pragma once
// KxColCalcEvent: the macro event "EditColCalc" (type code 95), a column calculation: the term switch, the factor and
// the addend, the term text and its angle unit, the keep-the-old-format switch, the number format, lengthening
// short lines, the rounding, only marked lines.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxColCalcEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 95;

    KxColCalcEvent();

    int GetUseTerm() const { return int(GetInt(0)); }
    double GetFactor() const { return GetReal(1); }
    double GetAddend() const { return GetReal(2); }
    QString GetTerm() const { return GetText(3); }
    int GetAngleUnit() const { return int(GetInt(4)); }
    int GetKeepFormat() const { return int(GetInt(5)); }
    QString GetFormat() const { return GetText(6); }
    int GetExtend() const { return int(GetInt(7)); }
    int GetRounding() const { return int(GetInt(8)); }
    int GetMarkedOnly() const { return int(GetInt(9)); }
    void SetCalculation(double factor, double addend, int keepFormat, const QString& format, int rounding)
    {
        SetReal(1, factor);
        SetReal(2, addend);
        SetInt(5, keepFormat);
        SetText(6, format);
        SetInt(8, rounding);
    }
    void SetTerm(int useTerm, const QString& term, int angleUnit)
    {
        SetInt(0, useTerm);
        SetText(3, term);
        SetInt(4, angleUnit);
    }
    void SetScope(int extend, int markedOnly)
    {
        SetInt(7, extend);
        SetInt(9, markedOnly);
    }
};
