// KxCommandTable: the rows of the project window's commands with their handlers and enabling rules.

#include "project/KxCommandTable.h"

#include "project/KxProjectFacts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kxcmdrule
{
using F = KxProjectFacts;
// Every rule has this shape: it reads the facts it is given, changes nothing and can be stored in
// a row as a plain function pointer. A row with nullptr in place of a rule is enabled at all
// times.
bool Points(const F& f)
{
    return f.points > 0;
}
// The digit in the name is the count that must be exceeded, not the count that is needed: Points1
// asks for two points, Points2 for three and Points3 for four. With f.points == 2 this rule holds
// and Points2 does not. Lines1, Height1 and Height2 follow the same scheme.
bool Points1(const F& f)
{
    return f.points > 1;
}
bool Points2(const F& f)
{
    return f.points > 2;
}
bool Points3(const F& f)
{
    return f.points > 3;
}
bool Lines(const F& f)
{
    return f.lines > 0;
}
bool Lines1(const F& f)
{
    return f.lines > 1;
}
// Relies on the empty flag and not on a count, so printing and DrawPlan do not depend on points: a
// project with f.points == 0 passes as long as the flag is false.
bool NotEmpty(const F& f)
{
    return !f.empty;
}
// Both halves are needed: with the program installed but an empty project the export stays greyed,
// and so it does the other way round.
bool VisAll(const F& f)
{
    return f.visAllInstalled && !f.empty;
}
// Counts points with a height, which is a different number from f.points. A project with many
// points can still fail here when none of them is counted in heightPoints.
bool Height(const F& f)
{
    return f.heightPoints > 0;
}
bool Height1(const F& f)
{
    return f.heightPoints > 1;
}
// Needs at least three points with a height, the fewest that can span a triangle in space;
// DtmBuildNew and CheckPlanarity depend on it.
bool Height2(const F& f)
{
    return f.heightPoints > 2;
}
bool ActivePoint(const F& f)
{
    return f.activePoint;
}
bool ActiveLine(const F& f)
{
    return f.activeLine;
}
bool Axes(const F& f)
{
    return f.axes > 0;
}
// Either kind is enough. Commands that need both at once use LinesAxes, so the two rules must not
// be exchanged.
bool AxesOrLines(const F& f)
{
    return f.axes > 0 || f.lines > 0;
}
// Shared by EditEqualNames, KxMeanCoorDialog and PurgeEqualNames; a change here greys or enables
// all three together.
bool MultiNames(const F& f)
{
    return f.multiNames > 0;
}
bool SelPoints(const F& f)
{
    return f.selPoints > 0;
}
// DeleteSelected has to work for a selection of lines alone. ClearPointSel uses SelPoints, so with
// selPoints == 0 and selLines == 3 the first is enabled and the second is greyed.
bool SelPointsOrLines(const F& f)
{
    return f.selPoints > 0 || f.selLines > 0;
}
bool Polar(const F& f)
{
    return f.polarData;
}
bool Gnss(const F& f)
{
    return f.gnssData;
}
bool ValidDtm(const F& f)
{
    return f.validDtm;
}
bool ValidNet(const F& f)
{
    return f.validNet;
}
bool ValidDatum(const F& f)
{
    return f.validDatum;
}
// Here the digit is the count needed, unlike in Points2: two projects pass, one does not.
bool Projects2(const F& f)
{
    return f.projectCount > 1;
}
bool CrossAxes(const F& f)
{
    return f.crossAxes > 0;
}
bool LongAxes(const F& f)
{
    return f.longAxes > 0;
}
bool Overview(const F& f)
{
    return f.profileOverview;
}
// Satisfied by a gradient on any alignment, whichever one is current. The commands that edit or
// delete a gradient ask about the current alignment instead, through AxisWithGradient.
bool AxisGradient(const F& f)
{
    return f.anyAxisGradient;
}
// The current alignment and the active one (activeAxis) are separate facts. The alignment commands
// in the table ask for the current one, while Offset and FacadeOffset ask for the active one.
bool CurrentAxis(const F& f)
{
    return f.currentAxis;
}
bool Profiles(const F& f)
{
    return f.profiles > 0;
}
bool Objects3D(const F& f)
{
    return f.objects3D > 0;
}
// The menus of the edit popup.
bool PointsAxesOrLines(const F& f)
{
    // The parentheses carry the meaning: && binds tighter than ||, so without them lines alone
    // would enable SelectByCorridor in a project without points.
    return f.points > 0 && (f.axes > 0 || f.lines > 0);
}
bool ActiveProfileOrLine(const F& f)
{
    return f.activeProfile || f.activeLine;
}
bool CanUndo(const F& f)
{
    return f.canUndo;
}
bool CanRedo(const F& f)
{
    return f.canRedo;
}
// This rule and the three after it read flags that say whether some line of that kind exists. None
// of them asks for an active line, so the commands can be started before a line is chosen.
bool LongLines(const F& f)
{
    return f.lineOverTwoVertices;
}
bool ArcLines(const F& f)
{
    return f.lineWithArcs;
}
bool InterpolableLines(const F& f)
{
    return f.lineInterpolable;
}
// Not the opposite of ArcLines: a project that has lines of both kinds enables ReduceLines and
// AprxLine at the same time.
bool PlainLines(const F& f)
{
    return f.lineWithoutArcs;
}
// Tests the same facts as LineTrim. They are separate functions, so a change to one does not reach
// the rows of the other.
bool JoinLine(const F& f)
{
    return f.lines > 1 && f.activeLine;
}
// Points are required whatever the data. PolarOrPointsGnss differs in exactly this: with no points
// but with polar data this rule is false and that one is true.
bool PointsGnssOrPolar(const F& f)
{
    return f.points > 0 && (f.gnssData || f.polarData);
}
// Computations.
bool PolarOrPointsGnss(const F& f)
{
    // The points are asked for only on the GNSS side; polar data is enough by itself.
    return f.polarData || (f.points > 0 && f.gnssData);
}
bool PointsPolar(const F& f)
{
    return f.points > 0 && f.polarData;
}
bool Facade(const F& f)
{
    // Three conditions at once, the most that the search in KxCommandNeeds can combine
    // (kMostFacts). A rule that needs a fourth separate fact would get no answer there.
    return f.points > 0 && (f.axes > 0 || f.lines > 0) && f.polarData;
}
bool FacadeOffset(const F& f)
{
    return (f.activeAxis || f.activeLine || f.lines + f.axes == 1) && f.points3D > 0;
}
bool HeightNiv(const F& f)
{
    return f.heightPoints > 0 && f.heightDiffData;
}
bool Offset(const F& f)
{
    // 34328 is the id of CalculateOffset, the row that uses this rule. While that task runs, its
    // item stays enabled even if the active line or alignment is gone, so a checked item is not
    // greyed for that reason. Points are still required.
    return f.points > 0 && (f.activeAxis || f.activeLineFull2D || f.runningTask == 34328);
}
bool PointsAxes(const F& f)
{
    return f.points > 0 && f.axes > 0;
}
bool LineIntersect(const F& f)
{
    return f.activeLine && (f.lines > 1 || (f.lines == 1 && f.axes > 0));
}
bool LineTrim(const F& f)
{
    return f.lines > 1 && f.activeLine;
}
bool Geoid(const F& f)
{
    return f.validDatum;
}
bool NivGrid(const F& f)
{
    // Two selected points or two points that have only a height are enough. The two counts are not
    // added, so one of each does not pass.
    return f.selPoints > 1 || f.heightOnlyPoints > 1;
}
// Used for the BuildNewNet rows with arguments 1 and 2, for which GNSS data is no substitute for
// polar data. The row with argument 3 uses Net3, which accepts either.
bool Net1(const F& f)
{
    return f.points > 1 && f.polarData;
}
bool Net3(const F& f)
{
    return f.points > 1 && (f.polarData || f.gnssData);
}
// Asks for a valid network on top of the realized one. The loop rules NetGnssLoops and
// NetHeightLoops are content with netExists, so the two groups can differ for a network that
// exists but is not valid.
bool NetReal(const F& f)
{
    return f.validNet && f.netReal;
}
// With a network and an active point exactly one of this rule and NetAddPoint holds; without
// either of them both fail.
bool NetRemovePoint(const F& f)
{
    return f.netExists && f.activePoint && f.activePointInNet;
}
bool NetAddPoint(const F& f)
{
    // The test of activePoint cannot be dropped: activePointInNet may be false simply because no
    // point is active, and its negation alone would enable the command then.
    return f.netExists && f.activePoint && !f.activePointInNet;
}
// Terrain model, alignments, profiles, 3D objects.
bool DtmAdd(const F& f)
{
    // Counts the open projects with a terrain model, not all projects as Projects2 does, since a
    // second project without one has nothing to add.
    return f.validDtm && f.dtmProjectCount > 1;
}
bool DtmAddPoint(const F& f)
{
    // Forms a pair with DtmRemovePoint, as the two network rules do: given a valid model and an
    // active point, the flag activePointInDtm decides which one of the two is enabled.
    return f.validDtm && f.activePoint && !f.activePointInDtm;
}
bool DtmRemovePoint(const F& f)
{
    return f.validDtm && f.activePoint && f.activePointInDtm;
}
// Serves both adding and removing the selected points. It does not look at whether they already
// belong to the model, so both items are enabled together.
bool DtmSel(const F& f)
{
    return f.validDtm && f.selPoints > 0;
}
// Asks for an active border, because the command works on that one alone. RemoveAllBorders uses
// DtmBorder, which is satisfied by any border. Holes and ridges are split in the same way.
bool DtmBorderLine(const F& f)
{
    return f.validDtm && f.activeDtmBorder;
}
bool DtmHoleLine(const F& f)
{
    return f.validDtm && f.activeDtmHole;
}
bool DtmRidgeLine(const F& f)
{
    return f.validDtm && f.activeDtmRidge;
}
bool DtmLine(const F& f)
{
    // activeDtmLine is an index, so 0 is a valid line and a negative value means none. A test for
    // > 0 would grey the commands for the first line.
    return f.validDtm && f.activeDtmLine >= 0;
}
bool DtmBorder(const F& f)
{
    return f.dtmBorder;
}
bool DtmHoles(const F& f)
{
    return f.dtmHoles;
}
bool DtmRidges(const F& f)
{
    return f.dtmRidges;
}
bool DtmLines(const F& f)
{
    return f.validDtm && f.lines > 0;
}
bool DtmAxes(const F& f)
{
    return f.validDtm && f.axes > 0;
}
bool DtmPlanePoints(const F& f)
{
    // Holds as soon as the project has more points than the terrain model uses: 11 points against
    // 10 in the model pass, 10 against 10 do not. It does not ask for a valid model.
    return f.points > 0 && f.points > f.dtmPoints;
}
bool DtmSpatialLines(const F& f)
{
    return f.validDtm && f.spatialLines > 0;
}
bool DtmPlanes(const F& f)
{
    return f.validDtm && f.planes > 0;
}
bool AxesMany(const F& f)
{
    // A current alignment alone is not enough for JoinAxis; there must be another one to join it
    // to.
    return f.axes > 1 && f.currentAxis;
}
// Together with AxisWithGradient this splits EditAxisGradient into two rows, 34192 and 34191. With
// a current alignment exactly one of them is enabled, depending on whether it has a gradient.
bool AxisNoGradient(const F& f)
{
    return f.currentAxis && !f.currentAxisGradient;
}
bool AxisWithGradient(const F& f)
{
    return f.currentAxis && f.currentAxisGradient;
}
bool AxesActiveLine(const F& f)
{
    return f.axes > 0 && f.activeLine;
}
bool AxisIntersect(const F& f)
{
    return f.currentAxis && (f.axes > 1 || (f.axes == 1 && f.lines > 0));
}
bool SelPointsAxes(const F& f)
{
    return f.selPoints > 0 && f.axes > 0;
}
bool LinesAxes(const F& f)
{
    return f.lines > 0 && f.axes > 0;
}
bool SurfacesAxes(const F& f)
{
    return f.surfaces > 0 && f.axes > 0;
}
// Weaker than SurfacesAxes on purpose of use: EditSurface can start from either kind, whereas the
// setting-out commands need a surface and an alignment together.
bool SurfacesOrAxes(const F& f)
{
    return f.surfaces > 0 || f.axes > 0;
}
bool ProfilesOrAxes(const F& f)
{
    return f.profiles > 0 || f.axes > 0;
}
bool CrossOrLongAxes(const F& f)
{
    return f.crossAxes > 0 || f.longAxes > 0;
}
// The type is one number from 1 to 5 for the rules from here to ActiveSphere, so at most one of
// them can hold at a time. The EditObject3D rows that pass 1 to 5 have no rule, and those that
// pass 0 each depend on one of these.
bool ActiveSpatialLine(const F& f)
{
    return f.activeObject3DType == 1;
}
bool ActivePlane(const F& f)
{
    return f.activeObject3DType == 2;
}
bool ActiveCircle(const F& f)
{
    return f.activeObject3DType == 3;
}
bool ActiveCylinder(const F& f)
{
    return f.activeObject3DType == 4;
}
bool ActiveSphere(const F& f)
{
    return f.activeObject3DType == 5;
}
bool ActiveSpatialLine3D(const F& f)
{
    return f.activeObject3DType == 1 && f.points3D > 0;
}
// Adds points with three coordinates to ActivePlane. PointsOnPlane does not need them and stays on
// the plain rule, so it can be enabled while OffsetToPlane is greyed.
bool ActivePlane3D(const F& f)
{
    return f.activeObject3DType == 2 && f.points3D > 0;
}
bool ActiveCylinder3D(const F& f)
{
    return f.activeObject3DType == 4 && f.points3D > 0;
}
bool ActivePlaneLines(const F& f)
{
    return f.activeObject3DType == 2 && f.spatialLines > 0;
}
bool ActivePlanePolar(const F& f)
{
    return f.activeObject3DType == 2 && f.polarData;
}
bool ActivePlanePlanes(const F& f)
{
    // One plane is not enough, since the active plane has to be cut with another one.
    // ActivePlaneLines needs only a single spatial line, because there the partner is of another
    // kind.
    return f.activeObject3DType == 2 && f.planes > 1;
}
// Document commands.
bool Points0(const F& f)
{
    return f.points > 0;
}
bool GeoDistances(const F& f)
{
    return f.geoExists && f.geoDistances;
}
// Both this rule and GeoDistances belong to a row named ScaleDistances of the same part. The ids
// 34372 and 34291 tell them apart: one depends on distances in the network, the other on measured
// ones.
bool NetDistances(const F& f)
{
    return f.netExists && f.netDistances;
}
// A loop needs three facts together: the network, its realized state and GNSS observations in it.
// NetHeightLoops differs only in asking for height differences.
bool NetGnssLoops(const F& f)
{
    return f.netExists && f.netReal && f.netGnss;
}
bool NetHeightLoops(const F& f)
{
    return f.netExists && f.netReal && f.netHeightDiffs;
}
bool Realized(const F& f)
{
    // The one rule that needs netReal to be false: once the network is realized, DetectRealized is
    // greyed. No added fact can undo that, so KxCommandNeeds::Of returns an empty list in this
    // state.
    return f.netExists && f.geoExists && !f.netReal && (f.polarData || f.gnssData);
}
bool HeightDiff(const F& f)
{
    return f.heightDiffData;
}
} // namespace kxcmdrule

namespace kxcmdtable
{
using R = KxCommandRow;
using Rule = bool (*)(const KxProjectFacts&);
// Short names for the flag bits keep a row on one line. They are combined with |, and 0 stands for
// a row without flags.
constexpr unsigned L = R::kLock;
constexpr unsigned V = R::kView;
constexpr unsigned LV = R::kLock | R::kView;
// Of all the flags, Update reads only this one; the others are just carried in the row. It lets
// the item show a check mark while its task runs.
constexpr unsigned M = R::kMarked;
constexpr unsigned C = R::kCreate;
constexpr unsigned N = R::kNoTask;

/// A task function of the main view.
constexpr R T(unsigned id, unsigned flags, const char* function, int arg, Rule rule)
{
    // The values are given by position, so their order here must follow the fields of
    // KxCommandRow. The part is filled with Dtm only because the field needs a value, and both
    // hint fields are 0. The rule may also be a lambda without captures, as in the CalcOrientation
    // row.
    return R{id, flags, KxCommandHandler::Task, function, arg, KxCoorFacadeKind::Dtm, 0, 0, rule};
}
/// A direct command of a part.
constexpr R P(unsigned id, unsigned flags, KxCoorFacadeKind part, const char* function, int hint, int hintFlag,
              Rule rule)
{
    // The task argument is fixed at 0. The function name is only meaningful together with the
    // part, since the same name appears for more than one. `hint` and `hintFlag` are neighbouring
    // ints, so swapping them in a row would still compile.
    return R{id, flags, KxCommandHandler::Part, function, 0, part, hint, hintFlag, rule};
}
/// An operation of the window.
constexpr R W(unsigned id, unsigned flags, const char* operation, int hint, int hintFlag, Rule rule)
{
    // The name is that of an operation or of a dialog, and the handler kind Window tells it apart
    // from a task function of the same field. As in T, the part is only a filler.
    return R{id, flags, KxCommandHandler::Window, operation, 0, KxCoorFacadeKind::Dtm, hint, hintFlag, rule};
}

// The part decides whose function is meant: ConnectPoint occurs for kDtm in row 34150 and for kNet
// in row 34346, with different rules.
constexpr KxCoorFacadeKind kDtm = KxCoorFacadeKind::Dtm;
constexpr KxCoorFacadeKind kGeo = KxCoorFacadeKind::Geo;
constexpr KxCoorFacadeKind kNet = KxCoorFacadeKind::Net;

using namespace kxcmdrule;

// clang-format off
const R kRows[] = {
    // Datei, Bearbeiten, Plan, Liste, Ansicht, Fenster and the commands without a menu item.
    W(34038, 0, "OpenDocumentCollection", 0, 0, nullptr),
    T(34406, V, "ExportVISAll", 0, VisAll),
    W(57607, 0, "DoPrint", 0, 0, NotEmpty),
    W(57608, 0, "DoPrint", 0, 0, NotEmpty),
    W(57609, 0, "DoPrintPreview", 0, 0, NotEmpty),
    W(34022, 0, "KxEditFindDialog", 4, 0, NotEmpty),
    T(34017, LV, "ShowPointTable", 0, Points),
    W(34004, L, "KxEditValidDialog", 4, 0, Points),
    W(34102, LV | N, "Undo", 0, 0, CanUndo),
    W(34075, LV | N, "Redo", 0, 0, CanRedo),
    T(34053, LV, "EditPoint", 1, nullptr),
    T(34073, LV, "EnterPoints", 1, nullptr),
    T(34074, LV, "EnterPoints", 2, nullptr),
    T(34331, LV, "RefLinePoints", 0, Points1),
    T(34002, V, "SelectInRectangle", 0, Points),
    T(34000, V | M, "SelectInPolygon", 0, Points),
    T(34001, V | M, "SelectInPtPolygon", 0, Points),
    T(34415, V, "SelectByCorridor", 0, PointsAxesOrLines),
    T(34003, V, "SelectInLine", 0, Lines),
    T(34088, V, "SelectOnLines", 0, Lines),
    T(34090, V, "SelectPoints", 1, Points),
    W(34087, 0, "KxSelEqualDialog", 5, 1, Points),
    W(34091, 0, "KxSelPointDialog", 5, 1, Points),
    W(34094, 0, "KxSelValidDialog", 5, 1, Points),
    W(34092, 0, "KxSelObsDialog", 5, 1, Points),
    W(34403, 0, "KxSelStationDialog", 5, 1, PointsGnssOrPolar),
    W(34093, 0, "KxSelTimeDialog", 5, 1, Points),
    T(34417, V, "SelectByProperties", 0, Points),
    W(34007, N, "ClearPointSel", 5, 1, SelPoints),
    W(34086, LV | N, "DeleteSelected", 0, 0, SelPointsOrLines),
    T(34055, L, "EditEqualNames", 0, MultiNames),
    W(34058, L, "KxShiftNameDialog", 6, 0, Points),
    W(34061, L, "KxRenumberDialog", 6, 0, Points),
    T(34052, V, "NameLinePoints", 0, Lines),
    T(34445, V, "NameByStations", 0, AxesOrLines),
    T(34060, LV, "TableNames", 0, Points),
    T(34059, LV, "SquareNames", 0, Points),
    T(34050, LV, "MergeEqualPos", 0, Points),
    W(34049, L, "KxMeanCoorDialog", 6, 1, MultiNames),
    T(34263, LV, "MoveCoords", 0, Points),
    T(34440, LV, "RotBase", 0, Points),
    W(34020, L, "KxExCoordsDialog", 4, 1, Points),
    W(34442, L, "KxRoundCoordsDialog", 4, 1, Points),
    W(34024, L, "KxSetHeightDialog", 4, 0, Points),
    W(34095, L, "KxSetLayerDialog", 4, 1, Points),
    W(34077, L, "KxRepObjTypesDialog", 4, 1, nullptr),
    T(34062, LV, "CastLinePoints", 0, Lines),
    T(34033, LV, "ShowLineTable", 0, Lines),
    T(34438, LV, "ExplodeLines", 0, LongLines),
    T(34103, LV, "MergeLines", 0, Lines1),
    T(34032, V, "DivideLines", 0, Lines),
    T(34036, LV, "AprxLine", 0, ArcLines),
    T(34026, LV, "InterpolateLines", 0, InterpolableLines),
    T(34436, LV, "AddPointsToLines", 0, Lines),
    T(34437, LV, "ReduceLines", 0, PlainLines),
    T(34034, LV, "EditPolyline", 1, Points1),
    T(34031, LV, "EditPolyline", 0, ActiveLine),
    T(34325, LV, "LineParallel", 0, Lines),
    T(34447, LV, "MiddleLine", 0, Lines1),
    T(34015, V | M, "DivideLine", 0, ActiveLine),
    T(34030, V | M, "JoinLine", 0, JoinLine),
    T(34323, V | M, "SetLineArc", 0, Lines),
    T(34035, LV, "ReverseLine", 0, ActiveLine),
    P(34021, C, kDtm, "FilterPoints", 6, 0, Points),
    P(34099, L | C, kDtm, "CorrectTidalEffect", 4, 0, Points),
    T(34072, LV, "EditPipeShift", 0, nullptr),
    T(34051, V, "DrawPlan", 0, NotEmpty),
    T(34028, V, "DrawLegend", 0, NotEmpty),
    T(34229, V, "DrawProfiles", 1, CrossAxes),
    T(34220, V, "DrawProfiles", 0, LongAxes),
    T(34228, V, "ShowProfileOverview", 0, Overview),
    T(34194, V, "ShowAxisVertical", 0, AxisGradient),
    T(34221, V, "DrawLineProf", 0, ActiveLine),
    W(34316, L, "ComparePoints", 0, 0, Points),
    T(34441, LV, "CompareStructures", 0, nullptr),
    W(34029, N, "ZoomAll", 0, 0, nullptr),
    W(34107, V | N, "ZoomIn", 0, 0, nullptr),
    W(34070, V | N, "SetPanDirect", 0, 0, nullptr),
    W(34098, 0, "KxPrjViewSettingsDialog", 4, 0, nullptr),
    W(34076, N, "Redraw", 6, 1, nullptr),
    W(34231, 0, "ShowProfile", 0, 0, ActiveProfileOrLine),
    W(34096, N, "ToggleShowLL", 0, 0, ValidDatum),
    W(34069, N, "FixOverview", 0, 0, nullptr),
    W(11455, V | N, "SelectAllVisiblePoints", 0, 0, nullptr),
    T(15001, V, "ExecuteUser", 0, nullptr),

    // Berechnen, Transformation, Messungen, Netz.
    T(34311, V | M, "CalculateAzimuth", 1, Points1),
    T(34309, V | M, "CalculateAzimuth", 0, Points1),
    T(34310, V, "CalcLineAzim", 0, Lines),
    T(34324, V, "CalcLineAzim", 1, Lines),
    T(34326, V, "CalcOrientation", 0, [](const KxProjectFacts& f) { return f.activePoint && f.points > 1; }),
    T(34314, V, "CheckDist", 0, Points1),
    T(34343, LV, "CalcTraverse", 2, Points1),
    T(34344, LV, "CalcTraverse", 1, Height),
    T(34342, LV, "CalcTraverse", 3, Points1),
    T(34304, LV, "CalcGpsTraverse", 0, Gnss),
    T(34339, LV, "CalcTraverse", 4, Points1),
    T(34340, LV, "CalcPointStack", 0, PolarOrPointsGnss),
    T(34329, LV, "CalcPolar", 0, PointsPolar),
    T(34318, LV, "CalcFacade", 0, Facade),
    T(34319, LV, "OffsetFacade", 0, FacadeOffset),
    T(34313, LV, "CalcNivLines", 0, HeightNiv),
    T(34332, LV, "CalcResection", 0, Points2),
    T(34345, LV, "CalcSection", 0, Points1),
    T(34330, LV, "CalcPolar1", 0, Points),
    T(34312, LV, "Intersect2Dist", 0, Points1),
    T(34322, LV, "Intersect3Dist", 0, Height2),
    T(34341, LV, "CalcFreeStat", 0, Points1),
    T(34306, LV, "CalcAltitude", 0, ActivePoint),
    T(34328, V | M, "CalculateOffset", 0, Offset),
    T(34327, LV, "OffsetLine", 0, Points1),
    T(34175, LV, "OffsetAxis", 0, PointsAxes),
    T(34307, V | M, "CalculateArea", 0, Points2),
    T(34308, V, "CalculateAreas", 0, AxesOrLines),
    T(34321, LV, "IntersectLines", 0, Points1),
    T(34320, LV, "IntersectCircle", 0, Points1),
    T(34222, LV, "IntersectCircles", 0, Points1),
    T(34444, LV, "IntersectPolyline", 1, LineIntersect),
    T(34317, V, "DefineCircle", 0, Points),
    T(34166, LV, "EditAxisCircle", 0, Points2),
    T(34364, LV, "LineTrim", 1, LineTrim),
    T(34408, LV, "LineTrim", 0, LineTrim),
    T(34414, LV, "JoinLinesByArc", 0, ActiveLine),
    T(34365, LV, "CalcRect3Points", 0, Points2),
    T(34264, V, "TransDatum", 34264, Points),
    T(34244, V, "TransDatum", 34244, Points),
    T(34243, V, "CalcConvergence", 0, nullptr),
    T(34262, V, "CalcUtmGrid", 0, nullptr),
    T(34252, V, "IdentifyPoints", 0, Points2),
    T(34236, V, "TransConform", 0, Points),
    T(34254, V, "TransLinear", 2, Points),
    T(34257, V, "TransLinear", 1, Points),
    T(34255, V, "TransLinear", 3, Points),
    T(34261, V, "TransLinear", 4, Points),
    T(34188, V, "TransformAxes", 0, Axes),
    T(34253, V, "GpsToUtm", 0, Gnss),
    T(34041, LV, "LoadDatabase", 0, Projects2),
    T(34250, LV, "EditGeoid", 1, Geoid),
    T(34251, LV, "EditGeoid", 2, nullptr),
    T(34285, LV, "EditPolar", 1, nullptr),
    T(34282, LV, "EditPolar", 0, Polar),
    T(34299, LV, "EditGps", 1, nullptr),
    T(34296, LV, "EditGps", 0, Gnss),
    T(34293, LV, "CheckGps", 0, Gnss),
    T(34295, LV, "CorrectGps", 0, Gnss),
    T(34335, LV, "SeekObsValue", 3, Points),
    T(34334, LV, "SeekObsValue", 2, Height1),
    T(34336, LV, "SeekObsValue", 7, Height1),
    T(34337, LV, "SeekObsValue", 5, Points),
    T(34333, LV, "SeekObsValue", 9, Height1),
    T(34405, LV, "ArrangeNivGrid", 0, NivGrid),
    P(34374, 0, kNet, "SetTitle", 0, 0, ValidNet),
    T(34360, LV, "BuildNewNet", 1, Net1),
    T(34361, LV, "BuildNewNet", 2, Net1),
    T(34362, LV, "BuildNewNet", 3, Net3),
    P(34353, L, kNet, "DeleteContents", 4, 0, ValidNet),
    T(34355, LV, "EditNetObs", 0, ValidNet),
    T(34349, LV, "EditNetFix", 0, ValidNet),
    T(34373, LV, "EditNetSigma", 0, ValidNet),
    T(34348, LV, "AnalyzeNet", 0, ValidNet),
    P(34369, L, kNet, "RemovePoint", 4, 0, NetRemovePoint),
    P(34346, L, kNet, "ConnectPoint", 4, 0, NetAddPoint),
    T(34347, LV, "AdjustNet", 0, NetReal),
    P(34370, 0, kNet, "ReportResiduals", 0, 0, NetReal),
    T(34354, LV, "DesignNet", 0, Points1),
    T(34368, LV, "PredictNet", 0, ValidNet),

    // DGM, Achsen, Profile, 3D-Objekte.
    T(34115, L, "DtmBuildNew", 0, Height2),
    T(34172, LV, "AddDtm", 0, DtmAdd),
    P(34150, L, kDtm, "ConnectPoint", 4, 0, DtmAddPoint),
    W(34109, L | N, "AddSelectedPointsToDtm", 4, 0, DtmSel),
    P(34151, L, kDtm, "RemovePoint", 4, 0, DtmRemovePoint),
    W(34153, L | N, "RemoveSelectedPointsFromDtm", 4, 0, DtmSel),
    P(34117, 0, kDtm, "Check", 0, 0, ValidDtm),
    P(34121, L, kDtm, "DeleteContents", 4, 0, ValidDtm),
    T(34137, V | M, "IndentDtmBorder", 0, ValidDtm),
    T(34112, LV, "EditDtmBorder", 0, ValidDtm),
    T(34120, LV, "EditDtmBorder", 1, ValidDtm),
    T(34113, LV, "EditDtmBorder", 1, DtmBorderLine),
    T(34430, LV, "ImportDtmLines", 0, ValidDtm),
    P(34114, L, kDtm, "RemoveBorder", 4, 0, DtmBorderLine),
    P(34118, L, kDtm, "RemoveAllBorders", 4, 0, DtmBorder),
    T(34134, LV, "EditDtmHole", 1, ValidDtm),
    T(34431, LV, "ImportDtmLines", 1, ValidDtm),
    T(34132, LV, "EditDtmHole", 0, DtmHoleLine),
    P(34135, L, kDtm, "RemoveHole", 4, 0, DtmHoleLine),
    P(34133, L, kDtm, "RemoveAllHoles", 4, 0, DtmHoles),
    T(34156, LV, "EditDtmRidge", 1, ValidDtm),
    T(34432, LV, "ImportDtmLines", 2, ValidDtm),
    T(34154, LV, "EditDtmRidge", 0, DtmRidgeLine),
    P(34159, L, kDtm, "RemoveRidge", 4, 0, DtmRidgeLine),
    P(34158, L, kDtm, "RemoveAllRidges", 4, 0, DtmRidges),
    T(34138, V | M, "SetDtmLine", 0, ValidDtm),
    T(34129, V | M, "SwapDtmDiagonals", 0, ValidDtm),
    T(34141, LV, "EditDtmLineInfo", 0, DtmLine),
    P(34139, L, kDtm, "CopyLineToDatabase", 4, 0, DtmLine),
    T(34142, LV, "ExportDtmLines", 0, ValidDtm),
    T(34143, LV, "ImportDtmLines", 2, DtmLines),
    T(34128, LV, "IndentDtm", -1, ValidDtm),
    T(34123, LV, "IndentDtm", 1, ValidDtm),
    T(34122, LV, "IndentDtm", 0, ValidDtm),
    T(34409, LV, "DtmSlopeSection", 0, ValidDtm),
    T(34124, LV, "BuildDtmDiffModel", 0, ValidDtm),
    T(34110, V, "CalcDtmArea", 0, ValidDtm),
    T(34111, V, "CalcDtmAreas", 0, DtmLines),
    T(34163, LV, "BuildDtmDiffModel", 1, ValidDtm),
    T(34152, LV, "CalcDtmProfiles", 0, DtmAxes),
    T(34157, LV, "CalcDtmSections", 0, ValidDtm),
    T(34145, LV, "DtmLiftLines", 0, ValidDtm),
    P(34119, L, kDtm, "ContourToLine", 6, 0, ValidDtm),
    T(34130, LV, "CalcDtmGradient", 0, ValidDtm),
    T(34131, LV, "CalcDtmGrid", 0, ValidDtm),
    P(34149, L, kDtm, "CompletePlanePoints", 4, 0, DtmPlanePoints),
    P(34116, L, kDtm, "HeightDiffToDtm", 4, 0, DtmPlanePoints),
    T(34140, LV, "CutDtmByLine", 0, DtmSpatialLines),
    T(34146, LV, "CutDtmByPlane", 0, DtmPlanes),
    T(34125, V, "CalcDtmGrid", 1, ValidDtm),
    W(34136, L | N, "DtmHoleButton", 0, 0, ValidDtm),
    W(34155, L | N, "DtmRidgeButton", 0, 0, ValidDtm),
    T(34195, LV, "LinesToAxes", 0, Lines),
    T(34187, V, "ShowAxisTable", 0, Axes),
    T(34174, LV, "EditAxis", 0, nullptr),
    T(34169, LV, "EditAxis", 1, CurrentAxis),
    W(34167, L | N, "DeleteAxis", 4, 0, CurrentAxis),
    T(34168, V, "DivideAxis", 0, CurrentAxis),
    T(34164, V | M, "JoinAxis", 0, AxesMany),
    W(34189, L, "ReverseAxis", 0, 0, CurrentAxis),
    T(34435, LV, "AxisParallel", 0, CurrentAxis),
    T(34171, LV, "EditAxisLine", 0, Points1),
    T(34180, LV, "EditAxisRadii", 0, Points),
    T(34185, LV, "EditAxisSpline", 0, Points),
    T(34182, LV, "CalcRiverAxis", 0, Points3),
    W(34192, L, "EditAxisGradient", 5, 0, AxisNoGradient),
    W(34191, L, "EditAxisGradient", 0, 0, AxisWithGradient),
    T(34193, LV, "AddAxisGradient", 0, CurrentAxis),
    W(34190, L | N, "DeleteAxisGradient", 4, 0, AxisWithGradient),
    T(34181, LV, "EvaluateRailtrack", 0, Points),
    T(34165, LV, "CalcAxisPoints", 0, CurrentAxis),
    T(34179, LV, "SetoutAxis", 0, Axes),
    T(34184, LV, "SetoutAxis", 1, AxesActiveLine),
    T(34170, LV, "IntersectAxis", 0, AxisIntersect),
    T(34178, LV, "OrthoSectAxis", 0, AxisIntersect),
    T(34186, LV, "AxisPipeControl", 0, SelPointsAxes),
    T(34224, V, "GenerateProfile", 0, PointsAxes),
    T(34412, V, "ProfByLines", 0, LinesAxes),
    T(34201, LV, "SurfaceToProf", 0, SurfacesAxes),
    T(34206, V, "ProfByPoints", 0, Points),
    T(34218, V, "EditProfiles", 0, ProfilesOrAxes),
    T(34226, V, "TrimProfiles", 0, CrossAxes),
    T(34233, V, "ProfilesToPoints", 0, CrossOrLongAxes),
    T(34232, V, "RemoveProfHorizons", 0, Profiles),
    T(34203, LV, "EditSurface", 0, SurfacesOrAxes),
    T(34428, LV, "SurfaceFromProf", 0, ProfilesOrAxes),
    T(34205, LV, "SetoutSurfaceAll", 0, SurfacesAxes),
    T(34204, LV, "SetoutSurface", 0, SurfacesAxes),
    T(34202, LV, "CheckSurface", 0, SurfacesAxes),
    T(34401, LV, "InterpolateSurface", 0, SurfacesAxes),
    T(34396, V, "ShowObject3Doverview", 0, Objects3D),
    T(34397, V, "TransObject3D", 0, Objects3D),
    T(34384, V, "EditObject3D", 1, nullptr),
    T(34379, LV, "EditObject3D", 0, ActiveSpatialLine),
    T(34375, LV, "BestFitLine", 0, Points2),
    T(34394, LV, "SpatialLine", 0, ActiveSpatialLine),
    T(34395, LV, "OffsetSpatial", 0, ActiveSpatialLine3D),
    T(34387, LV, "IntersectPlaneLin", 0, ActivePlaneLines),
    T(34385, V, "EditObject3D", 2, nullptr),
    T(34380, LV, "EditObject3D", 0, ActivePlane),
    T(34376, LV, "BestFitPlane", 0, Points2),
    T(34390, LV, "PointsOnPlane", 0, ActivePlane),
    T(34389, LV, "OffsetToPlane", 0, ActivePlane3D),
    T(34388, LV, "IntersectPlaneObs", 0, ActivePlanePolar),
    T(34410, LV, "IntersectPlanePlane", 0, ActivePlanePlanes),
    T(34402, LV, "CheckPlanarity", 0, Height2),
    T(34391, LV, "CreateProjectFromPlane", 0, ActivePlane),
    T(34382, V, "EditObject3D", 3, nullptr),
    T(34377, LV, "EditObject3D", 0, ActiveCircle),
    T(34393, LV, "SpatialCircle", 0, Points2),
    T(34383, V, "EditObject3D", 4, nullptr),
    T(34378, LV, "EditObject3D", 0, ActiveCylinder),
    T(34089, LV, "BestFitCylinder", 0, nullptr),
    T(34400, LV, "PointsOnCylind", 0, ActiveCylinder),
    T(34399, LV, "OffsetToCylind", 0, ActiveCylinder3D),
    T(34426, V, "EditObject3D", 5, nullptr),
    T(34425, LV, "EditObject3D", 0, ActiveSphere),
    T(34424, LV, "BestFitSphere", 0, Points2),

    // The project document: loaders, savers, observation tools, lists and actions.
    W(34037, L, "LoadCoorFile", 7, 0, nullptr),
    W(34039, L, "LoadLineFile", 7, 0, nullptr),
    W(34040, L, "LoadVertexFile", 4, 0, Points0),
    W(34042, L, "LoadWgsCorFile", 6, 0, nullptr),
    W(34043, L, "LoadWgsCorFile", 7, 0, nullptr),
    W(34147, L, "LoadDtm", 7, 0, nullptr),
    W(34173, L, "LoadAxes", 7, 0, nullptr),
    W(34223, L, "LoadProfiles", 4, 0, nullptr),
    W(34381, L, "LoadObjects3D", 7, 0, nullptr),
    W(34284, L, "LoadPolar", 4, 0, nullptr),
    W(34298, L, "LoadGps", 4, 0, nullptr),
    W(34359, L, "LoadNetwork", 7, 0, nullptr),
    W(34266, L, "LoadRawData", 4, 0, nullptr),
    W(34275, L, "LoadNivData", 4, 0, nullptr),
    W(34079, 0, "SaveCoorFile", 0, 0, Points0),
    W(34080, 0, "SaveLineFile", 0, 0, Points0),
    W(34081, 0, "SaveVertexFile", 0, 0, Lines),
    W(34082, 0, "SaveWgsCorFile", 0, 0, Points0),
    W(34083, 0, "SaveWgsCorFile", 0, 0, Points0),
    W(34160, 0, "SaveDtm", 0, 0, ValidDtm),
    W(34183, 0, "SaveAxes", 0, 0, Axes),
    W(34230, 0, "SaveProfiles", 0, 0, Profiles),
    W(34392, 0, "SaveObjects3D", 0, 0, Objects3D),
    W(34290, 0, "SavePolar", 0, 0, Polar),
    W(34302, 0, "SaveGps", 0, 0, Gnss),
    W(34371, 0, "SaveNetwork", 0, 0, ValidNet),
    W(34433, L, "SaveRawDataToNxo", 0, 0, nullptr),
    W(34434, L, "SaveNivDataToNxo", 0, 0, nullptr),
    P(34268, C, kGeo, "EditRawFieldbook", 0, 0, nullptr),
    P(34272, C, kGeo, "ListRawFieldbook", 0, 0, nullptr),
    P(34273, C, kGeo, "ListRawStakeout", 0, 0, nullptr),
    P(34269, C, kGeo, "EditInstruments", 0, 0, nullptr),
    P(34270, C, kGeo, "EditPrisms", 0, 0, nullptr),
    P(34265, C, kGeo, "CalibrateInstrument", 0, 0, Points2),
    P(34267, C, kGeo, "EvaluateIndexCorr", 0, 0, nullptr),
    P(34271, C, kGeo, "EvaluateRefraction", 0, 0, nullptr),
    P(34276, C, kGeo, "EditNivFieldbook", 0, 0, nullptr),
    P(34277, C, kGeo, "ListNivFieldbook", 0, 0, nullptr),
    P(34278, C, kGeo, "EditStaves", 0, 0, nullptr),
    P(34260, C, kGeo, "EditRefSystems", 0, 0, nullptr),
    P(34274, C, kGeo, "CheckNivInstrument", 0, 0, nullptr),
    P(34301, C, kGeo, "ListGpsFieldbook", 0, 0, nullptr),
    P(34303, C, kGeo, "ListGpsStakeout", 0, 0, nullptr),
    P(34283, 0, kGeo, "ListPolar", 0, 0, Polar),
    P(34279, 0, kGeo, "CheckPolar", 0, 0, Polar),
    P(34280, 0, kGeo, "ListPolarLoops", 0, 0, HeightDiff),
    P(34450, 0, kGeo, "DrawPolar", 0, 0, Polar),
    P(34281, 0, kGeo, "ComparePolar", 0, 0, Polar),
    P(34289, 0, kGeo, "IdentifyPolar", 0, 0, Polar),
    P(34292, 0, kGeo, "UnitePolar", 0, 0, Polar),
    P(34287, 0, kGeo, "ReducePolar", 0, 0, Polar),
    P(34286, 0, kGeo, "ReduceOrthometric", 0, 0, HeightDiff),
    P(34291, 0, kGeo, "ScaleDistances", 0, 0, GeoDistances),
    P(34356, 0, kGeo, "DetectRealized", 0, 0, Realized),
    P(34297, 0, kGeo, "ListGps", 0, 0, Gnss),
    P(34294, 0, kGeo, "ListGpsLoops", 0, 0, Gnss),
    P(34305, 0, kGeo, "UniteGps", 0, 0, Gnss),
    P(34372, C, kGeo, "ScaleDistances", 0, 0, NetDistances),
    P(34288, N, kGeo, "RemovePolar", 4, 0, Polar),
    P(34300, N, kGeo, "RemoveGps", 4, 0, Gnss),
    P(34358, 0, kNet, "ListHeightLoops", 0, 0, NetHeightLoops),
    P(34357, 0, kNet, "ListGpsLoops", 0, 0, NetGnssLoops),
    W(34013, 0, "SetDatum", 0, 0, nullptr),
    W(34057, 0, "PurgeEqualNames", 0, 0, MultiNames),
    W(34044, 0, "ListCriticalPoints", 0, 0, Points1),
    W(34398, 0, "KxChangedPtDialog", 0, 0, nullptr),
    W(34240, 0, "Trans2Point", 4, 1, Points1),
    W(34246, 0, "TransPointFile", 0, 0, nullptr),
    W(34248, 0, "TransPointFile", 0, 0, nullptr),
    W(34245, 0, "TransDxfFile", 0, 0, nullptr),
    W(34247, 0, "TransDxfFile", 0, 0, nullptr),
    W(34048, 0, "ListPoints", 0, 0, Points0),
    W(34045, 0, "ListEqualPos", 0, 0, Points0),
    W(34046, 0, "ListEqualNames", 0, 0, Points0),
    W(34047, 0, "KxObjReportDialog", 0, 0, nullptr),
    W(34027, L, "KxObjLayerDialog", 4, 0, Points),
    W(34144, 0, "ListDtm", 0, 0, ValidDtm),
    W(34162, 0, "ListDtmArea", 0, 0, ValidDtm),
    W(34161, 0, "ListDtmSlopes", 0, 0, ValidDtm),
    W(34085, L, "ManageBackScene", 4, 0, NotEmpty),
    W(34100, N, "EditProperties", 0, 0, nullptr),
    W(34066, N, "OverlayProjects", 0, 0, Projects2),
};
// clang-format on

std::vector<std::pair<unsigned, const R*>> SortedRows()
{
    // Holds pointers and not copies, so a row found by id is the same object that Rows() gives
    // out.
    std::vector<std::pair<unsigned, const R*>> sorted;
    // The loop variable must be a reference: its address is stored, and a copy would be gone after
    // each turn. The elements of kRows are static and stay where they are for the whole run.
    for (const R& row : kRows)
        sorted.emplace_back(row.id, &row);
    // The table is grouped by menu and not by id, and the binary search in Find needs ascending
    // ids. The stable sort keeps rows with the same id in table order, so the first one written is
    // the one found.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}
} // namespace kxcmdtable

// A view in menu order, without a copy. It refers to static data and stays valid as long as the
// program runs.
std::span<const KxCommandRow> KxCommandTable::Rows()
{
    return kxcmdtable::kRows;
}

// Returns nullptr for an id that has no row, so the caller has to test the result. For an id from
// 15001 to 15099 the row returned carries the id 15001; a caller that must know which user task
// was meant has to keep the id it asked for.
const KxCommandRow* KxCommandTable::Find(unsigned id)
{
    // The user tasks share the row of the first one.
    if (id >= 15001 && id <= 15099) id = 15001;
    // Built at the first call and used by all later ones, which is correct because the rows are
    // constant. The initialization of a local static is thread-safe in C++.
    static const std::vector<std::pair<unsigned, const KxCommandRow*>> sorted = kxcmdtable::SortedRows();
    // Finds the first entry whose id is not less than the one sought, using the same key as the
    // sort. For 34005, which has no row, it stops at 34007.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                                     [](const auto& entry, unsigned key) { return entry.first < key; });
    // The test against end() has to come first: an id above 57609, the largest in the table,
    // leaves nothing to dereference. The comparison after it rejects a neighbour such as 34007 in
    // place of 34005.
    return it != sorted.end() && it->first == id ? it->second : nullptr;
}

// The result depends on the row and the facts alone, and nothing is stored. KxCommandNeeds relies
// on that: it calls this thousands of times with invented facts, so a rule with a side effect or a
// slow lookup would be felt there.
KxCommandState KxCommandTable::Update(const KxCommandRow& row, const KxProjectFacts& facts)
{
    KxCommandState state;
    // A missing rule means enabled, and the short circuit keeps the null pointer from being
    // called.
    state.enabled = !row.enabled || row.enabled(facts);
    // Only a row with kMarked can be checked, and only while its own task runs. With runningTask
    // 34000 the item SelectInPolygon is checked; with 34002 SelectInRectangle is not, since its
    // row lacks the flag. The mark does not depend on `enabled`.
    state.checked = (row.flags & KxCommandRow::kMarked) && facts.runningTask == row.id;
    return state;
}
