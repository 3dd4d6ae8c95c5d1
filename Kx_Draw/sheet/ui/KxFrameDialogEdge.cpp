#include "sheet/ui/KxFrameDialog.h"

#include "controls/ui/KxHexEdit.h"
#include "sheet/KxFrameEdge.h"

int KxFrameDialog::DrawFrame(KxDrawBase& sheet, const QString& title, const KxParams& params)
{
    return KxFrameEdge::DrawFrame(sheet, title, params);
}

int KxFrameDialog::DrawMargin(KxDrawBase& sheet, const KxParams& params, const double trans[6], const KxDrawBase& plan,
                              const KxRect& placement)
{
    return KxFrameEdge::DrawMargin(sheet, params, trans, plan, placement, &KxHexEdit::GonToUser);
}
