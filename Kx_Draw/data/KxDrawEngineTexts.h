#pragma once
// Strings of the drawing engine (status panes, scale input, drawing settings): their ids in the string table; the texts
// are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxdrawengine
{
inline const QString kCoreModule = QStringLiteral("DrawCore");
inline const QString kDataModule = QStringLiteral("DrawData");

inline constexpr unsigned kPlanUnit = 10030;      ///< " (cm)"
inline constexpr unsigned kTaskNotEnded = 10031;  ///< whether to end the running task
inline constexpr unsigned kHeightInfo = 10032;    ///< "Höhe %.3f"
inline constexpr unsigned kLayerInfo = 10033;     ///< "Layer: %s"
inline constexpr unsigned kMapUnit = 10034;       ///< " (m)"
inline constexpr unsigned kEastNorthInfo = 10036; ///< "Rechtswert %.3f, Hochwert %.3f"
inline constexpr unsigned kScalePane = 10037;     ///< "Maßstab %s"
inline constexpr unsigned kScaleTitle = 10038;    ///< "Maßstab"
inline constexpr unsigned kScalePaneHV = 10039;   ///< "Maßstab %s / %s"
inline constexpr unsigned kScaleTitleHV = 10040;  ///< "Maßstab (hor,vert)"
inline constexpr unsigned kScaleNotRecognised = 10041;
inline constexpr unsigned kHzScaleNotRecognised = 10042;
inline constexpr unsigned kVtScaleNotRecognised = 10043;
inline constexpr unsigned kSymbolPointName = 10045;   ///< "Symbol - Punktname: %s"
inline constexpr unsigned kSymbolNoPointName = 10046; ///< "Symbol: %s (kein Punktname)"
inline constexpr unsigned kEastNorthPane = 10048;     ///< "Rechts %s, Hoch %s"
inline constexpr unsigned kStationPane = 10049;       ///< "Station/Abstand %s"
inline constexpr unsigned kHeightPane = 10050;        ///< ", Höhe %s"
inline constexpr unsigned kStationInfo = 10051;       ///< "Station/Abstand %.3f, Höhe %.3f"
inline constexpr unsigned kExtraItem = 10100;         ///< "Verschiedene Layer|"
inline constexpr unsigned kLayerSwitchedOff = 10101;
inline constexpr unsigned kSceneLayerTitle = 10102; ///< "Hintergundlayer"
inline constexpr unsigned kNewLayer = 10103;        ///< "Neuer Layer"

inline constexpr unsigned kLayerSwitchedOffHelp = 10300;
inline constexpr unsigned kLayerSwitchedOffPicture = 1085;
inline constexpr unsigned kScalePicture = 1050;

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxdrawengine
