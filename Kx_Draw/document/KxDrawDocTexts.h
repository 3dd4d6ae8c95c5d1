#pragma once
// Strings of the drawing document: their ids in the string table (registered by KxDrawDocTexts.cpp).

#include <QString>

namespace kxdrawdoc
{
inline constexpr unsigned kTitle = 12400;          ///< "Planausgabe"
inline constexpr unsigned kPlanName = 12409;       ///< "Plan (%s)" with the scale text
inline constexpr unsigned kTempLayerRestored = 12416; ///< a temporary layer restored while re-binding
inline constexpr unsigned kPageNumber = 12417;     ///< "Seite: %d"
inline constexpr unsigned kShowSheetArea = 12425;  ///< whether to show the sheet border as a dashed line

inline constexpr const char* kModule = "DrawDoc";

/// The string of that id.
QString Text(unsigned id);
} // namespace kxdrawdoc
