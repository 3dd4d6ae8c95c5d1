#pragma once
// Strings of the main frame, the project window and its dialogs: their ids in the string table and the system's
// own texts used while the table does not hold them.

#include <QString>

namespace kxprojectwnd
{
inline constexpr unsigned kEditBarTitle = 10011;
inline constexpr unsigned kViewBarTitle = 10012;
inline constexpr unsigned kSelBarTitle = 10013;
inline constexpr unsigned kGeoBarTitle = 10014;
inline constexpr unsigned kDtmBarTitle = 10015;
inline constexpr unsigned kObsBarTitle = 10016;
inline constexpr unsigned kUserMenuTitle = 10017;
inline constexpr unsigned kViewItemTexts = 10018;
inline constexpr unsigned kViewItemTips = 10019;
inline constexpr unsigned kTaskBarTitle = 10910;
inline constexpr unsigned kSaveAllProgress = 10911;
inline constexpr unsigned kReadOnlyQuestion = 10912;
inline constexpr unsigned kChangedProjects = 10913;
inline constexpr unsigned kChangedButtons = 10914;
inline constexpr unsigned kPointListTitle = 11450;
inline constexpr unsigned kOverlayColumns = 11490;
inline constexpr unsigned kOverlayFarAway = 11491;
inline constexpr unsigned kLineDirectionModes = 11492;

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
} // namespace kxprojectwnd
