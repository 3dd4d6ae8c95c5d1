/*
 * Shows the file dialog that fits the direction and kind of a transfer and copies its results into
 * the caller's choice. Ask splits by direction, then AskLoad and AskSave split by kind, with
 * vertex files as the case left over when it is neither points nor lines. The choice is both input
 * and output: its path and type preset the dialog and are overwritten only after OK.
 */
#include "coorfiles/ui/KxCoorFileChooser.h"

#include "coorbase/KxCoorBase.h"
#include "coorfiles/ui/KxLoadKfileDialog.h"
#include "coorfiles/ui/KxLoadLfileDialog.h"
#include "coorfiles/ui/KxLoadVfileDialog.h"
#include "coorfiles/ui/KxSaveKfileDialog.h"
#include "coorfiles/ui/KxSaveLfileDialog.h"
#include "coorfiles/ui/KxSaveVfileDialog.h"
#include "platform/KxIds.h"
#include "stdfile/KxStdType.h"

bool KxCoorFileChooser::Ask(bool save, KxCoorFileChoice& choice, KxCoorBase& project, KxFeedback& feedback,
                            kxw::Wnd* parent)
{
    // The project is needed only for saving and the feedback only for loading.
    return save ? AskSave(choice, project, parent) : AskLoad(choice, feedback, parent);
}

// A cancelled dialog returns before the first assignment, so the proposal in choice is unchanged.
// Only points fill list, insideLine and inHeightRange; for lines and vertex files these fields
// keep the caller's values.
bool KxCoorFileChooser::AskLoad(KxCoorFileChoice& choice, KxFeedback& feedback, kxw::Wnd* parent)
{
    if (choice.kind == KxStdType::kPoints) {
        KxLoadKfileDialog dialog(choice.path, choice.type, 1, choice.activeLine, parent);
        if (dialog.DoModal() != IDOK) return false;
        choice.path = dialog.GetPathName();
        choice.type = dialog.GetChosenType(feedback);
        choice.list = dialog.GetListWanted();
        choice.insideLine = dialog.GetInsideLine();
        choice.inHeightRange = dialog.GetInHeightRange();
        return true;
    }
    if (choice.kind == KxStdType::kLines) {
        KxLoadLfileDialog dialog(choice.path, choice.type, parent);
        if (dialog.DoModal() != IDOK) return false;
        choice.path = dialog.GetPathName();
        choice.type = dialog.GetChosenType();
        return true;
    }
    KxLoadVfileDialog dialog(choice.path, choice.type, parent);
    if (dialog.DoModal() != IDOK) return false;
    choice.path = dialog.GetPathName();
    choice.type = dialog.GetChosenType();
    return true;
}

// Points fill appendMode, lines and vertex files fill openMode; the field that does not belong to
// the kind keeps the caller's value.
bool KxCoorFileChooser::AskSave(KxCoorFileChoice& choice, KxCoorBase& project, kxw::Wnd* parent)
{
    if (choice.kind == KxStdType::kPoints) {
        KxSaveKfileDialog dialog(choice.path, choice.type, project, parent);
        if (dialog.DoModal() != IDOK) return false;
        choice.path = dialog.GetPathName();
        choice.type = dialog.GetChosenType();
        choice.onlySelected = dialog.GetOnlySelected();
        choice.appendMode = dialog.GetAppendMode();
        return true;
    }
    if (choice.kind == KxStdType::kLines) {
        KxSaveLfileDialog dialog(choice.path, choice.type, project.GetSelLineCount(), project.GetSelPointCount(),
                                 parent);
        if (dialog.DoModal() != IDOK) return false;
        choice.path = dialog.GetPathName();
        choice.type = dialog.GetChosenType();
        choice.onlySelected = dialog.GetOnlySelectedLines();
        choice.onlySelectedPoints = dialog.GetOnlySelectedPoints();
        choice.openMode = dialog.GetSaveMode();
        return true;
    }
    KxSaveVfileDialog dialog(choice.path, choice.type, project.GetSelLineCount(), parent);
    if (dialog.DoModal() != IDOK) return false;
    choice.path = dialog.GetPathName();
    choice.type = dialog.GetChosenType();
    choice.onlySelected = dialog.GetOnlySelected();
    choice.openMode = dialog.GetSaveMode();
    return true;
}
