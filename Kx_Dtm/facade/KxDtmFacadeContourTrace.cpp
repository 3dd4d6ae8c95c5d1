// KxDtmFacade: the contour lines of one level traced on the model's curved surface, as polylines (see
// KxDtmFacade.h).

#include "facade/KxDtmFacade.h"

#include "display/KxDtmContourTracer.h"
#include "model/KxDtmBase.h"

std::vector<std::vector<std::array<double, 2>>> KxDtmFacade::TraceContours(const double form[8], double level,
                                                                           KxFeedback& feedback)
{
    KxDtmBase* model = GetDtmBase();
    if (!model || !IsValid()) return {};
    KxDtmTracedContours traced;
    // A negative result drops whatever was traced, so the caller gets an empty list, as it does
    // without a valid model.
    if (KxDtmContourTracer::GetContourLines(*model, form, level, traced, feedback, 0.0, 0.0, nullptr) < 0) return {};
    std::vector<std::vector<std::array<double, 2>>> lines;
    std::size_t first = 0;
    // Each entry of ends is the index just past a polyline's last vertex: ends of 3 and 5 give
    // vertices 0 to 2 and 3 to 4.
    for (const std::uint32_t end : traced.ends) {
        std::vector<std::array<double, 2>>& line = lines.emplace_back();
        for (std::size_t k = first; k < end && k < traced.x.size(); ++k) line.push_back({traced.x[k], traced.y[k]});
        first = end;
    }
    return lines;
}
