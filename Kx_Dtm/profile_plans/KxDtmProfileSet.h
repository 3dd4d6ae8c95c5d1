#pragma once
// KxDtmProfileSet: one profile plan - up to 20 profiles of one alignment at one station (cross sections) or axis
// distance (longitudinal profiles), from one or more projects, drawn together on one sheet after a layout
// (KxProfParam). It is this library's implementation of the drawing side's profile plan (KxProfileSet): the
// drawing document's profile pool makes the plans through the maker that this library installs
// (KxProfileSetMaker) and owns and deletes every plan it adopted; a wizard deletes only the throw-away plans it
// made itself.
//
// Each source of profiles (a project, or an alignment) is one band of the plan (tagPROFBAND); the layout holds one
// band table per band. The plan borrows the projects' profiles (pointer status) or owns copies of them.
//
// Before a drawing the plan prepares its extent, the transformation from profile values to sheet centimetres
// (x0, y0, a, 0, 0, b, width, height: a value (x, z) lies at ((x - x0) a, (z - y0) b)) and its reference height, and
// collects every labelled profile point into the plan points, sorted by abscissa (offset in cross-section plans,
// station otherwise). The drawing builds the frame, the band table with its ordinates and text rows, the profile
// lines with their symbols, names and gradient texts, the water line and the axis gradient; elements that the user
// added after the last drawing are kept at their world position.
//
// The sheet interface's names stay where they differ from this plan's own: its SetLayout takes the object infos
// of points, lines and texts - here the TS type, the zero type and the water type.
//
// UI thread only.

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"

#include "objects/KxObjectType.h"
#include "profile_plans/KxProfUndo.h"
#include "profile_plans/KxPlanPositionEntry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxCoreServices;
class KxAxes;
class KxAxis;
class KxHorizonUsage;
class KxIntArray;
class KxDoubleArray;
class KxIntArray;
class KxLine;
class KxPoint;
class KxReports;
class QPoint;
namespace kxw
{
class Wnd;
}
class KxProject;
class KxDrawSheet;
class KxDrawBase;
class KxFeedback;
class KxPattern;
class KxProfParam;
class KxProfile;
class KxRect;
class KxSurface;
struct KxProfPlanTexts;
struct tagPROFBAND;
struct KxProfPlanPass;

/// The plan points: one entry per labelled profile point, sorted by abscissa after the preparation.
struct KxProfPlanPoints
{
    /// The point names, not copied: each points to its profile point's name (an empty name for an edge entry), and
    /// stays valid until the next preparation or a change of the plan's profiles.
    std::vector<const QString*> names;
    std::vector<tag_OBJINFO> infos;
    /// Band index + 1; 0 for a profile of no band.
    std::vector<std::int64_t> bands;
    /// Horizon number, negated Elling position, 100 for a TS point, else 0.
    std::vector<std::int64_t> codes;
    std::vector<double> x;
    std::vector<double> labelX;
    std::vector<double> z;
    /// Cross sections: plan station - point station; other plans: point offset - plan station.
    std::vector<double> deviation;

    std::int64_t Count() const { return static_cast<std::int64_t>(x.size()); }
    void Clear();
    /// Room for that many entries; false (and all freed) when memory is short.
    bool Reserve(std::int64_t capacity);
    /// Appends an entry naming the point by `name`, which must outlive the entry's use; false when memory is short.
    bool Append(const QString* name, const tag_OBJINFO& info, std::int64_t band, double abscissa, double elevation,
                double deviationValue);
    /// Refilling in place: BeginRefill empties every array but the object infos, whose entries Put and PutEdge
    /// overwrite one after the other (appending beyond them) and EndRefill cuts to the count, so that a refill
    /// frees and builds no more object infos than the count changes by. False (and all freed) when memory is short.
    bool BeginRefill(std::int64_t capacity);
    void Put(const QString* name, const tag_OBJINFO& info, std::int64_t band, std::int64_t code, double abscissa,
             double elevation, double deviationValue);
    /// Puts an edge entry (abscissa, label abscissa, elevation, band and code only; no name).
    void PutEdge(double abscissa, double elevation, std::int64_t band, std::int64_t code);
    void EndRefill();
    /// Removes the entry of the index from every array (nothing for an index outside).
    void RemoveAt(std::int64_t index);
    /// Sorts every array together by ascending abscissa (equal abscissae keep their order).
    void SortByAbscissa();
    /// Sorts keys (abscissa, a number ascending in the order of collecting) ascending: a few ascending runs are
    /// merged pairwise in linear time per round (through `merged`, kept for the next sort), many sorted at once.
    static void SortKeys(std::vector<std::pair<double, std::int64_t>>& order,
                         std::vector<std::pair<double, std::int64_t>>& merged);
    /// The same with the starts of the ascending runs known (0 first; more than kMergedRuns only say "many").
    static void SortRuns(std::vector<std::pair<double, std::int64_t>>& order,
                         std::vector<std::pair<double, std::int64_t>>& merged, std::vector<std::size_t> starts);
    /// Up to this many ascending runs are merged rather than sorted.
    static constexpr std::size_t kMergedRuns = 64;

private:
    /// The storage the sort reuses.
    std::vector<std::pair<double, std::int64_t>> m_order;
    std::vector<std::pair<double, std::int64_t>> m_merged;
    std::vector<const QString*> m_names;
    std::vector<tag_OBJINFO> m_infos;
    std::vector<std::int64_t> m_integers;
    std::vector<double> m_doubles;
};

class KxDtmProfileSet : public KxProfileSet
{
public:
    /// The limits of profiles and bands.
    static constexpr int kMaxProfiles = 20;
    static constexpr int kMaxBands = 20;
    /// The number of layout values.
    static constexpr int kLayoutValues = 23;
    /// The plan types.
    enum PlanType
    {
        kTypeNone = 0,
        kTypeOther = 1,
        kTypeLongitudinal = 2,
        kTypeCrossSection = 3
    };
    /// The error text of a zero point that cannot be moved (the plan station in it).
    static const QString& ZeroShiftError();
    /// The module tag of the plan's messages.
    static const QString& Module();

    /// Takes a copy of the layout (none: an empty one); every value at zero except from project data, the
    /// exaggeration 1 and a constant water level.
    KxDtmProfileSet(const KxProfParam* layout, int pointOrder, unsigned type);
    ~KxDtmProfileSet() override;
    KxDtmProfileSet(const KxDtmProfileSet&) = delete;
    KxDtmProfileSet& operator=(const KxDtmProfileSet&) = delete;

    /// Where the plan's messages and error lines go (not owned; null: the silent feedback).
    void SetFeedback(KxFeedback* feedback);
    /// The services whose tables the plan draws and binds its points with: object types and hatch patterns (not
    /// owned; null: none, the layout's pens and the standard pattern name). Its maker hands the pool's.
    void SetServices(KxCoreServices* services) { m_services = services; }
    KxCoreServices* GetServices() const { return m_services; }

    // ---- Simple accessors -----------------------------------------------------------------------------------
    QString GetAxisName() const override { return m_axisName; }
    int GetType() const override;
    double GetStation() const override { return m_station; }
    void SetID(int id) override { m_id = id; }
    int GetID() const override { return m_id; }
    void SetFromProject(int fromProject) override { m_fromProject = fromProject; }
    int IsFromProject() const override { return m_fromProject; }
    int HasPtrStatus() const override { return m_ptrStatus; }
    int NeedRedraw() override { return m_redraw; }
    void SetRedraw(int redraw) override { m_redraw = redraw; }
    KxDrawSheet* GetDrawSheet() const { return m_sheet; }
    void SetAxis(KxAxis* axis) { m_axis = axis; }
    /// The alignment name and position of the plan, kept whatever its first profile says.
    void SetPlace(const QString& axisName, double station);
    void SetTitle(const QString& title) override { m_title = title; }
    void GetLayoutMinMaxSt(double* from, double* to) const override;
    unsigned GetPlanType() const override;
    static unsigned TypeToProfType(unsigned type);
    static unsigned TypeFromProfType(unsigned profileType);
    QString GetPlanName() const override;
    double GetRefHeight() const { return m_refHeight; }
    double GetZeroShift() const { return m_zeroShift; }
    double GetWaterLevel() const { return m_waterLevel; }
    int IsLeftEdgeAdded() const { return m_leftEdgeAdded; }
    int IsRightEdgeAdded() const { return m_rightEdgeAdded; }
    const KxProfPlanPoints& GetPlanPoints() const { return m_points; }
    KxProfPlanPoints& GetPlanPoints() { return m_points; }
    KxProfParam* GetLayoutParams() const { return m_layout.get(); }

    // ---- Profiles -------------------------------------------------------------------------------------------
    /// Stores a copy (borrowed pointers become copies first); 0 when the copy fails or 20 profiles are held.
    int AddProfile(KxProfile* profile) override;
    /// Stores the pointer itself; 0 when 20 profiles are held.
    int AddProfPtr(KxProfile* profile) override;
    std::int64_t GetProfileCount() const override { return static_cast<std::int64_t>(m_profiles.size()); }
    /// Null for a negative index; an index beyond the count raises std::invalid_argument.
    KxProfile* GetProfile(std::int64_t index) const override;
    void RemoveProfile(std::int64_t index) override;
    std::int64_t GetProfileIndex(const KxProfile* profile) const;
    int HasProfile(const KxProfile* profile) const override { return GetProfileIndex(profile) >= 0 ? 1 : 0; }
    /// 0 as soon as one copy fails, else 1.
    int PtrToMem() override;
    int PointersToCopies();
    void ResetToPtr(int free) override;
    /// Stage 0: the list of profiles, the redraw mark, the bands' table and the undo memory's pointer; stage 1:
    /// the bands and the undo memory.
    void PrefetchExchange(int stage) const override;

    // ---- Bands ----------------------------------------------------------------------------------------------
    int AddBand(KxProject* project, KxAxis* axis, const QString* name);
    int SetBand(int index, KxProject* project, KxAxis* axis, const QString* name) override;
    int RemoveBand(int index);
    int RemoveBand(KxProject* project);
    void FreeBands();
    tagPROFBAND* GetProfBand(int index) const;
    KxProject* GetBandBase(int index) const override;
    KxAxis* GetBandAxis(int index) const override;
    QString GetBandName(int index) const override;
    int GetBandIndex(const KxProject* project) const;
    int GetBandIndex(const KxAxis* axis) const override;
    int GetBandCount(int used) const override;
    int GetFirstFreeBand() const;
    /// Puts a band back at its index (the bands behind it move up); -1 when 20 bands are held.
    int InsertBand(int index, const tagPROFBAND& band);
    int DisconnectBand(KxProject* project, KxAxis* axis) override;

    // ---- Layout ---------------------------------------------------------------------------------------------
    /// The 23 layout values, the bands (null: kept) and the TS, zero and water types (each may be null).
    void SetLayout(const double* values, tagPROFBAND** bands, const tag_OBJINFO* tsType, const tag_OBJINFO* zeroType,
                   const tag_OBJINFO* waterType) override;
    /// The 23 layout values, new copies of the bands (the caller frees them; null for empty slots) and the three
    /// object infos (each output may be null); the plan's layout.
    KxProfParam* GetLayout(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                           tag_OBJINFO* waterType) const override;
    /// The scales as fractions (1 / denominator).
    void SetScale(double horizontal, double vertical);
    /// Only index 9 (use the layout file) is handled.
    void SetLayoutParam(double value, unsigned index);
    int GetLayoutFile(QString& file) const override;
    void SetLayoutFile(int useFile, const QString& name) override { SetLayoutFile(useFile, name, 0); }
    void SetLayoutFile(int useFile, const QString& name, int recordUndo);
    void UpdateObjTypePointers() override;

    // ---- Queries --------------------------------------------------------------------------------------------
    int IsAxisToDraw();
    KxAxis* GetBestAxis() const override;
    int GetGradientOffset(double* offset) const override;
    double GetMeanPtStation() const;
    /// The data box: abscissa left/right, elevation bottom/top; 1 when found.
    int GetMinMaxValues(KxRect* box) override;
    int IsContiguous(const KxProfileSet* other) const override;

    // ---- Preparation ----------------------------------------------------------------------------------------
    /// Width, height (cm) and the transformation (null: not asked); 0 without parameters, bands or box.
    int GetPlanSize(double* width, double* height, double transformation[8]);
    /// The size of the last drawing.
    void GetPlanSize(double* width, double* height) const override;
    /// The proposed reference height (snapped) and its allowed range [lowest, highest]; both 0 without a box.
    double GetRefHeight(double range[2]);
    /// The interface's form of the proposal: the lowest and the highest fitting value (each may be null).
    double GetRefHeight(double* lowest, double* highest) override;
    /// Fills the plan points; false on failure.
    bool PrepareData(double* width, double* height, double transformation[8], double* windowLeft,
                     double* tsStation);

    // ---- Drawing --------------------------------------------------------------------------------------------
    int Draw(KxDrawSheet* sheet) override { return Draw(sheet, 0, nullptr, nullptr); }
    /// Draws the plan (preview: the layout dialog's), every element on `layer` when given; 1, or 0 when there is
    /// no sheet or nothing can be drawn.
    int Draw(KxDrawSheet* sheet, int preview, const QString* layer, const KxSurface* surface);
    int IsAdditionalItem(const tagDRAWDESC* element) const override;

    // ---- Band table texts -----------------------------------------------------------------------------------
    /// The description text of plan point `index` by row 45 of the band (0 name, 1 code, 2 alignment minus
    /// point, 3 point minus alignment, 4 distance to the previous point of the band with shift minus half of it,
    /// 5 deviation, 6 the position x and y); its length (0: no text).
    static int FormatDescription(std::int64_t index, const KxProfPlanPoints& points, const KxProfParam* layout,
                                 int kind, int band, const KxAxis* axis, double station, double deviation,
                                 const double position[2], QString& text, double* shift);
    /// Whether ordinate ticks cross the text row (0 elevation, 1 station, 2 description).
    static int IndentText(const KxProfParam* layout, int kind, int band, int row);

    // ---- Undo (KxDtmProfileSetEdit.cpp) ----------------------------------------------------------------------
    /// The plan's undo memory (KxProfUndo), made on first use with the group size 500.
    KxUndoMemory* GetUndo() override;
    KxProfUndo* GetProfUndo();
    /// 0 without undo memory.
    int CanUndo() const;
    int CanRedo() const override;
    /// One step; -1 without undo memory, else what the memory's step answers.
    void Undo() override { UndoStep(); }
    void Redo() override { RedoStep(); }
    std::int64_t UndoStep();
    std::int64_t RedoStep();
    /// The undo memory's modified state (0 without one).
    int GetModified() const override;
    void SetModified(int modified);

    // ---- Replacing profiles (KxDtmProfileSetEdit.cpp) -----------------------------------------------------------
    /// Index below 0: newProfile is added (insertAt below 0: appended) - refused with a question when 20 bands are
    /// in use, newProfile then deleted. Index 0 or more: newProfile takes the place of the profile there, or without
    /// newProfile the slot is removed (an index beyond the count raises std::invalid_argument). The plan takes over
    /// newProfile in every case; borrowed pointers become copies first (null when a copy fails). With recordUndo the
    /// profile that left the plan belongs to the undo record, else to the caller; it is returned (null after an
    /// addition). Without recordUndo the plan is marked modified for good (GetModified).
    KxProfile* ReplaceProfile(std::int64_t index, KxProfile* newProfile, std::int64_t insertAt, int recordUndo);
    /// The exchange itself, without undo and checks: insertAt receives the new profile's index (-1 after a removal);
    /// a removal gives the band it takes out in `band`, an addition of a profile without band puts `band` back.
    KxProfile* SwapProfile(std::int64_t index, KxProfile* newProfile, std::int64_t& insertAt,
                           KxProfUndo::RemovedBand& band);
    /// Keeps a plan of borrowed pointers in step with a changed project profile; 0 always.
    int UpdateProfile(KxProfile* oldProfile, KxProfile* newProfile, int unused = 0);
    /// The first plan profile of the alignment collection; -1 when none.
    std::int64_t GetProfileIndex(const KxAxes* axes) const;
    /// The plan profile that stands for a caller's profile (same collection, alignment name and type); -1 none.
    std::int64_t GetPlanProfileIndex(const KxProfile* profile) const;
    /// 1 for the same profile object and line (h, l) - l only compared for Elling lines.
    static int IsEqualProfileLine(const KxProfile* a, int h1, int l1, const KxProfile* b, int h2, int l2);
    /// The one point (offset, elevation) that the mask gives on line (h, l) of the plan profile, the caller's; null
    /// when none, several, or the mask has messages (written to the reports as warnings).
    KxPoint* GetProfilePoint(const KxProfile* profile, int h, int l, const QString& mask,
                             KxReports* reports) override;

    // ---- Elementary edits (KxDtmProfileSetEdit.cpp) -----------------------------------------------------------
    /// Adds the point (x offset, y elevation) to line (h, l) - an Elling line behind its vertex `after`; 1 when added.
    int InsertPoint(const KxProfile* profile, int h, int l, const QString& name, const tag_OBJINFO* info,
                    const KxPoint& point, int after, int recordUndo, std::uint64_t undoId, int grouped);
    /// Removes an Elling line (line 0 or less: every line of the position); 1 also when there is nothing to remove,
    /// 0 when the copy fails.
    int RemoveEllingPos(const KxProfile* profile, int position, int line, int recordUndo);
    /// Adds the count points (offset, elevation pairs) as Elling line `line` (0 or less: the first free one).
    int AddEllingPos(const KxProfile* profile, int position, const double* xy, int count, int line, int recordUndo);
    /// Removes the old line (when an old profile is given) and adds the points as the new line, one undo group.
    int ReplaceEllingPos(const KxProfile* oldProfile, int oldPosition, int oldLine, const KxProfile* newProfile,
                         int newPosition, int newLine, const double* xy, int count, int recordUndo,
                         std::uint64_t undoId, int grouped);

    // ---- Intersections and rounding arcs (KxDtmProfileSetIntersections.cpp) -------------------------------------
    int CalcIntersection(KxProfile* p1, int h1, int l1, double shift1, int extend1, KxProfile* p2, int h2, int l2,
                         double shift2, const QString& mask, int extend2, int throughPoint, int shiftMode,
                         double gradient, const KxPoint* nearPoint, int* side, int* index, KxPoint* result,
                         int* segment1, int* segment2, KxLine* segmentLine1, KxLine* segmentLine2, KxDoubleArray* xs,
                         KxDoubleArray* ys, KxIntArray* parallelMap) override;
    /// Adds the intersection (side, index) of the lines to the first line of the plan profile that stands for p1
    /// (trim: its part behind the point, trimAfter set, or in front of it goes) and with alsoSecond to the second
    /// line; with preview only the first line's new vertices are appended to it (x, y pairs) and nothing changes.
    /// 1 when done or there was nothing to do, 0 when a profile could not be copied or stored.
    int AddIntersection(KxProfile* p1, int h1, int l1, double shift1, int extend1, KxProfile* p2, int h2, int l2,
                        double shift2, const QString& mask, int extend2, int throughPoint, int shiftMode,
                        double gradient, int side, int index, const QString& name, tag_OBJINFO* info, int trim,
                        int trimAfter, int alsoSecond, std::uint64_t undoId, KxReports* reports, int recordUndo,
                        KxDoubleArray* preview) override;
    /// The sheet interface's form (no preview).
    int AddIntersection(KxProfile* p1, int h1, int l1, double shift1, int extend1, KxProfile* p2, int h2, int l2,
                        double shift2, const QString& mask, int extend2, int throughPoint, int shiftMode,
                        double gradient, int side, int index, const QString& name, tag_OBJINFO* info, int trim,
                        int trimAfter, int alsoSecond, std::uint64_t undoId, KxReports* reports,
                        int recordUndo) override;
    /// The intersection of the segment p1-p2 (extended by segmentExtension) with line (h, l) of the profile
    /// (shifted by shift, vertically with shiftMode set, else in parallel; extended by lineExtension) nearest to
    /// p1; its segment of the line into segmentOut (may be null). Unset when there is none.
    static KxPoint Intersect(const KxPoint& p1, const KxPoint& p2, KxProfile* profile, int h, int l, int shiftMode,
                             double shift, int segmentExtension, int lineExtension, std::int64_t* segmentOut);
    int CalcCircle(KxProfile* p1, int h1, int l1, KxProfile* p2, int h2, int l2, int end, int ellingSide, int kind,
                   const int* ints, const double* values, KxDoubleArray* xs, KxDoubleArray* ys, KxPoint& corner,
                   int index, int side, const KxPoint* vertex) override;
    /// Rounds line (h1, l1) of the plan profile that stands for p1 with the arc of CalcCircle: a horizon loses its
    /// points under the arc (kinds 0 and 1: everything beyond it towards `end`) and gets the arc points, an Elling
    /// line gets them in place of the vertices they replace; with preview the new line's vertices are appended to
    /// it (x, y pairs) and nothing changes. 1 when done or there was nothing to do, 0 when storing failed.
    int AddCircle(KxProfile* p1, int h1, int l1, KxProfile* p2, int h2, int l2, int end, int ellingSide, int kind,
                  const int* ints, const double* values, tag_OBJINFO* info, int index, int side,
                  const KxPoint* vertex, std::uint64_t undoId, KxReports* reports, int recordUndo,
                  KxDoubleArray* preview) override;
    /// The sheet interface's form: `vertex` is the station's mask point (a KxPoint, may be null).
    int AddCircle(KxProfile* p1, int h1, int l1, KxProfile* p2, int h2, int l2, int end, int ellingSide, int kind,
                  int* ints, double* values, tag_OBJINFO* info, int index, int side, void* vertex,
                  std::uint64_t undoId, KxReports* reports, int recordUndo) override;

    // ---- Identification and inventory (KxDtmProfileSetIdentify.cpp) ------------------------------------------
    KxProfile* IdentifyHorizon(KxDrawSheet* sheet, tagDRAWDESC* element) override;
    KxProfile* IdentifyPoint(KxDrawSheet* sheet, tagDRAWDESC* element, int* index, int* code, int* line) override;
    KxProfile* IdentifyElling(KxDrawSheet* sheet, tagDRAWDESC* element, int* line) override;
    void GetHorizons(int counts[100]) const override;
    void GetEllingPos(int counts[100]) const override;
    /// The number of horizons 0 .. 99 (Elling positions 1 .. 99) with points in the counts.
    static int CountHorizons(const int counts[100]);
    static int CountEllingPositions(const int counts[100]);

    // ---- Numbers in use and the user's choice (KxDtmProfileSetChoice.cpp) -------------------------------------
    /// Which open projects use each horizon number for the plan's alignment and profile type (only the project's
    /// when it is open; at the stations when given): the number of horizon numbers 0 .. 99 in use.
    int CountUsedHorNo(KxHorizonUsage& usage, const std::vector<double>* stations, const KxProject* project) const;
    /// The same for the Elling positions 1 .. 99 over all open projects, the Elling lines found into lines.
    int CountUsedEllPos(KxHorizonUsage& usage, const std::vector<double>* stations,
                        std::vector<KxIntArray*>* lines) const;
    /// The user's choice of a horizon (Elling position) for the plan's best alignment, preset to *number and the
    /// project; a new project is offered only while the plan holds fewer than 20 profiles. The chosen project (its
    /// number into *number), null when nothing was chosen.
    KxProject* SelectHorizon(int* number, KxProject* project, int allowNewProject, const QPoint* position,
                             kxw::Wnd* parent) const;
    KxProject* SelectEllingPos(int* number, KxProject* project, int allowNewProject, const QPoint* position,
                               kxw::Wnd* parent) const;
    /// The same choices for the cross-section editing dialogs, which know the projects as KxCoorBase.
    KxCoorBase* SelectHorizon(int* number, KxCoorBase* project, int allowNewProject, const QPoint* position,
                              kxw::Wnd* parent) override;
    KxCoorBase* SelectEllingPos(int* number, KxCoorBase* project, int allowNewProject, const QPoint* position,
                                kxw::Wnd* parent) override;
    // ---- Annotations (volume and section hatchings, guide lines) --------------------------------------------
    /// Hatches the closed polygon of profile values (x abscissa, z elevation; x negated in a mirrored plan) on the
    /// sheet's layer with the pattern (null: the standard pattern), its scale and angle (degrees); with `label`
    /// (area m², text height cm, decimals, unit code of AreaUnitText) the area's text at the mean of the vertices,
    /// the first counted twice, or at `labelPoint` (profile values) when given. 1, 0 when the sheet cannot take
    /// the area (with a label: the result of adding the text).
    int HatchArea(const double* xs, const double* zs, std::int64_t count, KxPattern* pattern, double scale,
                  double angle, KxDrawSheet* sheet, const QString& layer, const double* label,
                  const double* labelPoint = nullptr) override;
    /// A guide line between two profile values on the default layer, colour 0xC0C000, line type 3.
    int DrawDottedLine(double x1, double z1, double x2, double z2, KxDrawSheet* sheet) override;
    /// Profile offsets into the plan's label values in place: negated in a mirrored plan, less the zero shift.
    void ConvertOffsets(double* values, std::int64_t count) const override;
    /// The legend of the positions with their areas or lengths (either list may be null) on the plan's sheet in
    /// the program's drawing (else the sheet it was drawn on), texts of the height (cm); placement 1 right of the
    /// plan (the sheet then fitted to plan and legend), others inside the left margin. Always 1.
    int DrawPositionList(double textHeight, int placement, const std::vector<POS>* positions,
                         const std::vector<EllPOS>* ellings);
    /// The label of an area (m²) in the unit of the code (0 none, 1 "m²", 2 "qm", 3 "km²", 4 "qkm", 5 "ar",
    /// 6 "ha", 7 "sq.ft.", 8 "sq.yd.", 9 "acres"; others as 0) with the decimals.
    static QString AreaUnitText(double area, int unit, int decimals);

    // ---- Point constructions (KxDtmProfileSetPoints.cpp) ----------------------------------------------------------
    /// The point beside the start point on line (h, l) of the plan profile by side, mode and the kinds and values
    /// of the construction; unset when it cannot be made. closed (may be null) is set when the line is closed
    /// and the point would lie before its first or behind its last point, segment (may be null) gets the line's
    /// segment in mode 2.
    KxPoint CalcLRPoint(KxProfile* profile, int h, int l, KxProfile* reference, int refH, int refL, int side,
                        int mode, int order, int checkPos, const int* kinds, const double* values,
                        const KxPoint* start, const QString& startMask, const QString& refMask, int* closed,
                        std::int64_t* segment);
    int CalcLRPoint(KxProfile* profile, int h, int l, KxProfile* reference, int refH, int refL, int side, int mode,
                    int order, int checkPos, int* kinds, double* values, const KxPoint* start,
                    const QString& startMask, const QString& refMask, int* closed, std::int64_t* segment,
                    KxPoint* point) override;
    /// Adds the point of CalcLRPoint (start: the KxPoint the dialog picked) to a copy of the plan profile; 1
    /// when added or nothing was to be done, 0 when it could not be stored.
    int AddPointLR(KxProfile* profile, int h, int l, const QString& startMask, KxProfile* reference, int refH,
                   int refL, const QString& refMask, int side, int mode, int order, int checkPos, int* kinds,
                   double* values, const QString& name, tag_OBJINFO* info, void* start, KxReports* reports,
                   int recordUndo) override;
    /// The point at offset dist from the axis (0), the gradient's offset (1) or the reference point (2) and at
    /// elevation elev absolute (0), above the gradient (1) or above the reference point (2); unset when a
    /// reference is missing.
    KxPoint CalcNewPoint(double dist, double elev, int offsetRef, int heightRef, KxProfile* reference, int refH,
                         int refL, const QString& refMask, KxReports* reports);
    int CalcNewPoint(double dist, double elev, int offsetRef, int heightRef, KxProfile* reference, int refH,
                     int refL, const QString& refMask, KxReports* reports, KxPoint* point) override;
    /// (x, highest elevation of the plan) with top set, else (x, lowest).
    KxPoint CalcBoundaryPoint(double x, int top);
    int CalcBoundaryPoint(KxProfile* profile, int h, int l, const QString& mask, double dx, KxPoint* point, int top,
                          KxReports* reports) override;
    int GetProfilePoint(KxProfile* profile, int h, int l, const QString& mask, KxReports* reports,
                        KxPoint* point) override;
    /// The point of the standard cross section moved by dx and dy, from the axis (reference kind 0; raised by the
    /// gradient with heightRef) or from the reference point: the right (1) or left (2) end of horizon refHorizon
    /// of the reference profile, or the point given (3: the left end when none is given).
    KxPoint CalcStandardPoint(const KxPoint& stdPoint, double dx, double dy, int fromReference, int heightRef,
                              int refKind, KxProfile* refProfile, int refHorizon, const KxPoint* refPoint);
    int CalcStandardPoint(const KxPoint& stdPoint, double dx, double dy, int fromReference, int heightRef, int refKind,
                          KxProfile* refProfile, int refHorizon, const KxPoint* refPoint, KxPoint* point) override;
    /// Adds every point of the standard profile, placed by CalcStandardPoint, to the project's profile of the plan
    /// (a new cross section when it has none); refPoint is a KxPoint.
    int AddStdProfile(KxProfile* stdProfile, KxCoorBase* project, double dx, double dy, int fromReference,
                      int heightRef, tag_OBJINFO* info, int refKind, KxProfile* refProfile, int refHorizon,
                      void* refPoint, KxReports* reports, int recordUndo) override;

    // ---- Line and horizon edits (KxDtmProfileSetLines.cpp) --------------------------------------------------------
    int RemoveHorizon(KxProfile* profile, int h, int recordUndo) override;
    int RemoveProfileLine(KxProfile* profile, int h, int l, int recordUndo) override;
    /// Removes the points of the indices (ascending) from a copy; a profile left without points leaves the plan.
    int RemovePoint(KxProfile* profile, KxUIntArray& indices, int recordUndo) override;
    int RemovePoints(KxProfile* profile, int h, int l, const QString& mask, KxReports* reports,
                     int recordUndo) override;
    int ReplacePoint(KxProfile* profile, const QString& mask, double shift, double dz, const QString& name,
                     tag_OBJINFO* info, KxReports* reports, int recordUndo) override;
    int ReplaceHorizon(KxCoorBase* project, KxProfile* source, int h, const double* values, const QString* names,
                       const int* sourceIndices, int count, int recordUndo) override;
    int ReplaceEllingPos(KxProfile* oldProfile, int oldPosition, int oldLine, KxProfile* newProfile, int newPosition,
                         int newLine, const double* xy, int count, int recordUndo, std::uint64_t undoGroup) override;
    /// Gives the points of horizon h (0 or more) or of Elling position `position` (above 0) the object type, in
    /// the profile of the target project; one undo group.
    int ChangeObjType(KxProfile* profile, KxCoorBase* target, KxObjectType* type, int h, int position,
                      std::uint64_t undoId, int recordUndo) override;
    int AddProfileLine(KxCoorBase* project, int h, int l, double dist, double elev, int offsetRef, int heightRef,
                       KxProfile* reference, int refH, int refL, const QString& refMask, const QString& name,
                       tag_OBJINFO* info, KxReports* reports, int recordUndo) override;
    /// Covers (operation 0, by value1) or shifts (1, value1 up, value2 across) the mask's part of line (h, l);
    /// with a target project the part goes to its line (targetH, targetL), merged into its plan profile.
    int CopyCoverShiftProfileLine(KxProfile* profile, int h, int l, KxCoorBase* target, int targetH, int targetL,
                                  int operation, double value1, double value2, const QString& mask, int mergeMode,
                                  KxReports* reports, int recordUndo) override;
    /// Boundary points at the plan's bottom and top, at dx beside the reference point (without one at offset dx).
    int AddBoundary(KxCoorBase* project, int unused, double dx, const QString& bottomName, const QString& topName,
                    tag_OBJINFO* info, KxProfile* reference, int refH, int refL, const QString& refMask,
                    KxReports* reports, int recordUndo) override;
    /// The usage counts above as the sets of project indices per number (KxDtmProfileSetChoice.cpp).
    int CountUsedHorNo(std::vector<std::set<int>>& usage, const std::vector<double>* stations,
                       KxCoorBase* project) override;
    int CountUsedEllPos(std::vector<std::set<int>>& usage, const std::vector<double>* stations,
                        std::vector<KxIntArray*>* lines) override;
    /// The numbers in use per station: the profiles of each station found through the open projects' station index
    /// (KxProfiles::GetProfilesAt), the drawing's plans of the alignment placed on the stations through cells of them
    /// (KxDtmProfileSetStationUsage.cpp).
    void CountUsedPerStation(const std::vector<double>& stations, std::vector<std::bitset<100>>& horizons,
                             std::vector<std::bitset<100>>& positions) override;

    // ---- Connections of horizons (KxDtmProfileSetConnect.cpp) -----------------------------------------------------
    /// The line that joins horizon h1 of p1 and h2 of p2 (each raised by its shift), following the upper (lower 0)
    /// or the lower one, into points in line order; 1 when one was built, 0 when a horizon is missing or one
    /// covers the other's range (warnings 16668 and 16667 to the reports).
    int GetConnection(KxProfile* p1, int h1, double shift1, KxProfile* p2, int h2, double shift2, int lower,
                      std::vector<PTPROF>& points, KxReports* reports) override;
    /// The connection as horizon targetHorizon of the target project's profile (no target: in place of h1).
    int ConnectProfiles(KxProfile* p1, int h1, double shift1, KxProfile* p2, int h2, double shift2, int lower,
                        KxCoorBase* target, int targetHorizon, KxReports* reports, int recordUndo) override;

    // ---- Standard cross sections (KxDtmProfileSetSCS.cpp) ---------------------------------------------------------
    /// Inserts every line of the standard cross section, hung at the point that CalcNewPoint gives for dist and elev,
    /// into the plan profile of the open project its line names (an empty project of that name when none is open),
    /// after the lines of its numbers were removed from every plan profile with replace; one undo group. 0 when the
    /// plan has no alignment or a project or profile cannot be made (the plan then unchanged), else 1.
    int AddSCSProfile(KxSCS* scs, double dist, double elev, int offsetRef, int heightRef, KxProfile* reference,
                      int refH, int refL, const QString& refMask, int replace, std::uint64_t undoId,
                      KxReports* reports, int recordUndo) override;
    /// The plan profile of the reference of a new point into planReference (null when no reference is 2); false when
    /// a reference is 2 and the plan has no such profile with line (refH, refL).
    bool NewPointReference(const KxProfile* reference, int offsetRef, int heightRef, int refH, int refL,
                           KxProfile** planReference) const;

private:
    struct Extent;

    /// The crossings of two profile lines and the lines themselves (KxDtmProfileSetIntersections.cpp).
    struct Crossings;
    /// The crossings of line (h1, l1) of p1, raised by shift1, with line (h2, l2) of p2 restricted to the points of
    /// the mask and shifted by shift2 (vertically with shiftMode 1, else in parallel), in the order found.
    static std::int64_t Intersect(KxProfile* p1, int h1, int l1, double shift1, int ext1, KxProfile* p2, int h2,
                                  int l2, double shift2, const QString& mask, int ext2, int shiftMode,
                                  Crossings& crossings);
    /// The crossings of horizon h1 of p1 with horizon h2 of p2, each raised by its shift, without extensions, in
    /// the order found along the first.
    static std::vector<KxPoint> CrossHorizons(KxProfile* p1, int h1, double shift1, KxProfile* p2, int h2,
                                              double shift2);

    void TakeFirstProfile(const KxProfile& profile);
    void ConnectBand(const KxProfile& profile);
    int CheckProfileRoom();
    void FreeTable();
    int GetBandOfProfile(const KxProfile* profile, int search) const;
    void UpdateBandsAfterSwap(std::size_t before, const KxProfile* old, const KxProfile* added,
                              KxProfUndo::RemovedBand& band);
    /// Horizon identification: the score of the profile's horizon line against the vertices (0 best), -1 when a
    /// vertex is unmatched.
    std::int64_t HorizonScore(KxDrawBase& sheet, KxProfile& profile, int horizon, const double* vertices,
                              std::int64_t count) const;
    KxProject* SelectLine(int mode, int* number, KxProject* project, int allowNewProject, const QPoint* position,
                          kxw::Wnd* parent) const;
    /// Whether a horizon-0 or point candidate passes the layer test of its project.
    bool PassesLayerTest(const KxProfile& profile, const QString& layerName) const;
    /// The sheet position of a plan profile point.
    KxPoint SheetPosition(const KxDrawBase& sheet, const PTPROF& point) const;
    /// Whether the Elling line's points lie on the element's vertices.
    bool EllingLineMatches(const KxDrawBase& sheet, const std::vector<PTPROF>& line, const double* vertices,
                           std::int64_t count) const;
    int GetProfileOfBand(int band) const;
    int GetProfileOfBand(const KxProject* project, const KxAxis* axis) const;
    int LoadParameters(int bands, int preview);
    double AxisBandHeight() const;
    double Item(int kind, int item, int band = 0) const;
    int IntItem(int kind, int item, int band = 0) const;
    std::uint32_t Pen(int kind, int item, int band = 0) const;
    bool AddBoxOf(const KxProfile& profile, KxRect& box, bool& found) const;
    std::unique_ptr<KxProfile> GetAxisProfile(KxAxis* axis, const std::vector<double>* extraStations);
    void ComputeExtent(Extent& extent);
    /// The running results of collecting: the water points' count and elevations, the nearest TS abscissae before
    /// the window and from its left edge on.
    struct CollectSums
    {
        std::int64_t waterCount = 0;
        double waterSum = 0.0;
        double tsBefore = -1e100;
        double tsFrom = 1e100;
    };
    bool CollectPlanPoints(const Extent& extent, CollectSums& sums);
    int PlanSizeOf(Extent& extent, double* width, double* height, double transformation[8]);
    /// A point of a line to collect: its record, abscissa on the plan and object type, read once.
    struct LinePoint
    {
        const PTPROF* point;
        double x;
        const KxObjectType* type;
    };
    /// The state of collecting one line point by point: its band, whether it is horizon 0 or the axis band's, and
    /// how many of its points lay inside the window so far.
    struct LineCollector
    {
        std::int64_t band = 0;
        bool horizonZero = false;
        bool gradient = false;
        /// The reduction of the polyline notes the inside points' indices and keeps its choice for the end.
        bool reduce = false;
        /// Every this many of the inside points is kept.
        std::size_t every = 1;
        std::size_t inside = 0;
    };
    /// A profile whose points all lie on one horizon is collected while it is split, with the collector of that
    /// horizon's line.
    struct DirectLine
    {
        int band = 0;
        int horizon = -1;
        bool drawn = false;
        const PTPROF* last = nullptr;
        LineCollector collector;
        const Extent* extent = nullptr;
        CollectSums* sums = nullptr;
    };
    LineCollector StartLine(std::int64_t band, bool horizonZero) const;
    void StartDirectLine(DirectLine& direct, int horizon) const;
    void CollectLine(const std::vector<LinePoint>& line, std::int64_t band, bool horizonZero, const Extent& extent,
                     CollectSums& sums);
    void CollectLinePoint(const LinePoint& entry, std::size_t index, LineCollector& line, const Extent& extent,
                          CollectSums& sums);
    /// Notes a point of the plan with its band and abscissa in the order of collecting.
    void CollectPoint(const PTPROF& point, std::int64_t band, double abscissa);
    /// Splits the profile's complete points into its horizon lines (consecutive ones nearer than 1 mm are one) and
    /// finds its Elling positions. With `direct` the points go to it instead of the lines: false as soon as a point
    /// of a second horizon comes.
    bool SplitLines(const KxProfile& profile, std::vector<std::vector<LinePoint>>& lines, std::vector<int>& positions,
                    DirectLine* direct);
    bool IsWaterPoint(const PTPROF& point) const { return IsWaterType(point.objInfo.pObjType); }
    bool IsWaterType(const KxObjectType* type) const;
    bool IsTsPoint(const tag_OBJINFO& info) const { return IsTsType(info.pObjType); }
    bool IsTsType(const KxObjectType* type) const;
    void ShiftZero();
    /// Fills the plan points from the sorted collected points with their codes and the edge entries; false when
    /// memory is short.
    bool FillPlanPoints(const Extent& extent);
    /// Spreads the labels of the plan points (KxProfileLabelSpread) and drops the edge entries.
    void MoveForSpace(const double transformation[8]);
    int ToDraw(int band, int line) const;
    QString GetLayerNameOfKZ(std::int64_t point, int band, int bandCount) const;
    QString BandLayerName(int band) const;

    int ExitDraw(KxDrawSheet* sheet, tagDRAWDESC* detached);
    tagDRAWDESC* DetachUserElements(KxDrawSheet& sheet);
    void DrawPassOf(KxProfPlanPass& pass, int textPass);
    void DrawCrossSectionExtras(KxProfPlanPass& pass);
    void DrawProfiles(KxProfPlanPass& pass);
    double SymbolGap(const tag_OBJINFO& info, int band) const;
    void DrawHorizons(KxProfPlanPass& pass, KxProfile& profile, int band);
    void DrawEllingLines(KxProfPlanPass& pass, KxProfile& profile, int band);
    void DrawPoints(KxProfPlanPass& pass, KxProfile& profile, int band);
    void DrawGradientTexts(KxProfPlanPass& pass, const std::vector<std::pair<double, double>>& line, int band,
                           double minimumRun, bool eitherWay);
    void DrawWaterLine(KxProfPlanPass& pass);
    void DrawAxisGradient(KxProfPlanPass& pass, const KxSurface* surface);
    /// The apex symbols of the gradient's high and low points.
    void DressAxisProfile(KxProfPlanPass& pass, const KxProfile& gradient);
    /// The values of the plan text placeholders in the layout's additions.
    KxProfPlanTexts PlanTexts();
    /// The road surface of the first profile's project for the alignment of that name; null without one.
    const KxSurface* GetBestSurface(const KxAxis* axis) const;
    void DrawBandTable(KxProfPlanPass& pass, int textPass);
    void DrawBandLines(KxProfPlanPass& pass, int kind, int band, std::vector<double>& lineHeights);
    void DrawOrdinates(KxProfPlanPass& pass, int kind, int band, const std::vector<double>& lineHeights);
    void DrawBandTitle(KxProfPlanPass& pass, int kind, int band);
    void DrawElevationRow(KxProfPlanPass& pass, int kind, int band, std::vector<double>& rowEnds);
    void DrawStationRows(KxProfPlanPass& pass);
    void DrawDescriptionRow(KxProfPlanPass& pass, int kind, int band, std::vector<double>& rowEnds);
    double NextLineAbove(double height) const;

    QString m_axisName;
    unsigned m_type = 0;
    double m_station = 0.0;
    int m_placeSet = 0;
    int m_id = 0;
    int m_fromProject = 1;
    std::vector<KxProfile*> m_profiles;
    int m_ptrStatus = 0;
    KxDrawSheet* m_sheet = nullptr;
    std::unique_ptr<KxProfParam> m_layout;
    KxCoreServices* m_services = nullptr;
    int m_pointOrder = 0;
    double m_hFactor = 0.0;
    double m_vFactor = 0.0;
    int m_fillSheet = 0;
    double m_exaggeration = 1.0;
    double m_width = 0.0;
    int m_axisPosition = 0;
    double m_stationFrom = 0.0;
    double m_stationTo = 0.0;
    int m_stationRangeSet = 0;
    int m_mirror = 0;
    int m_shiftZero = 0;
    int m_shiftToType = 0;
    tag_OBJINFO m_zeroType;
    double m_zeroShift = 0.0;
    double m_refHeight = 0.0;
    int m_refHeightFixed = 0;
    double m_planHeight = 0.0;
    double m_thinning = 0.0;
    int m_useLayoutFile = 0;
    QString m_title;
    int m_redraw = 0;
    KxProfPlanPoints m_points;
    tag_OBJINFO m_tsType;
    int m_layoutSet = 0;
    int m_drawAxis = 0;
    KxAxis* m_axis = nullptr;
    double m_axisOptions = 0.0;
    double m_gradientBand = 0.0;
    double m_curvatureBand = 0.0;
    double m_crossfallBand = 0.0;
    double m_widthBand = 0.0;
    int m_waterLine = 0;
    int m_waterConstant = 1;
    double m_waterLevel = 0.0;
    tag_OBJINFO m_waterType;
    int m_leftEdgeAdded = 0;
    int m_rightEdgeAdded = 0;
    tagDRAWDESC* m_lastPlanElement = nullptr;
    std::array<tagPROFBAND*, kMaxBands> m_bands{};
    int m_bandCount = 0;
    KxFeedback* m_feedback = nullptr;
    /// The size of the last drawing.
    double m_drawnWidth = 0.0;
    double m_drawnHeight = 0.0;
    /// The plan's undo memory, made on first use.
    std::unique_ptr<KxProfUndo> m_undo;
    /// Working storage of the preparation, kept between drawings.
    std::vector<std::vector<LinePoint>> m_horizonScratch;
    std::vector<std::size_t> m_insideScratch;
    /// The collected points: the sort keys (abscissa, collecting number * 256 + band) and the points by number.
    std::vector<std::pair<double, std::int64_t>> m_collected;
    std::vector<std::pair<double, std::int64_t>> m_collectedMerged;
    std::vector<const PTPROF*> m_collectedPoints;
    /// Where the ascending runs of the collected abscissae begin, noted up to one more than are merged.
    std::vector<std::size_t> m_collectedRuns;
    /// Bit b set when a point of band b was collected.
    std::uint64_t m_collectedBands = 0;
    /// The Elling lines and the axis profile of the last preparation, whose points the plan points name.
    std::vector<std::vector<PTPROF>> m_ellingLines;
    std::unique_ptr<KxProfile> m_gradientScratch;
};
