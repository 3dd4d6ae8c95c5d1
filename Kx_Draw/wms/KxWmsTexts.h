#pragma once
// The strings of the map-service conversation.

namespace kxwms
{
inline constexpr unsigned kNoWmsServer = 12175;
inline constexpr unsigned kUrlError = 12180;
inline constexpr unsigned kAnswerTooLong = 12181;
inline constexpr unsigned kPlainCredentials = 12184;
} // namespace kxwms
