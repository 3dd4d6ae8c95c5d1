#include "sheet/ui/KxFrameDialog.h"

#include "controls/ui/KxHexEdit.h"
#include "plangen/KxFrameBuilder.h"

int KxFrameDialog::PrepareFrame(KxDrawSheet& frame, KxParams& params, const KxFrameRequest& request)
{
    if (request.angleText) return KxFrameBuilder::PrepareFrame(frame, params, request);
    KxFrameRequest withUserAngles = request;
    withUserAngles.angleText = &KxHexEdit::GonToUser;
    return KxFrameBuilder::PrepareFrame(frame, params, withUserAngles);
}

tagDRAWDESC* KxFrameDialog::CreateBorder(const KxParams& params, const KxDrawBase& drawing)
{
    return KxFrameBuilder::CreateBorder(params, drawing);
}

KxDrawSheet* KxFrameDialog::NewDrawSheet(const double sheetParams[8])
{
    return KxFrameBuilder::NewDrawSheet(sheetParams);
}

void KxFrameDialog::GetDrawingElements(const KxDrawBase& drawing, tagDRAWDESC** list, int* placeholders)
{
    KxFrameBuilder::GetDrawingElements(drawing, list, placeholders);
}

void KxFrameDialog::AddElementsToFrame(const tagDRAWDESC* elements, KxDrawSheet& frame, const KxParams& params,
                                       int setLayer, int draft, const QString& layer, KxDrawSheet* plan, double x,
                                       double y, double rightX)
{
    KxFrameBuilder::AddElementsToFrame(elements, frame, params, setLayer, draft, layer, plan, x, y, rightX);
}

void KxFrameDialog::DeleteCellArray(KxFrameCells& cells)
{
    KxFrameBuilder::DeleteCellArray(cells);
}
