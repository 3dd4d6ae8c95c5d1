// KxTaskFunctions: the main view's task functions with their families, functions and preconditions.

#include "project/KxTaskFunctions.h"

#include "coorbase/KxCoorBase.h"
#include "project/KxCrossProject.h"
#include "project/KxProjectFacts.h"
#include "project/KxTaskDispatch.h"
#include "project/KxTaskHost.h"
#include "project/KxTaskTexts.h"
#include "utilities/KxFeedback.h"

#include <cstring>

namespace kxtaskpre
{
using Ctx = KxTaskContext;

// Shows the text and returns false in every case, so that a precondition can both report and fail
// in one expression, as in `found || Message(...)` or `return Message(...)`. The answer of Ask is
// discarded, so the user's reply cannot turn a failed check into a passed one.
bool Message(Ctx& c, const QString& text, int count = -1)
{
    // A negative count, the default, means that the text takes no number. Zero is a real count
    // here and goes to the call below with the extra argument.
    if (count < 0)
        c.feedback.Ask(kxtasktext::kModule, 0, kxtasktext::kPicture, 0, text);
    else
        c.feedback.Ask(kxtasktext::kModule, 0, kxtasktext::kPicture, 0, text, count);
    // The callers rely on this false: it becomes the result of their own check.
    return false;
}
/// At least `n` position points, else message 11453 (11452 for one).
bool Positions(Ctx& c, int n)
{
    // Enough points end the check here without a message, so the user hears something only on
    // failure.
    if (c.facts.positionPoints >= n) return true;
    // The number handed to the text is the number needed, not the number present: with two
    // position points and n = 3 the message gets 3. For n = 1 the text has no number, so no count
    // is passed.
    return n == 1 ? Message(c, kxtasktext::kOnePosition) : Message(c, kxtasktext::kPositions, n);
}
// A failure here is silent: unlike Positions, this check and the other plain fact checks below
// only return false and leave it to the caller whether the user is told anything.
bool Points(Ctx& c)
{
    return c.facts.points > 0;
}
// Needs at least two points, since one point gives 1 > 1, which is false. Tasks that work from a
// pair, such as IntersectLines and CheckDist, use this instead of Points.
bool Points1(Ctx& c)
{
    return c.facts.points > 1;
}
bool Lines(Ctx& c)
{
    return c.facts.lines > 0;
}
// Calls the project instead of reading a ready fact, and hands over the feedback so that the
// project can speak to the user. Combined checks therefore mostly put it behind the cheap fact
// tests. TableNames uses it as its after check, when the running task has already been ended;
// EditPolar uses it as its before check, so that a failure leaves the running task alone.
bool Unique(Ctx& c)
{
    return c.project.NeedUniquePointNames(c.feedback) != 0;
}
// Any non-zero answer of the project counts as passed. This check and Datum1 differ only in the
// first argument they give to NeedDatum, so a row must pick the one its task needs: EditGeoid
// takes this one, CalcUtmGrid the other.
bool Datum0(Ctx& c)
{
    return c.project.NeedDatum(0, c.feedback) != 0;
}
bool Datum1(Ctx& c)
{
    return c.project.NeedDatum(1, c.feedback) != 0;
}
// Needs the host as well as the project, because the list of projects comes from the window.
// IdentifyPoints and LoadDatabase run it before the running task is ended, so a failure leaves
// that task as it is.
bool Second(Ctx& c)
{
    return KxCrossProject::NeedSecondDatabase(&c.project, c.host.GetProjects(), 1, c.feedback) != 0;
}
bool ValidDtm(Ctx& c)
{
    return c.facts.validDtm;
}
bool Axes(Ctx& c)
{
    return c.facts.axes > 0;
}
// Both parts are required: an alignment without a point to go with it fails, and so does a point
// without an alignment.
bool AxesAndPoint(Ctx& c)
{
    return c.facts.axes > 0 && c.facts.points > 0;
}
// The current axis and the active axis are separate facts and one does not stand for the other.
// CalcAxisPoints asks for the current one, DivideAxis for the active one; swapping the two checks
// changes when a task can start.
bool CurrentAxis(Ctx& c)
{
    return c.facts.currentAxis;
}
bool ActiveAxis(Ctx& c)
{
    return c.facts.activeAxis;
}
// Tests for an active polyline, which is stricter than Lines: a project with five polylines and
// none active passes Lines and fails here. IntersectPolyline uses both, Lines before the running
// task ends and this one after.
bool ActiveLine(Ctx& c)
{
    return c.facts.activeLine;
}
// CalcOrientation and CalcAltitude test this first in an && chain, so without an active point
// neither the position message nor the check for unique names is reached.
bool ActivePoint(Ctx& c)
{
    return c.facts.activePoint;
}
bool Profiles(Ctx& c)
{
    return c.facts.profiles > 0;
}
bool Surfaces(Ctx& c)
{
    return c.facts.surfaces > 0;
}
// Zero and negative types both count as no active object; any positive type passes, whatever kind
// of object it is.
bool ActiveObject(Ctx& c)
{
    return c.facts.activeObject3DType > 0;
}
// Type 2 is the plane, so every active plane also passes ActiveObject, but not the other way
// round. The intersection rows add their own count to this: IntersectPlanePlane wants planes > 1,
// because the active plane needs a second one to meet.
bool ActivePlane(Ctx& c)
{
    return c.facts.activeObject3DType == 2;
}
bool ValidNet(Ctx& c)
{
    return c.facts.validNet;
}
// The order matters: the datum is asked for only when the names have passed, so a project failing
// both checks is not asked about its datum until the names are in order.
bool UniqueDatum(Ctx& c)
{
    return Unique(c) && Datum0(c);
}
} // namespace kxtaskpre

namespace kxtaskfn
{
using namespace kxtaskpre;
using Fn = KxTaskFunction;
using Pre = bool (*)(KxTaskContext&);
constexpr KxTaskFamily kPart = KxTaskFamily::Part;
constexpr KxTaskFamily kDialogs = KxTaskFamily::Dialogs;
constexpr KxTaskFamily kView = KxTaskFamily::View;
constexpr KxTaskFamily kNone = KxTaskFamily::None;
constexpr KxCoorFacadeKind kDtm = KxCoorFacadeKind::Dtm;
constexpr KxCoorFacadeKind kAxes = KxCoorFacadeKind::Axes;
constexpr KxCoorFacadeKind kProf = KxCoorFacadeKind::Profiles;
constexpr KxCoorFacadeKind k3D = KxCoorFacadeKind::Objects3D;
// Besides the geodetic tasks, this value fills the part field of the View and Project rows. There
// the family, not the part, says who does the work.
constexpr KxCoorFacadeKind kGeo = KxCoorFacadeKind::Geo;
constexpr KxCoorFacadeKind kNet = KxCoorFacadeKind::Net;
constexpr KxCoorFacadeKind kUser = KxCoorFacadeKind::User;
// The flags are separate bits and are joined with |, as EditProfiles does with kNoClear and
// kStartFirst. A row with neither this flag nor kEnd is not a toggling one.
constexpr unsigned kAsk = Fn::kToggleAsk;
constexpr unsigned kEnd = Fn::kToggleEnd;
constexpr unsigned kNoClear = Fn::kNoClear;

/// A dialog of the project's own families.
Fn Lib(const char* name, const char* dialog, unsigned flags = 0, Pre before = nullptr, Pre after = nullptr)
{
    // The values are given by position and must follow the field order of KxTaskFunction; a field
    // inserted before `after` would shift them. The create value is 0, and the three function
    // pointers behind `after` stay null until one of the With functions sets them.
    return Fn{name, kDialogs, KxCoorFacadeKind::Geo, 0, dialog, flags, before, after};
}
/// A dialog-starting function of a part, made on demand with create.
Fn Part(const char* name, KxCoorFacadeKind part, int create, const char* function, unsigned flags = 0,
        Pre before = nullptr, Pre after = nullptr)
{
    // Filled by position like Lib, and equally bound to the field order. The caller chooses
    // create: 1 for tasks that can begin without the part, such as DtmBuildNew, 0 for those that
    // work on an existing one, such as CalcDtmGradient.
    return Fn{name, kPart, part, create, function, flags, before, after};
}

// Kind 1 gives the first dialog and every other value the second. The EnterPoints row draws the
// same line in its check: argument 1 passes at once, any other argument needs the datum.
const char* EntryFunction(int kind)
{
    return kind == 1 ? "KxPointEntryDialog1" : "KxPointEntryDialog2";
}
// Any non-zero argument selects and 0 unselects. SelectPointsId splits the argument at the same
// place, so the two must be changed together.
const char* SelectFunction(int select)
{
    return select ? "KxNameSelDialog" : "KxNameUnselDialog";
}
// Only -1 and 1 have a dialog of their own. Any other value, for example 0 or 2, falls through to
// RunDepositExDialog, which is also the name written in the IndentDtm row.
const char* IndentFunction(int kind)
{
    if (kind == -1) return "RunExcavationDialog";
    return kind == 1 ? "RunDepositDialog" : "RunDepositExDialog";
}
// Argument 2 runs under its own task id 34143; all other arguments keep the id of the command that
// was given.
unsigned ImportLinesId(const KxTaskContext& c, unsigned id)
{
    return c.arg == 2 ? 34143u : id;
}
// Argument 0, the unselecting case, gets the fixed task id 1 instead of the command id, so the two
// directions of SelectPoints do not share one id unless the command itself has id 1.
unsigned SelectPointsId(const KxTaskContext& c, unsigned id)
{
    return c.arg == 0 ? 1u : id;
}
// The command id is ignored. Argument 0 gives 34112; otherwise the project's state decides, 34113
// with an active border and 34120 without. The same command and argument can thus run under
// different ids from one start to the next.
unsigned BorderId(const KxTaskContext& c, unsigned)
{
    if (c.arg == 0) return 34112u;
    return c.facts.activeDtmBorder ? 34113u : 34120u;
}
// The id depends on the argument alone: 0 gives 34132, anything else 34134. The command id is not
// used, so a caller cannot tell from its own command which id the task runs under.
unsigned HoleId(const KxTaskContext& c, unsigned)
{
    return c.arg ? 34134u : 34132u;
}
unsigned RidgeId(const KxTaskContext& c, unsigned)
{
    return c.arg ? 34156u : 34154u;
}
// The argument is an index into the ids: 3 gives 34382, while -1 or 6 lies outside and gives
// 34016, the same as 0.
unsigned Object3DId(const KxTaskContext& c, unsigned)
{
    static const unsigned ids[] = {34016, 34384, 34385, 34382, 34383, 34426};
    // The range test must come before the access, as the argument arrives unchecked. The bound 5
    // is the last index of the six ids and has to be raised when an id is added, or the new one is
    // never reached.
    return c.arg >= 0 && c.arg <= 5 ? ids[c.arg] : 34016u;
}
// A non-zero argument gives 34169 and 0 gives 34174. The EditAxis row treats the argument the same
// way: non-zero also requires a current axis, while 0 starts without one.
unsigned AxisId(const KxTaskContext& c, unsigned)
{
    return c.arg ? 34169u : 34174u;
}

// Takes the row by value, sets one field and returns the changed copy, so the With functions can
// be nested around Lib or Part, as SelectPoints does with two of them. Each sets a different
// field, so the nesting order makes no difference. Once set, the function pointer decides the name
// instead of the row's fixed one.
Fn WithFunctionFor(Fn fn, const char* (*functionFor)(int))
{
    fn.functionFor = functionFor;
    return fn;
}
// The function given here receives the command id and must return an id for every argument; those
// that change only some cases, like ImportLinesId, hand the command id back for the rest.
Fn WithId(Fn fn, unsigned (*taskId)(const KxTaskContext&, unsigned))
{
    fn.taskId = taskId;
    return fn;
}
// Sets the follow-up for a part that answered without a dialog. BuildNewNet uses it to lead the
// user to the computation that has to come first.
Fn WithNoDialog(Fn fn, void (*noDialog)(KxTaskContext&, int))
{
    fn.noDialog = noDialog;
    return fn;
}

/// A network whose set-up cannot start yet (state not 0) needs its observations computed first: the levelling
/// lines for a height network, the point stack of the kind otherwise.
void NetSetupFirst(KxTaskContext& c, int state)
{
    // State 0 means that there is nothing to follow up, so no other task is started.
    if (!state) return;
    // Argument 1 is the height network. The follow-up runs under a task id of its own, 34313 or
    // 34340, not under that of the network command, and goes through the dispatch by name, so the
    // preconditions of its own row still apply. The kind is passed on to the point stack, while
    // the levelling lines always get 0.
    if (c.arg == 1)
        KxTaskDispatch::RunTaskFunction("CalcNivLines", 0, 34313, c.host);
    else
        KxTaskDispatch::RunTaskFunction("CalcPointStack", c.arg, 34340, c.host);
}

// clang-format off
const Fn kFunctions[] = {
    // Points, names, selections and polylines (the project's own dialog families).
    Lib("ShowPointTable", "KxEditPointListDlg"),
    WithFunctionFor(Lib("EnterPoints", "KxPointEntryDialog1", 0, nullptr,
                        [](KxTaskContext& c) { return c.arg == 1 || Datum0(c); }), EntryFunction),
    Lib("EditEqualNames", "KxEqualNameDialog"),
    Lib("SquareNames", "KxSquareNameDialog", 0, nullptr, Points),
    Lib("TableNames", "KxTableNameDialog", 0, nullptr, Unique),
    Lib("MergeEqualPos", "KxEqualPosDialog"),
    Lib("SelectByCorridor", "KxSelCorrDialog"),
    Lib("SelectByProperties", "KxSelPropertyDialog"),
    WithId(WithFunctionFor(Lib("SelectPoints", "KxNameSelDialog"), SelectFunction), SelectPointsId),
    Lib("SelectOnLines", "KxSelLinePointsDialog"),
    Lib("NameLinePoints", "KxNameLinePointsDialog", 0, nullptr, Lines),
    Lib("NameByStations", "KxNameByStationsDialog", 0, nullptr,
        [](KxTaskContext& c) { return c.facts.lines + c.facts.axes > 0; }),
    Lib("IdentifyPoints", "KxIdentifyPtDialog", 0, Second),
    Lib("CastLinePoints", "KxCastLinePointsDialog", kNoClear),
    Lib("EditPipeShift", "KxEditPipeShiftDialog"),
    Lib("ShowLineTable", "KxEditLineListDlg", 0, nullptr, Lines),
    Lib("SetLineArc", "KxLineArcDialog", kAsk),
    Lib("DivideLines", "KxDivideLinesDialog"),
    Lib("MergeLines", "KxJointLineDialog", 0, nullptr, Lines),
    Lib("InterpolateLines", "KxInterpolateLineDialog", 0, nullptr, Lines),
    Lib("AprxLine", "KxLineAprxDialog", 0, nullptr, Lines),
    Lib("AddPointsToLines", "KxAddPointsToLinesDialog", 0, nullptr, Lines),
    Lib("ReduceLines", "KxReduceLinesDialog", 0, nullptr, Lines),
    Lib("ExplodeLines", "KxExplodeLinesDialog", 0, nullptr, Lines),
    // The view's own starters and its click tasks.
    Fn{"EditPoint", kView, kGeo, 0, "EditPoint"},
    Fn{"EditPolyline", kView, kGeo, 0, "EditPolyline"},
    Fn{"DivideLine", kView, kGeo, 0, "DivideLine", kEnd, ActiveLine},
    Fn{"JoinLine", kView, kGeo, 0, "JoinLine", kEnd, [](KxTaskContext& c) { return c.facts.lines > 1 && c.facts.activeLine; }},
    Lib("DrawPlan", "KxPlanDialog", 0, nullptr, Points),
    Lib("DrawLegend", "KxLegendDialog"),
    Lib("CalculateAzimuth", "KxDistDialog", kAsk),
    Lib("CalculateArea", "KxAreaCalcDialog", kAsk),
    Lib("CalculateOffset", "KxOffsetDialog", kAsk),
    Lib("SelectInPolygon", "KxAreaFreeDialog", kAsk),
    Lib("SelectInPtPolygon", "KxAreaSelDialog", kAsk),
    Lib("SelectInRectangle", "KxAreaRectDialog"),
    Lib("SelectInLine", "KxSelInLinesDialog"),
    Fn{"ReverseLine", KxTaskFamily::Project, kGeo, 0, "ReverseLine", kNoClear, ActiveLine},
    // Terrain model.
    Part("DtmBuildNew", kDtm, 1, "BuildNew"),
    Part("CutDtmByLine", k3D, 0, "RunIntersectDtmDialog", 0,
         [](KxTaskContext& c) { return c.facts.dtmExists && c.facts.spatialLines > 0; }),
    Part("CutDtmByPlane", k3D, 0, "RunIntersectPlaneDtmDialog", 0,
         [](KxTaskContext& c) { return c.facts.dtmExists && c.facts.planes > 0; }),
    WithFunctionFor(Part("IndentDtm", kDtm, 0, "RunDepositExDialog"), IndentFunction),
    Part("CalcDtmProfiles", kDtm, 0, "RunProfileDialog", 0,
         [](KxTaskContext& c) { return c.facts.validDtm && c.facts.axes > 0 && c.project.GetProfiles(1); }),
    Part("CalcDtmSections", kDtm, 0, "RunSectionDialog", 0,
         [](KxTaskContext& c) { return c.facts.validDtm && c.project.GetProfiles(1); }),
    Part("CalcDtmGradient", kDtm, 0, "RunGradientDialog", 0, ValidDtm),
    Part("CalcDtmGrid", kDtm, 0, "RunGridDialog"),
    Part("CalcDtmArea", kDtm, 0, "RunAreaDialog"),
    Part("CalcDtmAreas", kDtm, 0, "RunAreasDialog", 0, Lines),
    Part("SetDtmLine", kDtm, 0, "RunLineDialog", kEnd, ValidDtm),
    Part("SwapDtmDiagonals", kDtm, 0, "RunDiagonaleDialog", kEnd, ValidDtm),
    Part("IndentDtmBorder", kDtm, 0, "RunIndentDialog", kEnd),
    WithId(Part("ImportDtmLines", kDtm, 0, "RunLineImpoDialog"), ImportLinesId),
    Part("ExportDtmLines", kDtm, 0, "RunLineExpoDialog"),
    Part("DtmLiftLines", kDtm, 0, "RunLiftLinesDialog"),
    Part("DtmSlopeSection", kDtm, 0, "RunSlopeSectionDialog"),
    Part("BuildDtmDiffModel", kDtm, 0, "RunDiffModelDialog"),
    Part("AddDtm", kDtm, 0, "RunAddDtmDialog"),
    Part("ExportVISAll", kDtm, 1, "RunVISAllExportDialog"),
    WithId(Part("EditDtmBorder", kDtm, 0, "RunBorderDialog"), BorderId),
    WithId(Part("EditDtmHole", kDtm, 0, "RunHoleDialog"), HoleId),
    WithId(Part("EditDtmRidge", kDtm, 0, "RunRidgeDialog"), RidgeId),
    Fn{"EditDtmLineInfo", kNone, kDtm, 0, "EditLineInfo", kNoClear,
       [](KxTaskContext& c) { return c.facts.activeDtmLine >= 0; }},
    // Alignments.
    Part("ShowAxisTable", kAxes, 0, "RunTableDialog", 0, nullptr, Axes),
    WithId(Part("EditAxis", kAxes, 1, "RunEditDialog", 0, nullptr,
                [](KxTaskContext& c) { return !c.arg || c.facts.currentAxis; }), AxisId),
    Part("EditAxisLine", kAxes, 1, "RunLineDialog"),
    Part("EditAxisCircle", kAxes, 1, "RunCircleDialog"),
    Part("EditAxisRadii", kAxes, 1, "RunRadiiDialog"),
    Part("EditAxisSpline", kAxes, 1, "RunSplineDialog"),
    Part("CalcRiverAxis", kAxes, 1, "RunRiverDialog", 0, Unique),
    Part("OffsetAxis", kAxes, 0, "RunOffsetDialog", 0, AxesAndPoint),
    Part("SetoutAxis", kAxes, 0, "RunSetoutDialog", 0, Axes,
         [](KxTaskContext& c) { return !c.arg || c.facts.activeLine; }),
    Part("IntersectAxis", kAxes, 0, "RunIntersectDialog", 0, Axes, CurrentAxis),
    Part("IntersectPolyline", kAxes, 1, "RunIntersectDialog", 0, Lines, ActiveLine),
    Part("TransformAxes", kAxes, 0, "RunTransDialog", 0, Axes),
    Part("CalcAxisPoints", kAxes, 0, "RunPointsDialog", 0, CurrentAxis),
    Part("AddAxisGradient", kAxes, 0, "RunGradientDialog", 0, CurrentAxis),
    Part("JoinAxis", kAxes, 0, "RunAddDialog", 0, nullptr,
         [](KxTaskContext& c) { return c.facts.axes > 1 && c.facts.activeAxis; }),
    Part("DivideAxis", kAxes, 0, "RunDivDialog", kEnd, nullptr, ActiveAxis),
    Part("LinesToAxes", kAxes, 1, "RunLinesToAxesDialog"),
    Part("OrthoSectAxis", kAxes, 0, "RunOrthoSectDialog", 0, [](KxTaskContext& c) { return c.facts.axes > 1; },
         ActiveAxis),
    Part("AxisPipeControl", kAxes, 0, "RunPipeControlDialog", 0, Axes, CurrentAxis),
    Part("AxisParallel", kAxes, 0, "RunParallelDialog", 0, Axes, CurrentAxis),
    Part("CalculateAreas", kAxes, 1, "RunAreasDialog", 0, [](KxTaskContext& c) { return c.facts.axes + c.facts.lines > 0; }),
    Part("EvaluateRailtrack", kAxes, 1, "RunRailtrackDialog"),
    Part("ShowAxisVertical", kAxes, 0, "RunShowVerticalDialog", 0, Axes),
    // Profiles.
    Fn{"EditProfiles", kPart, kProf, 1, "RunEditDialog", kNoClear | Fn::kStartFirst},
    Fn{"TrimProfiles", kPart, kProf, 1, "RunTrimDialog", Fn::kStartFirst},
    Part("RemoveProfHorizons", kProf, 1, "RunMoveHorizonsDialog"),
    Part("GenerateProfile", kProf, 1, "RunGenerateDialog"),
    Part("ProfByLines", kProf, 1, "RunByLinesDialog"),
    Part("ProfByPoints", kProf, 1, "RunByPointsDialog"),
    Part("ProfilesToPoints", kProf, 0, "RunTransDialog"),
    Part("DrawProfiles", kProf, 0, "RunPlanDialog", 0, Profiles),
    Part("DrawLineProf", kProf, 1, "RunPlanDialog", 0, ActiveLine),
    Part("EditSurface", kProf, 1, "RunSurfaceEditDialog"),
    Part("SurfaceToProf", kProf, 0, "RunSurfaceProfDialog", 0, Axes),
    Part("SetoutSurface", kProf, 0, "RunSurfaceSetoutDialog", 0, Surfaces),
    Part("SetoutSurfaceAll", kProf, 0, "RunSurfaceSetoutAllDialog", 0, Surfaces),
    Part("CheckSurface", kProf, 0, "RunSurfaceCheckDialog", 0, Surfaces),
    Part("InterpolateSurface", kProf, 0, "RunSurfaceLevelDialog", 0, Surfaces),
    Part("SurfaceFromProf", kProf, 0, "RunSurfaceFromProfDialog", 0, Axes),
    Part("ShowProfileOverview", kProf, 0, "RunOverviewDialog", 0, [](KxTaskContext& c) { return c.facts.profileOverview; }),
    // 3D objects.
    WithId(Part("EditObject3D", k3D, 1, "RunEditDialog", 0,
                [](KxTaskContext& c) { return c.arg != 0 || c.facts.activeObject3DType > 0; }), Object3DId),
    Part("ShowObject3Doverview", k3D, 0, "RunOverviewDialog"),
    Part("SpatialLine", k3D, 1, "RunSpatialLineDialog", 0, nullptr, ActiveObject),
    Part("BestFitPlane", k3D, 1, "RunBestFitPlaneDialog"),
    Part("BestFitLine", k3D, 1, "RunBestFitLineDialog"),
    Part("BestFitCylinder", k3D, 1, "RunBestFitCylindDialog"),
    Part("BestFitSphere", k3D, 1, "RunBestFitSphereDialog"),
    Part("SpatialCircle", k3D, 1, "RunSpatialCircleDialog"),
    Part("OffsetSpatial", k3D, 1, "RunOffsetSpatDialog", 0, nullptr, ActiveObject),
    Part("OffsetToPlane", k3D, 1, "RunOffsetPlaneDialog", 0, nullptr, ActiveObject),
    Part("PointsOnPlane", k3D, 1, "RunPlanePointsDialog", 0, nullptr, ActiveObject),
    Part("OffsetToCylind", k3D, 1, "RunOffsetCylindDialog", 0, nullptr, ActiveObject),
    Part("PointsOnCylind", k3D, 1, "RunCylindPointsDialog", 0, nullptr, ActiveObject),
    Part("IntersectPlaneLin", k3D, 0, "RunIntersectPlaneDialog", 0,
         [](KxTaskContext& c) { return ActivePlane(c) && c.facts.spatialLines > 0; }),
    Part("IntersectPlaneObs", kGeo, 0, "RunIntersectPlaneDialog", Fn::kObject3D,
         [](KxTaskContext& c) { return ActivePlane(c) && c.facts.points > 0; },
         [](KxTaskContext& c) { return Unique(c) && c.project.NeedUnitedStations(c.feedback) != 0; }),
    Part("CreateProjectFromPlane", k3D, 0, "RunCreateProjectDialog", 0, ActivePlane),
    Part("TransObject3D", k3D, 0, "RunTransDialog"),
    Part("CheckPlanarity", k3D, 1, "RunCheckPlaneDialog"),
    Part("IntersectPlanePlane", k3D, 0, "RunIntersectPlane2Dialog", 0,
         [](KxTaskContext& c) { return ActivePlane(c) && c.facts.planes > 1; }),
    // Geodetic tasks.
    Part("LoadDatabase", kGeo, 1, "RunDatabaseLoadDialog", 0, Second),
    Part("MoveCoords", kGeo, 1, "RunXyzMoveDialog"),
    Part("TransConform", kGeo, 1, "RunTransConformDialog"),
    Part("TransLinear", kGeo, 1, "RunTransLinearDialog"),
    Part("CalcConvergence", kGeo, 1, "RunConvergenceDialog", 0, Datum0),
    Part("CalcUtmGrid", kGeo, 1, "RunUtmGridDialog", 0, Datum1),
    Part("EditGeoid", kGeo, 1, "RunGeoidEditDialog", 0, Datum0),
    Part("EditGps", kGeo, 1, "RunGpsEditDialog", 0, UniqueDatum),
    Part("GpsToUtm", kGeo, 0, "RunGpsToUtmDialog"),
    Part("CheckGps", kGeo, 0, "RunGpsCheckDialog"),
    Part("CorrectGps", kGeo, 1, "RunGpsCorrectDialog", 0, UniqueDatum),
    Part("CalcGpsTraverse", kGeo, 0, "RunGpsTraverseDialog", 0,
         [](KxTaskContext& c) {
             // Missing GNSS data fails silently and first, so the message about 3D points appears
             // only in a project that has such data.
             if (!c.facts.gnssData) return false;
             // The message is reached only when the count is zero, and since it returns false the
             // whole check fails with it.
             return c.facts.points3D > 0 || Message(c, kxtasktext::kPoints3D, 1);
         },
         Unique),
    Part("RotBase", kGeo, 1, "RunCoordsRotBaseDialog"),
    Part("CalcLineAzim", kGeo, 1, "RunLineAzimDialog", 0, Lines),
    Part("LineParallel", kGeo, 1, "RunLineParDialog"),
    Part("IntersectLines", kGeo, 1, "RunIntersectLinesDialog", 0, Points1),
    Part("JoinLinesByArc", kGeo, 1, "RunLineJoinByArcDialog", 0, ActiveLine),
    Part("DefineCircle", kGeo, 1, "RunCircleDefDialog", 0, Points),
    Part("IntersectCircle", kGeo, 1, "RunIntersectCircleDialog", 0, Points1),
    Part("IntersectCircles", kGeo, 1, "RunIntersectCirclesDialog", 0, Points1),
    Part("MiddleLine", kGeo, 1, "RunMiddleLineDialog"),
    Part("CalcOrientation", kGeo, 1, "RunOrientDialog", 0,
         [](KxTaskContext& c) { return ActivePoint(c) && Positions(c, 2); }, Unique),
    Part("CalcPolar", kGeo, 0, "RunPolarDialog", 0, Points,
         [](KxTaskContext& c) { return Unique(c) && c.facts.polarData; }),
    Part("CalcResection", kGeo, 1, "RunResectionDialog", 0, [](KxTaskContext& c) { return Positions(c, 3); }, Unique),
    Part("CalcSection", kGeo, 1, "RunSectionDialog", 0, [](KxTaskContext& c) { return Positions(c, 2); }, Unique),
    Part("CalcPolar1", kGeo, 1, "RunPolar1Dialog", 0, [](KxTaskContext& c) { return Positions(c, 1); }, Unique),
    Part("CalcFreeStat", kGeo, 1, "RunFreeStatDialog", 0, [](KxTaskContext& c) { return Positions(c, 2); }, Unique),
    Part("CalcAltitude", kGeo, 1, "RunAltitudeDialog", kNoClear,
         [](KxTaskContext& c) { return ActivePoint(c) && Unique(c); }),
    Part("Intersect2Dist", kGeo, 1, "RunIntersect2DistDialog", 0, Points1, Unique),
    Part("Intersect3Dist", kGeo, 1, "RunIntersect3DistDialog", 0,
         [](KxTaskContext& c) { return c.facts.heightPoints >= 3; }, Unique),
    Part("CalcPointStack", kGeo, 0, "RunPointStackDialog", 0, nullptr,
         [](KxTaskContext& c) { return Unique(c) && (c.facts.polarData || c.facts.gnssData); }),
    Part("CalcFacade", kGeo, 0, "RunFacadeDialog", 0, Points,
         [](KxTaskContext& c) { return Unique(c) && c.facts.polarData; }),
    Part("OffsetFacade", kGeo, 1, "RunFacadeOffsetDialog", 0,
         [](KxTaskContext& c) {
             // Without an active axis or polyline a single candidate is enough, because there is
             // no choice to make: one polyline and no axis passes, one polyline and one axis does
             // not until one of them is active.
             const bool item = c.facts.activeAxis || c.facts.activeLine || c.facts.lines + c.facts.axes == 1;
             return item && c.facts.points3D > 0;
         }),
    Part("RefLinePoints", kGeo, 1, "RunLinePointsDialog", 0, Points1),
    Part("CalcRect3Points", kGeo, 1, "RunRect3PointsDialog"),
    Part("SeekObsValue", kGeo, 1, "RunSeekObsDialog", 0,
         [](KxTaskContext& c) { return Points(c) && (c.arg != 9 || Datum0(c)); }),
    Part("CheckDist", kGeo, 1, "RunCheckDistDialog", 0, Points1),
    Part("OffsetLine", kGeo, 1, "RunOffsetDialog", 0, Points1),
    Part("EditPolar", kGeo, 1, "RunObsEditDialog", 0, Unique),
    Part("CalcTraverse", kGeo, 1, "RunTraverseDialog", 0,
         [](KxTaskContext& c) {
             // Arguments 2 and 3 need two position points, arguments 1 and 3 a height point, and 0
             // needs neither. For 3 the positions come first and the return stops there, so a
             // project lacking both shows one message, not two.
             if ((c.arg == 2 || c.arg == 3) && !Positions(c, 2)) return false;
             // One height point is enough, and the text for it has no number, so no count is
             // passed.
             if ((c.arg == 1 || c.arg == 3) && c.facts.heightPoints == 0) return Message(c, kxtasktext::kOneHeight);
             // Reached with every requirement of the argument met. The names are checked later, by
             // the row's after check.
             return true;
         },
         Unique),
    Part("CalcNivLines", kGeo, 0, "RunNivLineCalcDialog", 0, Points,
         [](KxTaskContext& c) { return Unique(c) && c.facts.polarData; }),
    Part("ArrangeNivGrid", kGeo, 1, "RunNivGridDialog", 0, Points),
    Part("LineTrim", kGeo, 1, "RunLineTrimDialog", 0, ActiveLine),
    // Network.
    WithNoDialog(Part("BuildNewNet", kNet, 1, "RunSetupDialog"), NetSetupFirst),
    Part("EditNetFix", kNet, 0, "RunEditFixDialog", 0, ValidNet),
    Part("EditNetObs", kNet, 0, "RunEditObsDialog", 0, ValidNet),
    Part("AdjustNet", kNet, 0, "RunAdjustDialog", 0, ValidNet),
    Part("AnalyzeNet", kNet, 0, "RunAnalyzeDialog", 0, ValidNet),
    Part("PredictNet", kNet, 0, "RunPrognosisDialog", 0, ValidNet),
    Part("DesignNet", kNet, 1, "RunDesignDialog", 0, Points1),
    // Functions without a dialog of their own: they work between the task's start and end.
    Fn{"TransDatum", KxTaskFamily::Project, kGeo, 1, "TransDatum"},
    Fn{"CompareStructures", kNone, kNet, 1, "CompareStructures"},
    Fn{"EditNetSigma", kNone, kNet, 0, "FactorSigmas", 0, ValidNet},
    // The user tasks.
    Fn{"ExecuteUser", kPart, kUser, 1, "ExecuteTask", Fn::kNoTaskId},
};
// clang-format on
} // namespace kxtaskfn

// The result points into the constant table, so the caller neither owns nor frees it, and it stays
// valid while the program runs. The rows are built by ordinary function calls, so a static
// initializer in another source file must not count on the table being filled.
const KxTaskFunction* KxTaskFunction::Find(const char* name)
{
    // The comparison is exact, including case, and strcmp needs a name that is not null. The first
    // match wins, so a second row with the same name would never be found.
    for (const KxTaskFunction& fn : kxtaskfn::kFunctions)
        if (std::strcmp(fn.name, name) == 0) return &fn;
    // An unknown name is an ordinary result, not an error, so callers must test for null before
    // they use the row.
    return nullptr;
}
