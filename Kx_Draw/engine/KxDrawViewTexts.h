#pragma once
// Strings of the drawing views (plan view, status texts, peephole commands, printing questions): their ids in the
// string table; the texts are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxdrawview
{
inline const QString kModule = QStringLiteral("DrawView");

inline constexpr unsigned kLockedElements = 10052;    ///< locked elements cannot be changed
inline constexpr unsigned kWmsWithOthers = 10056;     ///< a map service with other elements
inline constexpr unsigned kPrintDifferent = 10062;    ///< sheets of different size, scale or type
inline constexpr unsigned kSitePlanScale = 10064;     ///< "Plan-Maßstab %s"
inline constexpr unsigned kPlanScaleHV = 10065;       ///< "Planmaßstab %s / %s"
inline constexpr unsigned kFrameSuffix = 10066;       ///< " (Rahmen)"
inline constexpr unsigned kPeepholeSuffix = 10067;    ///< " (Durchblick %d - %s)"
inline constexpr unsigned kPrintExceedArea = 10068;   ///< sheets whose elements do not fit their area
inline constexpr unsigned kProfileLayoutName = 10069; ///< "Profil-Layout"
inline constexpr unsigned kNoSheet = 10070;           ///< "Kein Plan"
inline constexpr unsigned kMirroredProfile = 10072;   ///< the profile is mirrored
inline constexpr unsigned kUnfixForRotation = 10074;
inline constexpr unsigned kPeepholeScaleTitle = 10075;   ///< "Maßstab im Durchblick"
inline constexpr unsigned kPeepholeHzScaleTitle = 10076; ///< "Längsmaßstab im Durchblick"
inline constexpr unsigned kUnfixForScale = 10077;
inline constexpr unsigned kUnfixForEditing = 10078;
inline constexpr unsigned kFrameDesignEdit = 10079;
inline constexpr unsigned kPeepholeNotFrame = 10080;
inline constexpr unsigned kFrameDesignNew = 10081;
inline constexpr unsigned kSheetInPeephole = 10082; ///< a sheet in or with peepholes is not transformed
inline constexpr unsigned kElementKinds = 10083;    ///< "Linie|Profillinie|Symbol|..."

inline constexpr unsigned kLockedHelp = 10300;
inline constexpr unsigned kLockedPicture = 1085;
inline constexpr unsigned kMirroredHelp = 11800;
inline constexpr unsigned kPrintHelp = 10280;
inline constexpr unsigned kPeepholeHelp = 12600;
inline constexpr unsigned kPeepholeEditHelp = 12640;
inline constexpr unsigned kQuestionPicture = 1080;
inline constexpr unsigned kNotePicture = 1090;
inline constexpr unsigned kStopPicture = 1105;

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxdrawview
