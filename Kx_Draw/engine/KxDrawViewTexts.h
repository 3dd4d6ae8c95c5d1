#pragma once
// Strings of the drawing views (plan view, status texts, peephole commands, printing questions): their ids in the
// string table and the system's own texts used while the table does not hold them.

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

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kLockedElements:
        return kxframework::Text(id, QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus "
                                                    "Querprofilen) können nicht verändert werden."));
    case kWmsWithOthers:
        return kxframework::Text(id, QStringLiteral("Ein Web Map Service kann nicht mit anderen Zeichenelementen (in "
                                                    "anderen Plänen) bearbeitet werden."));
    case kPrintDifferent:
        return kxframework::Text(id, QStringLiteral("Es wurden %d Pläne zum Druck / Plot ausgewählt. Davon weichen "
                                                    "%d in ihrer Plangröße, Maßstab oder Typ ab.\n\nMöchten Sie den "
                                                    "Druck wirklich fortsetzen?|&Nein|&Ja"));
    case kSitePlanScale:
        return kxframework::Text(id, QStringLiteral("Plan-Maßstab %s"));
    case kPlanScaleHV:
        return kxframework::Text(id, QStringLiteral("Planmaßstab %s / %s"));
    case kFrameSuffix:
        return kxframework::Text(id, QStringLiteral(" (Rahmen)"));
    case kPeepholeSuffix:
        return kxframework::Text(id, QStringLiteral(" (Durchblick %d - %s)"));
    case kPrintExceedArea:
        return kxframework::Text(id, QStringLiteral("Bei %d Plänen liegen die Zeichenelemente entweder außerhalb der "
                                                    "aktuellen Planfläche oder füllen die Planfläche nur "
                                                    "ungenügend.\n\nSollen die Planflächen automatisch angepasst "
                                                    "werden?|&Ja|&Nein|&Abbrechen"));
    case kProfileLayoutName:
        return kxframework::Text(id, QStringLiteral("Profil-Layout"));
    case kNoSheet:
        return kxframework::Text(id, QStringLiteral("Kein Plan"));
    case kMirroredProfile:
        return kxframework::Text(id, QStringLiteral("Das Profil ist gespiegelt. Die Profildaten stehen daher nicht "
                                                    "zur Verfügung und werden als einfache Planelemente "
                                                    "bearbeitet."));
    case kUnfixForRotation:
        return kxframework::Text(
            id, QStringLiteral("Darf die Fixierung des Durchblicks für die Drehung aufgehoben werden?|&Ja|&Nein"));
    case kPeepholeScaleTitle:
        return kxframework::Text(id, QStringLiteral("Maßstab im Durchblick"));
    case kPeepholeHzScaleTitle:
        return kxframework::Text(id, QStringLiteral("Längsmaßstab im Durchblick"));
    case kUnfixForScale:
        return kxframework::Text(id, QStringLiteral("Darf die Fixierung des Durchblicks für die Einstellung des "
                                                    "Maßstabs aufgehoben werden?|&Ja|&Nein"));
    case kUnfixForEditing:
        return kxframework::Text(id, QStringLiteral("Darf die Fixierung des Durchblicks für die Bearbeitung des "
                                                    "Durchblicks vorübergehend aufgehoben werden?|&Ja|&Nein"));
    case kFrameDesignEdit:
        return kxframework::Text(id, QStringLiteral("In einem Rahmenentwurf werden der Durchblick und andere "
                                                    "Zeichenelemente durch R-Parameter festgelegt. Eine Bearbeitung "
                                                    "dieser Zeichenelemente ist daher nicht direkt sondern nur über "
                                                    "die R-Parameter möglich."));
    case kPeepholeNotFrame:
        return kxframework::Text(id, QStringLiteral("Nur Durchblicke in einem Plan vom Typ 'Rahmen' werden korrekt "
                                                    "nach DXF exportiert. Wollen Sie den Durchblick trotzdem "
                                                    "anlegen?|&Ja|&Nein"));
    case kFrameDesignNew:
        return kxframework::Text(id, QStringLiteral("In einem Rahmenentwurf sind neue Durchblicke nicht erlaubt. Erst "
                                                    "im endgültigen Rahmen können zusätzliche Durchblicke angelegt "
                                                    "werden."));
    case kSheetInPeephole:
        return kxframework::Text(id, QStringLiteral("Der Plan wird entweder in einem anderen Plan als Durchblick "
                                                    "verwendet oder besitzt selber Durchblicke auf andere Pläne und "
                                                    "kann daher nicht transformiert werden."));
    case kElementKinds:
        return kxframework::Text(id,
                                 QStringLiteral("Linie|Profillinie|Symbol|Profilpunkt|Text|Fläche|Bild|WMS|Böschung"));
    default:
        return QString();
    }
}
} // namespace kxdrawview
