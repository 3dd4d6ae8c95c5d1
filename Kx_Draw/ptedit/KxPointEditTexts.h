#pragma once
// The string ids of the single-point tasks (module tag "PtEntry"), their help id and the pictures of their
// messages.

#include <QString>

namespace kxptedittexts
{
inline const QString kModule = QStringLiteral("PtEntry");
/// The help id: the template of the point edit task.
constexpr unsigned kEditHelp = 11600;
constexpr unsigned kWarning = 1085;
constexpr unsigned kRedWarning = 1095;

constexpr unsigned kNoCoordinate = 11601;    // "Es müssen beide Lagekoordinaten oder eine Höhe gegeben sein."
constexpr unsigned kRefChoices = 11602;      // "Lokal = WGS|Lokal|WGS"
constexpr unsigned kNot3D = 11603;           // the point is not valid in position and height
constexpr unsigned kValuesOnWgs = 11604;     // "; folgende Werte beziehen sich auf WGS"
constexpr unsigned kEllipsoidOverWgs = 11605; // "(=Ellipsoid über WGS)"
constexpr unsigned kNotInRefSys = 11606;     // the point does not fit the reference system (%s)
constexpr unsigned kNameTaken = 11607;       // a typed name cut to the field equals another point's name
constexpr unsigned kChangeWords = 11613;     // the change words of the change report, "|"-separated

/// The point directory: its help id, the picture of its questions and its strings.
constexpr unsigned kDirectoryHelp = 11610;
constexpr unsigned kQuestion = 1075;
constexpr unsigned kDirectoryTitles = 11610;       // the column titles, their widths as templates
constexpr unsigned kDirectoryEditTitles = 11611;   // the titles of the in-place editor
constexpr unsigned kDirectoryReportChoice = 11612; // which rows the list shows, with its buttons
constexpr unsigned kDeleteEmptied = 11615;         // the emptied points to delete, with their number
} // namespace kxptedittexts
