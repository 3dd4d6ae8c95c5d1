#pragma once
// Strings of the point selections by criterion and of the mean of equally named points: their ids in the string
// table; the texts are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxpointseltexts
{
inline const QString kModule = QStringLiteral("CoorEdit");

inline constexpr unsigned kNoDateNorTime = 11012;         ///< neither a date nor a time attribute
inline constexpr unsigned kDateTimeSameAttribute = 11013; ///< date and time in one attribute
inline constexpr unsigned kStartAfterEnd = 11014;         ///< the window ends before it starts
inline constexpr unsigned kTimePicture = 1085;

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxpointseltexts
