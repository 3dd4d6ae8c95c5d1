#include "ptcalc/ui/KxGeoTaskDialogs.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "calib/ui/KxInstrCalibraDialog.h"
#include "calib/ui/KxInstrIndexDialog.h"
#include "ctrltrans/ui/KxCtrlDialog.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "ctrltrans/ui/KxTrans2DhDialog.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "ctrltrans/ui/KxTrans3DhDialog.h"
#include "ctrltrans/ui/KxTrans3dDialog.h"
#include "ctrltrans/ui/KxTransAffineDialog.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "facade/KxGeoFacade.h"
#include "fieldrep/ui/KxGpsSetOutDialog.h"
#include "fieldrep/ui/KxRawDataCommands.h"
#include "fieldrep/ui/KxRawReportDialog.h"
#include "fieldrep/ui/KxStakeOutDialog.h"
#include "geoid/ui/KxGeoidEditStarter.h"
#include "gps/ui/KxGpsCheckDialog.h"
#include "gps/ui/KxGpsCorrectDialog.h"
#include "gps/ui/KxGpsEditDialog.h"
#include "gps/ui/KxGpsFieldbookDialog.h"
#include "gps/ui/KxGpsLoopsDialog.h"
#include "gps/ui/KxGpsReportDialog.h"
#include "gps/ui/KxGpsToUtmDialog.h"
#include "gps/ui/KxGpsUniteDialog.h"
#include "linecons/ui/KxCheckDistDialog.h"
#include "linecons/ui/KxCircleCutDialog.h"
#include "linecons/ui/KxCircleDefDialog.h"
#include "linecons/ui/KxCirclesCutDialog.h"
#include "linecons/ui/KxFacadeDialog.h"
#include "linecons/ui/KxFacadeOffsetDialog.h"
#include "linecons/ui/KxLineAzimDialog.h"
#include "linecons/ui/KxLineCutDialog.h"
#include "linecons/ui/KxLineJoinByArcDialog.h"
#include "linecons/ui/KxLineLengthDialog.h"
#include "linecons/ui/KxLineOffsetDialog.h"
#include "linecons/ui/KxLinePointsDialog.h"
#include "linecons/ui/KxMiddleLineDialog.h"
#include "linecons/ui/KxParallelLineDialog.h"
#include "linecons/ui/KxRect3PointsDialog.h"
#include "linecons/ui/KxTrimLineDialog.h"
#include "niv/KxNivData.h"
#include "niv/ui/KxNivCheckDialog.h"
#include "niv/ui/KxNivEditDialog.h"
#include "niv/ui/KxNivGridDialog.h"
#include "niv/ui/KxNivReportDialog.h"
#include "objects3d/ui/KxPlaneObsDialog.h"
#include "obsanalysis/ui/KxHeightClosuresCommand.h"
#include "obsanalysis/ui/KxObsSheetCommand.h"
#include "obsanalysis/ui/KxPlanFulfilmentCommand.h"
#include "obsmodel/ui/KxObsCheckDialog.h"
#include "obstasks/ui/KxObsCompareDialog.h"
#include "obstasks/ui/KxObsEditDialog.h"
#include "obstasks/ui/KxObsIdentifyDialog.h"
#include "obstasks/ui/KxObsListDialog.h"
#include "obstasks/ui/KxObsReduceDialog.h"
#include "obstasks/ui/KxObsUniteDialog.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "obstasks/ui/KxScaleDistDialog.h"
#include "obstasks/ui/KxSeekDialogs.h"
#include "partrans/ui/KxMoveCoordsDialog.h"
#include "partrans/ui/KxRotBaseCoordsDlg.h"
#include "partrans/ui/KxTransConformDialog.h"
#include "partrans/ui/KxTransHeightDialog.h"
#include "partrans/ui/KxTransLin2DhDialog.h"
#include "partrans/ui/KxTransLinearDialog.h"
#include "partrans/ui/KxTransSpatialDialog.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxAltitudeDialog.h"
#include "ptcalc/ui/KxCalcNivDialog.h"
#include "ptcalc/ui/KxCut2DistDialog.h"
#include "ptcalc/ui/KxCut3DistDialog.h"
#include "ptcalc/ui/KxFreeStatDialog.h"
#include "ptcalc/ui/KxLoadDbDialog.h"
#include "ptcalc/ui/KxPointStackDialog.h"
#include "ptcalc/ui/KxPolar1Dialog.h"
#include "ptcalc/ui/KxPolarPtDialog.h"
#include "ptcalc/ui/KxResectionDialog.h"
#include "ptcalc/ui/KxSectionDialog.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxConvergenceDialog.h"
#include "refsys/ui/KxEllipsPosDialog.h"
#include "refsys/ui/KxUtmGridDialog.h"
#include "staves/KxStaves.h"
#include "staves/ui/KxStavesDialog.h"
#include "tachy/KxPrisms.h"
#include "tachy/ui/KxInstrDialog.h"
#include "tachy/ui/KxPrismDialog.h"
#include "tachy/ui/KxRawEditDialog.h"
#include "tachy/ui/KxRefraCalcDialog.h"
#include "traverse/ui/KxGpsTraverseDialog.h"
#include "traverse/ui/KxOrientDialog.h"
#include "traverse/ui/KxRightAngleTravDlg.h"
#include "traverse/ui/KxTraverse1dDialog.h"
#include "traverse/ui/KxTraverse2dDialog.h"
#include "traverse/ui/KxTraverse3dDialog.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <optional>

namespace
{
/// The control-point task of the call's type (1 heights, 2 plane, 3 plan and height, 4 spatial, 5 spatial with 8
/// parameters, 6 affine) over the control points of the project and the
/// second project; null for another type.
KxTaskDialog* RunTransControl(const KxTaskCall& call, kxw::Wnd* parent)
{
    KxProject* second = call.SecondProject();
    if (!second || !call.indices || !call.secondIndices) return nullptr;
    KxTransDialog* dialog = nullptr;
    if (call.arg == 1)
        dialog = new KxTrans1dDialog(parent, call.project, second->GetPointArray(), *call.indices, *call.secondIndices);
    else if (call.arg == 3)
        dialog =
            new KxTrans2DhDialog(parent, call.project, second->GetPointArray(), *call.indices, *call.secondIndices);
    else if (call.arg == 4)
        dialog = new KxTrans3dDialog(parent, call.project, second->GetPointArray(), *call.indices, *call.secondIndices);
    else if (call.arg == 5)
        dialog =
            new KxTrans3DhDialog(parent, call.project, second->GetPointArray(), *call.indices, *call.secondIndices);
    else if (call.arg == 6)
        dialog =
            new KxTransAffineDialog(parent, call.project, second->GetPointArray(), *call.indices, *call.secondIndices);
    else
        dialog = new KxTrans2dDialog(parent, call.project, second->GetPointArray(), *call.indices, *call.secondIndices);
    dialog->SetReplaceMessage(call.message);
    dialog->SetTargetName(second->GetName(0));
    return dialog;
}

/// The import of the control points' coordinates from the second project; the call's indices are the index block of
/// a finished control-point task, when one posted it.
KxTaskDialog* RunReplPoints(const KxTaskCall& call, kxw::Wnd* parent)
{
    KxProject* second = call.SecondProject();
    if (!second) return nullptr;
    std::vector<std::int64_t> block;
    for (std::int64_t i = 0; call.indices && i < call.indices->GetSize(); ++i)
        block.push_back(call.indices->GetAt(i));
    auto* dialog = new KxCtrlDialog(parent, call.project, second->GetPointArray(), std::move(block));
    dialog->SetSecondName(second->GetName(0));
    return dialog;
}

/// The positioning of the project's reference ellipsoid on the points of equal name in the second project.
KxTaskDialog* RunEllipsPos(const KxTaskCall& call, kxw::Wnd* parent)
{
    KxProject* second = call.SecondProject();
    if (!second || !call.indices || !call.secondIndices) return nullptr;
    return new KxEllipsPosDialog(parent, call.project, second, *call.indices, *call.secondIndices);
}

/// The task dialogs of points, transformations, lines and circles; nothing for any other function.
std::optional<KxTaskDialog*> KxGeoTaskDialogsOfPoints(KxTaskCall& call, KxGeoFacade& geo, kxw::Wnd* parent)
{
    if (call.function == QLatin1String("RunSectionDialog")) return new KxSectionDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunResectionDialog")) return new KxResectionDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunPolar1Dialog")) return new KxPolar1Dialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunNivLineCalcDialog")) return new KxCalcNivDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunPolarDialog")) return new KxPolarPtDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunDatabaseLoadDialog")) return new KxLoadDbDialog(parent, call.project);
    if (call.function == QLatin1String("RunFreeStatDialog")) return new KxFreeStatDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunPointStackDialog"))
        return new KxPointStackDialog(parent, call.project, &geo, call.arg);
    // The transformations by given parameters (kind 1 height, 2 linear, 3 linear with height, 4 spatial).
    if (call.function == QLatin1String("RunTransConformDialog")) return new KxTransConformDialog(parent, call.project);
    if (call.function == QLatin1String("RunXyzMoveDialog")) return new KxMoveCoordsDialog(parent, call.project);
    if (call.function == QLatin1String("RunCoordsRotBaseDialog")) return new KxRotBaseCoordsDlg(parent, call.project);
    if (call.function == QLatin1String("RunTransLinearDialog")) {
        if (call.arg == 1) return new KxTransHeightDialog(parent, call.project);
        if (call.arg == 2) return new KxTransLinearDialog(parent, call.project);
        if (call.arg == 3) return new KxTransLin2DhDialog(parent, call.project);
        if (call.arg == 4) return new KxTransSpatialDialog(parent, call.project);
        return nullptr;
    }
    if (call.function == QLatin1String("RunGeoidEditDialog"))
        return KxGeoidEditStarter::Run(parent, call.project, call.arg, call.feedback);
    if (call.function == QLatin1String("RunConvergenceDialog")) return new KxConvergenceDialog(parent, call.project);
    if (call.function == QLatin1String("RunUtmGridDialog")) return new KxUtmGridDialog(parent, call.project);
    if (call.function == QLatin1String("RunIntersect3DistDialog"))
        return new KxCut3DistDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunIntersect2DistDialog"))
        return new KxCut2DistDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunIntersectLinesDialog")) return new KxLineCutDialog(parent, call.project);
    if (call.function == QLatin1String("RunCheckDistDialog")) return new KxCheckDistDialog(parent, call.project);
    if (call.function == QLatin1String("RunFacadeDialog"))
        return geo.GetObsData() ? new KxFacadeDialog(parent, call.project, &geo) : nullptr;
    if (call.function == QLatin1String("RunFacadeOffsetDialog")) return new KxFacadeOffsetDialog(parent, call.project);
    if (call.function == QLatin1String("RunMiddleLineDialog")) return new KxMiddleLineDialog(parent, call.project);
    if (call.function == QLatin1String("RunLineParDialog")) return new KxParallelLineDialog(parent, call.project);
    if (call.function == QLatin1String("RunLinePointsDialog")) return new KxLinePointsDialog(parent, call.project);
    if (call.function == QLatin1String("RunOffsetDialog")) return new KxLineOffsetDialog(parent, call.project);
    if (call.function == QLatin1String("RunLineTrimDialog"))
        return new KxTrimLineDialog(parent, call.project, call.arg);
    if (call.function == QLatin1String("RunRect3PointsDialog")) return new KxRect3PointsDialog(parent, call.project);
    if (call.function == QLatin1String("RunLineJoinByArcDialog"))
        return new KxLineJoinByArcDialog(parent, call.project, call.index);
    if (call.function == QLatin1String("RunIntersectCircleDialog")) return new KxCircleCutDialog(parent, call.project);
    if (call.function == QLatin1String("RunIntersectCirclesDialog"))
        return new KxCirclesCutDialog(parent, call.project);
    if (call.function == QLatin1String("RunCircleDefDialog"))
        return new KxCircleDefDialog(parent, nullptr, call.project,
                                     parent ? parent->GetWindowRect().topLeft() : QPoint(), true, true, 0, true,
                                     nullptr, false);
    if (call.function == QLatin1String("RunLineAzimDialog")) {
        if (call.arg) return new kxgeo::KxLineLengthDialog(parent, call.project);
        return new KxLineAzimDialog(parent, call.project);
    }
    if (call.function == QLatin1String("RunAltitudeDialog") && call.index >= 0)
        return new KxAltitudeDialog(parent, call.project, &geo, call.index);
    if (call.function == QLatin1String("RunTransControlDialog") && call.arg >= 1 && call.arg <= 6)
        return RunTransControl(call, parent);
    if (call.function == QLatin1String("RunReplPointsDialog")) return RunReplPoints(call, parent);
    if (call.function == QLatin1String("RunEllipsPosDialog")) return RunEllipsPos(call, parent);
    // The plane at the call's index cut with the sight rays of a station the user chooses.
    if (call.function == QLatin1String("RunIntersectPlaneDialog")) return KxPlaneObsDialog::Run(call, geo);
    return std::nullopt;
}

/// The traverse, observation and GNSS tasks; nothing for any other function.
std::optional<KxTaskDialog*> KxGeoTaskDialogsOfObservations(KxTaskCall& call, KxGeoFacade& geo, kxw::Wnd* parent)
{
    // The traverse dialogs: the station orientation on the point of the call.
    if (call.function == QLatin1String("RunOrientDialog") && call.index >= 0)
        return new KxOrientDialog(parent, call.project, &geo, call.index);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 1)
        return new KxTraverse1dDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 2)
        return new KxTraverse2dDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 3)
        return new KxTraverse3dDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 4)
        return new KxRightAngleTravDlg(parent, call.project, &geo);
    if (call.function == QLatin1String("RunGpsTraverseDialog"))
        return new KxGpsTraverseDialog(parent, call.project, &geo);
    // The observation tasks: the searches for points matching an observation by observation kind (none for other
    // kinds); the modal observation list, uniting and identification of stations as direct commands (result 1
    // when done).
    if (call.function == QLatin1String("RunSeekObsDialog"))
        return KxSeekDialogs::Create(call.arg, parent, call.project);
    // The observation editor: a modeless task on the stations, on the new-station row when the call asks for it.
    if (call.function == QLatin1String("RunObsEditDialog"))
        return new KxObsEditDialog(geo, parent, call.project, call.arg != 0);
    // The GNSS tasks: the station editor (on the new-station row when asked), the correction of baselines, the
    // check against the network and the transfer into the map system.
    if (call.function == QLatin1String("RunGpsEditDialog"))
        return new KxGpsEditDialog(geo, parent, call.project, call.arg != 0);
    if (call.function == QLatin1String("RunGpsCorrectDialog"))
        return KxGpsCorrectDialog::Run(parent, call.project, geo,
                                       call.feedback ? *call.feedback : KxFeedback::Default());
    if (call.function == QLatin1String("RunGpsCheckDialog"))
        return new KxGpsCheckDialog(parent, call.project, geo, geo.GetGpsNetAdjuster(), call.feedback);
    if (call.function == QLatin1String("RunGpsToUtmDialog"))
        return new KxGpsToUtmDialog(parent, call.project, geo, geo.GetGpsNetAdjuster());
    using ObsCommand = int (*)(KxGeoFacade&, kxw::Wnd*);
    const std::pair<const char*, ObsCommand> obsCommands[] = {{"ListPolar", &KxObsListDialog::Run},
                                                              {"UnitePolar", &KxObsUniteDialog::Run},
                                                              {"ComparePolar", &KxObsCompareDialog::Run},
                                                              {"ReducePolar", &KxObsReduceDialog::Run},
                                                              {"IdentifyPolar", &KxObsIdentifyDialog::Run},
                                                              {"CheckPolar", &KxObsCheckDialog::Run},
                                                              {"ReduceOrthometric", &KxOrthoReduceDialog::Run},
                                                              {"ListPolarLoops", &KxHeightClosuresCommand::Run},
                                                              {"DrawPolar", &KxObsSheetCommand::Run},
                                                              {"DetectRealized", &KxPlanFulfilmentCommand::Run},
                                                              {"UniteGps", &KxGpsUniteDialog::Run},
                                                              {"ListGps", &KxGpsReportDialog::Run},
                                                              {"ListGpsLoops", &KxGpsLoopsDialog::Run}};
    for (const auto& [name, command] : obsCommands) {
        if (call.function != QLatin1String(name)) continue;
        call.result = command(geo, parent);
        return nullptr;
    }
    return std::nullopt;
}

/// The direct commands (their result in call.result) and the levelling grid task; nothing for any other function.
std::optional<KxTaskDialog*> KxGeoTaskDialogsOfCommands(KxTaskCall& call, KxGeoFacade& geo, kxw::Wnd* parent)
{
    // Distance scaling: the network's distances under the network's command, else the observations'.
    if (call.function == QLatin1String("ScaleDistances")) {
        call.result = KxScaleDistDialog::Run(geo, parent, call.taskId);
        return nullptr;
    }
    // The index correction and the distance-meter calibration over a raw Z-file the user picks: direct commands
    // (result 1 when the evaluation ran, or a calibration was stored).
    if (call.function == QLatin1String("EvaluateIndexCorr")) {
        call.result = KxInstrIndexDialog::Run(parent);
        return nullptr;
    }
    if (call.function == QLatin1String("CalibrateInstrument")) {
        call.result = KxInstrCalibraDialog::Run(geo.GetProject(), parent);
        return nullptr;
    }
    // The field reports and the staves table (result 1 when a report was written or the table closed with OK).
    if (call.function == QLatin1String("ListRawStakeout")) {
        call.result = KxStakeOutDialog(&geo.GetProject(), parent).DoModal() == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("ListGpsStakeout")) {
        call.result = KxGpsSetOutDialog(&geo.GetProject(), parent).DoModal() == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("ListGpsFieldbook")) {
        call.result = KxGpsFieldbookDialog::Run();
        return nullptr;
    }
    if (call.function == QLatin1String("EditStaves")) {
        KxStaves staves(call.feedback ? *call.feedback : KxFeedback::Default(), 1);
        call.result = KxStavesDialog::Run(staves, -1, nullptr) == IDOK ? 1 : 0;
        return nullptr;
    }
    // The reference-system table: its dialog on a copy, taken over by the program's table on OK.
    if (call.function == QLatin1String("EditRefSystems")) {
        call.result = KxRefSysTableLink::ProcessTable().Edit(call.feedback ? *call.feedback : KxFeedback::Default());
        return nullptr;
    }
    // The prism table: its dialog over a table read for it, saved or discarded when the dialog closes.
    if (call.function == QLatin1String("EditPrisms")) {
        KxPrisms prisms(0);
        prisms.SetFeedback(&KxFeedback::Default()); // its save question on closing is the user's
        prisms.LoadPrisms();
        call.result = KxPrismDialog::RunPrismDialog(prisms, -1, std::nullopt, parent) == 1;
        return nullptr;
    }
    // The field-book report and the refraction determination over a raw Z-file the user picks.
    if (call.function == QLatin1String("ListRawFieldbook")) {
        call.result = KxRawReportDialog::RunOnChosenFile(parent) == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("EditRawFieldbook")) {
        call.result = KxRawEditDialog::Run(parent, &geo.GetProject());
        return nullptr;
    }
    // Levelling: the field book, its report sheet, the check of a level and the grid levelling task.
    if (call.function == QLatin1String("EditNivFieldbook")) {
        call.result = KxNivEditDialog::Run(parent, &geo.GetProject());
        return nullptr;
    }
    if (call.function == QLatin1String("ListNivFieldbook")) {
        KxNivData data(&geo.GetProject(), call.feedback ? *call.feedback : KxFeedback::Default(),
                       KxCoreServices::Get().GetReports(1));
        data.SetServices(KxGeoFacade::NivServices());
        call.result = KxNivReportDialog::Run(data, parent) == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("CheckNivInstrument")) {
        call.result = KxNivCheckDialog::Run(nullptr);
        return nullptr;
    }
    if (call.function == QLatin1String("RunNivGridDialog")) return new KxNivGridDialog(parent, call.project);
    // The conversion of a raw file into observations and its NXO export.
    if (call.function == QLatin1String("LoadRawData")) {
        call.result = KxRawDataCommands::LoadRawData(geo, parent);
        return nullptr;
    }
    if (call.function == QLatin1String("LoadNivData")) {
        call.result = KxRawDataCommands::LoadNivData(geo);
        return nullptr;
    }
    if (call.function == QLatin1String("SaveNivDataToNxo")) {
        call.result = KxRawDataCommands::SaveNivDataToNxo(geo, parent);
        return nullptr;
    }
    if (call.function == QLatin1String("SaveRawDataToNxo")) {
        call.result = KxRawDataCommands::SaveRawDataToNxo(geo, parent);
        return nullptr;
    }
    if (call.function == QLatin1String("EvaluateRefraction")) {
        call.result = KxRefraCalcDialog::Run(&geo.GetProject(), parent);
        return nullptr;
    }
    // The instrument table: its dialog over a table of its own.
    if (call.function == QLatin1String("EditInstruments")) {
        call.result = KxInstrDialog::Edit(nullptr, -1, parent) == 1;
        return nullptr;
    }
    return std::nullopt;
}
} // namespace

KxTaskDialog* KxGeoTaskDialogs::Run(KxTaskCall& call, KxGeoFacade& geo)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (const auto dialog = KxGeoTaskDialogsOfPoints(call, geo, parent)) return *dialog;
    if (const auto dialog = KxGeoTaskDialogsOfObservations(call, geo, parent)) return *dialog;
    if (const auto dialog = KxGeoTaskDialogsOfCommands(call, geo, parent)) return *dialog;
    call.available = false;
    return nullptr;
}

void KxGeoInstallTaskDialogs()
{
    KxGeoFacade::SetDialogFamily(&KxGeoTaskDialogs::Run);
    KxGeoFacade::SetOrthoChooser(&KxOrthoReduceDialog::ChooseParameters);
}
