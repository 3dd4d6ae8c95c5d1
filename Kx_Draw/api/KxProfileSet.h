#pragma once
// KxProfileSet: what a drawing sheet needs of the profile plan it shows. The profile plans live in another
// library; they implement this interface, and a sheet made for a profile plan calls it to redraw itself, to
// tell the plan's own elements from the ones the user added, to step through the plan's undo memory, to learn
// which profile a selected element stands for, and to read and set the plan's layout file. The drawing document
// asks it more: its kind and state, its exchange of profiles with the projects, and the edits of the profile
// editing dialogs, which it forwards to the sets of a selection of sheets. A plan that cannot do an operation
// answers 0 (failure) or nothing.
//
// UI thread only.

#include <QString>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxAxes;
class KxIntArray;
class KxPoint;
class KxRect;
#include <set>
#include <vector>

class KxAxis;
class KxIntArray;
class KxPoint;
class KxCoorBase;
class KxDoubleArray;
class KxDrawSheet;
class KxIntArray;
class KxLine;
class KxObjectType;
class KxPattern;
class KxPoint;
class KxProfParam;
class KxProfileSheetFace;
class KxProfile;
class KxProject;
class KxReports;
class KxSCS;
class KxSheetFace;
class KxUIntArray;
class KxUndoMemory;
struct PTPROF;
struct tagDRAWDESC;
struct tagPROFBAND;
struct tag_OBJINFO;
class QPoint;
namespace kxw
{
class Wnd;
}

class KxProfileSet
{
public:
    /// GetType of the cross sections that the profile construction works on.
    static constexpr int kCrossSections = 3;

    virtual ~KxProfileSet() = default;

    /// The face of the sheet through which a plan of another library draws on it (null for null).
    static KxSheetFace* SheetFaceOf(KxDrawSheet* sheet);
    /// The operations with which such a plan builds the sheet (null for null).
    static std::unique_ptr<KxProfileSheetFace> ProfileSheetFaceOf(KxDrawSheet* sheet);

    /// The station text of a text row by the rows of the layout's table of `kind` (band: the band of kind 1) into
    /// `text`: none when the text height (row 18) is below 0.01, else written with the digit layout of row 19 and
    /// the decimals of row 20 - the tens of the layout choose kilometres and metres ("1+000") or hectometres and
    /// metres ("1+00"), its units how many places of the integer part are kept; a layout and decimals that add up
    /// to 0 or less write the station less `base`; row 21 set writes the absolute value; `zeroShift` is subtracted
    /// last. The length of the text.
    static int FormatStation(double station, const KxProfParam* layout, int kind, int band, QString& text, double base,
                             double zeroShift);
    /// The station in the digit layout of `code` (tens: plain, kilometres "+" metres, hectometres "+" metres; units:
    /// the places of the integer part kept, all for 0) with `decimals` decimals.
    static QString FormatStation(double value, int code, int decimals);
    /// The elevation text into `text`: none when the text height (row 25) is below 0.01, else with the decimals of
    /// row 26, the absolute value when row 27 is set. The length of the text.
    static int FormatElevation(double elevation, const KxProfParam* layout, int kind, int band, QString& text);

    /// Sheet type of the plan (1 profile plan, 2 cross section, 5 layout template).
    virtual unsigned GetPlanType() const = 0;
    /// The identifier of the set (0 none; below 1 marks a mirrored profile).
    virtual int GetID() const { return 0; }
    /// Kind of the set: 1 and 2 long sections, 3 the cross sections the profile construction works on; 0 none.
    virtual int GetType() const { return 0; }
    virtual QString GetPlanName() const = 0;
    virtual void SetTitle(const QString& /*title*/) {}
    /// The layout values with the bands and the object infos of points, lines and texts (each may be null).
    virtual void SetLayout(const double* /*layout*/, tagPROFBAND** /*bands*/, const tag_OBJINFO* /*points*/,
                           const tag_OBJINFO* /*lines*/, const tag_OBJINFO* /*texts*/)
    {
    }
    /// The proposed reference height (m) of the plan, with the lowest and the highest fitting value (each may be
    /// null); 0 here.
    virtual double GetRefHeight(double* lowest, double* highest)
    {
        if (lowest) *lowest = 0.0;
        if (highest) *highest = 0.0;
        return 0.0;
    }
    /// The first and last station (m) that the plan's layout shows; 0 here.
    virtual void GetLayoutMinMaxSt(double* first, double* last) const
    {
        if (first) *first = 0.0;
        if (last) *last = 0.0;
    }
    /// 1 when the set's own copies of the profiles were changed.
    virtual int GetModified() const { return 0; }
    /// 1 when the other set shows the neighbouring profiles of the same run.
    virtual int IsContiguous(const KxProfileSet* /*other*/) const { return 0; }
    /// Per horizon 0 .. 99 a value above 0 when the set has it.
    virtual void GetHorizons(int horizons[100]) const
    {
        for (int i = 0; i < 100; ++i) horizons[i] = 0;
    }
    /// Per Elling position 0 .. 99 a value above 0 when the set has it.
    virtual void GetEllingPos(int positions[100]) const
    {
        for (int i = 0; i < 100; ++i) positions[i] = 0;
    }
    /// 1 when the plan's elements are out of date and the sheet must be drawn again.
    virtual int NeedRedraw() = 0;
    /// Draws the plan into the sheet (its elements replace the sheet's); 0 on failure.
    virtual int Draw(KxDrawSheet* sheet) = 0;
    /// Paper size of the drawn plan in centimetres.
    virtual void GetPlanSize(double* width, double* height) const = 0;
    /// The layout file into `file`; 1 when the plan is drawn with one.
    virtual int GetLayoutFile(QString&) const { return 0; }
    /// Mode 0 standard output, 1 output with the layout file.
    virtual void SetLayoutFile(int, const QString&) {}
    /// The number of profiles the plan shows.
    virtual std::int64_t GetProfileCount() const { return 0; }
    /// 1 for an element the user added to the plan's sheet; the plan's generated elements answer 0.
    virtual int IsAdditionalItem(const tagDRAWDESC* element) const = 0;
    /// 1 while the plan shows the projects' profiles through pointers (connected); 0 while it holds its own copies.
    virtual int HasPtrStatus() const = 0;
    /// The plan takes its own copies of the profiles it shows (disconnects); 1 when it holds copies afterwards, 0
    /// when a copy could not be made.
    virtual int PtrToMem() = 0;
    /// One step of the plan's own undo memory.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual int CanRedo() const = 0;
    /// The plan's undo memory; null when it has none.
    virtual KxUndoMemory* GetUndo() = 0;

    // Exchange with the projects (the profile pool works through these).

    /// The name of the plan's alignment.
    virtual QString GetAxisName() const { return QString(); }
    /// The plan's position: its station (cross sections) or axis distance (other plans), in metres.
    virtual double GetStation() const { return 0.0; }
    /// The profile at the index (0 .. GetProfileCount() - 1).
    virtual KxProfile* GetProfile(std::int64_t /*index*/) const { return nullptr; }
    /// 1 when the plan shows or holds this profile object.
    virtual int HasProfile(const KxProfile* /*profile*/) const { return 0; }
    /// Connects the profile (the plan borrows it); 0 when refused.
    virtual int AddProfPtr(KxProfile* /*profile*/) { return 0; }
    /// Adds a copy of the profile (a connected plan takes its copies first); 0 when refused.
    virtual int AddProfile(KxProfile* /*profile*/) { return 0; }
    /// Takes the profile of the index out of the plan, deleting it when the plan holds copies.
    virtual void RemoveProfile(std::int64_t /*index*/) {}
    /// The plan drops its profiles (deleting its copies when free is set; with free also its undo memory) and
    /// shows pointers again, with none yet.
    virtual void ResetToPtr(int /*free*/) {}
    /// 0 for a plan that was not made from the projects' profiles (a new plan of the drawing).
    virtual int IsFromProject() const { return 1; }
    virtual void SetFromProject(int /*fromProject*/) {}
    virtual void SetID(int /*id*/) {}
    /// Marks the plan for drawing again.
    virtual void SetRedraw(int /*redraw*/) {}
    /// Binds the object types of the plan again (after the object types were reloaded).
    virtual void UpdateObjTypePointers() {}
    /// Asks the cache ahead for what an exchange with the projects (refill, write-back) reads of the plan, one
    /// level of pointers per stage: stage 0 the plan's fields beyond the first two cache lines of the object (which
    /// the caller asked for before), stage 1 the storage those fields point to. Changes nothing; nothing here.
    virtual void PrefetchExchange(int /*stage*/) const {}

    // The bands of the plan: one per source of profiles (a project with an alignment, or an alignment alone).

    /// The number of bands (used set: only those with a project or an alignment).
    virtual int GetBandCount(int /*used*/) const { return 0; }
    virtual KxProject* GetBandBase(int /*index*/) const { return nullptr; }
    virtual KxAxis* GetBandAxis(int /*index*/) const { return nullptr; }
    virtual QString GetBandName(int /*index*/) const { return QString(); }
    /// The band of the alignment, -1 when none has it.
    virtual int GetBandIndex(const KxAxis* /*axis*/) const { return -1; }
    /// Gives the band of the index its project and alignment (name: kept when null); the index, -1 outside.
    virtual int SetBand(int /*index*/, KxProject* /*project*/, KxAxis* /*axis*/, const QString* /*name*/) { return -1; }
    /// The band of the project lets it go and keeps the alignment; 1 when the plan had one.
    virtual int DisconnectBand(KxProject* /*project*/, KxAxis* /*axis*/) { return 0; }

    // Edits of the profile editing dialogs; each writes its messages to the reports and records undo when asked.
    // 0 on failure.

    virtual int AddPointLR(KxProfile*, int, int, const QString&, KxProfile*, int, int, const QString&, int, int, int,
                           int, int*, double*, const QString&, tag_OBJINFO*, void* /*point*/, KxReports*, int)
    {
        return 0;
    }
    virtual int AddProfileLine(KxCoorBase*, int, int, double, double, int, int, KxProfile*, int, int, const QString&,
                               const QString&, tag_OBJINFO*, KxReports*, int)
    {
        return 0;
    }
    virtual int ReplacePoint(KxProfile*, const QString&, double, double, const QString&, tag_OBJINFO*, KxReports*, int)
    {
        return 0;
    }
    virtual int CopyCoverShiftProfileLine(KxProfile*, int, int, KxCoorBase*, int, int, int, double, double,
                                          const QString&, int, KxReports*, int)
    {
        return 0;
    }
    virtual int AddBoundary(KxCoorBase*, int, double, const QString&, const QString&, tag_OBJINFO*, KxProfile*, int,
                            int, const QString&, KxReports*, int)
    {
        return 0;
    }
    virtual int AddStdProfile(KxProfile*, KxCoorBase*, double, double, int, int, tag_OBJINFO*, int, KxProfile*, int,
                              void* /*point*/, KxReports*, int)
    {
        return 0;
    }
    virtual int AddIntersection(KxProfile*, int, int, double, int, KxProfile*, int, int, double, const QString&, int,
                                int, int, double, int, int, const QString&, tag_OBJINFO*, int, int, int,
                                std::uint64_t /*undoGroup*/, KxReports*, int)
    {
        return 0;
    }
    virtual int AddCircle(KxProfile*, int, int, KxProfile*, int, int, int, int, int, int*, double*, tag_OBJINFO*, int,
                          int, void* /*point*/, std::uint64_t /*undoGroup*/, KxReports*, int)
    {
        return 0;
    }
    /// The intersections of line (h1, l1) of p1, raised by shift1, with line (h2, l2) of p2 (raised by shift2 with
    /// shiftMode 1, else shifted to its parallel; restricted to the points of the mask; through a point: the line
    /// through the mask's one point with the gradient), in their order along the first line; extend1 and extend2
    /// set extend a line at both ends. The chosen one (nearest to nearPoint, which then sets side and index, else
    /// side and index: side -1 counts from the beginning, 1 from the end) goes to result with its segments and
    /// segment lines; xs and ys take all of them, parallelMap the vertex map of the parallel. Each output may be
    /// null. The number of intersections.
    virtual int CalcIntersection(KxProfile* /*p1*/, int /*h1*/, int /*l1*/, double /*shift1*/, int /*extend1*/,
                                 KxProfile* /*p2*/, int /*h2*/, int /*l2*/, double /*shift2*/, const QString& /*mask*/,
                                 int /*extend2*/, int /*throughPoint*/, int /*shiftMode*/, double /*gradient*/,
                                 const KxPoint* /*nearPoint*/, int* /*side*/, int* /*index*/, KxPoint* /*result*/,
                                 int* /*segment1*/, int* /*segment2*/, KxLine* /*segmentLine1*/,
                                 KxLine* /*segmentLine2*/, KxDoubleArray* /*xs*/, KxDoubleArray* /*ys*/,
                                 KxIntArray* /*parallelMap*/)
    {
        return 0;
    }
    /// The rounding arc of line (h1, l1) of p1 (kind 0 at the intersection (side, index) with line (h2, l2) of p2,
    /// 1 at a line end with a slope, 2 a ditch, 3 at the vertex) with the sizes of ints and values, into xs and ys
    /// from tangent point to tangent point; corner receives the corner. The number of arc points, 0 for no arc.
    virtual int CalcCircle(KxProfile* /*p1*/, int /*h1*/, int /*l1*/, KxProfile* /*p2*/, int /*h2*/, int /*l2*/,
                           int /*end*/, int /*ellingSide*/, int /*kind*/, const int* /*ints*/,
                           const double* /*values*/, KxDoubleArray* /*xs*/, KxDoubleArray* /*ys*/,
                           KxPoint& /*corner*/, int /*index*/, int /*side*/, const KxPoint* /*vertex*/)
    {
        return 0;
    }
    /// The course that couples horizon h1 of p1 with horizon h2 of p2 (each raised by its shift), following the
    /// upper line (lower 0) or the lower one (lower 1) between their crossings, into points in line order (the
    /// joints named "XS"); 1 when one was built, 0 when a horizon is missing or the two cover the same range.
    virtual int GetConnection(KxProfile* /*p1*/, int /*h1*/, double /*shift1*/, KxProfile* /*p2*/, int /*h2*/,
                              double /*shift2*/, int /*lower*/, std::vector<PTPROF>& /*points*/,
                              KxReports* /*reports*/)
    {
        return 0;
    }
    virtual int RemovePoints(KxProfile*, int, int, const QString&, KxReports*, int) { return 0; }
    virtual int RemoveProfileLine(KxProfile*, int, int, int /*recordUndo*/) { return 0; }
    virtual int RemovePoint(KxProfile*, KxUIntArray&, int /*recordUndo*/) { return 0; }
    virtual int ChangeObjType(KxProfile*, KxCoorBase*, KxObjectType*, int, int, std::uint64_t /*undoGroup*/, int)
    {
        return 0;
    }
    virtual int ConnectProfiles(KxProfile*, int, double, KxProfile*, int, double, int, KxCoorBase*, int, KxReports*,
                                int)
    {
        return 0;
    }
    virtual int AddSCSProfile(KxSCS*, double, double, int, int, KxProfile*, int, int, const QString&, int,
                              std::uint64_t /*undoGroup*/, KxReports*, int)
    {
        return 0;
    }
    /// The preview forms of the edits of the intersection and rounding dialogs: the edited line as the edit would
    /// leave it goes to `preview` (x, y pairs appended) and the plan changes nothing.
    virtual int AddIntersection(KxProfile*, int, int, double, int, KxProfile*, int, int, double, const QString&, int,
                                int, int, double, int, int, const QString&, tag_OBJINFO*, int, int, int,
                                std::uint64_t /*undoGroup*/, KxReports*, int, KxDoubleArray* /*preview*/)
    {
        return 0;
    }
    virtual int AddCircle(KxProfile*, int, int, KxProfile*, int, int, int, int, int, const int*, const double*,
                          tag_OBJINFO*, int, int, const KxPoint* /*vertex*/, std::uint64_t /*undoGroup*/, KxReports*,
                          int, KxDoubleArray* /*preview*/)
    {
        return 0;
    }

    // Annotations of a drawn plan by the volume computations and the terrain model's sections, placed in the plan's
    // sheet coordinates; a plan that cannot place them answers 0.

    /// Hatches the closed polygon of profile values (abscissa, elevation) on the sheet's layer with the pattern
    /// (null: the standard one), scale and angle (degrees); with `label` (area m², text height cm, decimals, unit
    /// code) writes the area's text, at `labelPoint` (profile values) when given.
    virtual int HatchArea(const double* /*xs*/, const double* /*zs*/, std::int64_t /*count*/, KxPattern* /*pattern*/,
                          double /*scale*/, double /*angle*/, KxDrawSheet* /*sheet*/, const QString& /*layer*/,
                          const double* /*label*/, const double* /*labelPoint*/ = nullptr)
    {
        return 0;
    }
    /// A dotted guide line between two profile values.
    virtual int DrawDottedLine(double /*x1*/, double /*z1*/, double /*x2*/, double /*z2*/, KxDrawSheet* /*sheet*/)
    {
        return 0;
    }
    /// Profile offsets into the plan's label values, in place.
    virtual void ConvertOffsets(double* /*values*/, std::int64_t /*count*/) const {}
    // Queries of the cross-section editing dialogs.

    /// The alignment the plan is drawn along; null when it has none.
    virtual KxAxis* GetBestAxis() const { return nullptr; }
    /// The axis offset of the gradient line of the road surface of the best alignment at the plan's station, from
    /// the first open project that has a road surface for that alignment; 0 (the offset untouched) when none has.
    virtual int GetGradientOffset(double* /*offset*/) const { return 0; }
    /// The data box of the plan's profiles in profile coordinates (offset or station, elevation); 1 when found.
    virtual int GetMinMaxValues(KxRect* /*box*/) { return 0; }
    /// The profile of the project whose alignments are `axes` (null: none); -1 when the plan has none.
    virtual std::int64_t GetProfileIndexOfAxes(const KxAxes* axes) const;
    /// Per horizon 0 .. 99 the points of the plan's profiles on it (only of the profiles of `axes` when given);
    /// the number of horizons used.
    virtual int CountUsedHorNo(int counts[100], const KxAxes* axes) const;
    /// Per Elling position 1 .. 99 the points of the plan's profiles on it, with the sub-numbers in use into
    /// subs[position] when given (100 arrays); the number of positions used.
    virtual int CountUsedEllPos(int counts[100], std::vector<KxIntArray*>* subs) const;
    /// A new point (the caller owns it) at the first point that the mask finds on the line of the plan's profile
    /// of the same project as `profile`; null when there is none, the mask's messages into the error file of the
    /// reports under "ProfSet".
    virtual KxPoint* GetProfilePoint(const KxProfile* profile, int lineNo, int lineSub, const QString& mask,
                                     KxReports* reports);
    /// The chooser of a horizon (SelectHorizon) or an Elling position (SelectEllingPos) for a new line, starting
    /// with *number of the project and opened at the anchor (screen pixels); the project of the choice with the
    /// number through *number, null when cancelled or when the plan offers no chooser.
    virtual KxCoorBase* SelectHorizon(int* /*number*/, KxCoorBase* /*project*/, int /*flag*/,
                                      const QPoint* /*anchor*/, kxw::Wnd* /*parent*/)
    {
        return nullptr;
    }
    virtual KxCoorBase* SelectEllingPos(int* /*number*/, KxCoorBase* /*project*/, int /*flag*/,
                                        const QPoint* /*anchor*/, kxw::Wnd* /*parent*/)
    {
        return nullptr;
    }
    /// 1 when both name the same line of the same profile (Elling lines: with the same sub-number).
    static int IsEqualProfileLine(const KxProfile* a, int lineNo, int lineSub, const KxProfile* b, int otherNo,
                                  int otherSub);
    // Point constructions, lookups and line edits of the cross-section editing dialogs. The calculations give the
    // dialogs' previews and change nothing; a point (offset, elevation) goes to the output, 1 when it could be
    // made, else 0. The edits answer as those above.

    /// The point beside the start point (side -1 left, 1 right) by the mode (0 distances, 1 slope, 2 along the
    /// line, 3 closing the line) on line (h, l); closed (may be null) set when the line is closed and the point
    /// would lie before its first or behind its last point; segment (may be null) the line's segment in mode 2.
    virtual int CalcLRPoint(KxProfile* /*profile*/, int /*h*/, int /*l*/, KxProfile* /*reference*/, int /*refH*/,
                            int /*refL*/, int /*side*/, int /*mode*/, int /*order*/, int /*checkPos*/, int* /*kinds*/,
                            double* /*values*/, const KxPoint* /*start*/, const QString& /*startMask*/,
                            const QString& /*refMask*/, int* /*closed*/, std::int64_t* /*segment*/, KxPoint* /*point*/)
    {
        return 0;
    }
    /// The point at the distance and height from the axis, the gradient or the reference point.
    virtual int CalcNewPoint(double /*dist*/, double /*elev*/, int /*offsetRef*/, int /*heightRef*/,
                             KxProfile* /*reference*/, int /*refH*/, int /*refL*/, const QString& /*refMask*/,
                             KxReports* /*reports*/, KxPoint* /*point*/)
    {
        return 0;
    }
    /// The point at the mask's point shifted by dx, at the highest (top set) or lowest elevation of the plan.
    virtual int CalcBoundaryPoint(KxProfile* /*profile*/, int /*h*/, int /*l*/, const QString& /*mask*/,
                                  double /*dx*/, KxPoint* /*point*/, int /*top*/, KxReports* /*reports*/)
    {
        return 0;
    }
    /// The one point that the mask gives on line (h, l) of the plan's profile.
    virtual int GetProfilePoint(KxProfile* /*profile*/, int /*h*/, int /*l*/, const QString& /*mask*/,
                                KxReports* /*reports*/, KxPoint* /*point*/)
    {
        return 0;
    }
    virtual int RemoveHorizon(KxProfile* /*profile*/, int /*h*/, int /*recordUndo*/) { return 0; }
    /// Horizon h of the plan's profile of the project (null: of the source's) becomes the count points (offset,
    /// elevation pairs); a point with a source index of 0 or more takes over that source point's station, flags
    /// and the name given, the others are numbered.
    virtual int ReplaceHorizon(KxCoorBase* /*project*/, KxProfile* /*source*/, int /*h*/, const double* /*values*/,
                               const QString* /*names*/, const int* /*sourceIndices*/, int /*count*/,
                               int /*recordUndo*/)
    {
        return 0;
    }
    /// Elling line (oldPosition, oldLine) of the old profile (null: none) gives way to the count points as line
    /// newLine (0 or less: the first free one) of position newPosition of the new profile, one undo step.
    virtual int ReplaceEllingPos(KxProfile* /*oldProfile*/, int /*oldPosition*/, int /*oldLine*/,
                                 KxProfile* /*newProfile*/, int /*newPosition*/, int /*newLine*/, const double* /*xy*/,
                                 int /*count*/, int /*recordUndo*/, std::uint64_t /*undoGroup*/)
    {
        return 0;
    }
    /// Per horizon number 0 .. 99 the open projects (their indices in the list of open projects) whose profiles of
    /// the plan's alignment use it, at the stations given (null: all), of the project given only (null or not
    /// open: all); the count of numbers in use.
    virtual int CountUsedHorNo(std::vector<std::set<int>>& /*usage*/, const std::vector<double>* /*stations*/,
                               KxCoorBase* /*project*/)
    {
        return 0;
    }
    /// The same per Elling position 1 .. 99 over all open projects; lines (may be null) receives the Elling lines
    /// found.
    virtual int CountUsedEllPos(std::vector<std::set<int>>& /*usage*/, const std::vector<double>* /*stations*/,
                                std::vector<KxIntArray*>* /*lines*/)
    {
        return 0;
    }
    /// The place of a standard profile's point (offset, elevation) moved by dx and dy: from the axis (refKind 0,
    /// raised by the gradient with heightRef) or from the right (1) or left (2) end of horizon refHorizon of the
    /// reference profile or the reference point (3), the offset too with fromReference.
    virtual int CalcStandardPoint(const KxPoint& /*stdPoint*/, double /*dx*/, double /*dy*/, int /*fromReference*/,
                                  int /*heightRef*/, int /*refKind*/, KxProfile* /*refProfile*/, int /*refHorizon*/,
                                  const KxPoint* /*refPoint*/, KxPoint* /*point*/)
    {
        return 0;
    }

    /// The 23 layout values, new copies of the 20 band records (the caller deletes them; null for empty slots) and
    /// the object infos of points, lines and texts (each output may be null); the plan's layout, null when it has
    /// none.
    virtual KxProfParam* GetLayout(double* /*values*/, tagPROFBAND** /*bands*/, tag_OBJINFO* /*points*/,
                                   tag_OBJINFO* /*lines*/, tag_OBJINFO* /*texts*/) const
    {
        return nullptr;
    }
    /// Per station of the list, counted for that station alone as the two above count with a list of one station:
    /// the horizon numbers 0 .. 99 (horizons) and the Elling positions 1 .. 99 (positions) in use there. Here one
    /// count of each per station; a plan finds the profiles of each station through its projects' station index.
    virtual void CountUsedPerStation(const std::vector<double>& stations, std::vector<std::bitset<100>>& horizons,
                                     std::vector<std::bitset<100>>& positions);

    // Identification of the plan's elements on its sheet; a plan that cannot tell answers null.

    /// The profile whose horizon the line draws.
    virtual KxProfile* IdentifyHorizon(KxDrawSheet* /*sheet*/, tagDRAWDESC* /*line*/) { return nullptr; }
    /// The profile whose Elling line the line or area draws; its extra value into *extra when given.
    virtual KxProfile* IdentifyElling(KxDrawSheet* /*sheet*/, tagDRAWDESC* /*line*/, int* /*extra*/) { return nullptr; }
    /// The profile whose point the symbol draws, with the point's index, code and extra value (each may be null).
    virtual KxProfile* IdentifyPoint(KxDrawSheet* /*sheet*/, tagDRAWDESC* /*symbol*/, int* /*index*/, int* /*code*/,
                                     int* /*extra*/)
    {
        return nullptr;
    }
};
