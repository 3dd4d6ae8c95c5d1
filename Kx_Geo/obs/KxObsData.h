#pragma once
// KxObsData: the terrestrial observations of one project - a list of stations, each with the targets observed
// from it - and the queries other computations ask of them. Stations stay in the order they were added until
// Sort orders them by name; a name index beside the list (rebuilt after a change of the order) finds the stations
// of a name without scanning the list, so that the per-target queries of a network set-up stay linear.
//
// The project is reached through KxObsPoints (names, network indices, positions) and the undo log of the
// observations (KxObsUndoLog); both may be absent: then no name binds to a point and no change is recorded.
// Names are compared over 16 characters under the project's name rule (KxPointArray::CompareName).
// The observation file commands live in KxObsDataFiles.cpp, the network set-up in KxObsDataNet.cpp.

#include "geometry/KxPoint3D.h"
#include "obs/KxObsFileLine.h"
#include "obs/KxObsLevelGraph.h"
#include "obs/KxObsOrtho.h"
#include "obs/KxObsPairQuery.h"
#include "obs/KxObsStationRecord.h"
#include "obs/KxStdError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KxDatum;
class KxFeedback;
class KxPoint;
class KxReports;
class KxObsPoints;
class KxObsSet;
class KxObsTable;
class KxObjectTypes;
class KxObsUndoLog;
struct KxObsUndoRecord;

/// Observation kinds asked of the store (HasObsType).
enum KxObsKind : unsigned
{
    kxObsKindDistance = 3,  ///< horizontal distance with a sigma E of at least 1e-7
    kxObsKindDirection = 4, ///< horizontal direction
    kxObsKindLevelled = 6,  ///< levelled height difference (sigma E below -0.5)
    kxObsKindHeight = 7,    ///< other height difference
    kxObsKindZenith = 8,    ///< zenith angle (any other kind asks for this)
};

/// File types of the observations.
enum KxObsFileType : int
{
    kxObsFileStandard = 3, ///< the observation file ".7"
    kxObsFileWsh = 18,     ///< CARD/1 ".WSH", written only
};

struct KxNetSetupRow;

/// How the set-up of one kind of network observations runs (KxObsData::LoadNetObs).
struct KxNetObsSetup
{
    KxStdError::Rule rule{}; ///< the kind's standard-error rule
    int ruleMode = 0;        ///< 0 the observations' own sigmas; 1 rule terms added; 2 root of their squares
    bool average = false;    ///< pool repeated observations between the same two points
    bool reduced = false;    ///< take the targets reduced into the projection (KxObsData::GetReduced)
    bool traverses = false;  ///< kind 6: levelling lines between network points instead of single differences
    /// Kinds 6 and 7: the height differences reduced to normal heights with these parameters (their means are
    /// the project's, taken by the set-up); none: as observed.
    std::optional<KxObsOrtho::Params> ortho;
    bool listOrtho = false;  ///< with ortho and a list: the normal-height reduction list goes first
    double progressStart = 0;  ///< percent
    double progressRange = 0;  ///< percent; progress is reported only when this is positive
    /// With a list the rows of the set-up list are made (when `rows` is given they go there), and a record that
    /// differs from its points by more than 50 times its sigma is noted.
    bool list = false;
    QList<KxNetSetupRow>* rows = nullptr;
    /// The report writer that writes the list (templates "Network.Setup*"; zenith angles first
    /// "Obs.ReduceZenith"); none: the rows are made, nothing is written.
    KxReports* reports = nullptr;
    QString sigmaText;  ///< the rule as text for the list ("$SIGMA"); the network library formats rules
    QString sigAddText; ///< how the rule's terms combine ("$SIGADD")
};

/// One row of the set-up list: a record against the value its points give.
struct KxNetSetupRow
{
    QString name1;      ///< the station, blank when the row before had it (directions: shown at each set's start)
    QString name2;      ///< the target
    int count = 1;      ///< observations pooled into the record
    double value = 0;   ///< the record's value; directions: observed direction plus the set's orientation
    double calc = 0;    ///< from the points: distance, height difference, zenith angle or bearing
    double diff = 0;    ///< calc - value (directions within -200..200 gon)
    double sigma = 0;
    double meas = 0;    ///< directions: the observed direction (gon)
    double offset = 0;  ///< directions: the difference across the line at the target (m)
    QString warn;       ///< "?" from 10, "??" from 20 times sigma
};

/// One row of the zenith reduction list.
struct KxZenithRow
{
    QString name1;        ///< the station, blank when the row before had it
    QString name2;        ///< the target
    double read = 0;      ///< the zenith reading (gon)
    double imint = 0;     ///< instrument minus target height (m)
    double refk = 0;      ///< the refraction coefficient
    double corr[4] = {};  ///< heights, curvature and refraction, projection, geoid (gon)
    double value = 0;     ///< the reduced zenith angle (gon)
};

class KxObsData
{
public:
    /// The module tag of the store's messages and notes.
    static const QString& Module();

    explicit KxObsData(const KxObsPoints* points = nullptr, KxObsUndoLog* undo = nullptr);
    ~KxObsData();
    KxObsData(const KxObsData&) = delete;
    KxObsData& operator=(const KxObsData&) = delete;

    // ---- Parameters --------------------------------------------------------------------------------------

    void SetEarthRadius(double radius) { m_earthRadius = radius; }  ///< m
    double GetEarthRadius() const { return m_earthRadius; }
    void SetRefraction(double k) { m_refraction = k; }
    double GetRefraction() const { return m_refraction; }
    void SetPrecision(const KxObsFilePrecision& precision) { m_precision = precision; }
    const KxObsFilePrecision& GetPrecision() const { return m_precision; }
    void SetEncoding(int encoding) { m_encoding = encoding; } ///< 0 ANSI, 1 UTF-8 with byte-order mark
    /// With comments the observation file opens with a block of "!" lines: who wrote it when, the reduction
    /// horizon and a column legend.
    void SetComments(bool comments) { m_comments = comments; }
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& path) { m_fileName = path; }
    int GetFileType() const { return m_fileType; }

    // ---- The station list --------------------------------------------------------------------------------

    /// Deletes every station; returns 1.
    int DeleteContents();
    std::int64_t GetStationCount() const { return m_stations.size(); }
    /// The station at the index, null at or beyond the count.
    const KxObsStationRecord* GetStation(std::int64_t index) const;
    const QList<KxObsStationRecord>& GetStations() const { return m_stations; }
    /// The index of the first station of the name, -1 when none.
    std::int64_t FindStation(const QString& name) const;
    /// Appends a station. A single direction alone does not orient a station and is dropped first; a station
    /// left without targets is refused (0). Unless noCheck, a station equal to one in the list (name, object
    /// info and targets) is refused with a note; else 1.
    int AddStation(KxObsStationRecord station, bool noCheck, KxFeedback& feedback);
    /// A station with exactly one direction cannot be oriented by it: the direction goes, and the target with it
    /// when it had nothing else.
    static void CheckSingleAzimuth(KxObsStationRecord& station);
    /// index < 0: inserts the station before insertPos (appends when insertPos < 0); index >= 0: puts the station
    /// in place of the one there, or removes that entry when station is none. With an undo log the change is
    /// recorded (kind 30); removing or replacing a station with a network target marks the network touched.
    /// Returns the station taken away, none for an insertion.
    std::optional<KxObsStationRecord> ReplaceStation(std::int64_t index, std::optional<KxObsStationRecord> station,
                                                     std::int64_t insertPos, KxObsUndoLog* undo);
    /// Reverts the last record of the undo log, or its whole group; false when there is none. A station with a
    /// network target that comes back or goes marks the network touched.
    bool Undo(KxObsUndoLog& undo);
    /// Takes the records of the group off the end of the log and reverts them, last first: `taken` gets them in
    /// that order, `redo` what reverts the revert (the stations the undo replaced, every station for a scaling).
    /// False when the log does not end with that group.
    bool UndoGroup(KxObsUndoLog& undo, int group, std::vector<KxObsUndoRecord>& taken,
                   std::vector<KxObsUndoRecord>& redo);
    /// Applies `redo` last first, which gives the store back exactly as before UndoGroup, and puts `taken` back
    /// into the log; both are emptied.
    void RedoGroup(KxObsUndoLog& undo, std::vector<KxObsUndoRecord>& taken, std::vector<KxObsUndoRecord>& redo);
    /// True when two stations have equal names.
    bool HasEqualStations() const;
    bool IsSorted() const;
    /// A stable sort of the stations by name.
    void Sort();
    /// flags 0: every station takes the selection; else only the stations whose every target's flag word is
    /// exactly `flags` (stations without targets too).
    void SelectStations(bool select, std::uint32_t flags);
    void InvertSelection();
    QList<bool> GetSelection() const;
    void SetSelection(const QList<bool>& selection);

    // ---- Bookkeeping with the project's points -------------------------------------------------------------

    /// Binds every target name to its project point index (-1 when none).
    void AssignIndices();
    /// Shifts the point indices for an insertion (delta > 0) or deletion (delta < 0) of points at the index.
    void UpdatePoints(std::int64_t index, std::int64_t delta);
    /// Re-reads target names from their point indices. A station that then has a target of its own name is
    /// listed (16 names at most, then "..."); with report the list is shown. True when no station failed.
    bool UpdateNames(bool report, KxFeedback& feedback);
    /// Binds the object infos of every station and target to the object types of `types` again by their codes
    /// (KxStation::UpdateObjTypePointers); the number of infos whose text changed.
    std::int64_t UpdateObjTypePointers(KxObjectTypes& types);
    unsigned GetModified() const;
    void SetModified(int modified);
    /// Set when a change with undo removed, replaced or brought back observations between network points (a
    /// station, a target); NotifyNetChanged tells the user and clears it.
    bool IsNetworkTouched() const { return m_networkTouched; }
    void ResetNetworkTouched() { m_networkTouched = false; }
    /// Whether the stations were placed for plan since the list last changed (the facade keeps their positions);
    /// every change of the list clears it.
    bool IsPositioned() const { return m_positioned; }
    void SetPositioned(bool positioned) { m_positioned = positioned; }

    // ---- Counts and queries --------------------------------------------------------------------------------

    /// The targets of all stations, with withStations one more per station.
    std::int64_t CountTargets(bool withStations) const;
    /// The station and target of the running target number (0-based); false beyond the last.
    bool GetObsPosition(std::int64_t number, std::int64_t& station, std::int64_t& target) const;
    bool HasObsType(unsigned kind) const;
    /// counts[1] the levelled targets, counts[0] all others; returns their sum.
    std::int64_t CountHeights(std::int64_t counts[2]) const;
    /// The object info of a named point: a station's own first, else that of a target of the name; none when no
    /// station or target of the name carries one.
    std::optional<QString> GetPointInfo(const QString& name) const;
    /// Counts the object-type codes (the first word of an object info) of stations and targets found in the map
    /// of old to new codes; with apply each station with a hit is replaced (with undo) by a copy with the new codes.
    std::int64_t ReplaceObjTypes(const QHash<QString, QString>& codes, bool apply);
    /// means[0] the mean height (m) of the project's points with a height, means[1] the mean numeric value of the
    /// attribute over the points where it is not empty; each is written only when it exists. True when both do.
    bool GetMeanHeightAndAttrib(const QString& attributeName, double means[2]) const;
    /// Completes the target's missing standard deviations from the default rules.
    void SetDefaultSigmas(KxObsTarget& target) const;
    /// Horizontal distances between two named points (KxObsPairQuery modes).
    QList<KxObsPairQuery::Found> GetHzDist(const QString& from, const QString& to, int mode) const;
    QList<KxObsPairQuery::Found> GetHeight(const QString& from, const QString& to, int mode) const;
    KxObsPairQuery::Mean GetRoughDist(const QString& from, const QString& to, int mode) const;
    struct Direction
    {
        double value; ///< gon
        double sigma; ///< gon
    };
    /// The directions to every one of the targets from the first station of the name that observed them all;
    /// none when no station did.
    std::optional<QList<Direction>> GetAzimuths(const QString& station, const QStringList& targets) const;
    /// A direction to a project point.
    struct TargetDirection
    {
        std::int64_t point; ///< project point index
        Direction direction;
    };
    /// The directions of the first station of the name that has directions to project points with a plan position:
    /// those directions in target order; none when no station of the name has one.
    std::optional<QList<TargetDirection>> GetAzimuths(const QString& station) const;
    /// The bearing (gon) from the station to the target: the first station of the name with a direction to the
    /// target and an orientation from its directions to known points gives direction plus orientation.
    std::optional<Direction> GetBearing(const QString& station, const QString& target) const;

    // ---- Editing (KxObsDataEdit.cpp) -----------------------------------------------------------------------

    /// Removes the targets of the project points given (a station of one of them loses all; a station left without
    /// targets goes); with an undo log one record (kind 31) per station changed. Returns the stations changed.
    std::int64_t DeletePoints(const QList<std::int64_t>& pointIndices, KxObsUndoLog* undo);
    /// The stations that refer to any of the points, as station or as target.
    std::int64_t CountStations(const QList<std::int64_t>& pointIndices) const;
    /// mode -1 removes target `target` of the station, 0 replaces it, 1 inserts the record before it (at the end
    /// for an index at or beyond the count). With an undo log the change is recorded (kind 32), and a target
    /// between two network points marks the network changed. False for an index out of range.
    bool ReplaceObsTarget(std::int64_t target, int mode, const KxObsTarget& record, std::int64_t station,
                          KxObsUndoLog* undo);
    /// True when the station's point and the target's point exist and both are network points.
    bool IsNetTarget(std::int64_t station, std::int64_t target) const;
    /// After edits of network observations: when the network was changed and the project has a network, says
    /// once that the network must be built again (21290); the flag is cleared.
    void NotifyNetChanged(bool hasNetwork, KxFeedback& feedback);
    /// A new store on the same project holding copies of all stations, or none at all when it cannot be made.
    std::unique_ptr<KxObsData> Copy() const;
    /// Removes every station, last to first, as one undo group; false without an undo log or stations.
    bool RemovePolar();
    /// Selects (select) or deselects the project points of the observations: the station's point and the
    /// target's point of every tachymetric target (sigma E field above -1e-12, when `tachymetric`) and of every
    /// levelled one (below -1e-12, when `levelled`). True when any point's selection changed.
    bool SelectByObs(bool tachymetric, bool levelled, bool select) const;
    /// The same for the station's point and the points of all its targets; false for an index beyond the store.
    bool SelectByStation(std::int64_t station, bool select) const;
    /// Every distance with a sigma E of at least 1e-7 becomes d * scale + constant (apply) or back
    /// (d - constant) / scale; with an undo log and withUndo recorded (kind 33). With a list writer the scaling is
    /// listed ("Obs.ScaleDistances1" as a new list, then "Obs.ScaleDistances2" per station). False when there is no
    /// distance or the scale is 0.
    bool ScaleDistances(double scale, double constant, bool apply, bool withUndo, KxReports* list);
    /// Checks distances (kind 3) or height differences (kind 4) between points with known coordinates: a distance
    /// off by more than the tolerance (m) after the median scale of all distances over 1 m, or a height
    /// difference off by more than it, is noted (21278, 21279); with notify the largest is shown (21280, 21281).
    /// Returns the number of notes.
    std::int64_t CheckObsAgainstCoords(double tolerance, int kind, bool notify, KxFeedback& feedback) const;

    // ---- Observation files (KxObsDataFiles.cpp) ------------------------------------------------------------

    /// Before a load: 0 when the project's point names are not unique; 1 at once with onlyCheck. Otherwise, when
    /// stations exist, asks whether to replace them all, save them first (through `save`, which answers true
    /// when saved), add to them or stop; then clears the undo log. 1 when the load may go on.
    int CheckLoad(bool onlyCheck, KxFeedback& feedback, const std::function<bool()>& save = {});
    /// 0 when stations exist and the project's point names are not unique; else 1.
    int CheckSave() const;
    /// The load command for a chosen file: a type other than the observation file is refused with a message
    /// (such files load as raw data). Then CheckLoad and LoadObsFile; 1 when loaded.
    int LoadObs(const QString& path, int fileType, KxFeedback& feedback, const std::function<bool()>& save = {});
    /// The save command for a chosen file and type.
    int SaveObs(const QString& path, int fileType, KxFeedback& feedback);
    /// Reads the observation file into the store (stations equal to held ones are skipped), sorts, binds the
    /// names, keeps path and type and marks the observations modified; 1, or 0 on failure. The progress runs to 50
    /// percent while the file is read and to 100 while its stations are added; a stop ends with 0 (while reading
    /// nothing is loaded, later the stations added so far stay).
    int LoadObsFile(const QString& path, KxFeedback& feedback);
    /// Checks names, sorts and writes the stations as type 3 or 18 (other types 0); keeps path and type. Type 3
    /// reports its progress by stations and can be stopped (0, the old file stays).
    int SaveObsFile(const QString& path, int fileType, KxFeedback& feedback);

    // ---- Network set-up (KxObsDataNet.cpp) -----------------------------------------------------------------

    /// Appends the network records of one kind (3, 4, 6, 7, 8; others add nothing) to the table, which holds
    /// only records of lower kinds; kind 6 with setup.traverses makes one record per levelling line. Returns the
    /// count of the kind's records after pooling, -1 when cancelled (the records taken so far stay in the table).
    std::int64_t LoadNetObs(unsigned kind, KxObsTable& table, const KxNetObsSetup& setup, KxFeedback& feedback) const;
    /// The observations at and to one new point of one kind (3 E, 4 R, 5 K, 6 L, 7 H, 8 V) as records whose
    /// from and to are project point indices + 1 and 0 for the new point: from the point's own stations every
    /// target known for the kind (position for E and R, height for L and H, height and an approximate position
    /// for V); from known stations (not for R) the targets of the point. Directions take the station's
    /// orientation: the mean of bearing minus direction over its targets with known positions (from the
    /// approximate position at the point's own stations; 0 without one; K skips a station without such targets).
    /// Zenith angles are reduced with `reduced` set and a position given. Returns the records added.
    std::int64_t LoadPointObs(const QString& name, unsigned kind, KxObsTable& table, bool reduced,
                              const KxPoint* approx) const;
    /// The station's target with its distance and direction reduced into the projection of the project's
    /// reference system (KxObsDataReduce.cpp): at the station's point (else the target's, else the middle of the
    /// project's points), at the height of the sight from the station's level, along the oriented direction (else
    /// the bearing to the target's point). As recorded without a reference system that can reduce.
    KxObsTarget GetReduced(const KxObsStationRecord& station, qsizetype index) const;
    /// The zenith reduction of every zenith angle between two network points, station by station.
    QList<KxZenithRow> ZenithReductionRows() const;
    /// Writes the zenith reduction list ("Obs.ReduceZenith" with RADIUS, a row per zenith angle between network
    /// points); 1, or 0 when the template does not load (KxObsDataLists.cpp).
    int ListZenithReduction(KxReports& reports) const;
    /// Writes the reduction list of distances and directions into the projection (the project's reference system
    /// must be able to reduce): for every station with distances or directions (netOnly: the network stations,
    /// else the selected ones), with withHeader first "Obs.Reduce0" (netOnly) or "Obs.Reduce1" (a new list), the
    /// reference system's report and "Obs.Reduce2" (the mean position given, x east and y north in m, the site
    /// level, the earth radius and the scale of 100 m at the middle of the project's points); then per station
    /// "Obs.Reduce3". True when a station was listed.
    bool ListReduction(const KxPoint& meanPosition, bool netOnly, bool withHeader, KxReports& reports) const;
    /// Writes the list of the reduction of height differences to normal heights (the project's means taken for
    /// params' means): with withHeader first "Obs.ReduceOrtho1" as a new list (netOnly: "Obs.ReduceOrtho0"),
    /// "Obs.ReduceOrtho2" and the method's "Obs.ReduceOrtho2a" or "2b"; then the rows of every station with height
    /// differences (netOnly: network stations and targets only). Values assumed are noted and, at the end, counted
    /// in a message (21292). 1 when done; 0 without a reference system or the project's means (NothingDone) or when
    /// a template does not load.
    int ListOrthoReduction(KxObsOrtho::Params params, bool netOnly, bool withHeader, KxReports& reports,
                           KxFeedback& feedback) const;
    /// The levelled connections between the names (indices into the list, compared as station names) and the
    /// node type of every name. With lineEnds the connections are ordered into lines between known points
    /// (network points with useNetPoints, else points with a height) and lineEnds receives where each ends;
    /// the node types then say which names are known (3) or not (0).
    KxObsLevelGraph DetectHeightNodes(const QStringList& names, QList<int>& nodeTypes, QList<std::int64_t>* lineEnds,
                                      bool useNetPoints) const;
    /// The zenith angle (gon) reduced to the ground marks, for curvature and refraction and to the projection: the
    /// reading from the station at (x1, y1) to the target at (x2, y2) (m), instrument minus target height (m) and
    /// coefficient k. corrections (may be null) receives CORR1 (heights), CORR2 (curvature and refraction), CORR3
    /// (the grid length against the horizon length through the project's reference system at its site level; 0
    /// without one) and CORR4 (the slope of the reference system's geoid from the station 1 m towards the target; 0
    /// without a geoid).
    double ReduceZenith(double x1, double y1, double x2, double y2, double instrumentMinusTarget, double reading,
                        double k, double corrections[4] = nullptr) const;

private:
    QString NameKey(const QString& name) const;
    const QHash<QString, QList<qsizetype>>& NameIndex() const;
    const KxObsPairQuery& PairQuery() const;
    /// The list changed in a way that moves stations: the indexes are built again when next asked.
    void ListChanged();
    bool HasNetworkTarget(const KxObsStationRecord& station) const;
    /// The network index of the named project point, -1 when it is none or there is no project.
    std::int64_t NetIndexOf(const QString& name) const;
    void UndoRecord(KxObsUndoRecord& record);
    void SaveInverse(const KxObsUndoRecord& record, std::vector<KxObsUndoRecord>& redo) const;
    bool IsEqualStation(const KxObsStationRecord& a, const KxObsStationRecord& b) const;
    void AssignIndices(KxObsStationRecord& station) const;
    /// What the reduction of a station's targets shares: the position of its point, its orientation (gon), its
    /// level (m) and, found when first needed, the middle of the project's points.
    struct ReduceStation
    {
        KxPoint3D at;
        double orientation = 0;
        bool oriented = false;
        std::optional<double> level;
        mutable std::optional<KxPoint3D> centre;
    };
    ReduceStation ReductionOf(const KxObsStationRecord& station) const;
    KxObsTarget GetReduced(const KxObsStationRecord& station, qsizetype index, const ReduceStation& shared) const;
    /// The mean of the station's point height and of its targets' heights less their height differences (without
    /// these, of every target height less its stored third value); none without any.
    std::optional<double> StationLevel(const KxObsStationRecord& station) const;
    /// The middle of the extent of the project's points with a position (m), height 0.
    KxPoint3D PointsCentre() const;
    /// The station's orientation (gon) at the position from its directions to targets with known positions;
    /// none without such a target.
    std::optional<double> StationOrientation(const KxObsStationRecord& station, double x, double y) const;
    /// Writes the observation file; the progress hears the percent of the stations written, a stop gives 0.
    int WriteObsFile(const QString& path, KxFeedback& feedback) const;
    /// The "!" lines that open the observation file.
    static QStringList CommentLines();
    /// The rule's standard error of a height difference (kinds 6 and 7) observed between the two named points,
    /// from the length of its line; `length` (may be null) receives that length (m).
    double HeightRuleSigma(unsigned kind, const QString& a, const QString& b, const KxObsTarget& t,
                           const KxNetObsSetup& setup, double pointDistance, double* length = nullptr) const;
    /// A station's rows of the reduction list ("Obs.Reduce3"); false when the template does not load.
    bool ListStationReduction(const KxObsStationRecord& station, bool netOnly, KxReports& reports) const;
    /// The head of the reduction list (withHeader of ListReduction).
    bool ListReductionHead(const KxPoint& meanPosition, bool netOnly, KxDatum& datum, KxReports& reports) const;
    /// A station's distances before and after scaling ("Obs.ScaleDistances2").
    static void ListScaledStation(KxReports& reports, const KxObsStationRecord& before,
                                  const KxObsStationRecord& after);
    /// A station's rows of the normal-height list ("Obs.ReduceOrtho3a" or "3b"); counts[] gains the heights,
    /// gravity values and northings assumed, each noted. False when the template does not load.
    bool ListStationOrtho(const KxObsStationRecord& station, const KxObsOrtho::Params& params, bool netOnly,
                          KxReports& reports, std::int64_t counts[3], KxFeedback& feedback) const;
    /// Writes the set-up list of the kind's rows (KxObsDataLists.cpp); false when its template does not load.
    bool ListSetup(unsigned kind, const QList<KxNetSetupRow>& rows, const KxNetObsSetup& setup,
                   KxFeedback& feedback) const;
    /// The set-up's normal-height parameters with the project's means, none without them.
    std::optional<KxObsOrtho::Params> OrthoWithMeans(const KxNetObsSetup& setup) const;
    /// The head of the levelling-line list ("Network.SetupH1"); false when it does not load.
    bool ListLevelLinesHead(const KxNetObsSetup& setup) const;
    /// A leg's row of the line's list ("Network.SetupH2"): the pooled observations and their summed length (m).
    void ListLevelLeg(KxReports& reports, const QString& from, const QString& to, const KxObsSet& set,
                      double length) const;
    /// The line's summary against its end points' heights, and the line's output.
    void ListLevelLine(KxReports& reports, std::int64_t first, std::int64_t last, std::int64_t number, double value,
                       double sigma, double length) const;
    /// The records of the levelling lines between network points (kind 6), added to the table. With a list the
    /// normal-height reduction (when asked) and every line with its legs are listed.
    std::int64_t LoadNetLevelLines(KxObsTable& table, const KxNetObsSetup& setup, KxFeedback& feedback) const;

    const KxObsPoints* m_points;
    KxObsUndoLog* m_undo;
    QString m_fileName;
    int m_fileType = 0;
    bool m_positioned = false;
    bool m_networkTouched = false;
    double m_earthRadius = 6371000.0;
    double m_refraction = 0.13;
    KxObsFilePrecision m_precision;
    int m_encoding = 0;
    bool m_comments = false;
    QList<KxObsStationRecord> m_stations;
    struct NameRule
    {
        bool ignoreCase;
        bool skipLeading;
    };
    /// The project's name rule, read again whenever the name index is built.
    mutable std::optional<NameRule> m_nameRule;
    mutable std::optional<QHash<QString, QList<qsizetype>>> m_nameIndex;
    mutable std::unique_ptr<KxObsPairQuery> m_pairQuery;
};
