#pragma once
// KxPointSelCriteria: the point selections of the menu "&Auswahl" by one criterion each - object type, validity of
// position and height, date and time held in point attributes, role (terrain model, network, observations, GNSS
// point category) and observation station. Each selection marks (select 1) every qualifying point that is not
// marked yet, or clears (select 0) the mark of every qualifying point that is marked, through the project's
// selection (KxCoorBase::SetPointSel and the project's own selecting functions). The result says whether any mark
// changed; the dialogs show "nothing done" otherwise.
//
// Validity bits (the low three of a point's validity word): 1 and 2 position (a full position is both), 4 height.
// Heights and tolerances in metres; times as KxTime day counts (days since 31.12.1949, 1.1.1950 00:00 is 1.0).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxGeo;
struct tag_OBJINFO;

/// What the role and station selections need of a project's geodetic data. Kinds: 2 terrestrial stations, 3 GNSS.
class KxSelGeoData
{
public:
    virtual ~KxSelGeoData() = default;
    /// 1 when data of the kind is held.
    virtual int HasData(int kind) const = 0;
    /// The number of stations of the kind; 0 when there are none.
    virtual std::int64_t GetStationCount(int kind) const = 0;
    /// The station's name (leading blanks removed) and number of targets; false beyond the count.
    virtual bool GetStation(std::int64_t index, int kind, QString& name, std::int64_t& targets) const = 0;
    /// Selects (1) or deselects (0) the points of the station and its targets; 1 when a mark changed.
    virtual int SelectByStation(std::int64_t index, int kind, int select) = 0;
    /// The points measured by tachymetry, levelling or GNSS; 1 when a mark changed.
    virtual int SelectByObs(int tachymetry, int levelling, int gnss, int select) = 0;
    /// The points of the GNSS categories; 1 when a mark changed.
    virtual int SelectByCategories(int references, int stations, int ties, int polar, int select) = 0;
};

/// The geodetic part of a project through its face. The face offers the data test and the categories; the station
/// list and the selections by station and by observation answer nothing until it offers them too.
class KxSelGeoOfProject : public KxSelGeoData
{
public:
    explicit KxSelGeoOfProject(KxGeo& geo) : m_geo(geo) {}
    int HasData(int kind) const override;
    std::int64_t GetStationCount(int kind) const override;
    bool GetStation(std::int64_t index, int kind, QString& name, std::int64_t& targets) const override;
    int SelectByStation(std::int64_t index, int kind, int select) override;
    int SelectByObs(int tachymetry, int levelling, int gnss, int select) override;
    int SelectByCategories(int references, int stations, int ties, int polar, int select) override;

private:
    KxGeo& m_geo;
};

class KxPointSelCriteria
{
public:
    // ---- By validity ---------------------------------------------------------------------------------------

    /// The ticked options of the validity selection.
    struct ValidityOptions
    {
        int full3D = 0;     ///< position and height: (v & 7) == 7
        int full3DZero = 0; ///< the same with |z| below the tolerance
        int position = 0;   ///< position without height: (v & 7) == 3
        int height = 0;     ///< height without a full position: (v & 7) is 4 or 5
        int heightZero = 0; ///< height only, exactly (v & 7) == 4, with |z| below the tolerance
        int nothing = 0;    ///< neither a height nor a full position
    };
    /// Whether a point of validity v and height z (m) qualifies; tolerance (m) for the "height 0" options (a tenth
    /// of the application's height tolerance in the dialog). No option ticked: false.
    static bool QualifiesByValidity(std::uint32_t validity, double z, const ValidityOptions& options, double tolerance);
    /// Marks or clears the qualifying points; 1 when a mark changed.
    static int SelectByValidity(KxCoorBase& project, const ValidityOptions& options, double tolerance, int select);

    // ---- By time ---------------------------------------------------------------------------------------------

    /// What the user gave for the time selection: the attribute names (empty: not used), the day counts of the
    /// date fields (whole days; below -9e19 a field that refused its year) and of the time fields (fraction of a
    /// day), and the indices of the formats (date 0 "dmy", 1 "mdy", 2 "ymd"; time 0 "HM", 1 "HMS", 2 "H").
    struct TimeInput
    {
        QString dateAttribute;
        QString timeAttribute;
        double startDate = 0.0;
        double endDate = 0.0;
        double startTime = 0.0;
        double endTime = 0.0;
        int dateFormat = 0;
        int timeFormat = 0;
    };
    /// The window and the parse letters of a time selection.
    struct TimeWindow
    {
        double start = 0.0;
        double end = 0.0;
        QString dateLetters; ///< the letters PrepareDate takes
        QString timeLetters; ///< empty without a time attribute
        QString dateAttribute;
        QString timeAttribute;
    };
    /// Checks the input and builds the window: both attributes empty (message 11012), both the same (11013), a
    /// refused date (no further message), end not after start (11014) stop with false. With a time the window is
    /// widened by 1e-6 day at each end; with only a date the end day is taken whole (0.999999 day added).
    static bool MakeTimeWindow(const TimeInput& input, TimeWindow& window, KxFeedback& feedback);
    /// The time of a point's attributes as a day count: the date text (PrepareDate) followed by the time text
    /// (PrepareHour) parsed in the date letters followed by the time letters; -1 when it does not parse.
    static double PointTime(const tag_OBJINFO& info, const TimeWindow& window);
    /// Marks or clears the points whose time lies in the window (bounds included); 1 when a mark changed.
    static int SelectByTime(KxCoorBase& project, const TimeWindow& window, int select);

    // ---- By object type -----------------------------------------------------------------------------------

    /// One object type the project's points use.
    struct TypeRow
    {
        std::int64_t entry = -1; ///< index in the project's presentation table
        QString code;
        QString description;
        QString layer;
        int visible = 1;
        std::int64_t points = 0;
    };
    /// The presentation entries with at least one point, in table order.
    static std::vector<TypeRow> TypeRows(KxCoorBase& project);
    /// Marks or clears all points of the entries; 1 when a mark changed.
    static int SelectByObjTypes(KxCoorBase& project, const std::vector<std::int64_t>& entries, int select);

    // ---- By role -----------------------------------------------------------------------------------------------

    /// The ticked options of the role selection.
    struct RoleOptions
    {
        int dtm = 0;
        int net = 0;
        int observations = 0;
        int tachymetry = 0;
        int levelling = 0;
        int gnss = 0;
        int categories = 0;
        int references = 0;
        int stations = 0;
        int ties = 0;
        int polar = 0;
    };
    /// Terrain model and network points (selecting only with a valid model or network), then, with geodetic data
    /// (geo may be null), the measured points and the categories; 1 when a mark changed.
    static int SelectByRole(KxCoorBase& project, KxSelGeoData* geo, const RoleOptions& options, int select);

    // ---- By station --------------------------------------------------------------------------------------------

    /// One station of the list: its name, "T" (terrestrial, kind 2) or "G" (GNSS, kind 3), targets and its index.
    struct StationRow
    {
        QString name;
        QString type;
        std::int64_t targets = 0;
        std::int64_t key = 0;
    };
    /// The terrestrial stations, then the GNSS stations, each when data of its kind is held.
    static std::vector<StationRow> StationRows(const KxSelGeoData& geo);
    /// Marks or clears the points of the stations (kind 2 for type "T", else 3); 1 when a mark changed.
    static int SelectByStations(KxSelGeoData& geo, const std::vector<StationRow>& rows, int select);
};
