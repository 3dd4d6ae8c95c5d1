#pragma once
// KxAxisTaskDialogs: the task dialogs of the alignments by the name of their starter: "RunEditDialog" (the element
// editor: arg 0 a new alignment, arg 1 the current one, that is the active one or the only one),
// "RunGradientDialog" (the gradient from the current alignment's longitudinal profile), "RunOffsetDialog" (the
// offsets of points to the current alignment), "RunSetoutDialog" (the set-out along the current alignment, with arg
// 1 also against the active polyline), "RunPointsDialog" (detail points along the current alignment),
// "RunSplineDialog" and "RunRadiiDialog" (alignments through collected points: bending beam, tangent polygon),
// "RunIntersectDialog" (crossings with the current alignment, or with arg 1 with the active polyline),
// "RunShowVerticalDialog" (the gradient plot), "AskViewColors" (the view settings of the alignments, arg the
// project's alignment colour),
// "RunLineDialog" and "RunCircleDialog" (the best-fit line and circle), "RunLinesToAxesDialog" (alignments from
// polylines), "RunAreasDialog" (the area list), "RunAddDialog" and "RunDivDialog" (joining another alignment to the
// current one, dividing it), "RunOrthoSectDialog" (perpendicular distances to a second alignment), "RunTableDialog"
// (the directory, copying to the project's pointer clipboard), "RunTransDialog" (the transformation) and
// "RunParallelDialog" (a parallel to the current alignment), "RunRiverDialog" (the river alignment from cross
// sections), "RunPipeControlDialog" (the pipe control) and "RunRailtrackDialog" (the rail track axis from
// track-staff profiles). Its registration installs Run as the alignment
// collection's dialog family; a name without a dialog here is reported as not available.

class KxAxesFacade;
class KxTaskDialog;
struct KxTaskCall;

class KxAxisTaskDialogs
{
public:
    /// The dialog of call.function on the collection, hosted by call.view; null with call.available false when
    /// this family has no such dialog.
    static KxTaskDialog* Run(KxTaskCall& call, KxAxesFacade& axes);
};
