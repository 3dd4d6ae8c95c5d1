// KxCoorBulkChanges: the back scenes that follow a plane transformation of all points of the project.

#include "coorbase/KxCoorBulkChanges.h"

#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorUndo.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>

namespace kxscenetransform
{
constexpr unsigned kQuestion = 11423;
constexpr unsigned kMapServiceNote = 11424;
constexpr unsigned kQuestionPicture = 1080;

QString Question()
{
    return kxframework::Text(kQuestion);
}

QString MapServiceNote()
{
    return kxframework::Text(kMapServiceNote);
}
} // namespace kxscenetransform

bool KxCoorBulkChanges::IsFarShift(const KxTransformation& transformation)
{
    KxRect extent;
    // Without an extent there is nothing to compare with, so the shift counts as not far and
    // AskToTransformBackScenes asks nothing.
    if (!m_parts.display.GetMinMaxBox(&extent, 0, 1, 0)) return false;
    const double diagonal = std::hypot(extent.right - extent.left, extent.top - extent.bottom);
    // An extent of 300 by 400 m has a diagonal of 500 m, so only a shift above 5000 m is far;
    // exactly 5000 m is not. With a diagonal of 0, every positive shift is far.
    return transformation.GetShift(3) > 10.0 * diagonal;
}

int KxCoorBulkChanges::AskToTransformBackScenes(const KxTransformation& transformation, KxFeedback& feedback)
{
    // A shift within the project's own size keeps the back scenes where they belong.
    if (m_state.backScenes.empty() || !IsFarShift(transformation)) return 0;
    return AskBackScenesQuestion(feedback);
}

int KxCoorBulkChanges::AskBackScenesQuestion(KxFeedback& feedback)
{
    // One sheet with such an element is enough for the added note; otherwise an empty text is
    // passed.
    const bool mapService = std::any_of(m_state.backScenes.begin(), m_state.backScenes.end(),
                                        [](const auto& sheet) { return sheet->HasElementsOfType(kDrawWMS) != 0; });
    const std::int64_t answer =
        feedback.Ask(kxcoorbase::kModule, 0, kxscenetransform::kQuestionPicture, 0, kxscenetransform::Question(),
                     mapService ? kxscenetransform::MapServiceNote() : QString());
    if (answer == 1) return 1;
    // Only -2 counts as no. Every answer other than 1 and -2 is treated as cancel.
    return answer == -2 ? 0 : -1;
}

void KxCoorBulkChanges::TransformBackScenes(const KxTransformation& transformation, KxCoorUndo* memory,
                                            KxFeedback& feedback)
{
    KxGeo* geo = m_parts.subModels.FacadeAs<KxGeo>(KxCoorFacadeKind::Geo, 1);
    // Checked before the first sheet is touched, so without the geodetic part there is neither a
    // change mark nor an undo record.
    if (!geo) return;
    for (const auto& sheet : m_state.backScenes)
        TransformBackScene(*sheet, transformation, *geo, feedback);
    m_state.backSceneModified = 1;
    // The record has no block and no parameters, because the steps themselves lie in the undo
    // groups of the sheets. Without a memory the sheets are still transformed.
    if (memory) memory->SaveRecord(0, 0, 0, nullptr, kCoorUndoBackScenes);
}

void KxCoorBulkChanges::TransformBackScene(KxDrawSheet& sheet, const KxTransformation& transformation, KxGeo& geo,
                                           KxFeedback& feedback)
{
    // The sheet works in plan coordinates; the project keeps its back scenes in world coordinates.
    sheet.UtmToPlan(1);
    KxDrawUndo* sheetUndo = sheet.GetUndo(1);
    // The sheet is transformed even when no group could be opened; the flag makes sure that only a
    // group opened here is closed.
    const bool grouped = sheetUndo && sheetUndo->StartGroup(0, 0);
    geo.TransformSheet(sheet, transformation);
    KxRect box;
    // The box is used only when the sheet reports that its area is exceeded. Fitting inside the
    // group lets one undo step take back both the transformation and the new area.
    if (sheet.ExceedArea(&box)) sheet.FitEntireArea(box, 0, 1, feedback);
    if (grouped) sheetUndo->CloseGroup();
    // Undoes the switch to plan coordinates made at the start, so a return added in between would
    // leave the sheet in the wrong system.
    sheet.PlanToUtm(1);
}
