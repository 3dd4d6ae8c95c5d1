#pragma once
// KxRawStation: one set-up of a total station as the native raw Z-file records it (a station, KxStation, whose
// name is the right-aligned 16-character field) - the stretch of lines from a station record to the line before
// the next, its readings (KxRawReading, one per observation line) and one target record (KxObsTarget, keyed by
// the 16 name characters and a set character) per target point. It is bound to the instrument table, the prism
// table and the refraction before it reads its lines (LoadFile), and its reduction (Reduce) turns the readings
// into one horizontal distance, direction and height difference per target. The steps and the classes that hold
// their working values:
//   reading the lines           LoadFile (KxRawStation.cpp) with KxRawStationReader
//   direction sets              ProcessAzimuths (KxRawStationAzimuths.cpp) with KxRawDirectionSets
//   subtense bar, eccentric targets, hidden-point rods
//                               KxRawStationAux.cpp with KxRawSubtenseBar and KxRawHiddenPointRod
//   distances and heights       ReduceDistances, ListVertical (KxRawStationDistances.cpp) with
//                               KxRawDistanceReduction (over KxTargetEstimation) and KxRawHeightList
//   the last pass and the station lists
//                               KxRawStationFinish.cpp; ReportSets (KxRawStationSets.cpp) with KxRawSetList
//
// Warnings go to the error file of the report writer (SetReports; none by default) with module
// "RawData", level 1 or 2, the station name first. Progress and cancel through the feedback (SetFeedback;
// silent by default). The tolerances of the reduction through SetTolerances (by default the standard level's).
// UI thread only.

#include "obs/KxObsTarget.h"
#include "obs/KxStation.h"
#include "objects/KxObjectType.h"
#include "app/KxReports.h"
#include "tachy/KxRawReading.h"
#include "tachy/KxRawTolerances.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class KxFeedback;
class KxInstruments;
class KxIntArray;
class KxPrisms;
class KxRawFile;
class KxRawKeyPool;
struct KxRawRecord;
class KxRefraction;

/// A point of a hidden-point rod in the station's frame (m): x east, y north, z up.
struct KxRodPoint
{
    double x = 0;
    double y = 0;
    double z = 0;
};

class KxRawStation : public KxStation
{
public:
    /// The station's 16-character name (right-aligned, as KxRawFile::Read gives it), its object information and
    /// the first and last line (from 1) of its stretch of the Z-file.
    KxRawStation(const QString& name, const tag_OBJINFO& info, int64_t firstLine, int64_t lastLine);
    ~KxRawStation();
    KxRawStation(const KxRawStation&) = delete;
    KxRawStation& operator=(const KxRawStation&) = delete;

    /// The object information in its working form (the station's text form follows it).
    const tag_OBJINFO& GetInfo() const { return m_info; }
    void GetLineRange(int64_t* first, int64_t* last) const;
    void ExtendLineRange(int64_t first, int64_t last);
    /// The last date record and the last weather record before the first line (0: none); LoadFile then reads
    /// from the first line. Unknown (-1, the start): LoadFile reads from line 1.
    void SetContextLines(int64_t dateLine, int64_t weatherLine);
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }

    void SetInstruments(KxInstruments* instruments, KxIntArray* used, KxPrisms* prisms, KxIntArray* usedPrisms,
                        int subtenseBar);
    /// The prism counts `other` looked up already, when both stations have the same prism table: the stations
    /// of one load look each prism number up once.
    void TakePrismCounts(const KxRawStation& other);
    /// fDate 0 "dmy", 1 "mdy", other "ymd"; fTime 0 "HM", 1 "HMS", other "H".
    void SetRefraction(KxRefraction* refraction, int fDate, int fTime);
    void SetParams(const KxRawParams& params);
    const KxRawParams& GetParams() const { return m_params; }
    void SetPath(const QString& path) { m_path = path; }
    /// Returns the previous value.
    int SetStartListed(int listed);
    void SetReports(KxReports* reports) { m_reports = reports; }
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    /// The tolerances of the reduction and of the comparison of readings; unset, those of the standard precision
    /// level.
    void SetTolerances(const KxRawTolerances& tolerances) { m_tolerances = tolerances; }
    KxRawTolerances Tolerances() const;

    /// Reads the station's readings from the file (lines 1 to the last of the stretch; the date, time and
    /// weather records before the stretch count). The stations of one load share the texts of their target keys
    /// through `keys` (null: the station's keys are shared among its own readings only). 1 done, 0 cancelled.
    int LoadFile(KxRawFile& file, double start, double range, KxRawKeyPool* keys = nullptr);
    /// Writes the readings back as Z-file records through the file's writer (KxRawFile::SaveValues), with a
    /// station record at the start of every set-up. dateFormat 0 "ddmmyyyy", 1 "mmddyyyy", other "yyyymmdd";
    /// timeFormat 0 "hhmm", 1 "hhmmss", other "hh". Readings made by the reduction (kind 1) are not written.
    /// The lines written, -1 on a write error or a cancel.
    int64_t SaveReadings(KxRawFile& file, int dateFormat, int timeFormat, double start, double range);
    /// The reduction run: checks, direction sets, subtense bar, distances and heights, eccentric targets,
    /// hidden-point rods, the last pass. 1, 0 when cancelled (the state then stays below 2).
    int Reduce(int list, int listHeights, int checkPairs, int z100dh, double start, double range);
    /// Whether the last reduction found a target whose distances cannot be averaged (their mean is more than
    /// 1 mm off the estimated distance), as when set-ups of different points were united.
    bool HasUnaveragedDistances() const { return m_unaveraged; }

    /// The two headings of the reduction list, each once.
    void ListReductionStart();
    void ListStationStart();
    void CheckReadings(int checkPairs);

    // ---- Reduction steps ------------------------------------------------------------------------------------
    int ProcessAzimuths(int list, double start, double range);
    int ApplySubtenseBar(int list, double start, double range);
    int ReduceDistances(int list, int listHeights, int z100dh, double start, double range);
    /// Lists every zenith angle and height difference of every target with its reductions; 1.
    int ListVertical(int z100dh);
    int CenterObservations(int list, double start, double range);
    int ApplyHiddenPointRod(int list, double start, double range);
    /// The line through the rod's points (heights along the rod h, m): its tip and unit direction; 0 when the
    /// points lie closer together than 0.07 times the largest height.
    static int FitRodLine(const std::vector<double>& h, const std::vector<KxRodPoint>& points, KxRodPoint& tip,
                          KxRodPoint& direction);
    int FinishTargets(double start, double range);
    void RemoveEmptyTargets();
    void RemoveTarget(int64_t index);
    /// The plain station list ("Raw.ListStation"); 0 when the template cannot be loaded.
    int ListStation(int listDates);
    /// The list by sets with face means of directions, zenith angles and distances; the plain list when the
    /// readings hold no full set. 0 when a heading template cannot be loaded.
    int ReportSets(int listDates);
    /// The reading indexes where the sets of full readings (codes 20-29) end, the last the reading count; false
    /// when there are no full readings.
    bool FindSetBounds(std::vector<int64_t>& bounds) const;

    // ---- Readings and targets -------------------------------------------------------------------------------
    int64_t GetReadingCount() const { return static_cast<int64_t>(m_readings.size()); }
    KxRawReading* GetReadingPtr(int64_t i);
    void GetReading(int64_t i, KxRawReading* out) const { *out = m_readings.at(i); }
    int InsertReading(int64_t i, const KxRawReading& reading);
    /// The target whose 17-character key equals the reading's name; with `create` a new empty one is appended.
    /// -1 when there is none.
    int64_t FindTarget(const KxRawReading& reading, int create);
    void InsertTarget(int64_t i, const KxObsTarget& target);
    /// The target record itself; throws std::out_of_range outside the list.
    KxObsTarget* GetTargetPtr(int64_t i);
    /// A copy of the target as the observation store takes it: the 16 name characters without the set
    /// character, leading blanks removed.
    void GetTarget(int64_t i, KxObsTarget* out) const;
    /// The same as the stations' target record, which the observations take over.
    void GetTargetRecord(qsizetype i, KxObsTarget& out) const override { GetTarget(i, &out); }
    /// Makes the 16-character name (17 with the set character) unique among the station's targets.
    void MakeUniqueName(QString& name) const;
    void ClearReadings();
    double GetInstrumentHeight() const;
    void SetInstrumentHeight(double ih);
    int GetFirstInstrument() const { return m_readings.empty() ? 0 : m_readings.front().instr; }
    void SetInstrument(int number);
    /// The largest number of attributes used in the line information of the readings.
    int GetMaxUsedAttribs() const;

    /// Whether a record that Read did not take ends a station's stretch all the same: a damaged station record,
    /// or a line whose code cannot be read (it may have been one). The readings after it, up to the next station
    /// record, belong to no station rather than to the one before.
    static bool EndsStretch(const KxRawRecord& record);
    /// Two stations are equal with equal names, object information and readings in the same order.
    bool IsEqual(const KxRawStation& other) const;
    /// Two readings are equal with equal code, name and line information and values within the tolerances of
    /// their kinds (heights 0.9 mm, distances 0.9 and angles 1.5 times the project's tolerances, times one minute,
    /// weather 0.5); values not given on both sides count as equal.
    static bool IsEqualReading(const KxRawReading& a, const KxRawReading& b, const KxRawTolerances& tolerances);
    /// The same with the tolerances of the standard precision level.
    static bool IsEqualReading(const KxRawReading& a, const KxRawReading& b);
    /// The earth radius of the reductions (m): the parameter, else the default radius.
    double EarthRadius() const;
    KxReports& Reports() const;

private:
    // The working values and steps of the longer reductions, each in a class of its own.
    friend class KxRawDirectionSets;
    friend class KxRawStationReader;
    friend class KxRawDistanceReduction;
    friend class KxRawHeightList;
    friend class KxRawSubtenseBar;
    friend class KxRawHiddenPointRod;
    friend class KxRawSetList;

    static std::array<int, 100> MakeUnknownCounts()
    {
        std::array<int, 100> counts;
        counts.fill(-1);
        return counts;
    }
    bool Progress(double percent) const;
    /// A message of the station (level 1 or 2) with the station name as the first argument.
    template <class... A>
    void Warn(int level, unsigned id, const A&... args) const
    {
        kxtachy::Report(Reports(), level, kxtachy::RawModule(), id, TrimmedName(), args...);
    }
    QString TrimmedName() const;
    /// The number of targets as an index bound of the reduction's loops.
    size_t TargetSlots() const { return static_cast<size_t>(GetTargetCount()); }
    void AvoidCircleShift();
    int PrismCount(int prism) const;
    /// Readings of one 17-character target key, in reading order.
    std::vector<int64_t> ReadingsOf(const QString& key) const;

    tag_OBJINFO m_info;

    int64_t m_firstLine;
    int64_t m_lastLine;
    int64_t m_dateLine = -1;
    int64_t m_weatherLine = -1;
    int m_state = 0;
    std::vector<KxRawReading> m_readings;
    int m_startListed = 0;
    bool m_unaveraged = false;
    int m_stationListed = 0;
    QString m_path;
    KxInstruments* m_instruments = nullptr;
    KxIntArray* m_instrUsed = nullptr;
    KxPrisms* m_prisms = nullptr;
    mutable std::array<int, 100> m_prismCounts = MakeUnknownCounts(); ///< prism counts by number, -1 not yet known
    KxIntArray* m_prismUsed = nullptr;
    int m_subtenseBar = 0;
    KxRefraction* m_refraction = nullptr;
    QString m_dateFormat = QStringLiteral("dmy");
    QString m_timeFormat = QStringLiteral("HM");
    KxRawParams m_params;
    KxReports* m_reports = nullptr;
    KxFeedback* m_feedback = nullptr;
    std::optional<KxRawTolerances> m_tolerances;

};
