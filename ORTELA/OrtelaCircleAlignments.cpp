// OrtelaCircleAlignments: a circle of the circle definition stored as an alignment of the project.

#include "OrtelaCircleAlignments.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "linecons/ui/KxCircleDefDialog.h"
#include "utilities/KxFeedback.h"

#include <memory>

// Every way out before ReplaceAxis returns 0 with no alignment handed over; the unique_ptr frees
// an axis whose parameters are refused.
int ortela::StoreCircleAlignment(KxProject& project, const KxCircleDef::Alignment& element)
{
    // One null test covers both a missing facade and one of another type.
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    if (!axes) return 0;
    auto axis = std::make_unique<KxAxis>(axes->GetNextAxisName());
    if (!axis->SetHzParams(element.startX, element.startY, element.startBearing, element.startStation,
                           element.endStation, element.startCurvature, element.endCurvature, element.elementType))
        return 0;
    bool clash = false;
    // Ownership passes to the facade here, so axis is empty afterwards; a clash reported through
    // the flag turns the result into 0.
    axes->ReplaceAxis(-1, std::move(axis), -1, 1, &clash, nullptr, KxFeedback::Default());
    return clash ? 0 : 1;
}

void ortela::InstallCircleAlignments()
{
    KxCircleDefDialog::SetAlignmentSink(&StoreCircleAlignment);
}
