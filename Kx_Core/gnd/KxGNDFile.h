#pragma once
// KxGNDFile: a GND-Edit railway track database (DB AG) as the coordinate file format of type 47 (points, read only)
// and as the alignment formats reach it. The data comes from an Access database ("*.MDB", "*.ACCDB") through the
// database layer (any file the driver list serves for those extensions) or from GND-Edit's fixed-column text form
// (".DBB" and every other extension): point addresses with positions and heights per coordinate system, and the
// horizontal, chainage, vertical and superelevation elements that join two point addresses.
//
// Points: Open loads the point tables and asks the points dialog (KxGNDPtsDecision) which systems and which items
// become the name, the code and the attributes; without the show-dialog flag the stored choice is taken. Read hands
// out point address n (from 1).
//
// Alignments: CollectTracks lists the tracks with their counts per direction code 0 to 5 (code 5 and codes outside
// are not counted); CollectAlignment chains the elements of one track, direction and kind into parts. Its lists:
// `elements` holds the parts' element numbers with -1 between parts; `points` is aligned with it, entry i the start
// point of element i, the entry at a -1 the end point of the part before, and one entry more at the end for the last
// part's end point. A chain that comes back to a point address already in its part is ended there (a loop). The
// Get...Params operations take the numbers of those lists; numbers outside the tables give -1.
//
// The virtual operations are those the alignment formats use, so that tests put a double behind them (SetMaker).
//
// UI thread only.

#include "database/KxDatabase.h"
#include "gnd/KxGNDRecords.h"
#include "stdfile/KxStdFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxObjectTypes;
class KxPersistence;
class KxPointArray;

/// One track of the database: its name and the number of its point addresses in each direction 0 to 5.
struct tagTRACKINFO
{
    QString name;
    std::array<std::int64_t, 6> counts{};
};

/// One alignment of a track: filled by the caller (track, direction, kind, systems), completed by CollectAlignment.
struct tagALIGNMENT
{
    QString trackName;
    int direction = 0;
    /// 0 horizontal elements (chainage elements for direction 3), 1 vertical elements, 2 superelevations.
    int kind = 0;
    QString horizontalSystem;
    QString heightSystem;
    /// The point addresses at the element boundaries, aligned with `elements` (see the class comment).
    std::vector<std::int64_t> points;
    /// The elements of the parts, the parts separated by -1.
    std::vector<std::int64_t> elements;
    /// The station in metres of each part's first point.
    std::vector<double> startStations;
    std::int64_t partCount = 0;
    /// Collecting stopped because the remaining candidates lie within 1 mm of station.
    bool noStations = false;
};

class KxGNDFile : public KxStdFile
{
public:
    static constexpr int kType = 47;
    static constexpr int kHorizontal = 0;
    static constexpr int kGradient = 1;
    static constexpr int kSuperelevation = 2;
    static constexpr unsigned kNoWritingText = 7430;
    static constexpr unsigned kReadingText = 7431;
    static constexpr unsigned kHelpId = 7430;

    /// The store is kept for the framework, not used by the reader.
    explicit KxGNDFile(KxPointArray* store = nullptr);
    ~KxGNDFile() override;

    /// The object types that the code item selects (null: no object types are set).
    void SetObjectTypes(KxObjectTypes* types) { m_pObjectTypes = types; }
    /// The number of point attributes (core setting 55): the assignment has that many entries plus 2, all 0.
    void SetAttributeCount(int attributes);
    int GetAttributeCount() const { return static_cast<int>(m_items.size()) - 2; }
    /// Where the database connection finds its driver (the feedback is the file's).
    void SetDatabaseContext(const KxDatabaseContext& context) { m_context = context; }
    /// The stored choice of the points dialog, taken without the show-dialog flag (null: none).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }

    /// Loads the file once (a second call reads nothing new); with alignments also the element tables of a
    /// database. 1 on success; a database that refuses a statement raises KxDatabaseException.
    virtual int LoadData(const QString& path, int withAlignments);

    // ---- Points ------------------------------------------------------------------------------------

    /// Modes 0 and 1 read (message 7430 and 0 for the others); 0 when the file cannot be loaded or the dialog is
    /// cancelled.
    int Open(const QString& path, int mode) override;
    /// Point address `line` (from 1); -1 beyond the last.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Takes nothing: the type is read only.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    int Close(int mode = 0) override;

    /// The first (attribute count + 2) entries of `assignment` (when given) become the item assignment; then the
    /// two systems; a changed system makes every point address look for its position and height again.
    void SetParameters(const std::vector<int>* assignment, const QString& horizontal, const QString& height);
    const std::vector<int>& GetAssignment() const { return m_items; }
    const QString& GetHorizontalSystem() const { return m_horizontal; }
    const QString& GetHeightSystem() const { return m_height; }
    /// The distinct systems of the positions and of the heights, in order of reading; an empty list gets one
    /// empty entry.
    void GetPtCoordSystems(QStringList& horizontal, QStringList& height) const;
    /// A station to the GND station code (toCode not 0) or a station code to metres (values up to 90000000
    /// are metres already).
    static double ConvertStation(double value, int toCode);
    /// The text of item `item` of the point address with its position and height (each may be null), trimmed at
    /// the right.
    static QString LoadItem(const tagGND_PP& point, const tagGND_PL* position, const tagGND_PH* height, int item);
    std::int64_t GetPPCount() const { return static_cast<std::int64_t>(m_points.size()); }
    /// Point address number `index` (from 0); throws std::out_of_range outside.
    const tagGND_PP& GetPP(std::int64_t index) const;
    /// The number of the first point address with that PAD and, when `track` is not empty, that track and
    /// direction; without a track only a direction below 0 matches. -1 when none.
    std::int64_t GetPPIndex(const QString& address, const QString& track, int direction) const;
    /// The station in metres of the first point address with that PAD, track and direction; false when none.
    bool GetStation(const QString& address, const QString& track, int direction, double& station) const;
    /// The position and height of point address `index` in the selected systems (null when it has none).
    const tagGND_PL* PositionOf(std::int64_t index);
    const tagGND_PH* HeightOf(std::int64_t index);

    const std::vector<tagGND_PL>& Positions() const { return m_positions; }
    const std::vector<tagGND_PH>& Heights() const { return m_heights; }
    const std::vector<tagGND_EL>& HorizontalElements() const { return m_horizontalElements; }
    const std::vector<tagGND_EH>& VerticalElements() const { return m_verticalElements; }
    const std::vector<tagGND_EK>& ChainageElements() const { return m_chainageElements; }
    const std::vector<tagGND_EU>& Superelevations() const { return m_superelevations; }

    // ---- Alignments (KxGNDFileAlignment.cpp) ---------------------------------------------------------

    /// One record per track name in order of first appearance; the number of tracks.
    virtual std::int64_t CollectTracks(std::vector<tagTRACKINFO>& tracks);
    virtual void ClearTracks(std::vector<tagTRACKINFO>& tracks) { tracks.clear(); }
    /// The distinct systems of the horizontal and chainage elements and of the vertical elements; an empty list
    /// gets one empty entry.
    virtual void GetElCoordSystems(QStringList& horizontal, QStringList& height);
    /// DescribeSystem (kind 0 horizontal, 1 height).
    virtual QString ComposeCSDescription(const QString& code, int kind);
    /// The code, " - " and the description of its letters (strings 7436 to 7438).
    static QString DescribeSystem(const QString& code, int height);
    /// The systems whose positions, heights and elements are used from now on.
    virtual void SetParameters(const QString& horizontal, const QString& height);
    /// Empties the record's lists and chains the elements of its track, direction and kind into parts; the number
    /// of parts.
    virtual std::int64_t CollectAlignment(tagALIGNMENT& record);
    /// The first element of the record's kind that leaves `address` to a point of its track and direction;
    /// its PAD2 goes to `next`. -1 when none.
    std::int64_t SearchNextEL(const QString& address, const tagALIGNMENT& record, QString& next) const;
    /// Whether some point address has that PAD, track and direction.
    bool IsTrackPoint(const QString& address, const QString& track, int direction) const;
    /// Horizontal (chainage for direction 3) element: east, north of the point, bearing, start and end station,
    /// start and end curvature; the element's two addresses. Its type, -1 when the point has no position.
    virtual int GetELParams(std::int64_t point, std::int64_t element, int direction, double values[7],
                            QString texts[2]);
    /// Vertical element: east, north of the point, its height, the next point's height, the point's station,
    /// station plus length, start and end gradient (per mille). Its type, -1 when a height is missing.
    virtual int GetEHParams(std::int64_t point, std::int64_t next, std::int64_t element, double values[8],
                            QString texts[2]);
    /// Superelevation: east, north, station, station plus length, start and end superelevation. Its type.
    virtual int GetEUParams(std::int64_t point, std::int64_t element, int direction, double values[6],
                            QString texts[2]);

    using Maker = std::function<std::unique_ptr<KxGNDFile>()>;
    /// Installs another implementation (tests); an empty maker brings back the reader of this class.
    static void SetMaker(Maker maker);
    /// A new reader: the installed maker's, else one of this class on the default driver list.
    static std::unique_ptr<KxGNDFile> Create();

private:
    /// One element of a request's table: its addresses and system (null for superelevations).
    struct ElementKey
    {
        const QString* pad1 = nullptr;
        const QString* pad2 = nullptr;
        const QString* system = nullptr;
    };

    int LoadDatabase(const QString& path, int withAlignments);
    int LoadText(const QString& path);
    void ReadTextLine(const QString& line);
    void AddPoint(tagGND_PP point);
    void AddPosition(tagGND_PL position);
    void AddHeight(tagGND_PH height);
    void TraceCounts() const;
    void ResolveIndices();
    bool ChooseItems();
    std::int64_t ElementCount(int kind, int direction) const;
    ElementKey ElementAt(int kind, int direction, std::int64_t index) const;

    KxPointArray* m_pStore;
    KxObjectTypes* m_pObjectTypes = nullptr;
    KxPersistence* m_pPersist = nullptr;
    KxDatabaseContext m_context;
    QString m_path;
    std::vector<int> m_items;
    QString m_horizontal;
    QString m_height;
    std::vector<tagGND_PP> m_points;
    std::vector<tagGND_PL> m_positions;
    std::vector<tagGND_PH> m_heights;
    std::vector<tagGND_EL> m_horizontalElements;
    std::vector<tagGND_EH> m_verticalElements;
    std::vector<tagGND_EK> m_chainageElements;
    std::vector<tagGND_EU> m_superelevations;
    bool m_loaded = false;
    bool m_progress = false;
};
