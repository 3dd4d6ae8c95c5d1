#pragma once
// KxPointStackCalc: the model of the point stack ("Punktstapel berechnen") apart from any window. It lists every
// point that the project's observations (and GNSS data, where there is a store) touch - one row per name of the
// facade's category table with its given coordinates, its category and a tick for the points to compute - and a
// working point array, which is the merge's new-point array (KxMultiPtMerge::NewPoints): every listed project point
// with its coordinates, and every computed point with its origin in user word 0. It chooses what a run computes
// (position, height or both: the merge mode), the best next point, checks the tolerances, files the results into
// the working array and its row, and at the end lists and takes them over into the project (OK's summary list
// before the computation lists, corrections of moved points in one undo group, the observation comparison and the
// geoid heights). The runs themselves (one by one, polar stacks, traverses, local system) work on this model and
// live in classes of their own (KxPointStackRuns, KxPointStackTraverseRun, KxPointStackLocalRun); the dialog is
// KxPointStackDialog (ptcalc/ui).
//
// Coordinates: x east, y north, z height, metres; validity bits 1 | 2 a plane position, 4 a height; 1e100 a value
// that is not set. Messages and questions go through the feedback handed in (module tag "PtStack"). UI thread only.

#include "ptstack/PtStack.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class KxCoreServices;
class KxFeedback;
class KxGeoFacade;
class KxIntArray;
class KxMultiPtMerge;
class KxObsData;
class KxObsTable;
class KxPersistence;
class KxPointArray;
class KxPointStackObsView;
class KxProject;
class KxReports;

class KxPointStackCalc
{
public:
    static inline const char* const kModule = "PtStack";

    /// Radio group 24202: what is computed.
    enum Mode : int
    {
        kModePosition = 0, ///< "&Lage", merge mode 3
        kModeHeight = 1,   ///< "&Höhe", merge mode 4
        kModeBoth = 2,     ///< "Lage &und Höhe", merge mode 7
    };
    /// The texts of the messages and questions (string ids of the module).
    enum Text : unsigned
    {
        kTooFewPoints = 24202,     ///< fewer than 2 given positions and no given height
        kAskLocalSystem = 24203,   ///< 24202 + "compute in a local system?|&Ja|&Nein"
        kNoPosition = 24204,       ///< the point cannot be computed in position (%s)
        kNoHeight = 24205,         ///< ... in height (%s)
        kNoPositionHeight = 24206, ///< ... in position and height (%s)
        kTwoSolutions = 24207,     ///< two solutions (%s, %s)|&1|&2|&Abbrechen
        kNotComputed = 24209,      ///< of %d selected points %d could not be computed
        kExistingMoved = 24210,    ///< %Id moved, %Id re-heighted|&Belassen|&Verändern|&Abbrechen
        kTolerancesSmall = 24211,  ///< the tolerances are too small
        kNothingDone = 1004,       ///< nothing to take over (NothingDone)
    };
    /// Tolerances (m) of the final merge with the project: position, height.
    static constexpr double kFinalPosition = 0.3;
    static constexpr double kFinalHeight = 0.5;

    /// One listed point.
    struct Row
    {
        QString name;                ///< trimmed
        std::int64_t key = -1;       ///< the point's category number (index in the facade's category table)
        int category = -1;           ///< KxGeo::GetPointCategory: 0 station, ..., 3 target of one station (polar point)
        QString categoryText;        ///< column 4
        QString east, north, height; ///< columns 1 to 3 (3, 3 and 4 decimals), empty when not known
        bool inProject = false;      ///< the point exists in the project
        bool ticked = false;
    };

    /// What OK did (Finish).
    enum class FinishResult
    {
        Done,        ///< taken over (or only corrected): the dialog closes
        Returned,    ///< the user cancelled question 24210, or the take-over failed: the dialog stays open
        NothingDone, ///< nothing new and no correction: NothingDone was shown, the dialog stays open
    };

    /// `reports` may be null (nothing is listed then). The services give the tolerances of the precision level
    /// and the object types of the local system's datum points. The feedback takes every message and question.
    KxPointStackCalc(KxProject& project, KxGeoFacade& geo, KxMultiPtMerge& merge, KxReports* reports,
                     KxCoreServices& services, KxFeedback& feedback);
    ~KxPointStackCalc();
    KxPointStackCalc(const KxPointStackCalc&) = delete;
    KxPointStackCalc& operator=(const KxPointStackCalc&) = delete;

    // ---- Set-up -------------------------------------------------------------------------------------------

    /// The mode of a start mode (constructor argument of the dialog): 1 height, 2 position, 3 both, else position.
    static int ModeOfStartMode(int startMode);
    /// Builds the rows and the working array (GNSS data used when `useGnss` and present): one row per category
    /// number with a category of 0 or more, sorted by name; every listed project point into the working array
    /// with its validity, coordinates and object information. GNSS data whose points give no given position is
    /// dropped (UsesGnss() false from then on) and the rows are built again without it. The number of rows.
    qsizetype Build(bool useGnss);
    /// After Build: forces the mode the data allow (fewer than 2 positions, unless GNSS data is used: height; no
    /// height: position). Returns the modes that stay selectable: bit 0 position, bit 1 height, bit 2 both.
    unsigned RestrictModes();
    /// Points of the working array with a full position, with a height.
    std::int64_t PositionCount() const;
    std::int64_t HeightCount() const;
    bool UsesGnss() const { return m_useGnss; }
    /// The GNSS loader of the engine over the working array (GnssOver); an empty function while no GNSS data is
    /// used.
    const PtStack::GnssLoader* Gnss() const { return &m_gnss; }
    /// The GNSS loader over `points`, the array the engine computes in: the records of the facade's GNSS baselines
    /// between the point and the points `points` knows (numbered by their index + 1 there), as local coordinate
    /// differences through the project's reference system, with the geoid flag as differences of heights above
    /// the geoid. Empty while no GNSS data is used.
    PtStack::GnssLoader GnssOver(KxPointArray& points) const;
    /// The facade's observation data (may be null).
    const KxObsData* Obs() const;
    /// The observations as the engine needs them for the working array: numbered by the working array's points
    /// (KxPointStackObsView, made on first use), null without observation data. Hand this, not Obs(), to
    /// PtStack::Calculate and to the single-point dialog.
    const KxObsData* EngineObs();
    /// The stations that name the point (as station or as target), in their order; null without observation data.
    /// Valid until the next call for another name or a change of the working array.
    const KxObsData* NamingStations(const QString& name);

    // ---- Mode and ticks ----------------------------------------------------------------------------------

    /// Merge mode := 3, 4 or 7 from `mode` (also into the merge).
    void UpdateMergeMode();
    unsigned MergeMode() const;
    static unsigned MergeModeOf(int mode);
    /// Whether a point of validity `validity` (0: not in the working array) still lacks what the merge mode asks:
    /// 3 no full position, 4 no height, 7 neither a height nor a full position.
    static bool Lacks(std::uint32_t validity, unsigned mergeMode);
    /// The validity of the named point in the working array, 0 when it is not there.
    std::uint32_t WorkingValidity(const QString& name) const;
    /// Ticks every row whose point lacks what the merge mode asks and clears the others, then SelectNextPoint.
    void CheckComputable();
    /// Clears the tick of every ticked row whose point no longer lacks what is asked.
    void UncheckComputed();
    /// True when every row's tick equals what CheckComputable would set for `previous` mode.
    bool ChecksMatchMode(int previous) const;
    /// The mode radios: nothing for the mode already set; else the ticks are recomputed when they are still the
    /// automatic ones of the previous mode, otherwise only UncheckComputed runs. True when the mode changed.
    bool SwitchMode(int newMode);

    // ---- Best next point ---------------------------------------------------------------------------------

    /// The facade's best next point for the working array, the merge mode and the candidates (null: all): its
    /// category number, -1 when none.
    std::int64_t FindBestPoint(const KxIntArray* candidates);
    /// Makes the row of FindBestPoint's point the current row (the first row of that name), sets the advance
    /// flag; the row, or -1 when there is no best point.
    qsizetype SelectNextPoint(const KxIntArray* candidates);
    /// The category numbers of the ticked rows.
    void TickedKeys(KxIntArray& keys) const;

    // ---- Tables and tolerances ---------------------------------------------------------------------------

    /// Makes the plain and the working table when missing and empties both; 0 when one cannot be made.
    int PrepareTables();
    KxObsTable& PlainTable();
    KxObsTable& WorkingTable();
    /// The tolerance pair (m) from the two texts (0.3 / 0.6 when a text is no number).
    void Tolerances(double pair[2]) const;
    /// 0 with message 24211 when the mode asks for the position and its tolerance is below the application's
    /// tolerance number 0, or for the height and its tolerance below number 1; else 1.
    int ValidateTolerances();

    // ---- Data kinds ---------------------------------------------------------------------------------------

    /// 1 when the observation data has at least one station.
    int HasTerrestrialStations() const;
    /// 1 when exactly one kind of data can be used: observations without usable GNSS data, or GNSS data without
    /// observation stations.
    int HasOneDataKind() const;

    // ---- Rows ---------------------------------------------------------------------------------------------

    QList<Row>& Rows() { return m_rows; }
    const QList<Row>& Rows() const { return m_rows; }
    /// The row of the category number, -1 when none.
    qsizetype RowOfKey(std::int64_t key) const;
    /// The row of the name (first of that name), -1 when none.
    qsizetype RowOf(const QString& name) const;
    /// The working point array (the merge's new points).
    KxPointArray& Working();
    const KxPointArray& Working() const;

    // ---- Filing -------------------------------------------------------------------------------------------

    /// Files a computed point: components the result lacks (its validity has no full position or no height) are
    /// taken with their validity bits from the point's working entry, which is then removed; the point is added
    /// with the combined validity and coordinates, its object information (KxGeoFacade::GetPointInfo) and
    /// `origin` in user word 0 (-1 adjusted, a station's index + 1). With `updateRow` its row (by name) shows a
    /// full position (3 decimals, sets positionWritten) and a height (4 decimals, sets heightWritten) and is
    /// unticked. Returns the working index, -1 when the point could not be added.
    std::int64_t FileResult(const QString& name, double x, double y, double z, std::uint32_t validity,
                            std::uint64_t origin, bool updateRow = true);

    // ---- One point interactively ("&Einzelpunkt...") ----------------------------------------------------

    /// Before a computation: the reference system into the list once (when it is valid, with the head block of
    /// the observations) and the one-time checks of the observations against the coordinates.
    void BeginComputation();

    /// The engine on the current row's point (merge mode, check 1, the tolerance pair, the model's tables); on
    /// failure message 24204, 24205 or 24206 (by the merge mode) and SelectNextPoint. 0 failure, 1, 2 two
    /// solutions (the second in x2..z2).
    int CalculateCurrent(PTSTACKPOS& result, PTSTACKSTAT& stat);
    /// The text of one solution for question 24207: east and north (3 decimals, each followed by three blanks)
    /// with a position in the merge mode, the height (4 decimals) with a height.
    QString SolutionText(double x, double y, double z) const;
    /// Question 24207; "&2" copies the second solution over the first. 1 for "&1" and "&2", 0 otherwise.
    int AskSolution(PTSTACKPOS& result);

    // ---- Several points ("&Alle gewählten...") ------------------------------------------------------------

    /// Clears every ticked row whose point already has what the merge mode asks; the number left ticked and
    /// (lastRow) the last of them, -1 when none.
    int CountSelected(qsizetype& lastRow);
    /// Clears the ticked rows of category 3 (polar points) and returns their keys (HasOneDataKind, not local-only).
    QList<std::int64_t> SetAsidePolarRows();
    /// Ticks the rows of the keys again.
    void TickKeys(const QList<std::int64_t>& keys);
    /// The rows still ticked.
    int TickedCount() const;
    /// Message 24209 when rows are still ticked after a run of `selected` points.
    void ReportNotComputed(int selected);
    /// "Wähle &Polarpunkte": every row of category 3 whose point is not in the project gets the tick.
    void SelectPolarPoints(bool tick);

    // ---- OK ("&Übernehmen") -------------------------------------------------------------------------------

    /// Points of the working array that exist in the project and moved beyond the application's tolerance
    /// number 2 (both with a position) or were re-heighted beyond number 4 (both with a height).
    struct Moved
    {
        std::int64_t positions = 0;
        std::int64_t heights = 0;
    };
    Moved CountMoved() const;
    /// The whole OK: question 24210 when points moved; the summary list ("Geo.CalcPointStack", with
    /// `listMeasured` "Geo.CalcPointStack1") into temporary list 1 and all temporary lists into the list file;
    /// the final merge (mode 7, 0.3 m / 0.5 m); with "&Verändern" the corrections of the moved points in one
    /// undo group; ReportNewPoints and ApplyNewArray; the observation comparison; with the geoid flag the geoid
    /// heights ("Geo.CalcPointStack8").
    FinishResult Finish(bool listMeasured);
    /// The summary list of the measured points ("Geo.CalcPointStack1"): points in the project or not of category
    /// 3 first, then the polar points that are not in the project.
    void ReportMeasuredPoints();
    /// The observations against the project's coordinates (position written: distances and directions; height
    /// written: heights) under "Obs.Compare1".
    void ReportComparison();
    /// "Geo.CalcPointStack8": every listed point with a coordinate, its height, ellipsoidal height and geoid height.
    void ReportGeoidHeights();

    // ---- State (the dialog's members) --------------------------------------------------------------------

    int mode = kModePosition;
    int reduce = 0;            ///< reduce the observations with the project's reference system
    int geoid = 1;             ///< use the geoid
    int localOnly = 0;         ///< everything in a local system (the project has no given point)
    int positionWritten = 0;   ///< a computed position was written into the list
    int heightWritten = 0;     ///< a computed height was written into the list
    int advance = 0;           ///< the point being computed is the best next point
    qsizetype currentRow = -1; ///< row of the point being computed
    QString pointName;         ///< name of the point being computed
    QString positionTolerance = QStringLiteral("0.30"); ///< m
    QString heightTolerance = QStringLiteral("0.60");   ///< m
    int continueAnswer = 0;                             ///< the engine's continue answer of the running run

    KxProject& Project() const { return m_project; }
    KxGeoFacade& Geo() const { return m_geo; }
    KxMultiPtMerge& Merge() const { return m_merge; }
    KxReports* Reports() const { return m_reports; }
    KxCoreServices& Services() const { return m_services; }
    /// The settings that the allowed misclosures of the traverses are read from (none by default: the default rules).
    void SetSettings(KxPersistence* settings) { m_settings = settings; }
    KxPersistence* Settings() const { return m_settings; }
    KxFeedback& Feedback() const { return m_feedback; }

private:
    /// The view of the observations over the working array (made on first use); null without observation data.
    KxPointStackObsView* View();
    void FillRows();
    void IndexRows();
    bool LacksForMode(const Row& row, int forMode) const;
    bool AskMoved(const Moved& moved, int& change);
    void ReportSummary(bool listMeasured);
    bool CorrectMoved();

    KxProject& m_project;
    KxGeoFacade& m_geo;
    KxMultiPtMerge& m_merge;
    KxReports* m_reports;
    KxCoreServices& m_services;
    KxPersistence* m_settings = nullptr;
    KxFeedback& m_feedback;
    bool m_useGnss = false;
    PtStack::GnssLoader m_gnss;
    std::unique_ptr<KxPointStackObsView> m_view;
    std::unique_ptr<KxObsTable> m_plain;
    std::unique_ptr<KxObsTable> m_working;
    QList<Row> m_rows;
    QHash<std::int64_t, qsizetype> m_rowOfKey;
    QHash<QString, qsizetype> m_rowOfName;
};
