#pragma once
// Strings of the plan window: the captions of its tool bars, their ids in the string table and the system's own
// texts used while the table does not hold them.

#include <QString>

namespace kxdrawframe
{
inline constexpr unsigned kEditBarTitle = 33903;
inline constexpr unsigned kZoomBarTitle = 10001;
inline constexpr unsigned kSelBarTitle = 10002;
inline constexpr unsigned kCalcBarTitle = 10003;
inline constexpr unsigned kDrawBarTitle = 10004;
inline constexpr unsigned kProfileBarTitle = 10005;
inline constexpr unsigned kProfileLinesBarTitle = 10007;
inline constexpr unsigned kProfilePointsBarTitle = 10008;
inline constexpr unsigned kProfileOtherBarTitle = 10009;

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
} // namespace kxdrawframe
