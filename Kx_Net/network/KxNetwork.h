#pragma once
// KxNetwork: the network of one project as the least-squares adjustment sees it - the network points (points of the
// project's store carrying the network flag 0x100, numbered in name order) and the table of observations between
// them (KxNetObs records grouped by kind 1 to 9, F D E R K L H V B), with its direction sets, the states 0 (empty)
// to 6 and the measured or planned status. The edits of the table keep its invariants, may log undo records in the
// project's undo memory (kinds 41 to 44) and discard the adjustment's results.
//
// Families and where they live:
// - identity, counts, table and point access, storage, discarding of results: this class, KxNetwork.cpp;
// - set-up from the project through the wizard's block and the set-up report: KxNetworkSetup.cpp;
// - table edits (insert, delete, replace, swap, factors, scaling): KxNetworkEdits.cpp; sorting, renumbering,
//   clean-up and the temporary mode: KxNetworkUpkeep.cpp; replay of the undo records: KxNetworkUndo.cpp;
// - the adjustment engine and its snapshot: KxNetworkEngine.cpp; the epoch adjustment of the deformation analysis:
//   KxNetworkDeformation.cpp; the test loop, the non-observed distances and the diagrams of standardized
//   residuals: KxNetworkLoop.cpp; keeping or taking back the loop's deweightings: KxNetworkDeweight.cpp;
// - the result lists of a protocol: KxNetworkResults.cpp;
// - the observations against the coordinates (check of one record, check list): KxNetworkCheck.cpp; the height and
//   GNSS loop lists: KxNetworkLoops.cpp;
// - planned and merged networks: KxNetworkPlan.cpp; plot scale, extent and section plans: KxNetworkPlot.cpp;
// - the ".N" network file: KxNetworkFileWrite.cpp and the reader class KxNetworkFileReader
//   (KxNetworkFileReader.h/.cpp);
// - the error ellipses, reliability records, distance pairs and test levels: the public base KxNetworkLists
//   (KxNetworkLists.h/.cpp);
// - applying the adjusted coordinates to the project and the accuracy list: the public base KxNetworkApply
//   (KxNetworkApply.h/.cpp);
// - the table's lookups by point pair and station: the owned KxNetPairIndex (KxNetPairIndex.h/.cpp).
//
// Units: linear values and standard errors in metres, angles in gon. A negative standard error marks an observation
// the adjustment loop deweighted; every computation takes its magnitude. 1e100 stands for "infinite".
//
// The network owns its adjustment engine (KxNetAdjustment, KxNetworkEngine.cpp): Engine() hands it a snapshot of the
// table and the point store (KxNetInput) and keeps both until the table or the coordinates change, when the results
// hook frees them; the redundancy hook asks the engine for Setup's warning.
//
// UI thread only.

#include "adjust/KxNetEpochOptions.h"
#include "adjust/KxNetLoop.h"
#include "adjust/KxNetPlanBuilder.h"
#include "adjust/KxNetPrognosis.h"
#include "adjust/KxNetRunOptions.h"
#include "api/KxGeo.h"
#include "api/KxNetObs.h"
#include "network/KxNetLists.h"
#include "network/KxNetworkApply.h"
#include "network/KxNetworkLists.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class KxCoreServices;
class KxDatum;
class KxNetAdjustment;
class KxNetPairIndex;
struct KxNetPointAccuracy;
class KxNetSheetTarget;
class KxRect;
class KxReports;
struct KxDesignStation;
struct KxPlanControl;
struct KxNetInput;
class KxFeedback;
class KxPointArray;
class KxProject;
class KxUndoMemory;
struct tag_OBJINFO;
struct tagUNDORECORD;

class KxNetwork : public KxNetworkLists, public KxNetworkApply
{
public:
    /// Network kinds.
    enum Kind : unsigned { kNone = 0, kVertical = 1, kPlan = 2, kSpatial = 3 };
    /// States.
    enum State : int
    {
        kEmpty = 0,
        kReady = 1,
        kEquations = 2,
        kUpdating = 3,
        kAdjusted = 4,
        kTested = 5, ///< after the test loop and the non-observed distances
        kApplied = 6
    };
    /// Undo record kinds of the table edits.
    static constexpr unsigned kUndoObs = 41;
    static constexpr unsigned kUndoIndices = 42;
    static constexpr unsigned kUndoFactor = 43;
    static constexpr unsigned kUndoSwap = 44;
    /// The facade's records of a set-up and of a distance scaling (arrays of 64-bit words).
    static constexpr unsigned kUndoSetup = 40;
    static constexpr unsigned kUndoScale = 45;
    /// The table grows by this many records when an insertion finds it full.
    static constexpr std::int64_t kGrowth = 100;
    /// Standard errors are never stored below this (m or gon).
    static constexpr double kMinSigma = 1e-7;
    /// A control coordinate with a standard error below this magnitude is fixed.
    static constexpr double kFixedSigma = 1e-6;

    /// The network of the kind over the project's point store (not owned; it must outlive the network). The
    /// services (Services) outlive it too.
    KxNetwork(KxProject& project, unsigned kind, KxCoreServices& services);
    virtual ~KxNetwork();
    KxNetwork(const KxNetwork&) = delete;
    KxNetwork& operator=(const KxNetwork&) = delete;

    // ---- Identity -----------------------------------------------------------------------------------------

    KxProject& GetProject() const { return m_project; }
    KxPointArray* GetPointArray() const { return m_pPoints; }
    /// Questions, notes and progress of the network's own operations (not owned; null: the silent feedback).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;
    unsigned GetType() const { return m_kind; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    /// The capitalised kind text ("Plan control network"); returns the kind.
    unsigned GetTypeText(QString& text) const;
    static QString GetNetworkKindText(unsigned kind);
    /// The title, built once from the kind text and the project's name when empty.
    QString GetTitle();
    void SetTitle(const QString& title) { m_title = title; }
    /// The file last loaded or saved when it is a full path, else the project's path with the extension ".N".
    QString GetFileName() const;
    void SetFileName(const QString& path) { m_fileName = path; }
    /// The reference system in which the loaded file's observations were reduced, or null.
    const KxDatum* GetFileDatum() const { return m_fileDatum.get(); }
    /// A table with records, more than one network point, a kind and a state above 0.
    bool IsValid() const;
    /// "Final" with a fixed control coordinate, else "Dynamic" with weighted ones, else "Free"; the part index.
    int GetDatumKindText(QString& text) const;
    bool IsFreeNetwork() const { return GetCount(2) == 0 && GetCount(3) == 0; }
    /// The name of observation code 1 to 11 (9 to 11 the components of a baseline); empty for other codes.
    QString GetObsTypeText(int code, bool plural) const;
    /// Whether networks of the kind (0: this network's) use observations of the type.
    bool IsObsTypeOfKind(int type, unsigned kind) const;
    /// Whether the kind accepts control marks of the component (1, 2 plan and spatial; 3, 4 vertical and spatial).
    bool AcceptControlMark(std::int64_t mark) const;
    int IsMeasured() const { return m_measured; }
    void SetMeasured(int measured) { m_measured = measured ? 1 : 0; }
    /// The reduced flag: a horizontal distance was inserted since the network was cleared.
    int IsReduced() const { return m_reduced; }
    double GetSigma0() const { return m_sigma0; }
    /// Whether the spatial network adds geoid undulations (m, one per network point) to the heights.
    void SetUseGeoid(bool use) { m_useGeoid = use; }
    bool GetUseGeoid() const { return m_useGeoid; }
    std::vector<double>& GeoidUndulations() { return m_undulations; }
    /// Sets the a-priori standard error of unit weight (m) and discards the results, the datum points included.
    void SetSigma0(double sigma0);
    /// The epoch of the deformation analysis this network is adjusted as (0: none); the protocol's title names it.
    void SetEpochNumber(std::int64_t epoch) { m_epoch = epoch; }
    std::int64_t GetEpochNumber() const { return m_epoch; }

    // ---- Counts and table access ---------------------------------------------------------------------------

    /// 0 network points, 1 project points outside the network, 2 fixed and 3 weighted control coordinates (0 in
    /// temporary mode), 4 and 6 the unknown counts of the last adjustment, 5 the datum defect; others 0.
    std::int64_t GetCount(int what) const;
    std::int64_t GetNetPointCount() const { return m_netPointCount; }
    /// The first record of the type's block and (count may be null) its size; 0 and 0 outside 1 to 9.
    std::int64_t GetObsBlock(int type, std::int64_t* count) const;
    bool HasObsType(int type) const { return type >= 1 && type <= 9 && m_typeCounts[type - 1] > 0; }
    std::int64_t GetObsCount() const { return static_cast<std::int64_t>(m_table.size()); }
    std::int64_t GetCapacity() const { return m_capacity; }
    /// The table (null without records); count the record count, sizes (may be null) receives the set sizes.
    const KxNetObs* GetObsTable(std::int64_t* count, std::vector<unsigned>* sizes) const;
    const KxNetObs& GetObs(std::int64_t n) const { return m_table.at(static_cast<std::size_t>(n)); }
    const std::vector<unsigned>& GetSetSizes() const { return m_setSizes; }
    std::int64_t GetSetCount() const { return static_cast<std::int64_t>(m_setSizes.size()); }
    /// The first record of direction set n and (size may be null) its size; -1 outside the sets.
    std::int64_t GetSetStart(std::int64_t n, std::int64_t* size) const;
    /// The set that holds record i, or -1.
    std::int64_t GetSetOfObs(std::int64_t i) const;
    /// The table's lookups by point pair and station, built on first use after the table last changed.
    const KxNetPairIndex& PairIndex() const;
    /// Counts per type (ten entries) of the observations touching the network point; their sum.
    std::int64_t CountObsOfPoint(std::int64_t point, std::vector<std::int64_t>& counts) const;

    // ---- Network points (by network index) ------------------------------------------------------------------

    /// Coordinates (m), the 17-character name and object information of the point; its store index (-1: none).
    std::int64_t GetNetPoint(std::int64_t i, double* x, double* y, double* z, char16_t* name,
                             tag_OBJINFO* info) const;
    /// The network index of the named point; -1 when it is no network point.
    std::int64_t GetNetIndex(const QString& name) const;
    /// The same through the pair index's list of names (for many queries on a table that does not change); a listed
    /// index whose point no longer has the name falls back on GetNetIndex.
    std::int64_t FindNetIndex(const QString& name) const;
    /// FindNetIndex of two names at once.
    void FindNetIndices(const QString& from, const QString& to, std::int64_t& a, std::int64_t& b) const;
    std::int64_t GetNetIndexOfPoint(std::int64_t storeIndex) const;
    /// The 16-character stored name.
    QString GetNetPointName(std::int64_t i) const;
    /// Copies the 16 characters of the name and a terminating zero into buffer (17 characters); the store index.
    std::int64_t CopyNetPointName(std::int64_t i, char16_t* buffer) const;
    /// Coordinates (m); the point's validity word.
    std::uint32_t GetNetPointCoords(std::int64_t i, double* x, double* y, double* z) const;
    std::uint32_t GetNetPointFlags(std::int64_t i) const;
    std::int64_t GetPointIndex(std::int64_t i) const;
    /// The standard error (m) of a control coordinate from the point's attribute of the type (5 easting, 6 northing,
    /// 7 height; a value in mm), else the magnitude of defaultValue in micrometres.
    double GetPointSigma(std::int64_t storeIndex, int attribute, double defaultValue) const;
    /// The store indices of the points with a control coordinate, once each: heights (mark 3) or positions.
    void CollectControlPoints(std::vector<std::int64_t>& points, bool heights) const;

    // ---- Table storage and set-up ----------------------------------------------------------------------------

    /// Grows the capacity to newAlloc records when that is at least the capacity; false when it cannot.
    bool AllocObsTable(std::int64_t newAlloc);
    /// Frees the table and the set sizes; capacity, count and state 0.
    void FreeObsTable();
    /// Frees the results, the distance pairs and the counters; the records and the capacity stay.
    void ClearNetwork();
    /// Makes exactly the given store indices network points and clears the network.
    void SetNetPoints(const std::int64_t* indices, std::int64_t n);
    /// The checks after a network was loaded or built: the point store's after-load check, sorting and clean-up,
    /// the redundancy (a warning when it is negative); state 1.
    virtual bool Setup();
    /// Builds the table from the project through the set-up block of the network's wizard (the dimension classes'
    /// layouts); 1 on success, 0 on failure. A network without its dimension class sets up nothing: 0.
    virtual int Setup(std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
                      int report);
    /// The 16-character stored names of the network points in network order.
    QStringList GetNetPointNames() const;
    /// Fills this empty network with the union of two networks whose points are given by their names in network
    /// order (KxNetworkPlan.cpp): the project points of all names become the network points, the records and
    /// analysis pairs of both are renumbered onto them, then sorted and cleaned; state 1. False when a name is no
    /// project point or the table cannot be had (no network flags then).
    bool Merge(const QStringList& firstNames, const KxNetwork& first, const QStringList& secondNames,
               const KxNetwork& second);
    /// Builds a planned network on this fresh network (KxNetworkPlan.cpp, records by KxNetPlanBuilder): the design's
    /// stations and targets become the network points, each control whose point is one of them a control record
    /// (micrometres back to metres), each planned observation of a kind the network uses a record with its value
    /// from the point store's coordinates (baselines through the project's valid reference system) and its planned
    /// standard error; directions open a set at every change of station or group. Then the after-load check,
    /// sorting, fixing of unobserved coordinates and clean-up; state 1, planned, titled. False, with no network
    /// flags, when the table cannot be had or nothing was planned.
    bool BuildPlannedNetwork(std::span<const KxNetPlanStation> stations, const QString& title,
                             std::span<const KxNetPlanControl> controls);
    /// BuildPlannedNetwork with the design wizard's stations and control list; 1 built, 0 not.
    int CreatePlan(const std::vector<KxDesignStation>& stations, const QString& title,
                   const std::vector<KxPlanControl>& controls);
    /// The hook by which the engine gives the redundancy of the network (null: not known, no warning).
    void SetRedundancyHook(std::function<std::int64_t()> hook) { m_redundancyHook = std::move(hook); }
    /// The point store's after-load check: height points without position are placed beside the others. No zone
    /// is chosen here: that would delete project points outside the project's undo.
    void CheckPointsAfterLoad();
    /// The class of the application's decimals and tolerances for values of the type (0 control, 2 distances, 3
    /// angles, 4 height differences, 5 baselines).
    static unsigned GetPrecisionClass(int type);
    /// Same type, group, station and target; value within the type's tolerance, standard error within a tenth.
    bool IsSameObs(std::int64_t n, const KxNetObs& record) const;

    // ---- Results ---------------------------------------------------------------------------------------------

    /// Frees the ellipses and reliability (unless keepResults) and the datum point lists, the network's and the
    /// engine's (unless keepDatumPoints); a state above 1 becomes 1. The engine keeps its normal equations but reads
    /// the table as it now stands.
    void InvalidateResults(bool keepResults, bool keepDatumPoints);
    /// Frees the engine's normal equations and solution through the hook.
    void FreeResults();
    /// The hook by which the engine frees what it keeps (null: none).
    void SetResultsHook(std::function<void()> hook) { m_resultsHook = std::move(hook); }
    /// Working coordinates: 3n values, all eastings, all northings, all heights (m); empty when none.
    std::vector<double>& ProvisionalCoordinates() { return m_provisional; }
    const std::vector<double>& ProvisionalCoordinates() const { return m_provisional; }
    void FreeProvisionalCoordinates() { m_provisional.clear(); }
    /// The datum points of a free network (store indices); empty when none.
    std::vector<std::int64_t>& DatumPoints() { return m_datumPoints; }
    /// Counts of the last adjustment that GetCount answers (4, 5, 6).
    void SetAdjustmentCounts(std::int64_t unknowns, std::int64_t defect, std::int64_t unknownsAll);

    // ---- Adjustment engine (KxNetworkEngine.cpp) -----------------------------------------------------------------

    /// Fills the engine's view of the network: kind, title, point names and store coordinates by network index, the
    /// table, the set sizes, sigma0, the temporary and the measured status.
    void FillInput(KxNetInput& input);
    /// The engine over a snapshot of the network, made when there is none.
    KxNetAdjustment& Engine();
    /// The engine while one exists (null after the results were freed).
    KxNetAdjustment* GetEngine() const { return m_engine.get(); }
    /// One run of the engine; on success the counts of the adjustment, the working coordinates and state 4. A first
    /// run prepares the reductions (PrepareReduction) once the provisional coordinates are copied. 1 adjusted, 0
    /// stopped.
    int Adjust(const KxNetRunOptions& options, KxFeedback& feedback);
    /// What a first run needs before its unknowns are set up; the base needs nothing: 1. 0 stops the run.
    virtual int PrepareReduction(KxFeedback& feedback);

    // ---- Epoch adjustment of the deformation analysis (KxNetworkDeformation.cpp) ----------------------------------

    /// In temporary mode (the caller set sigma0 and the mode): takes back the loop's deweightings, switches the
    /// horizontal-distance scale off and adjusts the network whole as one epoch (KxNetAdjustment::AdjustWhole), then
    /// writes the epoch's result lists at the confidence level (fraction; none without reports) and restarts the
    /// engine from the point-store coordinates. Returns the packed normal matrix N of the point-store coordinates
    /// (upper triangle row by row, KxTransformation::IndexOfMatrix), followed by the right-hand side n: u(u+1)/2 + u
    /// values, valid until the results are freed or the next epoch adjustment. u receives the number of unknowns and
    /// ratio the a-posteriori over the a-priori standard error of unit weight. Null (u 0) outside the temporary mode,
    /// when a step failed or the user stopped.
    const double* AdjustForDeformation(const KxNetEpochOptions& options, double level, KxReports* reports,
                                       std::int64_t& u, double& ratio, KxFeedback& feedback);

    // ---- Test loop, non-observed distances, diagrams (KxNetworkLoop.cpp) -------------------------------------------

    /// The test loop on the adjusted network (state 4 and the engine's last run adjusted): the loop deweights in the
    /// network's snapshot of the table; when it ends the table takes the deweighted standard errors over, each as
    /// one step of the project's undo memory (QueryDeweightedObs later removes them or lets them remain). The
    /// network keeps the confidence level and the a-posteriori choice, and on success takes the ellipses, the
    /// reliability, the working coordinates of the last run and lists the non-observed distances (with reports;
    /// every pass then begins with the result lists, ListPassResults); state 5. 1 when the loop ended normally; 0
    /// when a step failed or the user stopped (state 1).
    int AdjustAndTest(const KxNetLoop::Options& options, KxFeedback& feedback);
    /// The loop of the last AdjustAndTest while its engine lives (null otherwise).
    const KxNetLoop* GetLoop() const { return m_loop.get(); }

    // ---- Result lists (KxNetworkResults.cpp) ------------------------------------------------------------------------
    // The head of an adjustment protocol in the templates of the network's dimension (1D, 2D, 3D). Each step is 1,
    // or 0 without an adjusted engine; a template that cannot be loaded is skipped.

    /// "Network.ListTitle1D/2D/3D" ($TITLE, $ADJMODE; a new list unless continuation), the reference system's report
    /// for plan and spatial networks when it is valid - in an epoch of the deformation analysis instead
    /// "Deform.StartAdjustment" ($TITLE, NETNO the epoch) -, then the global test lists.
    int ListTitle(KxReports& reports, int continuation);
    /// "Network.Statistics1D/2D/3D" with the counts of the kind (observations, control, datum defect, coordinate
    /// and additional unknowns, redundancy), then the low-redundancy list.
    int ListStatistics(KxReports& reports);
    /// The point lists: vertical "Network.ListPoints"; plan "Network.ListHzPoints1" (given coordinates, corrections
    /// in m or "fix", weighted-control marks), "...2" (confidence level and factor) or "...3", "...4" (adjusted with
    /// the accuracy keys); spatial "Network.List3dPoints1", "...2" (heights with geoid heights), "...3" (WGS 84, with
    /// wgs), "...4" or "...5", "...6".
    int ListNetworkPoints(KxReports& reports, bool wgs, KxFeedback& feedback);
    /// "Network.ListAveMax2D" (positions) and "Network.ListAveMax1D" (heights) as the kind has them; 0 also when
    /// the summary fails.
    int ListAccuracySummary(KxReports& reports, KxFeedback& feedback);
    /// The four lists again at the confidence level (fraction; the level stays only when a step fails); 1 also
    /// without reports.
    int ListResults(double level, KxReports* reports, KxFeedback& feedback);
    /// The lists of a pass of the test loop on the engine's last run: title (continued when continuation is not 0),
    /// statistics, datum points, points (a spatial network with wgs also in WGS 84), accuracy summary and, in plan
    /// and spatial networks, the distance constants and scales; spatial networks then the GNSS scales, rotations
    /// and slope-distance scales. 0 when a step fails.
    int ListPassResults(KxReports& reports, int continuation, bool wgs, KxFeedback& feedback);

    // ---- Prognosis of a planned network (KxNetworkPredict.cpp) ---------------------------------------------------

    /// What the prognosis is run with: where its lists go (null: none), the confidence level of the ellipses
    /// (percent; 0.01 or less standard ellipses), the critical value of the data snooping of its minimal detectable
    /// errors, and where the weak points go (null: nowhere), sorted by descending class.
    struct PredictOptions
    {
        KxReports* reports = nullptr;
        double level = 0;
        double threshold = 3.29;
        std::vector<KxNetWeakPoint>* weakPoints = nullptr;
    };
    /// The prognosis after the first run of a planned network: the dimension classes list the predicted accuracy
    /// and reliability of every observation and point, compute the ellipses and the external reliability and
    /// grade the weak points. 1, or 0 when a list fails or the user stops; the base does nothing and returns 0.
    virtual int Predict(const PredictOptions& options, KxFeedback& feedback);
    /// The figures of the last prognosis by table record (empty for records without a row).
    const std::vector<std::optional<KxNetObsPrognosis>>& GetPrognosis() const { return m_prognosis; }

    // ---- Deweighted standard errors (KxNetworkDeweight.cpp) ---------------------------------------------------------

    /// The number of standard errors the test loops deweighted in the table and that may still be taken back.
    std::int64_t GetDeweightedCount() const { return static_cast<std::int64_t>(m_deweightings.size()); }
    /// Lets the deweighted standard errors remain: they can no longer be taken back by UndoDeweighting.
    void KeepDeweightings() { m_deweightings.clear(); }
    /// Takes the deweighted standard errors back through the project's undo memory (its edit lock opened
    /// meanwhile), the last change first; a change whose step no longer stands last in the memory gets its old
    /// standard error back as a new step, when its record still holds the deweighted one. Then the results are
    /// discarded (the datum points stay). Every first run of Adjust does this first.
    void UndoDeweighting();
    /// After a loop that deweighted: once the coordinates were applied, tells that the changes remain (and keeps
    /// them); otherwise asks whether they are removed (taken back) or remain (kept).
    void QueryDeweightedObs(KxFeedback& feedback);
    /// The confidence level (fraction; 0 standard ellipses) and the a-posteriori choice of the last loop.
    double GetConfidence() const { return m_confidence; }
    bool GetPosterior() const { return m_posterior; }
    /// The list "Network.ListNonObsDistances" of the distance pairs on the engine's last solution: the relative
    /// ellipse of each horizontal pair joins the ellipse list. State 5; nothing without an adjusted engine.
    void ListNonObsDistances(KxReports& reports, KxFeedback& feedback);
    /// The adjusted distance of kind 1 to 5 between first and second (network index + 1), its standard error and
    /// (returned) its cofactor; all 0 without an adjusted engine or when a cofactor column cannot be computed.
    double CalcNonObsDistance(std::int64_t first, std::int64_t second, unsigned kind, double& distance,
                              double& sigma);
    /// Whether the last loop's pass holds enough standardized residuals for a diagram.
    bool CanShowSRDiagram() const;
    /// One sheet per selection with enough values (all, each kind, each group of a kind with several) on the
    /// caller's target (the drawing document's, which the caller opens); the number of sheets made.
    int ShowSRDiagrams(KxNetSheetTarget& target);

    // ---- Observations against the coordinates (KxNetworkCheck.cpp) ---------------------------------------------------

    /// The orientation (gon, [0, 400)) of direction set n from the current coordinates: the mean of bearing minus
    /// direction over the targets with a position; false when none has one.
    bool GetSetOrientation(std::int64_t set, double& orientation) const;
    /// The value the current coordinates give the record (height 0 for a point without one): D slope distance,
    /// E horizontal distance, R and K the bearing (gon, [0, 400)), L and H the height difference, V the zenith
    /// angle (gon); false for other kinds or when a point lacks the position the kind needs.
    bool ComputedValue(const KxNetObs& record, double& value) const;
    /// True when the record agrees with the coordinates within factor times the magnitude of its standard error;
    /// difference (when given) receives value minus computed value (angles of K and V in (-200, 200]). Control
    /// coordinates, directions and baselines always pass, without a difference.
    virtual bool CheckObs(const KxNetObs& record, double* difference, double factor) const;
    /// The observation check list: "Network.CheckObs" as its head, with baselines the WGS list of the points, then
    /// per kind E, R, K, H (levelled ones first), D, V, B the rows against the coordinates ("Network.CheckE", ...);
    /// shown at the end. With baselines the project needs a valid reference system (the user is asked to define
    /// one). 0 when nothing was listed.
    int ReportResiduals(KxReports& reports, KxFeedback& feedback) const;
    /// The misclosures of the levelled, then the other height differences ("Network.ListHeightLoops1" to "...6",
    /// "...X" the kind's section): repeated observations against their median one, then the independent loops that
    /// the geodetic library's loop search finds, closed or between fixed heights; the list is shown. 1 when a loop
    /// was listed; 0 when no loop was listed (told as nothing done; repeated observations may stand in the list) or
    /// the head's template is missing.
    int ListHeightLoops(KxReports& reports, KxFeedback& feedback) const;
    /// The same for the GNSS baselines ("Network.ListGpsLoops1" to "...6"): repeated baselines against the one of
    /// median length, then the loops with their misclosure vectors. 1 when a loop was listed; 0 without (without
    /// baselines told as nothing done).
    int ListGpsLoops(KxReports& reports, KxFeedback& feedback) const;
    /// The rows of one kind; nothing (true) without records of the kind, false when its template is missing.
    bool CheckObsOfType(int type, KxReports& reports) const;

    // ---- Plot scale and extent (KxNetworkPlot.cpp) -------------------------------------------------------------

    /// The seven figure parameters of a plot: plot scale, plan ellipse, height error, plan displacement, height
    /// displacement, reliability rectangle and vertical reliability scales (figure scales f draw v m as v x 100 / f
    /// cm; 0 or less: the value as it is).
    using PlotParameters = std::array<double, 7>;
    /// The proposed plot scale (paper : ground, 1 : 2500 is 0.0004): the network with a margin of 2.5 % of its width
    /// plus height on each side (at least 1 m) on about a quarter square metre of paper, rounded up to the series
    /// 1, 2, 2.5, 5, 7.5, 10 x 10^k; width and height (m) receive the padded extent when computed. 0 without points;
    /// the last computed value unless force.
    double GetPlotScale(double& width, double& height, bool force);
    /// The ground rectangle (m) that holds every network point with its ellipse, displacement vector (of the
    /// project's geodetic part) and reliability figures drawn at the parameters; false when it is empty.
    bool CalcPlotExtent(const PlotParameters& parameters, KxRect& extent) const;
    /// The extent at the parameters of the last plot (zero before one); the base has none: false.
    virtual bool GetPlotExtent(KxRect& extent) const;
    /// Prepares the section plans of the network plan (point marks by network index, leg marks by position in the
    /// sequence of the lines' points; either may be null): the number of section lines, which the vertical network
    /// builds; 1 for plan and spatial networks, which have none, 0 for others.
    virtual std::int64_t PrepareSectionPlan(const std::vector<bool>* pointMarks, const std::vector<bool>* legMarks);
    /// Frees what the section plans prepared (nothing outside the vertical network).
    virtual void FreeSectionLines() {}

    // ---- Table edits (undo: the project's undo memory, or null) ------------------------------------------------

    /// Inserts the record at n (inside its type's block); setArg 0 no sets, -k joins set k-1, +k opens a set at
    /// k-1. With undo the record is logged. False when the table cannot grow.
    bool InsertObs(std::int64_t n, const KxNetObs& record, std::int64_t setArg, KxUndoMemory* undo);
    /// Deletes record n; setArg -k shrinks set k-1, +k removes it.
    bool DeleteObs(std::int64_t n, std::int64_t setArg, KxUndoMemory* undo);
    /// Exchanges record n with the caller's record, which then holds the old values.
    bool ReplaceObs(std::int64_t n, KxNetObs& record, KxUndoMemory* undo, bool keepDatumPoints);
    /// Swaps records i and j (type 9: baselines, type 4: the direction sets holding them).
    void SwapObs(int type, std::int64_t i, std::int64_t j, KxUndoMemory* undo);
    /// Whether the type's block is in order (type 4: sets by station).
    bool IsSorted(int type) const;
    /// Sorts the type's block (0: all types) by station, then target.
    void SortObs(int type, KxUndoMemory* undo);
    /// Keeps the network indices in step when store point `point` enters (b 0) or leaves (c 0) the network or
    /// moves from index b - 1 to c - 1.
    void ShiftIndices(std::int64_t point, std::int64_t b, std::int64_t c, KxUndoMemory* undo);
    bool ConnectPoint(std::int64_t point, KxUndoMemory* undo);
    /// Deletes the observations of network point k - 1 and takes it out of the network.
    bool RemovePoint(std::int64_t k, KxUndoMemory* undo);
    /// Deletes direction set n.
    bool DeleteSet(std::int64_t n, KxUndoMemory* undo);
    /// Multiplies standard errors by |factor| / 10000 (its reciprocal for a negative factor): code 1 the control
    /// coordinates of mark `group`, 2 to 8 the type's records of the group, 9 to 11 one baseline component.
    void FactorSigmas(int code, int group, int factor, KxUndoMemory* undo);
    /// Scales every horizontal distance: d * scale + constant (forward), else (d - constant) / scale; nothing for a
    /// scale of 0 or without distances. The number of distances scaled.
    std::int64_t ScaleDistances(double scale, double constant, bool forward);
    /// After loading, merging and set-up: drops records on one point, raises tiny standard errors, drops sets of
    /// fewer than two directions and duplicate control marks (noting them).
    void CleanObs(KxUndoMemory* undo);
    /// Fixes the coordinates that no observation determines (warnings to the error file).
    void FixUnobservedCoordinates(KxUndoMemory* undo);

    // ---- Temporary mode ----------------------------------------------------------------------------------------

    void SetTemporaryMode(bool on, bool undoFirst);
    bool IsTemporaryMode() const { return m_temporary; }
    std::int64_t GetTemporaryCount() const { return m_temporaryCount; }
    /// Undoes the counted changes through the project's undo memory, the project's edit lock opened meanwhile and
    /// restored.
    void UndoTemporaryChanges(bool keepLists);
    /// Adds corrections (m) to the eastings (X), northings (Y) or heights (Z) of project points: pairs holds n
    /// point-store indices followed by their n corrections. The points change in one undo group of the project; the
    /// results and the working coordinates are discarded and one temporary change is counted, whether or not the
    /// mode is on. The number of points changed (an index that is no point, or a point without the component, is
    /// left out).
    std::int64_t CorrectXValues(const double* pairs, std::int64_t n) { return CorrectValues(0, pairs, n); }
    std::int64_t CorrectYValues(const double* pairs, std::int64_t n) { return CorrectValues(1, pairs, n); }
    std::int64_t CorrectZValues(const double* pairs, std::int64_t n) { return CorrectValues(2, pairs, n); }
    /// The corrections of the components given (a null pointer leaves that component), as the three above but
    /// in one undo group of the project and counted as one temporary change: one undo takes all of them back.
    std::int64_t CorrectPointValues(const double* x, const double* y, const double* z, std::int64_t n);

    // ---- Undo replay -------------------------------------------------------------------------------------------

    /// The corrections of one axis (0 east, 1 north, 2 height) of CorrectXValues and its twins.
    std::int64_t CorrectValues(int axis, const double* pairs, std::int64_t n);
    /// The corrections of one axis into the undo group open; the number of points changed.
    std::int64_t MovePoints(int axis, const double* pairs, std::int64_t n);
    /// What a correction leaves stale: the results and the working coordinates; one temporary change counted.
    void EndCorrection();

    /// Applies one record of kinds 41 to 44 backwards (undo) or forwards, without logging; false for other kinds.
    bool ReplayUndo(tagUNDORECORD& record, bool undo);
    /// Releases the data of a record of these kinds and of the facade's kinds 40 and 45.
    static void FreeUndoData(tagUNDORECORD& record);

    // ---- GNSS reference point --------------------------------------------------------------------------------

    /// Network index + 1 of the reference point (0: none) and its WGS X, Y, Z (m).
    std::int64_t GetWgsReference(double xyz[3]) const;
    void SetWgsReference(std::int64_t point, const double xyz[3]);
    /// Takes the station of the first baseline as reference point, its WGS 84 cartesian coordinates from the
    /// project's reference system; no reference without baselines or without a system.
    void InitWgsReference();

    // ---- Network file ----------------------------------------------------------------------------------------

    /// Writes the ".N" file (through a temporary file renamed over the target); true when all was written.
    bool SaveFile(const QString& path, KxFeedback& feedback);
    /// Reads a ".N" file into this fresh network; true when the file was read to its end.
    bool LoadFile(const QString& path, KxFeedback& feedback);
    /// The reference system of the file's "! DATUM=" line, or null (an invalid one is reported).
    static std::unique_ptr<KxDatum> ReadFileDatum(const QString& path, KxFeedback& feedback);

protected:
    /// The prognosis of the dimension classes (the lists of their dimension, then ellipses, reliability and weak
    /// points).
    int PredictNetwork(const PredictOptions& options, KxFeedback& feedback);

    /// One kind that a dimension class's set-up loads from the project: the position of its selector in the set-up
    /// block (-1 all, 0 none, n > 0 about n; replaced by the number loaded) and what the loader is given.
    struct SetupKind
    {
        unsigned kind = 0;
        std::size_t selector = 0;
        KxNetObsLoad load;
    };
    /// The block's value at a position that holds a double.
    static double BlockDouble(const std::vector<std::int64_t>& block, std::size_t position);
    /// Makes the block's first `points` store indices the network points; the control count C that follows them,
    /// or -1 when the block is shorter than points + C + tail words.
    std::int64_t BeginSetup(const std::vector<std::int64_t>& block, std::int64_t points, std::size_t tail);
    /// Appends one control record per control point and mark; the control count stands at `count`, the store
    /// indices follow it. The standard error comes from the point's attribute (mm), else from the block's
    /// micrometres at the mark's position.
    void AddControlRecords(const std::vector<std::int64_t>& block, std::size_t count,
                           std::initializer_list<std::pair<std::int64_t, std::size_t>> marks,
                           std::vector<KxNetObs>& table) const;
    /// Loads the kinds whose selector is not 0 through the project's geodetic library, 98 percent of progress
    /// shared among them from 2 percent; the counts replace the selectors. False when a load fails. With the kinds'
    /// report flag the loading is the set-up report: "Network.Setup1" as the head of a new list, with the reduction
    /// flag the reduction list (ListSetupReduction), the WGS list when baselines are to be loaded, and a sum report of
    /// the loaders' messages, ended with the note "Warnings were emitted during creation of the network." when it holds
    /// warnings (no report when the template cannot be loaded).
    bool LoadSetupKinds(std::vector<SetupKind> kinds, std::vector<std::int64_t>& block, std::vector<KxNetObs>& table,
                        std::vector<unsigned>& setSizes, KxFeedback& feedback);
    /// The figure parameters of the last plot (the plan and spatial networks' GetPlotExtent).
    PlotParameters m_plotParameters{};
    /// Takes the set-up's records over (grouped by kind, each kind's records in their order) with the set sizes.
    void TakeTable(std::vector<KxNetObs> table, std::vector<unsigned> setSizes);
    /// Grid easting, northing, height to WGS 84 X, Y, Z through the project's reference system (heights taken as
    /// ellipsoidal); empty without a system, or with valid when it is not valid.
    std::function<bool(const double grid[3], double wgs[3])> GridToWgs(bool valid) const;
    /// Gives the engine's snapshot the project's present conversion to WGS 84 for its baselines (a reference
    /// system defined after the snapshot was made) and the network's present geoid heights.
    void RefreshEngineWgs();
    /// The services the network was made with, asked at each use because the precision level may change while the
    /// network lives: the roundings, comparisons, file rows and lists take their decimals, tolerances and report
    /// writer from here.
    KxCoreServices& Services() const { return m_services; }

private:
    friend class KxNetworkApply;
    friend class KxNetworkFileReader;

    void Discard();
    /// The listed network index of the name (its key as the pair index lists names) when the point still carries
    /// exactly that name, else GetNetIndex.
    std::int64_t CheckedNetIndex(const QString& name, const std::array<char16_t, 16>& key, std::int64_t listed) const;
    /// The head of the set-up report with its sum report started; null without report or template.
    KxReports* StartSetupReport(bool report) const;
    /// The set-up report's reduction list: the geodetic library lists the reductions valid at the centre of the
    /// project's extent.
    void ListSetupReduction() const;
    /// The project's reference system report and "Network.ListWgs": the network points as stored in WGS 84
    /// cartesian coordinates (m). False without a reference system or template.
    bool ListWgs(KxReports& reports) const;
    bool LoadKinds(std::vector<SetupKind> kinds, std::vector<std::int64_t>& block, std::vector<KxNetObs>& table,
                   std::vector<unsigned>& setSizes, KxFeedback& feedback);

    /// The prognosis lists: the observations of the network's kinds, each over its range of progress; the points.
    int PredictObservationLists(KxReports* reports, KxFeedback& feedback);
    /// One list of observations of the type (directions set by set); 1, 0 when the user stopped.
    int PredictObsList(KxReports* reports, const QString& name, int type, double start, double span,
                       KxFeedback& feedback);
    /// The weighted control components (their coordinates as values).
    int PredictObsCoords(KxReports* reports, double start, double span, KxFeedback& feedback);
    int PredictPoints(KxReports& reports, KxFeedback& feedback);
    /// Grades the points by their external reliability against their accuracy, lists and hands out the weak ones.
    void PredictBadPoints(const PredictOptions& options, KxFeedback& feedback);
    /// The value the point store's coordinates give an observation of the prognosis lists.
    double PredictValue(std::int64_t record) const;
    /// The prognosis keys of one observation row.
    void SetPrognosisKeys(KxReports& reports, std::int64_t record) const;

    /// The loop's ellipses, reliability (with reliability) and the working coordinates of its last run; state 5.
    void TakeLoopResults(bool reliability);
    /// Writes the standard errors the loop deweighted in the snapshot (their magnitudes) into the table, each
    /// change one step of the project's undo memory; the results stay, as they were made with them.
    void RecordDeweightings();
    /// ReplaceObs without discarding anything: for changes that the adjustment's results already hold.
    bool ExchangeObs(std::int64_t n, KxNetObs& record, KxUndoMemory* undo);
    /// The working coordinates of the engine's last run.
    void TakeEngineCoordinates();
    bool HasAdjustedEngine() const;
    /// Name, coordinates (given or adjusted), object code and, with corrections, the corrections and marks of point i.
    void SetPointKeys(KxReports& reports, std::int64_t i, bool adjusted, bool corrections,
                      const KxNetPointAccuracy& accuracy) const;
    /// The accuracy keys of a point's row (numbers as "%.8f", absent ones empty).
    void SetAccuracyKeys(KxReports& reports, const KxNetPointAccuracy& accuracy) const;
    /// sqrt(2 F(2, r; level)) with the a-posteriori choice and r > 0, else sqrt(chi2(2; level)).
    double ConfidenceFactor() const;
    /// "Network.List3dPoints2" and, with wgs, "...3".
    void ListSpatialHeights(KxReports& reports, bool wgs);
    /// Connects the results and redundancy hooks to the owned engine.
    void ConnectEngine();
    /// Gives the engine's snapshot the table as it stands: edits that keep the normal equations (a replaced record,
    /// a new sigma0) must still reach the engine's next run.
    void RefreshEngineInput();
    void LogRecord(KxUndoMemory* undo, std::uint64_t pos, std::int64_t before, std::int64_t after, void* data,
                   unsigned kind);
    void AdjustSets(std::int64_t setArg, int delta);
    void SwapRecords(std::int64_t lo, std::int64_t hi, std::int64_t a, std::int64_t b);
    bool SwapSets(std::int64_t& i, std::int64_t& j);
    std::int64_t UndoSwapPartner(std::int64_t lo, std::int64_t hi) const;
    void SortBlock(int type, KxUndoMemory* undo);
    void SortSets(KxUndoMemory* undo);
    void ShiftTable(std::int64_t b, std::int64_t c);
    std::int64_t RenumberIndex(std::int64_t d, std::int64_t b, std::int64_t c) const;
    void ShiftPairs(std::int64_t b, std::int64_t c);
    void CleanSelfAndTiny(KxUndoMemory* undo);
    void CleanControls(KxUndoMemory* undo);
    void FixPoint(std::int64_t point, bool plan, KxUndoMemory* undo);
    bool RemoveObsOfPoint(std::int64_t k, KxUndoMemory* undo);
    void AppendFixed(std::int64_t station, std::int64_t mark, KxUndoMemory* undo);

    KxProject& m_project;
    KxCoreServices& m_services;
    KxPointArray* m_pPoints = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    unsigned m_kind = kNone;
    QString m_title;
    std::unique_ptr<KxDatum> m_fileDatum;
    QString m_fileName;
    int m_state = kEmpty;
    int m_reduced = 0;
    std::vector<KxNetObs> m_table;
    std::int64_t m_capacity = 0;
    std::vector<unsigned> m_setSizes;
    std::int64_t m_netPointCount = 0;
    std::int64_t m_typeCounts[9] = {};
    std::int64_t m_unknowns = 0;
    std::int64_t m_unknownsAll = 0;
    std::int64_t m_defect = 0;
    std::int64_t m_wgsPoint = 0;
    double m_wgsXyz[3] = {};
    bool m_useGeoid = false;
    std::vector<double> m_undulations;
    std::vector<std::int64_t> m_datumPoints;
    std::vector<double> m_provisional;
    int m_measured = 1;
    bool m_temporary = false;
    std::int64_t m_epoch = 0;
    double m_plotScale = -1; // the last proposal of GetPlotScale
    std::int64_t m_temporaryCount = 0;
    double m_sigma0 = 0.001;
    std::function<void()> m_resultsHook;
    std::function<std::int64_t()> m_redundancyHook;
    std::unique_ptr<KxNetInput> m_engineInput; // the snapshot the engine reads; it outlives the engine
    std::unique_ptr<KxNetAdjustment> m_engine;
    std::unique_ptr<KxNetLoop> m_loop; // works on the engine and its snapshot: goes first
    double m_confidence = 0;
    bool m_posterior = true;
    /// A standard error the test loop deweighted in the table: the record, its standard error before and after,
    /// and the undo memory's position after the step that logged it (0 without an undo memory).
    struct Deweighting
    {
        std::int64_t record = 0;
        double before = 0;
        double after = 0;
        std::int64_t undoPos = 0;
    };
    std::vector<Deweighting> m_deweightings;
    std::vector<std::optional<KxNetObsPrognosis>> m_prognosis; // of the last Predict, by record
    mutable std::unique_ptr<KxNetPairIndex> m_pairIndex; // dropped whenever the table's order or references change
};
