/*
 * Supplies the texts of the profile layout dialogs by number, with a built-in German wording as
 * the fallback for each. A caller passes one of the ids to Text, which hands the id and its
 * fallback on to kxframework::Text; TextPart goes through Text and cuts one piece out of a list
 * kept in a single string. Nothing is stored here, so each call looks the text up again.
 */
#pragma once
// Strings of the profile layout dialogs (KxProfileLayoutDialog, KxProfileAddonDialog): their ids in the string
// table and the system's own texts used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxproflayout
{
// A new id also needs a case in Text, because an id without one gives an empty string there and
// the string table is not asked.
inline constexpr unsigned kProfileLayer = 11820;
inline constexpr unsigned kLoadTitle = 11821;
inline constexpr unsigned kIntOutOfRange = 11822;
inline constexpr unsigned kDoubleOutOfRange = 11823;
inline constexpr unsigned kDefaultName = 11824;
inline constexpr unsigned kPlanTypes = 11825;
inline constexpr unsigned kSubgroups = 11826;
inline constexpr unsigned kListHeader = 11827;
inline constexpr unsigned kProfileLayerRefused = 11830;
inline constexpr unsigned kChoices = 11833;
inline constexpr unsigned kRanges = 11840;
inline constexpr unsigned kAdditionsLayer = 11801;
inline constexpr unsigned kLayoutFilter = 11851;

/// The message module of the layout dialogs.
inline QString Module()
{
    return QStringLiteral("ProfPool");
}

/// String `id`; the system's own text while the table does not hold it.
inline QString Text(unsigned id)
{
    switch (id) {
    case kProfileLayer:
        return kxframework::Text(id, QStringLiteral("PROFILE"));
    case kLoadTitle:
        return kxframework::Text(id, QStringLiteral("Profilparameter laden"));
    case kIntOutOfRange:
        // The placeholders stand for the entered value, the parameter, the lower and the upper
        // limit. A table text for this id has to keep their order and types, since the arguments
        // are matched by position; the same holds for the variant with decimals below.
        return kxframework::Text(id, QString::fromUtf8("Der eingegebene Wert %d für Profilparameter R %s liegt "
                                                       "außerhalb des gültigen Wertebereiches %d ... %d und wird auf "
                                                       "den vorherigen Wert zurückgesetzt."));
    case kDoubleOutOfRange:
        return kxframework::Text(id, QString::fromUtf8("Der eingegebene Wert %.2f für Profilparameter R %s liegt "
                                                       "außerhalb des gültigen Wertebereiches %.2f ... %.2f und wird "
                                                       "auf den vorherigen Wert zurückgesetzt."));
    case kDefaultName:
        return kxframework::Text(id, QStringLiteral("Profillayout"));
    case kPlanTypes:
        return kxframework::Text(id, QString::fromUtf8("Linienschnitt|Längsprofil|Querprofil"));
    case kSubgroups:
        return kxframework::Text(id, QStringLiteral("Allgemein|Horizont %d"));
    case kListHeader:
        return kxframework::Text(id, QStringLiteral("R  |Thema     |Wert      |Beschreibung                      "));
    case kProfileLayerRefused:
        return kxframework::Text(
            id, QString::fromUtf8("Aus den R-Parametern werden Zeichenelemente auf dem Layer %s erzeugt. Alle "
                                  "zusätzlichen Zeichenelemente (wie Legende usw.) werden durch einen zweiten Layer "
                                  "von den übrigen Elementen unterschieden. Der Layername muss daher verschieden "
                                  "sein."));
    case kChoices:
        return kxframework::Text(id, QStringLiteral("keins|Von Layer|Von Objektart"));
    case kRanges:
        return kxframework::Text(
            id, QString::fromUtf8("Achsgradiente|Steigungsband|Krümmungsband|Querneigungsband/Breitenband"));
    case kAdditionsLayer:
        return kxframework::Text(id, QStringLiteral("LEGENDE"));
    case kLayoutFilter:
        // Description and pattern are separated by one bar, and the double bar ends the list.
        return kxframework::Text(id, QStringLiteral("Profil-Layout (*.PRM)|*.PRM||"));
    default:
        return QString();
    }
}

/// Part `part` of the "|"-separated string `id`.
inline QString TextPart(unsigned id, int part)
{
    // Parts count from 0: with the built-in text, TextPart(kPlanTypes, 1) gives "Längsprofil". An
    // index beyond the last part gives an empty string, because value() checks the range.
    return Text(id).split(u'|').value(part);
}
} // namespace kxproflayout
