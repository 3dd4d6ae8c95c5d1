#pragma once
// Strings of the interaction of project views (context menu, renaming, pick list): their ids in the string table
// and the system's own texts used while the table does not hold them.

#include <QString>

namespace kxcoorinteraction
{
inline constexpr unsigned kPickKinds = 11070;
inline constexpr unsigned kPickColumns3 = 11071;
inline constexpr unsigned kPickColumns2 = 11072;
inline constexpr unsigned kPickCaptions = 11073;
inline constexpr unsigned kObject3DTypes = 11074;
inline constexpr unsigned kNewName = 11451;
inline constexpr unsigned kDivideLine = 11467;
inline constexpr unsigned kJoinLine = 11468;
inline constexpr unsigned kReverseLine = 11469;
inline constexpr unsigned kDrawProfile = 11470;

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
/// Part `n` (from 0) of the "|"-separated string `id`.
QString Part(unsigned id, int n);
} // namespace kxcoorinteraction
