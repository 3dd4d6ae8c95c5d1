#pragma once
// Strings of the drawing sheet: their ids in the string table; the texts are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxsheet
{
inline const QString kModule = QStringLiteral("DrwSheet");

inline constexpr unsigned kTypeSitePlan = 12450;      ///< "Lageplan"; 12451 ... 12454 the next sheet types
inline constexpr unsigned kLockedElementsNote = 12464; ///< nothing could be changed: the elements are locked
inline constexpr unsigned kLockedLinesQuestion = 12465; ///< some selected lines are locked: go on?
inline constexpr unsigned kArcLegsNote = 12475;         ///< a rounded vertex needs legs on both sides
inline constexpr unsigned kArcExistsQuestion = 12476;   ///< the vertex is rounded already
inline constexpr unsigned kClearUndoQuestion = 12466; ///< the question before the undo history is dropped
inline constexpr unsigned kPasteGlobalQuestion = 12470; ///< pasted world coordinates lie outside the sheet
inline constexpr unsigned kExactAreasQuestion = 12472;  ///< switch exact drawing on for area patterns?
inline constexpr unsigned kExactImagesQuestion = 12473; ///< switch exact drawing on for image contents?
inline constexpr unsigned kFrameDesignNote = 12474;   ///< frame and grid elements change only through R-parameters
inline constexpr unsigned kFrameLayer = 12511;        ///< "RAHMEN"
inline constexpr unsigned kGridLayer = 12512;         ///< "GITTER"
inline constexpr unsigned kParallelProgress = 10717;  ///< "Berechne Parallele"

inline constexpr unsigned kFrameDesignHelp = 12500;
inline constexpr unsigned kFrameDesignPicture = 1090;
inline constexpr unsigned kClearUndoPicture = 1050;
inline constexpr unsigned kEditHelp = 11900;
inline constexpr unsigned kPasteGlobalPicture = 1080;
inline constexpr unsigned kLockedElementsPicture = 1085;
inline constexpr unsigned kLockedLinesPicture = 1050;
inline constexpr unsigned kArcPicture = 1095;
inline constexpr unsigned kExactPicture = 1075;

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    switch (id) {
    case kTypeSitePlan:
        return kxframework::Text(id);
    case kTypeSitePlan + 1:
        return kxframework::Text(id);
    case kTypeSitePlan + 2:
        return kxframework::Text(id);
    case kTypeSitePlan + 3:
        return kxframework::Text(id);
    case kTypeSitePlan + 4:
        return kxframework::Text(id);
    case kClearUndoQuestion:
        return kxframework::Text(id);
    case kLockedElementsNote:
        return kxframework::Text(id);
    case kLockedLinesQuestion:
        return kxframework::Text(id);
    case kArcLegsNote:
        return kxframework::Text(id);
    case kArcExistsQuestion:
        return kxframework::Text(id);
    case kExactAreasQuestion:
        return kxframework::Text(id);
    case kExactImagesQuestion:
        return kxframework::Text(id);
    case kPasteGlobalQuestion:
        return kxframework::Text(id);
    case kFrameDesignNote:
        return kxframework::Text(id);
    case kFrameLayer:
        return kxframework::Text(id);
    case kGridLayer:
        return kxframework::Text(id);
    case kParallelProgress:
        return kxframework::Text(id);
    default:
        return kxframework::Text(id);
    }
}
} // namespace kxsheet
