#pragma once
// The messages and names of the slope constructions (daylight line, pit, deposit, terrace, slope section): string
// numbers of the string table, registered by KxDtmSlopeTexts.cpp. The messages go out with the module tag "Dtm".

namespace kxdtmslope
{
inline constexpr unsigned kKindNames = 16113;    ///< "Baugrube|Deponie|Terrasse": the new project's name by kind
inline constexpr unsigned kCrossing = 16115;     ///< the daylight line crosses itself
inline constexpr unsigned kBordersCut = 16116;   ///< the construction cuts the outer border (borders removed)
inline constexpr unsigned kHolesCut = 16117;     ///< the construction cuts holes
inline constexpr unsigned kTooClose = 16118;     ///< %Id constructed points lie within 1 mm of others
inline constexpr unsigned kSectionLabels = 16135; ///< project name and the 16-character polyline masks
inline constexpr unsigned kNoDaylight = 16136;   ///< no daylight line for a slope section
inline constexpr unsigned kHelpSlope = 16280;    ///< help of the slope messages
inline constexpr unsigned kPictureWarning = 1085;
} // namespace kxdtmslope
