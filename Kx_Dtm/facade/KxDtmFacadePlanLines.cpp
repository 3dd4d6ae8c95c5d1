// KxDtmFacade: the model's lines and triangle numbers as plan generation draws them through the face.

#include "facade/KxDtmFacade.h"

#include "display/KxDtmLineDrawing.h"
#include "model/KxDtmBase.h"

std::int64_t KxDtmFacade::CountLines(const int enable[4])
{
    KxDtmBase* model = GetDtmBase();
    if (!model || !IsValid()) return 0;
    return KxDtmLineDrawing::CountLines(*model, enable, nullptr);
}

void KxDtmFacade::ClearLineMarks()
{
    if (KxDtmBase* model = GetDtmBase()) model->ClearLineMarks();
}

int KxDtmFacade::GetDtmLines(int kind, std::vector<std::int64_t>& points)
{
    points.clear();
    KxDtmBase* model = GetDtmBase();
    if (!model || !IsValid()) return 0;
    return KxDtmLineDrawing::GetDtmLines(*model, kind, points);
}

int KxDtmFacade::GetModelPoint(std::int64_t index, double* x, double* y, double* z) const
{
    if (index < 0 || index >= GetPointCount()) return 0;
    GetPoint(index, x, y, z, nullptr, 0);
    return 1;
}

int KxDtmFacade::DrawTriNoInPlan(KxDrawBase& sheet, double textHeight, KxFeedback& feedback, double start,
                                 double range, int attribute)
{
    return KxDtmFacadePlan::DrawTriNoInPlan(sheet, textHeight, feedback, start, range, attribute);
}
