#pragma once
// KxDtmTaskDialogs: the task dialogs of the terrain model by the name of their starter: "BuildNew" (a new model
// from the project's points), and on a valid model "RunGridDialog" (arg not 0: the grid into a DXF file, 0: the grid
// into a new project), "RunDiffModelDialog" (arg 0 the difference model, 1 the volumes), "RunGradientDialog" (flow
// lines), "RunAddDtmDialog" (merging another open project's model) and the line tasks: "RunBorderDialog" (arg
// not 0: the edited outer border, 0: the automatic border), "RunHoleDialog", "RunRidgeDialog" (arg: a new line),
// "RunExcavationDialog", "RunDepositDialog", "RunDepositExDialog" (terrace), "RunSlopeSectionDialog",
// "RunAreaDialog", "RunAreasDialog", "RunLineExpoDialog" (polylines from the model's lines), "RunLineDialog" (an
// edge from A to B),
// "RunDiagonaleDialog", "RunIndentDialog" and "RunLineImpoDialog" (arg: the kind of the imported lines);
// "RunLiftLinesDialog" (polylines lifted onto the model), "RunProfileDialog" (long and cross profiles of the
// model and of other open projects' models) and "RunSectionDialog" (sections through this and other open models).
// KxDtmRegisterResources installs Run as the facade's dialog family; a name without a dialog here is reported as not
// available.

class KxDtmFacade;
class KxTaskDialog;
struct KxTaskCall;

class KxDtmTaskDialogs
{
public:
    /// The dialog of call.function on call.project, hosted by call.view; null with call.available false when this
    /// family has no such dialog, null alone for a model that is not valid.
    static KxTaskDialog* Run(KxTaskCall& call, KxDtmFacade& dtm);
};
