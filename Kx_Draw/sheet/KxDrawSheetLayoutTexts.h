#pragma once
// Strings of the plan-frame and profile-layout template questions of the drawing sheet: their ids in the
// string table; the texts are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxsheet
{
inline constexpr unsigned kSaveFrameQuestion = 12468;  ///< save the frame parameters in a template file?
inline constexpr unsigned kSaveLayoutQuestion = 12471; ///< save the profile parameters in a template file?
inline constexpr unsigned kSaveFrameHelp = 12500;
inline constexpr unsigned kSaveLayoutHelp = 12580;

/// String `id` of the template questions, from the library's strings.txt.
inline QString LayoutText(unsigned id)
{
    switch (id) {
    case kSaveFrameQuestion:
        return kxframework::Text(id);
    case kSaveLayoutQuestion:
        return kxframework::Text(id);
    default:
        return kxframework::Text(id);
    }
}
} // namespace kxsheet
