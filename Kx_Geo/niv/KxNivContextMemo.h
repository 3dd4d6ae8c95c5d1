#pragma once
// KxNivContextMemo: the date and weather values worked out from the context records of a levelling file while
// its sections are loaded one after another. The sections mostly share their context records, and the lines of a
// day their dates, so a record whose fields were worked out last (the same texts, in the same date and time
// orders) is not parsed again.

#include <QString>
#include <cstdint>

struct KxNivContextMemo
{
    bool hasDate = false; ///< a date record was worked out, from these fields
    QString dateName;
    QString dateText;
    QString dateOrder;
    QString timeOrder;
    double time = 0;
    bool hasWeather = false; ///< a weather record was worked out, from this name field
    QString weatherName;
    double temperature = 0;
    double pressure = 0;
};
