#pragma once
// Strings of the plan-frame and profile-layout template questions of the drawing sheet: their ids in the
// string table and the system's own texts used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxsheet
{
inline constexpr unsigned kSaveFrameQuestion = 12468;  ///< save the frame parameters in a template file?
inline constexpr unsigned kSaveLayoutQuestion = 12471; ///< save the profile parameters in a template file?
inline constexpr unsigned kSaveFrameHelp = 12500;
inline constexpr unsigned kSaveLayoutHelp = 12580;

/// String `id` of the template questions, else the system's own text for it (empty for an unknown id).
inline QString LayoutText(unsigned id)
{
    switch (id) {
    case kSaveFrameQuestion:
        return kxframework::Text(id, QStringLiteral("Der Planrahmen ist im Entwurfsstadium. Wollen Sie die "
                                                    "Rahmenparameter in einer Vorlagendatei (z.B. RAHMEN.FRM) "
                                                    "speichern?|&Ja|&Nein|&Abbrechen"));
    case kSaveLayoutQuestion:
        return kxframework::Text(id, QStringLiteral("Die Profilvorlage ist im Entwurfsstadium. Wollen Sie die "
                                                    "Profilparameter in einer Vorlagendatei (z.B. PROFIL.PRM) "
                                                    "speichern?|&Ja|&Nein|&Abbrechen"));
    default:
        return kxframework::Text(id, QString());
    }
}
} // namespace kxsheet
