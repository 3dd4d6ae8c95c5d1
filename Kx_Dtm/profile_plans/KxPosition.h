#pragma once
// KxPosition: one quantity position of a volume computation - a quantity whose volume is taken from the cross
// sections of an alignment between bounding lines. It is defined by station intervals; in each interval four
// sides enclose the material at every station: upper and lower horizon and, optionally, a right and a left side,
// each a horizon or an automatic vertical.
//
// Side indices (KxPosition::kUpper .. kLeft, the order of the intervals' arrays): a value >= 0 is an index into
// the set's horizon entries (KxVolHorizon), kAutoVertical the automatic vertical (right and left only),
// kUnbounded a side without bound (right and left only). Extension value of a side: the length by which its
// horizon line is extended at both ends before the areas are built (positive along the end segments, negative
// horizontally or vertically).
//
// Calculation limits (ascending by station): user limits "x", zero profiles "0" and automatic area limits "A",
// each a single station (begin = end) or a range. Station list: the cross sections of the alignment in the open
// projects, one per station (the first project's), each selected or not.
//
// Files: the section of the position file (WritePosition, ParseLine) and the records of REB data type 068
// (AddRecord068, WriteRecords068, ReadRecord068):
//
//   columns 1-2 "68", 3-9 position number (written out only), 10-18 begin station (mm), 22-30 end station (mm),
//   41-42 upper horizon number (" 0" a calculation limit), 45-50 upper level or height offset (mm, read only),
//   51-52 lower horizon number, 55-60 lower value, 61-62 left horizon number, 65-70 left vertical's offset (mm,
//   automatic vertical) or height offset, 71-72 right horizon number, 75-80 right vertical's offset.
//
// Messages go through the feedback given at construction, module "ProfVol"; while the position is quiet (a file
// is read) they go to the error file only and count as warnings. UI thread only.

#include "platform/KxFormat.h"
#include "profile_plans/KxStationAreas.h"
#include "profile_plans/KxVolHorizon.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <cstdint>
#include <functional>
#include <vector>

class KxAxis;
class KxEllingIntegration;
class KxFeedback;
class KxReports;
class QTextStream;
class KxProfExchangeWriter;
class KxProfile;
class KxProfiles;
class KxProject;

class KxPosition
{
public:
    // ---- Sides and their horizon indices -----------------------------------------------------------------------
    static constexpr int kUpper = 0;
    static constexpr int kRight = 1;
    static constexpr int kLower = 2;
    static constexpr int kLeft = 3;
    static constexpr int kSides = 4;
    static constexpr int kAutoVertical = -1;
    static constexpr int kUnbounded = -2;
    /// The side flags of a data type 068 record; 0 a calculation limit.
    static constexpr unsigned kFlagUpper = 1;
    static constexpr unsigned kFlagRight = 2;
    static constexpr unsigned kFlagLower = 4;
    static constexpr unsigned kFlagLeft = 8;

    // ---- Kinds of calculation limits ---------------------------------------------------------------------------
    static constexpr unsigned kUserLimit = 1;
    static constexpr unsigned kZeroProfile = 2;
    static constexpr unsigned kAreaLimit = 3;

    // ---- Messages (module "ProfVol") ---------------------------------------------------------------------------
    static constexpr unsigned kHelpId = 17710;
    static constexpr unsigned kUndefinedHorizonText = 17732; ///< "Der Horizont %s in Position %s ist nicht definiert."
    static constexpr unsigned kNoUpperLowerText = 17733;
    static constexpr unsigned kLimitExistsText = 17745;
    static constexpr unsigned kStationsNotAddedText = 17746;
    static constexpr unsigned kKindTexts = 17747; ///< " |x|0|A"
    static constexpr unsigned kDeselectedText = 17748;
    static constexpr unsigned kStationsNotAddedBox = 17750;
    static constexpr unsigned kLevelText = 17752;
    static constexpr unsigned kUpperOffsetText = 17753;
    static constexpr unsigned kVerticalLineText = 17754;
    static constexpr unsigned kSideOffsetText = 17755;
    static const QString& Module();
    /// The side text of an automatic vertical in the position file.
    static const QString& AutoVerticalText();

    /// One interval: begin and end station, the four side indices and extension values (side order).
    struct Interval
    {
        double begin = 0.0;
        double end = 0.0;
        std::array<int, kSides> horizons{0, kUnbounded, 1, kUnbounded};
        std::array<double, kSides> extensions{1.0, -2.0, 1.0, -2.0};
    };
    /// One calculation limit.
    struct Limit
    {
        double begin = 0.0;
        double end = 0.0;
        unsigned kind = kUserLimit;
        std::array<bool, 2> active{true, true};
    };
    /// One station of the station list.
    struct Station
    {
        KxProfile* profile = nullptr; ///< owned by its project
        double station = 0.0;
        QString text;
        bool empty = false;
        bool selected = true;
    };

    /// The entries are the set's (not owned, they outlive the position); profiles those of the position's
    /// project (may be null in a computation without project). `errors` (not owned; null: none) shows its error
    /// window when the user asks for it after a warning.
    KxPosition(const KxVolHorizons& horizons, KxProfiles* profiles, const QString& axisName, KxFeedback& feedback,
               KxReports* errors);
    ~KxPosition();
    KxPosition(const KxPosition&) = delete;
    KxPosition& operator=(const KxPosition&) = delete;

    // ---- Name, axis, intervals ---------------------------------------------------------------------------------
    const QString& GetName() const { return m_name; }
    /// 1 when the name changed, 0 when it was equal.
    int SetName(const QString& name);
    const QString& GetAxisName() const { return m_axisName; }
    KxProfiles* GetProfiles() const { return m_profiles; }
    const KxVolHorizons& GetHorizons() const { return m_horizons; }
    std::int64_t GetIntervalCount() const { return static_cast<std::int64_t>(m_intervals.size()); }
    const Interval& GetInterval(std::int64_t index) const { return m_intervals[static_cast<std::size_t>(index)]; }
    const std::vector<Interval>& GetIntervals() const { return m_intervals; }
    /// Replaces the intervals (the dialog's and the importer's answer); the station list must be reset after.
    void SetIntervals(std::vector<Interval> intervals) { m_intervals = std::move(intervals); }
    void AddInterval(const Interval& interval) { m_intervals.push_back(interval); }
    /// The first interval that holds the station (ends included within 1e-4), -1 when none; its sides become
    /// current.
    std::int64_t FindInterval(double station);
    /// 1 when the station lies in the interval (the test of FindInterval).
    int IsInInterval(std::int64_t index, double station) const;
    /// The current horizon index of the side (kUpper..kLeft) and its extension value.
    int GetBoundary(int side, double& extension) const;
    /// The largest magnitude of all extension values of all intervals (0 without intervals).
    double GetMaxExtension() const;
    /// For every interval the HZ codes of the entries of upper, lower, then left and right when they are horizons.
    std::int64_t GetHorizonNumbers(std::vector<unsigned>& numbers) const;
    /// 1 when both positions are equal (names, intervals within 1e-4, indices, extensions of bounded sides within
    /// 5e-4, limits within 1e-5).
    int IsEqual(const KxPosition& other) const;

    // ---- Hatch style, selection, messages ----------------------------------------------------------------------
    /// The pattern name, factor and angle; an empty name given stands for the standard pattern "STANDARD",
    /// which the position then keeps by name.
    const QString& GetStyle(double& factor, double& angle) const;
    void SetStyle(const QString& pattern, double factor, double angle);
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool value) { m_selected = value; }
    void SetQuiet(bool value) { m_quiet = value; }
    bool IsQuiet() const { return m_quiet; }
    int GetWarningCount() const { return m_warnings; }
    void ResetWarningCount() { m_warnings = 0; }
    double GetVolume() const { return m_volume; }
    /// The projects that number horizons without HZ code in data type 068 (90 + index); the count.
    std::int64_t SetProjects(std::vector<const KxProject*> projects);

    // ---- Calculation limits ------------------------------------------------------------------------------------
    std::int64_t GetLimitCount() const { return static_cast<std::int64_t>(m_limits.size()); }
    const Limit& GetLimit(std::int64_t index) const { return m_limits[static_cast<std::size_t>(index)]; }
    double GetLimitStation(std::int64_t index, bool begin) const;
    unsigned GetLimitKind(std::int64_t index) const { return GetLimit(index).kind; }
    QString GetLimitKindText(std::int64_t index) const;
    /// The last kind 0..3 whose text equals the text, 0 when none.
    static unsigned GetLimitKindFromText(const QString& text);
    bool IsLimitActive(std::int64_t index, bool first) const;
    void SetLimitActive(std::int64_t index, bool value, bool first);
    /// 1 added (or taken by an existing limit), 0 refused (with check: a station of the list or a limit there).
    int AddLimit(double station, unsigned kind, bool check);
    /// 1 added or merged, 0 refused (with check: an end on a station of the list).
    int AddLimitRange(double begin, double end, bool check);
    void RemoveLimit(std::int64_t index);
    void RemoveAllLimits() { m_limits.clear(); }

    // ---- Station list ------------------------------------------------------------------------------------------
    /// The station list from the cross sections of the axis in the collections (one per open project, in project
    /// order; the first at a station wins) when it is dirty. Stations keep their selection by station text.
    void BuildStationList(const std::vector<KxProfiles*>& projects);
    std::int64_t GetStationCount() const { return static_cast<std::int64_t>(m_stations.size()); }
    const Station& GetStation(std::int64_t index) const { return m_stations[static_cast<std::size_t>(index)]; }
    /// The cross section of the index, null past the end.
    KxProfile* GetStationProfile(std::int64_t index) const;
    QString GetStationMarkText(std::int64_t index) const;
    bool IsStationSelected(std::int64_t index) const { return GetStation(index).selected; }
    void SelectStation(std::int64_t index, bool value) { m_stations[static_cast<std::size_t>(index)].selected = value; }
    bool IsStationListDirty() const { return m_dirty; }
    /// The list becomes dirty and empty; zero profiles and area limits go; the warnings (and unless kept the
    /// quiet flag) are cleared.
    void ResetStations(bool keepQuiet);
    /// Deselects the stations inside range limits (within 1e-4); tell: the user hears which.
    void DeselectLimitedStations(bool tell);
    /// Resets the list (the quiet flag stays), builds it again and deselects the stations in ranges silently.
    void Refresh(const std::vector<KxProfiles*>& projects);

    // ---- Position file -----------------------------------------------------------------------------------------
    /// One line of the position file (POSITION, BORDER, STYLE, or the earlier column and bar forms); 1 taken, 0
    /// refused (told). axisMin/axisMax: the alignment's station range for the earlier forms; earlierCount: the
    /// positions of column form read before this one from the file.
    int ParseLine(const QString& line, double axisMin, double axisMax, std::int64_t earlierCount);
    /// The position's section; false on a write error.
    bool WritePosition(KxProfExchangeWriter& file) const;

    // ---- Data type 068 -----------------------------------------------------------------------------------------
    /// Stores the record of a computed station or limit (sides 0), merged with the last one when its horizons
    /// are the same; the number of stored records.
    std::int64_t AddRecord068(double begin, double end, unsigned sides, const std::array<int, kSides>& horizons,
                              double leftOffset, double rightOffset);
    const QStringList& GetRecords068() const { return m_records068; }
    void ClearRecords068() { m_records068.clear(); }
    /// Writes the stored records with the position number; 1 when at least one was written.
    int WriteRecords068(KxProfExchangeWriter& file, int number) const;
    /// The stored records with the position number.
    QStringList NumberedRecords068(int number) const;
    /// Reads one record: pass 0 intervals, pass 1 calculation limits; 0 when the text is no 068 record. limit
    /// (where given) tells whether a record is a calculation limit (the only kind that pass 1 takes).
    int ReadRecord068(const QString& record, int pass, bool* limit = nullptr);
    /// Room for the intervals of so many records read one after the other (the room not taken goes again in
    /// DropIncompleteIntervals).
    void ReserveIntervals(std::size_t records) { m_intervals.reserve(records); }
    /// Drops the intervals read without an upper or lower horizon (17733 once); how many.
    std::int64_t DropIncompleteIntervals();
    /// The horizon number of the entry in data type 068: its HZ code, else 90 + its project's index in the
    /// project list (0 when not there).
    int GetHorizonNumber(int entry) const;

    // ---- Volume computation -----------------------------------------------------------------------------------
    static constexpr unsigned kMissingDataText = 17737;
    static constexpr unsigned kRadiusText = 17742;
    static constexpr unsigned kVolumeWarningsText = 17736;
    static constexpr unsigned kSideLettersText = 17735; ///< "ORUL"
    /// One cross section of a station and the collection (project) it belongs to.
    struct CalcSection
    {
        const KxProfile* profile = nullptr;
        const KxProfiles* profiles = nullptr;
    };
    /// One station of a computation: its station, its mean point station and its cross sections.
    struct CalcStation
    {
        double station = 0.0;
        double meanStation = 0.0;
        std::vector<CalcSection> sections;
    };
    /// How a computation runs: the alignment of the curvature correction (null: none), whether zero profiles
    /// close the volume, whether the mean point stations count, the record number of the result lines (0: none)
    /// and their file, whether data type 068 records are stored, the reports of lists and errors (null: none),
    /// and the progress (percent; false cancels).
    struct CalcOptions
    {
        const KxAxis* axis = nullptr;
        bool zeroProfiles = false;
        bool meanStation = false;
        int recordNumber = 0;
        QTextStream* result = nullptr;
        bool store068 = false;
        KxReports* reports = nullptr;
        std::function<bool(double)> progress;
        /// The area list: 0 none, 1 corner points ("Profile.Volume6"), 2 all points ("Profile.Volume7").
        int listKind = 0;
    };
    /// The volume of the position over the stations (ascending): the areas between its bounding lines summed by
    /// mean areas with the curvature factor (R - e) / R of their centroids, closed and opened by the calculation
    /// limits. 1 done, 0 failed or cancelled (the volume so far stays).
    int Calculate(const std::vector<CalcStation>& stations, const CalcOptions& options);
    /// The bounding lines of the current interval at the station, sorted and extended; false when the upper or
    /// the lower horizon has no cross section or no line there. The automatic verticals' offsets in autoOffsets
    /// (left, right).
    bool BuildBounds(const CalcStation& station, KxStationAreas::Bounds& bounds,
                     std::array<double, 2>& autoOffsets) const;
    /// The same with the room of a run of stations.
    bool BuildBounds(const CalcStation& station, KxStationAreas::Bounds& bounds, std::array<double, 2>& autoOffsets,
                     KxStationAreas::Room& room) const;

private:
    struct CalcRun;
    /// What one station's computation fills, kept over a run so that its room is made once.
    struct StationWork
    {
        KxStationAreas::Bounds bounds;
        KxStationAreas::Room room;
        KxStationAreas::Areas areas;
    };
    /// 1 when the station lies inside a range limit that the computation uses (it is not computed).
    bool InsideUsedRange(double station, const CalcOptions& options) const;
    bool UseLimitsBefore(double station, const CalcOptions& options, const KxEllingIntegration& factors,
                         CalcRun& run);
    void CloseAtLimit(const Limit& limit, const CalcOptions& options, const KxEllingIntegration& factors,
                      CalcRun& run);
    bool ComputeStation(const CalcStation& station, double at, const CalcOptions& options,
                        const KxEllingIntegration& factors, CalcRun& run, StationWork& work);
    void FinishCalculation(const CalcOptions& options);
    /// The head of the position's list: axis, name and range, its intervals and the head of the station table.
    void ListHead(const CalcOptions& options) const;
    /// The row of a calculation limit (zero profile or other) at the station and the factor after it.
    void ListLimit(const CalcOptions& options, const Limit& limit, double at, double distance, double before,
                   double after) const;
    /// The rows of a computed station: its area list, its volume and a change of the factor.
    void ListStation(const CalcOptions& options, const KxStationAreas::Areas& areas, double at, double distance,
                     double before, double after) const;
    void ListAreas(const CalcOptions& options, const KxStationAreas::Areas& areas) const;
    /// The signed radius at the station (0 without axis); 17740 outside the axis.
    static double Radius(const CalcOptions& options, double station);
    /// Writes the message into the error file; a warning of the position.
    template <class... A>
    void Warn(unsigned textId, const A&... args)
    {
        WarnWith(textId, QList<kxw::FormatArg>{kxw::FormatArg(args)...});
    }
    void WarnWith(unsigned textId, const QList<kxw::FormatArg>& args);
    void RefuseLimit(double station);
    bool OnStationList(double station, double tolerance) const;
    void MergeRanges();
    void KeepSelection();
    /// Per station whether the position has an area there; adds the zero profiles where the area turns from
    /// positive to negative or back and the area limits where the areas begin and end.
    std::vector<bool> FindCalculationLimits(const std::vector<CalcStation>& stations);
    /// The stations without area, once until the next reset: into the error file and, unless quiet, to the user.
    void ReportNotAdded(const QString& stations);
    int ParsePositionLine(const QString& line, Interval& interval);
    int ParseBorderLine(const QString& line);
    int ParseStyleLine(const QString& line);
    int ParseEarlierForm(const QString& line, double axisMin, double axisMax, std::int64_t earlierCount);
    bool ResolveSide(const QString& name, int& index);
    int AppendParsedInterval(Interval interval, double axisMin, double axisMax);
    void ReadIntervalRecord(const QString& record);
    int FindEntryByCode(std::int64_t code) const;
    bool ReadSide068(const QString& record, int numberStart, int valueStart, bool vertical, int& index,
                     double begin, double end, unsigned& told);

    const KxVolHorizons& m_horizons;
    KxProfiles* m_profiles;
    QString m_axisName;
    KxFeedback& m_feedback;
    KxReports* m_errors;
    QString m_name;
    std::vector<Interval> m_intervals;
    std::array<int, kSides> m_current{0, kUnbounded, 1, kUnbounded};
    std::array<double, kSides> m_currentExtensions{1.0, -2.0, 1.0, -2.0};
    double m_volume = 0.0;
    QString m_pattern;
    double m_hatchFactor = 0.2;
    double m_hatchAngle = 45.0;
    QStringList m_records068;
    std::vector<const KxProject*> m_projects;
    bool m_quiet = false;
    int m_warnings = 0;
    bool m_mergeBarrier = false;
    bool m_selected = true;
    bool m_reported = false;
    std::vector<Limit> m_limits;
    std::vector<Station> m_stations;
    /// The selection of the stations by station text, kept over a reset for the next build.
    std::map<QString, bool> m_keptSelection;
    bool m_dirty = true;
};
