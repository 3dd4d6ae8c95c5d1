#pragma once
// KxGpsData: the GNSS baselines of one project - an ordered list of reference stations (KxGpsStation), each with
// the baselines measured from it - with its upkeep (point indices, names, object types, positions, undo records of
// the kinds 34 to 36 and the modified state), the native baseline file (the 8-file), the baselines as network
// observations and the uniting of stations. The list is sorted by name after loading, saving and before the edit
// dialogs (SortStations); in between, insertions append. Several stations may share a name until they are united.
//
// Families: the list and undo in KxGpsData.cpp and KxGpsDataUndo.cpp, the 8-file in KxGpsDataFiles.cpp (line
// layout: KxGpsDataFile), the network records in KxGpsDataNet.cpp, uniting in KxGpsDataUnite.cpp.
// The project is reached through KxObsPoints; the WGS network build is installed as a builder
// (SetWgsNetBuilder), so that the computations that need station positions do not depend on the network code.

#include "api/KxNetObs.h"
#include "geometry/KxPoint3D.h"
#include "gps/KxGpsDataUndo.h"
#include "gps/KxGpsStation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxObjectTypes;
class KxObsPoints;
class KxPointArray;

namespace kxw
{
class DC;
}

/// One row of the set-up list of the GNSS network records ("Network.SetupB"): a baseline against the vector
/// the approximate coordinates give (m).
struct KxGpsSetupRow
{
    QString name1;
    QString name2;
    double value[3] = {0, 0, 0}; ///< observed dX, dY, dZ
    double sigma[3] = {0, 0, 0}; ///< the weighted standard errors
    double sigmaTotal = 0;       ///< √ of their squares
    double calc[3] = {0, 0, 0};  ///< to - from of the approximate coordinates, WGS
    double diff[3] = {0, 0, 0};  ///< calc - value
    double lDiff = 0;            ///< horizontal length of diff at the from point
    double hDiff = 0;            ///< its up component
    double diffTotal = 0;        ///< 3D length of diff
    QString warn;                ///< "?" from 10, "??" from 20 times sigmaTotal
};

/// One station of the uniting list with its mean position (none when no member knew one).
struct KxGpsUniteHead
{
    QString name;
    std::optional<std::array<double, 3>> wgs;
    bool united = false; ///< several stations made one ("Vereinigt")
};

class KxGpsData
{
public:
    /// The module tag of the messages ("GpsData").
    static const QString& Module();
    /// The WGS positions (m) of the network points by name; the builder's arguments: the data, refinement,
    /// height mode. False when no network could be built.
    using WgsPositions = QHash<QString, std::array<double, 3>>;
    using WgsNetBuilder = std::function<bool(const KxGpsData&, bool refine, int heightMode, WgsPositions& out)>;

    explicit KxGpsData(const KxObsPoints* points = nullptr, KxGpsDataUndo* undo = nullptr);
    ~KxGpsData();
    KxGpsData(const KxGpsData&) = delete;
    KxGpsData& operator=(const KxGpsData&) = delete;

    const KxObsPoints* GetPoints() const { return m_points; }
    KxGpsDataUndo* GetUndo() const { return m_undo; }
    void SetWgsNetBuilder(WgsNetBuilder builder) { m_builder = std::move(builder); }
    const WgsNetBuilder& GetWgsNetBuilder() const { return m_builder; }
    /// Runs the installed builder; false without one.
    bool BuildWgsPositions(bool refine, int heightMode, WgsPositions& out) const;

    // ---- The station list --------------------------------------------------------------------------------

    std::int64_t GetStationCount() const { return m_stations.size(); }
    /// The station at the index, null at or beyond the count; a negative index throws std::invalid_argument.
    const KxGpsStation* GetStation(std::int64_t index) const;
    /// The same for derived values (positions the network build stores): no undo record; the caller marks the
    /// data modified (SetModified).
    KxGpsStation* GetStationPtr(std::int64_t index);
    const QList<KxGpsStation>& GetStations() const { return m_stations; }
    QString GetStationName(std::int64_t index) const;
    /// index < 0 inserts station at position (appends when position < 0); otherwise replaces the station at index
    /// by station, or removes it when none. With undo a kind-34 record is saved. A given station is bound to the
    /// project's points. Returns the station taken away.
    std::optional<KxGpsStation> ReplaceStation(std::int64_t index, std::optional<KxGpsStation> station,
                                               std::int64_t position, bool undo);
    /// Appends the station unless it has no baseline or equals a held one (names, infos, baselines); true when
    /// added.
    bool AddStation(KxGpsStation station);
    void RemoveAll();
    /// Removes every station as one undo group; false without undo log or stations.
    bool Remove();
    /// A new data object of the same project holding copies of every station (no undo log).
    std::unique_ptr<KxGpsData> Copy() const;
    bool IsSorted() const;
    /// Selection sort by name (first of equal names kept); exchanges renumber the undo records.
    void SortStations();
    /// Exchanges two stations and renumbers the undo records (34: first and second, 35: first, 36: third).
    void SwapStations(std::int64_t i, std::int64_t j);
    bool HasEqualStations() const;
    void AssignIndices();
    /// direction < 0 deletion of the point at `at`, > 0 insertion; 0 nothing.
    void UpdateIndices(std::int64_t at, int direction);
    std::int64_t UpdateObjTypePointers(KxObjectTypes& types);
    void SelectAll(bool select);
    /// KxGpsStation::UpdateNames on every station; with message the failing station names (16, then "...") are
    /// noted (21301). True when none failed.
    bool UpdateNames(bool message, KxFeedback& feedback);
    /// Deletes the points from every station containing one, with undo a kind-35 record per station.
    void DeletePoints(const std::int64_t* indices, std::int64_t n, bool undo);
    /// Exchanges the point indices of the station (undo and redo of kind 35).
    void ReplaceIndices(std::int64_t station, std::int64_t* indices, std::int64_t n);
    /// KxGpsStation::ReplaceTarget on the station with undo a kind-36 record; throws outside the list.
    void ReplaceTarget(std::int64_t baseline, int mode, KxGpsTarget& record, std::int64_t station, bool undo);
    std::int64_t CountStations(const std::int64_t* indices, std::int64_t n) const;
    /// The number of baselines, plus one per station with withStations.
    std::int64_t GetBaselineCount(bool withStations) const;
    /// The station and baseline of the n-th baseline over the stations in order; false beyond the count.
    bool GetBaselineIndex(std::int64_t number, std::int64_t& station, std::int64_t& baseline) const;
    /// The running number of a baseline, -1 when the station index is beyond the list.
    std::int64_t GetBaselineNumber(std::int64_t station, std::int64_t baseline) const;
    /// The object info of the first station that knows the name.
    bool GetObjInfo(const QString& name, QString& info) const;
    /// Counts the object infos (stations and baselines) whose code is a key of `codes`; with apply each station
    /// with hits is replaced (with undo) by a copy carrying the mapped codes. The number of hits.
    std::int64_t ReplaceObjTypes(const QHash<QString, QString>& codes, bool apply);
    bool HasMissingHeights() const;
    /// True when some baseline lacks a start or a duration; each appends "station|rover" to out.
    bool GetMissingTimes(QStringList* out) const;

    // ---- Undo ---------------------------------------------------------------------------------------------

    /// Reverts the records of the group, last first; `taken` gets them, `redo` what reverts the revert. False
    /// when the log does not end with the group.
    bool UndoGroup(int group, std::vector<KxGpsUndoRecord>& taken, std::vector<KxGpsUndoRecord>& redo);
    /// Applies `redo`, which gives the data back as before UndoGroup, and puts `taken` back into the log.
    void RedoGroup(std::vector<KxGpsUndoRecord>& taken, std::vector<KxGpsUndoRecord>& redo);
    /// The modified state of the kinds 34 to 36 (0 without undo log).
    int GetModified() const;
    void SetModified(int modified);

    // ---- Positions ----------------------------------------------------------------------------------------

    /// UpdatePos on every station; with mode and some station failed, the stations take the positions of a
    /// WGS network build (refinement, height mode 0); then the positions are valid.
    void UpdatePositions(int mode);
    void InvalidatePos();
    bool ArePositionsValid() const { return m_positionsValid; }
    bool GetMinMaxBox(QRectF& box) const;

    // ---- Drawing (KxGpsDrawing) ----------------------------------------------------------------------------

    /// Every station into the view (KxGpsStation::Draw, nothing skipped); fromWgs positions the stations first
    /// when their positions are not valid. `goOn` after each station (null: on); 0 when it stopped, else 1.
    int Draw(kxw::DC& dc, double scaleX, double left, double scaleY, double top, const QRectF* clip, double textSize,
             int options, bool fromWgs, const std::function<bool()>& goOn = {});
    /// Every station into the sheet, the progress advancing by span / station count; 0 when refused or cancelled.
    int DrawObs(KxDrawBase& sheet, double textSize, double mark, bool fromWgs,
                const KxObsSheetPainter::NamePlaces& places, double progressStart, double progressSpan,
                KxFeedback* feedback);
    /// Positions the stations (mode 7) and adds their approximate points; the number added.
    std::int64_t AddApproxPoints(KxPointArray& out);

    // ---- The 8-file (KxGpsDataFiles.cpp) ------------------------------------------------------------------

    void SetEncoding(int encoding) { m_encoding = encoding; }        ///< 0 Windows-1252, 1 UTF-8
    void SetComments(bool comments) { m_comments = comments; }       ///< the "!" head
    void SetProgram(const QString& program) { m_program = program; } ///< the program named in the head
    const QString& GetFileName() const { return m_fileName; }
    /// The path a save proposes while the data have no file of their own (the project's answer).
    void SetFileProposer(std::function<QString()> proposer) { m_proposer = std::move(proposer); }
    /// Existing stations: "Alle ersetzen" / "Vorher sichern" (Save) / "Hinzufügen" / "Abbrechen" (21303); false
    /// when cancelled or the save first failed.
    bool CheckLoad(KxFeedback& feedback);
    /// False while stations are held and the project's point names are not unique.
    bool CheckSave() const;
    /// The user's own save: CheckSave, then the 8-file chosen through KxGpsSaveDecision ("GNSS Basislinien
    /// speichern", starting at the data's file or the proposed one) is written with the mode chosen (SaveFile);
    /// false when nobody chose a file or writing failed.
    bool Save(KxFeedback& feedback);
    /// Reads the file, sorts, binds indices, remembers the path and marks the data modified.
    bool LoadFile(const QString& path, KxFeedback& feedback);
    /// Reads the 8-file's stations into the list (equal stations are not added). Messages 5606 (line skipped),
    /// 5607, 21312, 21313 go to the feedback. False when the file cannot be opened or on cancel.
    bool ReadFile(const QString& path, KxFeedback& feedback);
    /// Remembers the path, refreshes names, sorts and writes; mode 1 appends to an existing file.
    bool SaveFile(const QString& path, int mode, KxFeedback& feedback);
    /// Writes every station with baselines through a temporary file renamed over the target; true without
    /// stations (no file is written).
    bool WriteFile(const QString& path, int mode, KxFeedback& feedback) const;
    /// The lines WriteFile writes (without line ends), for the writer and the tests.
    QStringList FormatLines(KxFeedback& feedback) const;

    // ---- Network observations (KxGpsDataNet.cpp) ----------------------------------------------------------

    /// Weighs one baseline: block = start X, Y, Z, vector dX, dY, dZ, sigmas sX, sY, sZ (m; the sigmas are
    /// replaced); rule as the network library's baseline rule (mode 0: factor on the processing sigmas, mode 1:
    /// mm, mm·√km, ppm, mm/km² terms), rule[4], rule[5] horizontal and vertical centring (mm). The root sum of
    /// squares of the new sigmas; each at least 2e-5 m.
    static double GetBaselineStdError(double block[9], const double rule[6], int mode);
    /// Three kind-9 records (dX, dY, dZ) per baseline between network points, weighted by the rule; with rows
    /// the set-up list. The number of records, -1 on cancel.
    std::int64_t LoadNetObs(std::vector<KxNetObs>& table, const double rule[6], int mode, QList<KxGpsSetupRow>* rows,
                            KxFeedback& feedback, double start = 0, double span = 0) const;
    /// The records of the baselines that determine the point `name` from the points of `known` (x east, y north,
    /// z height; unset 1e100; number = index + 1, 0 the point itself): local components at the station's position
    /// of a WGS network build with refinement; kind 3 east and north (two records), kind 4 the height, else all
    /// three; each with the sigma max(1e-7, √(sX²+sY²+sZ²)). The number of records, 0 without a datum or network.
    std::int64_t LoadPointObs(const QList<KxPoint3D>& known, const QStringList& knownNames, const QString& name,
                              std::vector<KxNetObs>& table, int kind, int heightMode) const;
    /// The baseline between two named points: the pooled mean of every measurement either way (0.1 m pools);
    /// wgs: the WGS vector, else its local components at the from point. False when none.
    bool GetBaseline(const QString& from, const QString& to, double out[3], bool wgs, int heightMode) const;

    // ---- Uniting (KxGpsDataUnite.cpp) ---------------------------------------------------------------------

    /// Unites the selected stations of each name and merges their baselines within `tolerance` (m; negative:
    /// unite only), in one undo group. True when something changed. With rows and heads the uniting lists.
    bool Unite(double tolerance, bool undo, QList<KxGpsUniteRow>* rows = nullptr,
               QList<KxGpsUniteHead>* heads = nullptr);
    bool UniteStation(const QString& name, double tolerance, bool undo, QList<KxGpsUniteRow>* rows = nullptr,
                      QList<KxGpsUniteHead>* heads = nullptr);

private:
    void SaveUndo(KxGpsUndoRecord record) const;
    /// Reverts one record without recording; the record that reverts the revert.
    KxGpsUndoRecord Revert(KxGpsUndoRecord record);
    /// Hands every line of the 8-file (head, stations with baselines) to put, until it returns false.
    void ForEachLine(KxFeedback& feedback, const std::function<bool(const QString&)>& put) const;
    /// Every station index in the undo records becomes moved[index].
    void RenumberUndo(const std::vector<std::int64_t>& moved);
    const KxDatum* Datum() const;

    const KxObsPoints* m_points = nullptr;
    KxGpsDataUndo* m_undo = nullptr;
    WgsNetBuilder m_builder;
    QList<KxGpsStation> m_stations;
    QString m_fileName;
    std::function<QString()> m_proposer;
    QString m_program;
    bool m_positionsValid = false;
    int m_encoding = 0;
    bool m_comments = false;
};
