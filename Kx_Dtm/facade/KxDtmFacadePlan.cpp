// KxDtmFacade: the triangle numbers of the model into a plan sheet.

#include "facade/KxDtmFacade.h"

#include "drawing/KxDrawBase.h"
#include "model/KxDtmBase.h"
#include "utilities/KxFeedback.h"

namespace kxdtmfacadeplan
{
/// Texts centred both ways on their insertion point.
constexpr int kCentred = 22;
} // namespace kxdtmfacadeplan

int KxDtmFacade::DrawTriNoInPlan(KxDrawBase& sheet, double textHeight, KxFeedback& feedback, double start,
                                 double range, int attribute)
{
    KxDtmBase* model = ValidBase();
    if (!model) return 1;
    // The sheet's own transformation, also before its first element.
    double params[6];
    sheet.GetTransParams(params);
    std::int64_t a = 0, b = 0, c = 0;
    double percent = 0.0;
    for (std::int64_t running = model->GetNextTriangle(&a, &b, &c, 1, &percent); running != 0;
         running = model->GetNextTriangle(&a, &b, &c, 0, &percent)) {
        const std::int64_t number = model->GetTriangleNumber(running);
        if (number > 0) {
            double x[3], y[3], z[3];
            const std::int64_t corners[3] = {a, b, c};
            for (int i = 0; i < 3; ++i) model->GetPoint(corners[i], &x[i], &y[i], &z[i], nullptr, nullptr);
            double px = 0.0, py = 0.0;
            KxDrawBase::UtmToPlan(params, (x[0] + x[1] + x[2]) / 3.0, (y[0] + y[1] + y[2]) / 3.0, &px, &py);
            sheet.SetTextAlign(kxdtmfacadeplan::kCentred);
            sheet.AddText(px, py, textHeight, QString::number(number), 0.0, 0, (z[0] + z[1] + z[2]) / 3.0, attribute);
        }
        if (!feedback.Progress(start + range * percent / 100.0)) return 0;
    }
    return 1;
}
