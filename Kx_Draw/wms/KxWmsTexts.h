#pragma once
// The strings of the map-service conversation and its dialog.

namespace kxwms
{
inline constexpr unsigned kLayerColumns = 12171;
inline constexpr unsigned kChooseLayer = 12172;
inline constexpr unsigned kNotCovered = 12173;
inline constexpr unsigned kNotConnected = 12174;
inline constexpr unsigned kNoWmsServer = 12175;
inline constexpr unsigned kNoImageYet = 12176;
inline constexpr unsigned kResolutionTooHigh = 12177;
inline constexpr unsigned kConnecting = 12178;
inline constexpr unsigned kUrlError = 12180;
inline constexpr unsigned kNoCommonCrs = 12181;
inline constexpr unsigned kNoImage = 12182;
inline constexpr unsigned kAnswerTooLong = 12183;
inline constexpr unsigned kPlainCredentials = 12184;
} // namespace kxwms
