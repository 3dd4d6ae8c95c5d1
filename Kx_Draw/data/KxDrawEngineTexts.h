#pragma once
// Strings of the drawing engine (status panes, scale input, drawing settings): their ids in the string table and
// the system's own texts used while the table does not hold them.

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

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kPlanUnit:
        return kxframework::Text(id, QStringLiteral(" (cm)"));
    case kTaskNotEnded:
        return kxframework::Text(id, QStringLiteral("Eine (andere) Aufgabe wurde noch nicht abgeschlossen. Soll "
                                                    "diese beendet werden?|&Ja|&Nein"));
    case kHeightInfo:
        return kxframework::Text(id, QStringLiteral("Höhe %.3f"));
    case kLayerInfo:
        return kxframework::Text(id, QStringLiteral("Layer: %s"));
    case kMapUnit:
        return kxframework::Text(id, QStringLiteral(" (m)"));
    case kEastNorthInfo:
        return kxframework::Text(id, QStringLiteral("Rechtswert %.3f, Hochwert %.3f"));
    case kScalePane:
        return kxframework::Text(id, QStringLiteral("Maßstab %s"));
    case kScaleTitle:
        return kxframework::Text(id, QStringLiteral("Maßstab"));
    case kScalePaneHV:
        return kxframework::Text(id, QStringLiteral("Maßstab %s / %s"));
    case kScaleTitleHV:
        return kxframework::Text(id, QStringLiteral("Maßstab (hor,vert)"));
    case kScaleNotRecognised:
        return kxframework::Text(id, QStringLiteral("Maßstabsangabe nicht erkannt (Beispiel: 1 : 100)"));
    case kHzScaleNotRecognised:
        return kxframework::Text(id, QStringLiteral("Längs-Maßstab nicht erkannt (Beispiel 1 : 1000)"));
    case kVtScaleNotRecognised:
        return kxframework::Text(id, QStringLiteral("Höhenmaßstab nicht erkannt (Beispiel 1 : 1000, 1: 100)"));
    case kSymbolPointName:
        return kxframework::Text(id, QStringLiteral("Symbol - Punktname: %s"));
    case kSymbolNoPointName:
        return kxframework::Text(id, QStringLiteral("Symbol: %s (kein Punktname)"));
    case kEastNorthPane:
        return kxframework::Text(id, QStringLiteral("Rechts %s, Hoch %s"));
    case kStationPane:
        return kxframework::Text(id, QStringLiteral("Station/Abstand %s"));
    case kHeightPane:
        return kxframework::Text(id, QStringLiteral(", Höhe %s"));
    case kStationInfo:
        return kxframework::Text(id, QStringLiteral("Station/Abstand %.3f, Höhe %.3f"));
    case kExtraItem:
        return kxframework::Text(id, QStringLiteral("Verschiedene Layer|"));
    case kLayerSwitchedOff:
        return kxframework::Text(id, QStringLiteral("Der aktuell eingestellte Layer '%s' ist ausgeschaltet.\n\n"
                                                    "Elemente, die Sie auf diesem Layer erzeugen, sind somit nicht "
                                                    "sichtbar!"));
    case kSceneLayerTitle:
        return kxframework::Text(id, QStringLiteral("Hintergundlayer"));
    case kNewLayer:
        return kxframework::Text(id, QStringLiteral("Neuer Layer"));
    default:
        return QString();
    }
}
} // namespace kxdrawengine
