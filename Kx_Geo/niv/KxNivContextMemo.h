#pragma once
// KxNivContextMemo: the date and weather values worked out from the context records of a levelling file while
// the sections of one line are loaded one after another. The sections of a line mostly share their context
// records, so a record already worked out (the same line of the same file, in the same date and time orders) is
// not parsed again.

#include <QString>
#include <cstdint>

struct KxNivContextMemo
{
    std::int64_t dateLine = 0; ///< the date record worked out (0: none yet)
    QString dateOrder;
    QString timeOrder;
    double time = 0;
    std::int64_t weatherLine = 0; ///< the weather record worked out (0: none yet)
    double temperature = 0;
    double pressure = 0;
};
