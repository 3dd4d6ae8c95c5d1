#pragma once
// KxDtmFacade: the terrain model of one project as the project and the other libraries see it. It owns the model
// proper (KxDtmBase, made on first use) over the project's point store and adds what needs the project: the undo
// records of its edits in the project's undo memory (kinds 18 to 24) and their replay, the modified state of those
// kinds, confirmation of changes that cannot be undone, the content summary cache and the texts of the project view.
// An edit "with undo" records into the project's undo memory when the flag is set and the project has one. A second
// form over a bare point store (no project) serves models of their own such as geoid models.
//
// Families and where they live:
// - the project's face, lines, building, modified state, heights and the points joining and leaving: this class,
//   KxDtmFacade.cpp; the edits of borders, holes and diagonals: KxDtmFacadeEdits.cpp; the user's line commands:
//   KxDtmFacadeLines.cpp; undo and redo: KxDtmFacadeUndo.cpp; the task functions: KxDtmFacadeTasks.cpp;
// - the view settings and the drawing into a view, areas and slope lists: KxDtmFacadeView.cpp; the view dialogs:
//   KxDtmFacadeViewDialogs.cpp; the list, area and height commands: KxDtmFacadeDisplay.cpp;
// - contours into the project: KxDtmFacadeContours.cpp, KxDtmFacadeContourTrace.cpp; height grids:
//   KxDtmFacadeGrids.cpp; legends on page sheets: KxDtmFacadeLegends.cpp; queries: KxDtmFacadeQueries.cpp;
// - the user's load and save: KxDtmFacadeFiles.cpp; volumes and difference models: KxDtmFacadeVolumes.cpp,
//   KxDtmFacadeDifference.cpp; the geoid model and the tide correction and filter of soundings:
//   KxDtmFacadeSurvey.cpp (the classes KxDtmGeoid and KxDtmSoundings);
// - the cuts of the 3D objects' lines and planes: KxDtmFacadeIntersections.cpp (over KxDtmSpatialCuts); cross sections
//   and long profiles along alignments: KxDtmFacadeSections.cpp (over KxDtmSections); slope daylight lines, pits,
//   deposits, terraces and slope sections: KxDtmFacadeSlopes.cpp (over KxDtmSlopeSection, KxDtmExcavation,
//   KxDtmSlopeConstruction);
// - what plan generation and VIS-All read (contour levels, traced contours, shaded triangles, gradient areas, the
//   triangle numbers into a plan): the public base KxDtmFacadePlan (KxDtmFacadePlan.h/.cpp).
//
// Line rows are 0-based here (the model proper's lines are 1-based). UI thread only.

#include "api/KxDtm.h"
#include "display/KxDtmLegend.h"
#include "display/KxDtmTriangleCursor.h"
#include "display/KxDtmViewSettings.h"
#include "facade/KxDtmFacadePlan.h"
#include "model/KxDtmVolumes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoreServices;
class KxDatum;
class KxDrawBase;
class KxAxes;
class KxAxis;
class KxDoubleArray;
class KxDtmBase;
struct KxDtmDaylightLine;
struct KxDtmFileContent;
struct KxDtmSlopeBase;
class KxIntArray;
class KxDtmDifference;
class KxDtmVolumeList;
class KxPoint3D;
struct KxDtmVolumeTotals;
class KxFeedback;
struct KxDtmGridDefinition;
struct KxDtmGridSurface;
struct KxDtmLineRequest;
struct tag_OBJINFO;
struct KxDtmTracedContours;
struct KxDtmShadedTriangle;
struct KxDtmGradientAreas;
namespace kxw
{
class DC;
}
class KxPersistence;
class KxPointArray;
class KxProfile;
class KxProject;
class KxRect;
class KxReports;
class KxUndoMemory;

/// The choices of a cut-and-fill run (BuildDifferenceModel).
struct KxDtmVolumeOptions
{
    /// Shifts, the plane's height without an earlier model, and which borders and holes count.
    KxDtmVolumes::Options volumes;
    /// The difference model may get new points where neither model has one.
    int newPoints = 1;
    /// Below 0 no list; 0 the summary; 1 one block per triangle of the earlier model.
    int listMode = 0;
    /// The zero lines become polylines of the project.
    int cutLines = 0;
};

class KxDtmFacade : public KxDtm, public KxDtmFacadePlan
{
public:
    /// The native format code of the project's terrain-model file.
    static constexpr int kNativeFormat = 1000;
    /// The format code of the binary Trimble TIN file (".TTM").
    static constexpr int kTrimbleTinFormat = 1006;

    /// The model of the project, over its point store.
    explicit KxDtmFacade(KxProject& project);
    /// A model without a project over the point store (not owned).
    explicit KxDtmFacade(KxPointArray* points);
    ~KxDtmFacade() override;

    /// The maker the project calls for its terrain model.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
    /// The task dialogs by function name ("RunGridDialog", ...), from the user interface; null: none (the task
    /// functions without a direct command are not available then).
    using DialogFamily = KxTaskDialog* (*)(KxTaskCall& call, KxDtmFacade& dtm);
    static void SetDialogFamily(DialogFamily family);

    /// The model proper, made empty on first use; the integer has no effect.
    KxDtmBase* GetDtmBase(int unused = 0);
    /// The project (null for a model of its own).
    KxProject* GetProject() const { return m_pProject; }

    // ---- The project's face -------------------------------------------------------------------------------

    int IsValid() const override;
    int HasBorder() const override;
    int HasHoles() const override;
    int HasRidges() const override;
    int IsBorderLine(std::int64_t row) const override;
    int IsHoleLine(std::int64_t row) const override;
    int IsRidgeLine(std::int64_t row) const override;
    std::int64_t GetPointCount() const override;
    int GetModified() const override;
    int IsEmpty() const override;
    /// what 0 "first - second" point names, 1 "DGM-Line", 2 "Von", 3 "Nach", 4 "Typ" lines, 6 the kind word.
    QString GetInfo(std::int64_t row, int what) const override;
    /// The 0-based row of the nearest model line of any kind (see KxDtmBase::GetNearestLine).
    std::int64_t GetNearestItem(double x, double y, double tolerance, std::int64_t start) const override;
    /// The height in the visible model at (x, y) as "%.3f"; empty elsewhere.
    QString GetTipText(double x, double y, double tolerance, int level) const override;
    int LoadFile(const QString& path, int format, KxFeedback& feedback) override;
    /// Writes the native file: "DTMU" with names in UTF-16 when the encoding of written files (core setting 37) is 1
    /// (Unicode), else "DTM+" with names in the ANSI code page.
    int SaveFile(const QString& path, KxFeedback& feedback) override;
    /// Writes the model in the format of the code (the native file or an exchange file, KxDtmExchange) with the
    /// progress text "Schreibe DGM...". 1 when written, 0 when it failed or the format has no writer here, -1 when
    /// the user cancelled the format's options.
    int SaveFile(const QString& path, int format, KxFeedback& feedback);

    /// Empties the model and takes the terrain-model flag from every point. Mode 0 or more asks first: a
    /// modified model may be saved (to its file name) or given up, and a mode above 0 gives notice that the
    /// removal cannot be undone. A negative mode never asks. 1 when the contents are gone, 0 when the user
    /// cancelled or the save failed.
    int DeleteContents(int mode, KxFeedback& feedback);

    /// The user's own load: the file and its format are chosen through the feedback's decision (starting at the
    /// model's file name), a modified model may be saved first (DeleteContents with mode 0) and the project's
    /// undo memory is cleared (it may ask), then LoadFile. 1 when the model was loaded; 0 when the choice was
    /// not made, the user kept the model or the undo memory, or the load failed (the model before is given back).
    int Load(KxFeedback& feedback) override;
    /// The user's own save of a valid model into the file and format chosen through the feedback's decision. 1
    /// when saved; 0 for a model that is not valid, no choice or a format without a writer.
    int Save(KxFeedback& feedback) override;

    /// A valid modified model asks whether it is to be saved (to its file name): 1 on "Nein" or after a
    /// successful save, 0 on "Abbrechen", a closed box or a failed save. 1 at once when nothing is to save.
    int SaveModified(KxFeedback& feedback);

    // ---- Lines ------------------------------------------------------------------------------------------

    /// 1 for a row hidden outside the border (0x10), 2 inside a hidden area (0x20), else 0; 1 for a row
    /// outside the table or a model that is not valid.
    int IsInvisibleLine(std::int64_t row) const override;
    /// The kind of the row's line (KxDtmBase::LineKind); -1 also for a row outside the table.
    int GetLineType(std::int64_t row) const;

    /// Stores the info word of the row (valid model, row inside the table) with undo; the model changes. 1 when
    /// stored.
    int SetLineInfo(std::int64_t row, std::int64_t info, int undo) override;
    /// Exchanges the info word of each (0-based row, info) pair with the row's current word, so that the pairs
    /// then hold the former words and a second call restores the first state. 1 when done (valid model, every
    /// row inside the table).
    int SetLineInfos(std::int64_t* pairs, std::int64_t count);
    /// Gives every segment of the sequence of point numbers (from 1) the bit of an outer border (kind 0; the
    /// hidden bits go), a hole (kind 1) or a breakline (any other kind), with undo. 0 without a change when a
    /// segment is no model line or the progress was stopped.
    int SetPolylineInfo(const std::int64_t* points, std::int64_t count, unsigned kind, KxFeedback& feedback, int undo);
    /// Every hole goes (the rows hidden in them are shown again), with undo; 0 when the model has none.
    int RemoveAllHoles(int undo);
    /// Every breakline goes, with undo; 0 when the model has none.
    int RemoveAllRidges(int undo);

    /// The outer border through the row goes (keep: its lines stay as breaklines), with undo. 1 when done.
    int RemoveBorder(std::int64_t row, int undo, int keep);
    /// Every outer border goes and the rows hidden outside are shown (keep: the border lines stay as
    /// breaklines), with undo. 1 when done.
    int RemoveAllBorders(int undo, int keep);
    /// The hole through the row goes, with undo. 1 when done.
    int RemoveHole(std::int64_t row, int undo);

    /// Moves the outer border inwards across the triangle at the row (KxDtmBase::IndentBorderLine), with undo. 1 when
    /// a line changed; 0 without a valid model or for a row that is no border side.
    int IndentBorderLine(std::int64_t row, int undo);

    /// The breakline through the row goes, with undo: the row and, at each end while exactly one visible
    /// breakline goes on from there, the rows that continue it lose the breakline bit. points (may be null)
    /// receives the project indices of the chain's points in running order. 0 when the row is no visible
    /// breakline.
    int RemoveRidge(std::int64_t row, int undo, std::vector<std::int64_t>* points);

    /// Copies what the row belongs to (its outer border or hole ring, its breakline, or the line alone) into the
    /// project as a polyline in one undo step, with the name and object type of the feedback's decision. 1 when
    /// the polyline was added; 0 for a model of fewer than 3 points, a row outside the table, no name chosen or a
    /// ring that is open.
    int CopyLineToDatabase(std::int64_t row, KxFeedback& feedback);

    /// Exchanges the diagonal at the row (the other diagonal of the quadrilateral of its two triangles), with
    /// undo; changed (may be null) grows by the four corners. A refused exchange beeps and gives 0.
    int ExchangeDiagonale(std::int64_t row, KxRect* changed, int undo);

    /// Hides or shows the rows against the closed ring of point numbers (from 1), with undo: a = 1 hides the
    /// rows inside as a hidden area (0x20); with a = 0 the closed holes whose first side lies inside the ring go
    /// first, then b = 1 shows the rows inside that were hidden outside the border and b = 0 hides the rows
    /// outside (0x10), which also lose the border bit. A row counts where its first point lies when that is not on the
    /// ring, else where its second point lies, else where the line lies. 1 when the pass ran through; 0 for a model of
    /// fewer than 3 points, a ring that cannot be classified or a stop (the rows changed so far stay changed
    /// and are not recorded).
    int HideAreaOfPolyline(const std::int64_t* ring, std::int64_t count, unsigned a, unsigned b, KxFeedback& feedback,
                           int undo);

    /// The next triangle of the model (point numbers from 1, ascending) from the facade's cursor; restart sets
    /// the cursor before the first line. Each triangle is given once, from the line of its two lower points.
    /// 0 when the model is not valid or every triangle was given.
    int GetTriangle(std::int64_t* a, std::int64_t* b, std::int64_t* c, int restart);

    // ---- Building -----------------------------------------------------------------------------------------

    /// Gives the terrain-model flag to the project points (the selected ones only with selectedOnly) that have
    /// a position and a height; says how many selected points were left out and when fewer than 3 result. The
    /// number of model points; 0 without points.
    std::int64_t SelectDtmPoints(int selectedOnly, KxFeedback& feedback) override;

    /// Triangulates the project points (indices into the store) with the core's method; they alone are the
    /// model's points afterwards. 1 on success. The new-model task records it (kind 18: position the count,
    /// before the method, after the size of the model before (KxDtmModelSnapshot) that follows the indices in the
    /// data block, 0 for none; data made with ::operator new).
    int Triangulate(const std::int64_t* indices, std::int64_t count, int method, KxFeedback& feedback) override;
    /// KxDtmContourTracer over the model (KxDtmFacadeContourTrace.cpp).
    std::vector<std::vector<std::array<double, 2>>> TraceContours(const double form[8], double level,
                                                                  KxFeedback& feedback) override;

    // ---- the face's plan generation (KxDtmFacadePlanLines.cpp) ----
    std::int64_t CountLines(const int enable[4]) override;
    void ClearLineMarks() override;
    int GetDtmLines(int kind, std::vector<std::int64_t>& points) override;
    int GetModelPoint(std::int64_t index, double* x, double* y, double* z) const override;
    int DrawTriNoInPlan(KxDrawBase& sheet, double textHeight, KxFeedback& feedback, double start, double range,
                        int attribute) override;
    using KxDtmFacadePlan::GetColorGradientAreas;
    using KxDtmFacadePlan::GetContourLines;
    using KxDtmFacadePlan::GetTriangleShading;
    std::int64_t GetContourLines(const double form[8], double level, PlanContours& lines, KxFeedback& feedback,
                                 double start, double range) override;
    std::vector<double> GetContourHeights(double density) override;
    std::vector<std::uint32_t> GetContourCategories() override;
    std::int64_t GetGradientStepCount() const override;
    int GetViewShadingMode() const override;
    std::int64_t GetColorGradientAreas(const double form[8], const KxRect& rect, double density, PlanAreas& out,
                                       int restart, KxFeedback& feedback, double start, double range) override;
    std::int64_t GetTriangleShading(const double form[8], const KxRect& rect, PlanAreas& out, int restart,
                                    KxFeedback& feedback, double start, double range) override;
    std::uint32_t GetViewSlopeColor() const override;
    void SetContourHeights(const std::vector<double>& heights, const std::vector<std::uint32_t>& categories) override;
    double GetGradientStep() const override;
    int GetViewShadingClasses() const override;
    std::int64_t ExtendRidgeLines() override;
    void ResetRidgeLines() override;

    /// Forces each segment of the sequence of point numbers (from 1) into the triangulation, with undo;
    /// progress from start over span (percent), a stop ending it as a failure. 1 when every segment went in.
    /// `bordersRemoved` (may be null) becomes 1 when a segment crossed the outer border and the borders went, else 0.
    int TriangulatePolyline(const std::int64_t* points, std::int64_t count, KxFeedback& feedback, double start,
                            double span, int undo, int* bordersRemoved = nullptr);

    // ---- Volumes --------------------------------------------------------------------------------------------

    /// Cut and fill of this model (the later survey) against the earlier one (null: the horizontal plane at the
    /// options' height): the borders to respect are checked first (a failing one is shown with its reason), the
    /// lists go to the report writer (null: none), and the result is put to the user with the question whether a
    /// difference model is to show it; unless the user cancels there, the zero lines become polylines "Schnittlinie"
    /// of the project when the choice asks for them (ApplyCutLines). 1 when the run went to its end (also when
    /// cancelled at the question), 0 without a valid model, with an invalid border, a stopped run, no volume at all
    /// or a cut line that could not be made.
    int BuildDifferenceModel(KxDtmFacade* earlier, const KxDtmVolumeOptions& choice, KxFeedback& feedback,
                             KxReports* reports);

    // ---- Cuts with 3D objects (KxDtmFacadeIntersections.cpp) ---------------------------------------------------

    /// The piercing points of the spatial line from (x, y, z) with the bearing and zenith angle (gon): distances
    /// along the line (m) kept in ascending order and their hit kinds (10 visible, 11 hidden outside, 12 in a
    /// hole; hidden ones only with includeHidden), against the terrain raised by the shift (m). The arrays are
    /// appended to. The number of distances; 0 without a valid model (arrays untouched).
    std::int64_t IntersectLine(double x, double y, double z, double bearing, double zenith, KxDoubleArray& distances,
                               KxIntArray& kinds, double shift, int includeHidden) override;
    /// The polylines along which the spatial plane (20 values: base point, U, V and main vectors, four boundary
    /// corners (u, v)) cuts the terrain raised by the shift: vertices to x, y, z, after each polyline the vertex
    /// total to ends and a 1 to kinds; with bounded only cuts reaching inside the boundary. The number of
    /// polylines; 0 without a valid model (arrays untouched).
    std::int64_t IntersectPlane(const double plane[20], KxDoubleArray& x, KxDoubleArray& y, KxDoubleArray& z,
                                KxIntArray& ends, KxIntArray& kinds, double shift, int includeHidden,
                                int bounded) override;

    // ---- Sections along alignments (KxDtmFacadeSections.cpp, over KxDtmSections) -------------------------------

    /// The cross section of the model at the station of the alignment (profile of type 3 for the alignment's name
    /// at the profile station): points where it crosses the model lines of the kinds (outer border, hole,
    /// breakline, ordinary) and at the offsets (ascending, m, positive to the right), each of 16 blank characters'
    /// name, validity 7 and the object information, heights raised by the shift (m); the hidden switch leaves
    /// hidden lines uncut and hidden positions out. Progress to the feedback from start over span (percent). The
    /// new profile, the caller's; none without a valid model, for a station the alignment cannot place with the
    /// mode, when stopped or with at most one point.
    std::unique_ptr<KxProfile> InterpolateCrossSection(KxAxes* axes, const KxAxis& axis, double station,
                                                       double profileStation, const std::vector<double>& offsets,
                                                       const int kinds[4], int hidden, const tag_OBJINFO* info,
                                                       double shift, int mode, KxFeedback& feedback, double start,
                                                       double span);
    /// The long profile of the model along the parallel at the offset of the alignment (type 2, linked) between
    /// the first and last of the stations (all of it with fewer than two): points where it crosses the chosen
    /// model lines and at the stations (mode 0: only those on the alignment; 1: also extrapolated), as above.
    /// success receives 0 when stopped or a point is refused, 1 with a profile. The new profile, the caller's; none
    /// without a valid model, on failure or with at most one point.
    std::unique_ptr<KxProfile> InterpolateProfile(KxAxes* axes, const KxAxis& axis, const std::vector<double>& stations,
                                                  double offset, const int kinds[4], int hidden,
                                                  const tag_OBJINFO* info, double shift, int mode, KxFeedback& feedback,
                                                  double start, double span, int* success);

    // ---- Slope constructions (KxDtmFacadeSlopes.cpp, over KxDtmSlopeSection, KxDtmExcavation,
    //      KxDtmSlopeConstruction) -------------------------------------------------------------------------

    /// The daylight line of the base's slopes against the model (or its fixed height) in the mode of
    /// KxDtmSlopeSection (0 build, 1 check, 2 preview, 3 vertices only); 1 only in build mode when the whole line was
    /// built and does not cross itself (said through the feedback).
    int GetSlopeSection(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line, KxFeedback& feedback);
    /// A new project with its model of the pit (kind 1 "Baugrube"), deposit (2 "Deponie") or terrace (else
    /// "Terrasse") on the base; new points named from `name` (the next free name handed back) with the object
    /// type. 1 when the project was made.
    int BuildExcavation(const KxDtmSlopeBase& base, QString& name, tag_OBJINFO info, int mode, int kind,
                        KxDtmDaylightLine& line, KxFeedback& feedback);
    /// The slope section of the base into this project (one undo step) or, with newProject, into a new project
    /// "Boeschung" with its model. 1 when written.
    int BuildSlopeSection(const KxDtmSlopeBase& base, int newProject, QString& name, tag_OBJINFO info, int mode,
                          KxDtmDaylightLine& line, KxFeedback& feedback);

    // ---- Undo and redo ------------------------------------------------------------------------------------

    /// Replays one record of the model's kinds 18 to 24 backwards (undo) or forwards; the model is then the one
    /// before (after) the edit. 1 when applied, 0 for a record that does not fit the model.
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;

    // ---- Task functions -----------------------------------------------------------------------------------

    /// The direct commands of the project window, with the call's feedback: "ConnectPoint" and "RemovePoint" (the
    /// point of the index, with undo), "RemovePoints" (the selected model points), "Check", "DeleteContents"
    /// (with the notice that it cannot be undone), "RemoveBorder", "RemoveHole" and "RemoveRidge" (the active
    /// model line's, with undo), "RemoveAllBorders", "RemoveAllHoles", "RemoveAllRidges" (with undo) and
    /// "CopyLineToDatabase" (the active model line's). Any other function is not available.
    KxTaskDialog* RunTask(KxTaskCall& call) override;
    /// The 0-based row of the project's active item when it is a model line inside the table; -1 otherwise.
    std::int64_t ActiveRow() const;
    /// The store indices of the project's selected points that are model points.
    std::vector<std::int64_t> SelectedModelPoints() const;

    // ---- Modified state -------------------------------------------------------------------------------

    /// 1 marks the model changed, 0 saved; the project's record kinds of the model follow.
    void SetModified(int modified) override;
    void SetFileName(const QString& path) override;
    /// The model's line table follows the new order of its points.
    void UpdateIndices(const std::int64_t* map) override;

    // ---- Heights and checks ---------------------------------------------------------------------------

    /// The plane height at (x, y) (tolerance 0.001 m): 1 in the model (visible or hidden part), else 0 (z then
    /// untouched for a model that is not valid).
    int GetElevation(double x, double y, double* z) const override;
    /// The structural check with reporting, tolerance 0.001 m; 1 without a model proper.
    int Check(KxFeedback& feedback);
    /// The project index of the first point of the active item when that is a model line inside the table
    /// (item type 2); -1 otherwise.
    std::int64_t GetActivePoint() const;

    // ---- Geoid model and soundings (KxDtmFacadeSurvey.cpp: KxDtmGeoid, KxDtmSoundings) --------------------

    /// Triangulates a model over a point array of geoid undulations (x, y and the undulation as z) once, from
    /// scratch: of points closer than 0.1 m only the first in array order enters it. 1 when the triangulation
    /// succeeded; 0 without a model proper, with 2 points or fewer (also after the merge; the model stays empty) or
    /// a failed triangulation.
    int TriangulateGeoid(KxFeedback& feedback) override;
    /// The undulation (m) at (x, y): inside the triangulation the plane height (in a hidden part too), outside it
    /// that of the nearest hull side. 1 when a value was found; 0 when the model is not valid or the position lies
    /// on a degenerate triangle (undulation then untouched).
    int GetUndulation(double x, double y, double* undulation) const override;
    /// The maker of KxDtm::MakeGeoid: a model of its own over the point array.
    static std::unique_ptr<KxDtm> MakeGeoidModel(KxPointArray& points);
    /// The tide correction of the project's points (dialog "Pegelbeschickung" through the feedback), added to their
    /// heights with undo. 1 when corrections were applied; 0 for a model without project, a project without points
    /// with heights, a cancelled dialog, no corrections or a list that does not fit the project. The integer has no
    /// effect.
    int CorrectTidalEffect(int unused, KxFeedback& feedback);
    /// The point filter of the project's soundings (dialog "Punkte filtern" through the feedback), with user slot 2
    /// of every point cleared first. 1 when the dialog ended with OK; 0 for a model without project, a project
    /// without points or a cancelled dialog.
    int FilterPoints(KxFeedback& feedback);

    // ---- Points joining and leaving -----------------------------------------------------------------------

    /// Joins the project point to the model in one undo group (undo set); 0 for a model point or a failure.
    int ConnectPoint(std::int64_t index, int undo, bool report, KxFeedback& feedback) override;
    /// Takes the model point out in one undo group (undo set); 0 for a point outside the model or a failure.
    int RemovePoint(std::int64_t index, int undo, KxFeedback& feedback) override;
    /// Takes many project points out at once. The removal records no undo, so the user confirms it first; a
    /// removal marks the model modified and empties the project's undo memory, whose records no longer fit. 1
    /// when a point was removed, 0 when none was or the user declined.
    int RemoveSelPoints(const std::int64_t* indices, std::int64_t count, KxFeedback& feedback) override;

    // ---- View settings and drawing (KxDtmFacadeView.cpp) ------------------------------------------------

    /// The view settings; the four project-file texts read and write them.
    KxDtmViewSettings& GetViewSettings() { return m_view; }
    /// The view settings with the line view loaded (when it is not yet) from the program's settings.
    KxDtmViewSettings& LineViewSettings();
    QString GetLineViewParams() const { return m_view.GetLineViewParams(); }
    void SetLineViewParams(const QString& text) { m_view.SetLineViewParams(text); }
    QString GetContourViewParams() const { return m_view.GetContourViewParams(); }
    void SetContourViewParams(const QString& text) { m_view.SetContourViewParams(text); }
    QString GetGradientViewParams() const { return m_view.GetGradientViewParams(); }
    void SetGradientViewParams(const QString& text) { m_view.SetGradientViewParams(text); }
    QString GetSlopeViewParams() const { return m_view.GetSlopeViewParams(); }
    void SetSlopeViewParams(const QString& text) { m_view.SetSlopeViewParams(text); }
    /// 1 when the gradient is a table, else 0; the gradient step as stored.
    int GetColorGradientMode() const { return m_view.gradientTableMode == 1 ? 1 : 0; }
    double GetColorGradientDist() const { return m_view.gradientStep; }
    /// The shading mode; classes (may be null) receives the number of slope classes in mode 1, else 0.
    int GetShadingMode(int* classes) const;
    /// Switches fast drawing on for a model of 50000 points or more with an outer border.
    void CheckFastDraw();

    // ---- The view dialogs (KxDtmFacadeViewDialogs.cpp): each a decision through the feedback ----------------

    /// The line-view dialog with the current colours and flags (when loaded). On OK fast drawing goes off and the
    /// line view is the one the dialog stored; 1 when confirmed, 0 when cancelled.
    int AskViewColors(KxFeedback& feedback) override;
    /// The contour view dialog (an automatic interval put in as its step) with the density factor (the
    /// project's size 9, which receives the dialog's factor on OK). 1 when confirmed; 0 when cancelled or the
    /// model is not valid.
    int AskContourColors(double& density, KxFeedback& feedback) override;
    /// The gradient dialog (an automatic step put in as its step) with the density factor (the project's size
    /// 10, which receives the dialog's factor on OK, thinned by the density check with the user told); hill shading
    /// (mode 2) when its box is ticked, else mode 0.
    /// 1 when confirmed; 0 when cancelled or the model is not valid.
    int AskGradientColors(double& density, KxFeedback& feedback) override;
    /// The density check of the ramp: a density factor giving more than 1500 classes over the model's height range
    /// is thinned (KxDtmGradient::ThinnedDensity); with ask the user is told the new factor and step. The factor to
    /// use (the given one for a table, an automatic step or a model without height range).
    double CheckColorGradient(double density, int ask, KxFeedback& feedback);
    /// The slope dialog with the slope colour, shading mode and classes. 1 when confirmed, 0 when cancelled.
    int AskSlopeColors(KxFeedback& feedback) override;
    /// Colours for VIS-All: kind 0 the other lines, 3 the breaklines (as stored), 1 the equidistant and 2 the
    /// individual contours (through the contrast, null: as stored; 0 when that kind is off); other kinds 0.
    std::uint32_t GetVISAllColor(unsigned kind, const std::function<std::uint32_t(std::uint32_t)>& contrast) const;

    /// The legend pages of the colour gradient with the density factor (the project's size 10) and of the slope
    /// shading with the angle step in gon (KxDtmLegend); none for a model that is not valid.
    std::vector<KxDtmLegendPage> GetColorGradientLegend(const KxDtmLegendFrame& frame, double density,
                                                        int classesPerRow, int decimals);
    std::vector<KxDtmLegendPage> GetSlopeShadingLegend(const KxDtmLegendFrame& frame, double angleStep, int decimals,
                                                       const KxDtmLegend::AngleText& angleText);

    /// The model lines and, when shown, the triangle numbers. 1 when drawn (at once for a model that is not
    /// valid), 0 when stopped.
    int Draw(const View& view, const KxDtmLineRequest& request);
    /// The contour lines of the settings with the density factor (the project's size 9). 1 / 0 as Draw.
    int DrawContourLines(const View& view, double density) override;
    /// The colour gradient with the density factor (the project's size 10), a dense ramp thinned first; with
    /// shading mode 2 hill-shaded. 1 / 0 as Draw.
    int DrawColorGradient(const View& view, double density) override;
    /// The slope shading with the vertical exaggeration (stored in the settings). 1 / 0 as Draw.
    int DrawSlopeShading(const View& view, double exaggeration) override;
    /// The project view's model lines: all lines, the active row highlighted, numbers of the size factor.
    int DrawLines(const View& view, std::int64_t active, double numberSize) override;
    void SetViewParams(const QString& key, const QString& text) override;

    /// The contour lines of a geoid model: equidistant lines at the automatic step of the density factor in the
    /// colour (0x00BBGGRR). 1 / 0 as Draw.
    int DrawGeoidContourLines(const View& view, std::uint32_t color, double density) override;
    /// The colour gradient of a geoid model: the ramp of the base colour at the automatic step of the density
    /// factor, without table and shading. 1 / 0 as Draw.
    int DrawGeoidColorGradient(const View& view, double density, std::uint32_t base) override;

    /// The area list and the short and detailed slope lists (over the view settings' slope classes) of a valid
    /// model into the report writer, under the project's name.
    void ListArea(KxReports& reports);
    void ListSlopesShort(KxReports& reports);
    /// The area of the part of a valid model inside the polygon of point numbers (from 1), listed by the list mode
    /// (KxDtmPolygonAreaList; 0 nothing, 1 a single area, other values one of a series) under the project's name
    /// into the report writer; result receives ring plan length, plan area, ring surface length and surface area
    /// (0 for a model that is not valid). 1.
    int CalculateArea(const std::int64_t* polygon, std::int64_t count, int excludeHidden, const QString& title,
                      double result[4], int listMode, KxReports* reports, KxFeedback& feedback);
    /// The same area with the plan distances reduced into the project's reference system (ReducePoint with the
    /// mode), without lists. 1.
    int CalculateAreaReduc(const std::int64_t* polygon, std::int64_t count, int excludeHidden, double result[4],
                           KxDatum& datum, int mode, KxFeedback& feedback);
    /// The target (x, y) moved along the line from the point (x, y, z): the plan distance reduced by the datum to
    /// the ellipsoid (the projection's scale taken off, no height correction: mode 1) and, unless the mode is 1,
    /// scaled from the zero level to the height (the terrain horizon).
    static void ReducePoint(const double point[3], double target[2], double height, KxDatum& datum, int mode);
    /// The slope list of a valid model after the slope classes were asked (dialog "DGM-Neigungsklassen" through
    /// the feedback): the chosen classes go to the view, then the detailed list or the short one as chosen. 1 when
    /// listed, 0 when the model is not valid or the user cancelled.
    int ListSlopes(KxReports& reports, KxFeedback& feedback);
    int ListSlopes(KxFeedback& feedback) override;
    void ListSlopesDetailed(KxReports& reports);

private:
    friend class KxDtmFacadePlan;

    void Init(KxPointArray* points);
    /// The program's services, asked at each use: the report writer of the lists, the core settings, the position
    /// tolerance and the file-format registry that the facade hands its computations.
    static KxCoreServices& Services();
    /// The program's settings chain the view dialogs store their choices in; null without the program.
    static KxPersistence* ViewStore();
    /// The model proper when it holds more than 2 lines, else null.
    KxDtmBase* ValidBase() const;
    /// The info word of the 0-based row; -1 for a row outside the table or a model that is not valid.
    std::int64_t RowInfo(std::int64_t row) const;
    int ContentBit(unsigned bit) const;
    /// The trimmed name of the model point (number from 1).
    QString PointName(std::int64_t number) const;
    /// Clears the bit from every row, with undo; a row that carries also loses also and the hidden-outside bit
    /// too. 1 when a row changed.
    int ClearInfoBits(std::int64_t bit, std::int64_t also, int undo);
    /// The project's undo memory when undo is set, else null.
    KxUndoMemory* UndoMemory(int undo) const;
    /// Opens an undo group when undo is set and the project has a memory; false when the user declined to go on.
    bool StartGroup(int undo, std::int64_t size);
    void CloseGroup(int undo);
    /// Writes the (1-based line, new word) pairs; with an undo memory as one record of the former words.
    void ApplyInfos(const std::vector<std::int64_t>& changes, KxUndoMemory* undo);
    /// The position of the row against the ring of classified model points (see HideAreaOfPolyline).
    int RowPosToRing(const std::int64_t* row, const std::vector<std::int64_t>& classes, const std::int64_t* ring,
                     std::int64_t count) const;
    /// The new word of a row at the position for HideAreaOfPolyline's a and b; the word itself when unchanged.
    static std::int64_t HiddenInfo(std::int64_t info, int position, unsigned a, unsigned b);
    /// HideAreaOfPolyline inside its undo group.
    int HideRows(const std::int64_t* ring, std::int64_t count, unsigned a, unsigned b, KxFeedback& feedback,
                 KxUndoMemory* memory);
    /// Drops every closed hole whose first side lies inside the ring, with undo.
    void RemoveHolesInside(const std::int64_t* ring, std::int64_t count, KxUndoMemory* undo);
    /// The project's name for the lists and messages (empty without a project).
    QString ProjectName() const;
    /// Checks the outer border without the visibility test; a failing one is shown in the format (project name,
    /// reasons). True when sound.
    bool BorderIsSound(const QString& format, KxFeedback& feedback);
    /// Triangulate without marking the model changed.
    int BuildOf(const std::int64_t* indices, std::int64_t count, int method, KxFeedback& feedback);
    /// kind 18: undo gives the model before back (empties the model when none was recorded), redo triangulates the
    /// recorded points again.
    int ReplayTriangulation(const tagUNDORECORD& record, bool undo);
    /// Whether to go on after the answer to the save question: "Ja" saves (to the file name), "Nein" gives up.
    bool GoOnAfterSaveAnswer(std::int64_t answer, KxFeedback& feedback);
    /// After the lines changed: the content cache recomputed on demand, the active item cleared; an edit that
    /// recorded into the undo memory is modified through its records, any other marks the model changed.
    void LinesChanged(const KxUndoMemory* undo);
    /// Gives the model emptied for a load that failed its points and rows back (nothing for an empty content);
    /// the modified state stays as it is.
    void RestoreContent(const KxDtmFileContent& previous, KxFeedback& feedback);
    /// The one row through the point number whose info masked with the mask is the breakline bit (a visible
    /// breakline, not cleared or marked yet); -1 when there is none or more than one.
    std::int64_t SoleRidgeAt(std::int64_t number, std::int64_t mask) const;
    /// The point numbers of the visible breakline through the row, up to where it forks at each end.
    std::vector<std::int64_t> BreaklineChain(std::int64_t row);
    /// The point numbers of what the row belongs to: its outer border or hole ring (closed; empty when the ring
    /// is open), its breakline, or its two points.
    std::vector<std::int64_t> LinePoints(std::int64_t row);
    /// The result of a change of the core (1 done): the model changed when it is 1.
    int Changed(int result, const KxUndoMemory* undo);

    KxProject* m_pProject = nullptr;   ///< not owned
    KxPointArray* m_pPoints = nullptr; ///< not owned
    std::unique_ptr<KxDtmBase> m_pBase;
    mutable int m_nContent = -1;
    /// The triangle cursor: the 0-based row and its side (2 or 3) offered next.
    std::int64_t m_triangleRow = 0;
    int m_triangleSide = 2;
    KxDtmViewSettings m_view;

public:
    /// The area list of a valid model into the program's list file, which then shows.
    void ListArea() override;
    /// Heights of the model for the project's points that the user chooses (dialog "Höhen für Lagepunkte" through
    /// the feedback: the active point, the selected ones, those of them without height or all without height; in
    /// the visible model only; with a list "Dtm.CompletePlanePoints"), each through the project in one undo group.
    /// 1 when a point got a height; 0 when none did (said so), the model is not valid or the user cancelled.
    int CompletePlanePoints(int unused, KxFeedback& feedback);
    /// The same with the report writer of the list (may be null: no list); listed tells whether the list was
    /// written.
    int CompletePlanePoints(KxReports* reports, KxFeedback& feedback, bool* listed);
    /// The measured heights of the project's points that the user chooses (dialog "Höhendifferenz zu DGM" through
    /// the feedback: the active point, the selected ones or all with height, model points left out) against the
    /// model, listed ("Dtm.HeightDiffToDtm") with the triangle and slope class at each and the point's object code
    /// and attributes (as many as the core setting of attributes says). 1 after a run (also when nothing was
    /// listed, said so), 0 when the model is not valid or the user cancelled.
    int HeightDiffToDtm(KxFeedback& feedback);
    /// The same with the report writer of the list (may be null: no list); listed tells whether it was written.
    int HeightDiffToDtm(KxReports* reports, KxFeedback& feedback, bool* listed);

    // ---- The user's own line and contour commands --------------------------------------------------------
    /// The kind of the row's line as the user edits it (dialog "DGM Linie" through the feedback); a new word is
    /// stored with undo (undo set). 1 when the row changed; 0 for a model that is not valid, a row outside the
    /// table, Cancel or the same word.
    int EditLineInfo(std::int64_t row, int undo, KxFeedback& feedback);
    /// One contour of the model into the project (dialog "Höhenlinie generieren" through the feedback: the level
    /// within the visible height range, the point-name mask, the polyline name, the object type): a point of the
    /// level's height for every vertex, numbered across the polylines through the mask, and a polyline of the name
    /// through them, points and polylines of the object type, in one undo group. 1 when made (a point the project
    /// refuses ends the creation there); 0 for a model that is not valid, a project-less model, Cancel, or no contour
    /// at the level (said so).
    int ContourToLine(KxFeedback& feedback);
    /// The list of the model (dialog "DGM listen" through the feedback: points in the order chosen, lines,
    /// triangles) into the program's list file, which then shows. 1 when listed; 0 for a model that is not valid,
    /// Cancel, a stop or no section written.
    int List(KxFeedback& feedback) override;
    /// The same into the report writer (not shown).
    int List(KxReports& reports, KxFeedback& feedback);

    // ---- Height grids (KxDtmFacadeGrids.cpp) -----------------------------------------------------------------
    /// The grid's nodes that the model covers (KxDtmGrid::CalcGridPoints) as points of a new empty project of the
    /// program, whose view is locked meanwhile; its point symbols are switched off, and from 250000 points on its
    /// names and points too. 1 on success; 0 for a model that is not valid, an unusable grid, no new project, a
    /// failure or a stop (the points added so far stay in the new project).
    int CalcGridPoints(const KxDtmGridDefinition& grid, bool insideOnly, double shift, const KxDtmGridSurface& surface,
                       const tag_OBJINFO* info, KxFeedback& feedback);
    /// The grid as 3D faces in the DXF file (KxDtmGrid::DrawDxfGrid); 0 for a model that is not valid.
    int DrawDxfGrid(const QString& path, const KxDtmGridDefinition& grid, bool insideOnly,
                    const KxDtmGridSurface& surface, double exaggeration, KxFeedback& feedback);

    // ---- Legends on page sheets (KxDtmFacadeLegends.cpp) -------------------------------------------------------
    /// The gradient legend (GetColorGradientLegend with the project's gradient density) and the slope legend
    /// (GetSlopeShadingLegend, angles in gon) laid out in the free rectangle of the program's pages: boxes as filled
    /// areas on the layer, texts of the height. The number of pages started; 0 for a model that is not valid or
    /// without pages. A refused element ends the legend.
    int DrawColorGradientLegend(const QString& title, const QString& layer, double textHeight, double rowHeight,
                                int classesPerRow, int decimals) override;
    int DrawSlopeShadingLegend(const QString& title, const QString& layer, double textHeight, double rowHeight,
                               double angleStep, int decimals) override;

    // ---- Queries (KxDtmFacadeQueries.cpp) -----------------------------------------------------------------------
    /// The model point's (index from 0) name of at most 16 characters, with its coordinates and object information
    /// (null outputs skipped); empty and nothing written outside the model. The integer has no effect.
    QString GetPoint(std::int64_t index, double* x, double* y, double* z, tag_OBJINFO* info, int unused) const;
    /// The height range (m) of the visible model points (KxDtmBase::GetMinMaxElevation); 0 for a model that is not
    /// valid.
    int GetMinMaxHeight(double* minimum, double* maximum) const override;
    /// The 0-based row of the nearest line (KxDtmBase::GetNearestLine): type 2 among all kinds, any other among the
    /// kinds the view's line settings show; -1 when none, the model is not valid or the view shows no kind.
    std::int64_t GetNearestLine(double x, double y, double tolerance, int type, std::int64_t start) const override;
    /// The signed perpendicular distance (m) of (x, y) from the row's line and the foot clamped onto it; 0 for a
    /// model that is not valid.
    double GetNearestPos(std::int64_t row, double x, double y, double* footX, double* footY) const;

    // ---- Difference models (KxDtmFacadeDifference.cpp) --------------------------------------------------------
    /// The gradient of a difference model: with heights on both sides of 0 a signed table (below the lowest
    /// height no colour, then the automatic step's levels from the complement of the base colour through white at
    /// 0 to the base colour, at most 1500 levels, the highest height last; its colour becomes the base colour);
    /// with heights on one side only the automatic ramp of the automatic step (at least 0.001 m). A shading mode
    /// other than hill shading becomes automatic. Nothing for a model that is not valid.
    void SetColorGradient();

private:
    /// The answers to the question after the volumes: stop the run, no difference model, one as the choice says
    /// (or without asking), one without new points.
    enum class DifferenceAnswer
    {
        kStop,
        kNone,
        kAsChosen,
        kWithoutNewPoints
    };
    /// The question after the volumes (the list finished first) whether a difference model is to show them: "Ja"
    /// as chosen, "Ohne DM-Punkte" confirmed once more (declined: none), "Nein" none; "Abbrechen" or a closed box
    /// stops the run.
    DifferenceAnswer AskForDifferenceModel(KxDtmVolumeList& list, const KxDtmVolumeTotals& totals,
                                           KxFeedback& feedback);
    /// The chains of cut segments as polylines "Schnittlinie" of the project in one undo group, through its points
    /// within the tolerance or new points "DM 1", "DM 2", ... 1 when done (also without chains), 0 when a point was
    /// refused.
    int ApplyCutLines(const std::vector<std::vector<KxPoint3D>>& chains, KxFeedback& feedback);
    /// The difference model of the run as a new project of the program (KxDtmFacadeDifference.cpp): named
    /// "Volumenmodell" after a run with lists, else "Differenzmodell", its view locked meanwhile; its points and
    /// model made by the difference (KxDtmDifference), the model shown with its signed gradient, the project marked
    /// modified; a forcing that failed is summed up in the error file. 1 when the model was built; 0 without a new
    /// project, when a point was refused, the progress was stopped while the points were taken, or fewer than
    /// three points or no triangulation resulted.
    int MakeDifferenceModel(KxDtmDifference& difference, bool listed, KxFeedback& feedback);
    /// The project's size item of the gradient's density factor.
    static constexpr unsigned kGradientDensityItem = 10;
    /// The pages of the layout on the program's pages (see DrawColorGradientLegend).
    int PutLegend(const QString& title, const QString& layer, double textHeight, double rowHeight,
                  const std::function<std::vector<KxDtmLegendPage>(const KxDtmLegendFrame&)>& layout);
};
