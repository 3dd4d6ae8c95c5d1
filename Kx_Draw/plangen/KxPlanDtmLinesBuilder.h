#pragma once
// KxPlanDtmLinesBuilder: the terrain-model lines kind of a site plan. The lines of the switched-on kinds - outer
// border, holes, breaklines, all other lines - are joined into chains and drawn each kind on its layer, in the
// layer's pen and line style, with the model heights as z; each line once, under the first of its kinds that is
// on. The triangle numbers follow on their layer when they are asked for (then the lines take half of the share).

#include "plangen/KxPlanDtmLineParams.h"

class KxDtm;
struct KxPlanBuild;

class KxPlanDtmLinesBuilder
{
public:
    KxPlanDtmLinesBuilder(KxPlanBuild& build, KxDtm& dtm, const KxPlanDtmLineParams& params);

    /// Draws the kind from progress start over share (percent); 1 to go on, 0 when the user stopped, the model
    /// could not hand out its lines or the sheet refused a point.
    int Draw(double start, double share);

private:
    int DrawKind(int kind, double& progress, double step);
    int DrawTriangleNumbers(double start, double share);

    KxPlanBuild& m_build;
    KxDtm& m_dtm;
    KxPlanDtmLineParams m_params;
};
