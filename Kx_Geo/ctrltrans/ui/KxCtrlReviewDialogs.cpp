// The review of the control-point fits of the point computations (KxCtrlTransform): installed by
// KxGeoRegisterResources, it shows a plane fit in the plane Helmert task, a height fit in the height task and a fit
// of both in the plan-and-height task, modally.

#include "ctrltrans/KxCtrlTransform.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "ctrltrans/ui/KxTrans2DhDialog.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "platform/KxIds.h"
#include "transform/KxTransformation.h"

#include <vector>

namespace kxctrlreviewdialogs
{
/// Shows the review `dialog` of KxCtrlTransform; after OK the reviewed part (mask) of the fit and the weights.
template <class Dialog>
bool ReviewIn(KxCtrlReview& review, unsigned mask, std::vector<double>& weights)
{
    Dialog dialog(review);
    if (dialog.DoModal() != IDOK) return false;
    dialog.TakeParams(*review.transformation, mask);
    weights = dialog.GetWeights();
    return true;
}
} // namespace kxctrlreviewdialogs

/// Shows the fits of KxCtrlTransform for review: a plane fit in the plane task, a height fit in the height task, a
/// fit of both in the plan-and-height task.
void KxGeoInstallCtrlReview()
{
    KxCtrlTransform::SetReviewer([](KxCtrlReview& review) {
        if (!review.transformation) return true;
        if (review.mask == 3u) return kxctrlreviewdialogs::ReviewIn<KxTrans2dDialog>(review, 3u, review.planWeights);
        if (review.mask == 4u) return kxctrlreviewdialogs::ReviewIn<KxTrans1dDialog>(review, 4u, review.heightWeights);
        if (review.mask != 7u) return true;
        KxTrans2DhDialog dialog(review);
        if (dialog.DoModal() != IDOK) return false;
        dialog.TakeParams(*review.transformation, 7u);
        review.planWeights = dialog.GetWeights();
        review.heightWeights = dialog.GetHeightWeights();
        return true;
    });
}
