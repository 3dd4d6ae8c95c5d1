#pragma once
// KxProfile: one profile of a project - a cross section at a station of an alignment (type 3), a longitudinal
// profile at an axis distance (type 2) or a set of detail points referred to an alignment (type 1). Its points
// (PTPROF) stand in profile order: by offset in cross sections, by station otherwise. The object type of a point
// names the profile line it belongs to: a horizon "HZnn" or an Elling position "EPnn" with the Elling line number
// and sequence number in its first attribute. The profile finds its alignment by name through the project's
// alignments (KxAxes) or holds one directly.
//
// The project database makes profiles (a polyline's long section); the terrain-model library builds everything
// else of them. The class is declared here so that both work on one class. What needs no alignment is built with
// the drawing in Kx_Draw/profile/: the point list, names and object types (KxProfile.cpp), profile lines, horizons,
// Elling positions and point masks (KxProfileLines.cpp), the tie to the alignment through the maker that the
// alignments' library installs (SetAxisTieMaker), the station, ranges and end grades in profile coordinates
// (KxProfileValues.cpp). What follows the alignment lives with the alignments in Kx_Dtm/profile/: the maker and the
// geometry between profile and plan (KxProfileGeometry.cpp), line editing (KxProfileEdit.cpp) and drawing, texts
// and the list (KxProfileDraw.cpp); the drawing's own code calls none of these.
//
// An index outside the points raises std::invalid_argument. UI thread only.

#include "objects/KxObjectType.h"

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxAxes;
class KxAxis;
class KxIntArray;
class KxUIntArray;
class KxStringList;
class KxObjectTypes;
class KxProject;
class KxFeedback;
class KxReports;

namespace kxw
{
class DC;
}

/// One profile point: the 16 name characters (right-aligned, padded with blanks), offset across the alignment
/// (positive right), station along it, elevation (m), validity bits (1 and 2 position, 4 elevation), object type
/// with attributes (it carries the horizon or Elling code) and the index of the project point made from it (-1
/// none).
struct PTPROF
{
    QString name;
    double offset = 0.0;
    double station = 0.0;
    double elevation = 0.0;
    unsigned flags = 0;
    tag_OBJINFO objInfo;
    std::int64_t baseIndex = -1;
};

class KxProfile
{
public:
    /// The kinds of profile.
    enum Type
    {
        kDetailPoints = 1,
        kLongSection = 2,
        kCrossSection = 3
    };
    /// The tolerance (m) within which two points are one when a point is added.
    static constexpr double kTolerance = 5e-5;
    /// The length of a point name.
    static constexpr int kNameLength = 16;

    // ---- Construction and identity --------------------------------------------------------------------
    /// A profile of the type at the station (cross section) or axis distance (longitudinal profile) of the
    /// alignment of the name, found through the collection (or the alignment given when there is none).
    KxProfile(KxAxes* axes, const QString& axisName, unsigned type, double station, KxAxis* axis = nullptr);
    /// A cross section at station 0 without collection and alignment.
    explicit KxProfile(const QString& axisName);
    virtual ~KxProfile();
    KxProfile(const KxProfile&) = delete;
    KxProfile& operator=(const KxProfile&) = delete;

    unsigned GetType() const { return m_type; }
    /// Sets the type; the points read differently then (offset or station), so the change count moves.
    void SetType(unsigned type);
    /// The change count of the points: it moves with every change of the points (added, removed, moved,
    /// renamed, recoded, flagged, reordered), of the type and with InvalidateSort, and no two states of any
    /// profiles of the process share a count. Whatever is kept from the points stays valid while it is unchanged.
    std::uint64_t GetChangeCount() const { return m_points.GetStamp(); }
    /// The station field whatever the type (the axis distance of a longitudinal profile).
    double GetAxisDist() const { return m_station; }
    KxAxes* GetAxes() const { return m_axes; }
    void SetAxes(KxAxes* axes);
    void SetAxis(KxAxis* axis);
    /// Holds the alignment itself, without collection, under the name given (the alignment's own name); a null
    /// alignment keeps the name.
    void SetAxis(KxAxis* axis, const QString& name);
    /// The alignment: through the collection by name when there is one, else the one held; may be null.
    KxAxis* GetAxis() const;
    QString GetAxisName() const { return m_axisName; }
    /// The project of the collection, or null.
    KxProject* GetBase() const;
    /// Forgets the geometry, the extent and both orders; a non-empty name becomes the alignment name.
    void Invalidate(const QString* axisName = nullptr);
    int IsSelected() const { return m_selected; }
    void Select(int mark) { m_selected = mark; }

    // ---- Points ---------------------------------------------------------------------------------------
    /// Adds a point built from the values (object info null: the default type; flags masked with 7) with the
    /// tolerance 5e-5; the index of the new point or of the equal one met before its place.
    std::int64_t AddPoint(const QString& name, double offset, double station, double elevation, const tag_OBJINFO* info,
                          unsigned flags);
    /// Adds the record by the profile-order rule (its flags masked with 7 first); the index of the new point or of
    /// the equal one met before its place (then nothing is added). The walk is linear: no index on offset or station.
    std::int64_t AddPoint(PTPROF& record, double tolerance);
    /// Adds the records one after the other as AddPoint does, with the same result; a record lying beyond every
    /// point of the profile in its order (and farther than the tolerance) is appended without the walk, so a run
    /// of records in profile order is filed in linear time. The number of points added.
    std::int64_t AddPoints(std::vector<PTPROF> records, double tolerance);
    /// The values of a point (mirror: the horizontal value negated); its flags.
    unsigned GetPoint(std::int64_t index, double* offset, double* station, double* elevation, QString* name,
                      tag_OBJINFO* info, int mirror) const;
    void GetPoint(std::int64_t index, PTPROF& record, int mirror) const;
    /// The point in profile coordinates: x the offset (cross section) or station, y the elevation.
    KxPoint GetPoint(std::int64_t index, QString* name) const;
    /// The stored record itself.
    const PTPROF& GetPoint(std::int64_t index) const;
    QString GetPointName(std::int64_t index) const;
    void GetPointInfo(std::int64_t index, tag_OBJINFO& info) const;
    /// Counts points: all (0, -100, -100), complete ones (flags exactly 7), of a horizon (line >= 0) or of an
    /// Elling line (line -1 to -99 with the line number).
    std::int64_t GetPointCount(int complete = 0, int line = -100, int lineNumber = -100) const;
    std::int64_t GetPointAt(double station, double offset, double stationTolerance, double offsetTolerance) const;
    void RemovePoint(std::int64_t index);
    void RemoveAll();
    void SetBaseIndex(std::int64_t index, std::int64_t value);
    void ResetBaseIndex();
    static int IsEqualPoint(const PTPROF& a, const PTPROF& b, int compareCodes, int compareNames, double tolerance);
    /// Starts reading the texts of the point names, which a copy shares with its source and its deletion releases
    /// one by one; changes nothing.
    void PrefetchNames() const;
    static void CopyPoint(PTPROF* target, const PTPROF& source);
    static std::unique_ptr<PTPROF> CopyPoint(const PTPROF& source);

    // ---- Names ----------------------------------------------------------------------------------------
    /// Builds the name of point number (cross section: station, "-" and the last two digits of the number;
    /// otherwise the station with "-" for the decimal point) into the name.
    void SetPointName(int number, QString& name, double station) const;
    void SetPointName(const QString& suffix, QString& name, double station) const;
    /// Gives a name that SetPointName made for this profile (at any number and the same station) the number: it is
    /// then the name SetPointName makes for that number. Only a cross section's names carry a number, so the station
    /// is formatted once for many names.
    void NumberPointName(int number, QString& name) const;
    int AdaptPointName(QString& name);
    int RenamePoints();
    /// The index of the point at the position in name order.
    std::int64_t GetPointIndex(std::int64_t position);

    // ---- Object types ---------------------------------------------------------------------------------
    void UpdateObjTypePointers();
    int GetMaxUsedAttribs() const;
    void GetUsedObjCodes(KxStringList& codes) const;

    // ---- Whole profiles -------------------------------------------------------------------------------
    /// A copy with all points (horizon < 0) or the points of the horizon; null when memory runs out.
    static std::unique_ptr<KxProfile> CopyProfile(const KxProfile& source, int horizon);
    int IsEqual(const KxProfile* other) const;
    /// Drops the name and Elling orders.
    void InvalidateSort();

    // ---- Horizons -------------------------------------------------------------------------------------
    int GetPointHorizon(std::int64_t index) const;
    int HasHorizon(int horizon) const;
    int GetHorizons(int counts[100], int reset) const;
    std::int64_t GetHorizonLine(int horizon, std::vector<PTPROF>& records, int mirror) const;
    void RemoveHorizon(int horizon);

    // ---- Elling positions -----------------------------------------------------------------------------
    int GetPointEllingPos(std::int64_t index, int* lineNumber, int* sequence) const;
    int HasEllingPos(int position, int lineNumber) const;
    int GetEllingPositions(int counts[100], int reset, std::vector<KxIntArray*>* lineSets, int includeZero) const;
    int GetFreeEllingLine(int position) const;
    int GetEllingLineCount(int position, KxUIntArray* numbers);
    std::int64_t GetEllingLine(int position, int lineNumber, std::vector<PTPROF>& records, int mirror);
    std::int64_t AddEllingPos(int position, int lineNumber, const double* coordinates, std::int64_t count);
    std::int64_t RemoveEllingPos(int position, int lineNumber);
    /// The point index at the place of the Elling order.
    std::int64_t GetEllingIndex(std::int64_t place);
    /// GetPointEllingPos of the point at the place of the Elling order, read when the order was built.
    int GetEllingPosAt(std::int64_t place, int* lineNumber);
    /// The whole Elling order at once: the point index of every place, and into *lines the position and line
    /// number of each place as GetEllingPosAt gives them; null when the order cannot be had.
    const std::int64_t* GetEllingOrder(const std::pair<int, int>** lines);

    // ---- Profile lines --------------------------------------------------------------------------------
    int HasProfileLine(int line, int lineNumber) const;
    int GetPointProfLine(std::int64_t index, int* lineNumber) const;
    int IsProfileLinePoint(std::int64_t i, int line, int lineNumber, KxPoint* point, std::int64_t* index);
    int IsClosedProfileLine(int line, int lineNumber, int* clockwise, const QString* masks);
    QString GetProfLineName(int line, int lineNumber) const;

    // ---- Point masks ----------------------------------------------------------------------------------
    /// The letter of kind 0 to 4 of "LRASE".
    static QChar GetPointMask(int kind);
    /// A mask text: axis set "A" (n < 0: "|n|A", n > 0: "A|n|"), else "L"/"S" for n <= 0 and "R"/"E" for n > 0
    /// followed by |n| (n = 0: the letter alone).
    static QString FormatMask(int n, int elling, int axis);
    /// The masks that address the point: L, R and the axis mask of a horizon point, or S and E of an Elling point
    /// (only those are written; a null pointer is skipped).
    void GetPointMasks(std::int64_t index, QString* fromLeft, QString* fromRight, QString* axis, QString* fromStart,
                       QString* fromEnd);
    /// Resolves the mask list ("L1,A-R2,...") on the line into point indices (each once, in the order resolved);
    /// messages (when a list is given) for entries that address nothing. The number of messages.
    int GetPointsFromMask(const QString& masks, int line, int lineNumber, KxIntArray& indices, QStringList* messages);
    void RemovePoints(int line, int lineNumber, const QString& masks, int removeSelected);

    // ---- Tie to the alignment -------------------------------------------------------------------------
    /// The tie of a profile to its alignment: for a cross section the plan point at its station, the sine and
    /// cosine of the tangent's bearing and the bearing itself; for the other types the alignment's plan extent.
    struct AxisTie
    {
        double originX = 0.0;
        double originY = 0.0;
        double sinDirection = 0.0;
        double cosDirection = 1.0;
        double direction = 0.0;
        KxRect box;
    };
    /// Fills the tie of a profile of the type at the station to the alignment; 0 when the alignment gives none.
    using AxisTieMaker = int (*)(const KxAxis& axis, unsigned type, double station, AxisTie& tie);
    /// Installs the maker (null: none); the previous one. The library of the alignments installs its maker at its
    /// registration (InstallAxisTie); without one no profile is tied to its alignment.
    static AxisTieMaker SetAxisTieMaker(AxisTieMaker maker);
    /// Installs the tie to the alignments; defined with the alignment-bound members and called by the alignments'
    /// library at its registration.
    static void InstallAxisTie();

    // ---- Geometry -------------------------------------------------------------------------------------
    // Metres; plan x east, y north; profile coordinates x the horizontal value (offset of a cross section, else
    // station), y the elevation. Unset values are 1e100. A line is a horizon 0..99 or an Elling line -1..-99 with
    // its line number (Elling position = -line).
    /// The station of a cross section, 0 for the other types.
    double GetStation() const;
    /// Sets the station (axis distance); with shiftPoints the points move with it. The geometry is set up anew.
    void SetStation(double value, int shiftPoints);
    /// The plan point of the station and offset of a cross section (along the tangent, on a curve scaled to the
    /// concentric line at the offset); the unset point without geometry.
    KxPoint TransformToUtm(double station, double offset);
    KxPoint TransformToUtm(const PTPROF& record);
    /// x the offset, y the station.
    KxPoint TransformToUtm(const KxPoint& point);
    /// x the offset of the plan point from the cross section's alignment point, y its distance along the tangent.
    KxPoint TransformToProf(double x, double y);
    /// The plan extent (cached); 0 without geometry.
    int GetMinMaxBox(KxRect& box);
    int GetMinMaxStation(double& from, double& to) const;
    /// The extent of the complete points in profile coordinates; with a range from..to that of their polyline
    /// cut to it. 1 when a value was added.
    int GetMinMaxValues(KxRect& box, const double* from = nullptr, const double* to = nullptr) const;
    double GetLength() const;
    /// The plan point at the fraction (0 start, 1 end) of the profile's trace; 0 (both 0) without geometry.
    int GetPosition(double& x, double& y, double fraction);
    /// The distance of the plan point from the nearest point of the profile (given out); -1 without geometry.
    double GetNearestPos(double x, double y, double& xOut, double& yOut);
    /// The distance of the plan point from the profile; 1e20 when it has none or its geometry is not set up.
    double GetMinDist(double x, double y, double tolerance);
    /// The grade (m/m) at the start or end of the line, seen outward, with its first point out; 0 below two points.
    double GetFirstGradient(int line, int lineNumber, KxPoint& point, QString& name, double* direction,
                            std::int64_t* count, const KxPoint* start);
    double GetLastGradient(int line, int lineNumber, KxPoint& point, QString& name, double* direction,
                           std::int64_t* count, const KxPoint* start);
    /// The grade of segment 1.. of the line (beyond the last: the last), optionally of the line shifted up
    /// (vertical) or to its parallel by shift; 1, or 0 below two points.
    int GetGradient(int line, int lineNumber, std::int64_t segment, double& gradient, double* direction, int vertical,
                    double shift, KxPoint* point);
    /// The elevation of the horizon at the horizontal value: interpolated (extend: beyond both ends too) or at
    /// its points only, a point answering within the tolerance (m) of the horizontal value. 1 when found.
    int GetElevation(int horizon, double horizontal, double& elevation, int interpolate, int extend,
                     double tolerance = kTolerance) const;
    /// The point at the distance along the (shifted) line from the point on it, with its segment (from 0); the
    /// unset point beyond the line's ends unless always is 1.
    KxPoint GetPointOnProfLine(int line, int lineNumber, const KxPoint& point, double distance, std::int64_t* element,
                               int vertical, double shift, int always);

    // ---- Line editing ---------------------------------------------------------------------------------
    /// The rows of a list of profile lines with check marks, as the line dialogs show them: the key of a row is
    /// the horizon number of a horizon and the negated position of an Elling position.
    class LineRows
    {
    public:
        virtual ~LineRows() = default;
        virtual int GetRowCount() const = 0;
        virtual int GetKey(int row) const = 0;
        virtual int GetCheck(int row) const = 0;
    };
    /// Copies (copy set) or moves the points of a line, or those of the mask list on it, to the target line
    /// (-99..-1 Elling position with the target line number, 0..99 horizon, else the default object type of the
    /// types given, none without them); the mask messages go to the error file of the reports when given. 1, or 0
    /// when a copy was refused.
    int CopyProfileLine(int line, int lineNumber, int targetLine, int targetLineNumber, const QString* masks, int copy,
                        KxReports* reports, KxObjectTypes* types = nullptr);
    /// Adds the shifts (m) to the elevation and offset of every point with an elevation on the line; 1.
    int ShiftProfileLine(double elevationShift, double offsetShift, int line, int lineNumber);
    /// Replaces the line by its parallel at the distance (m; above a horizon, outside a closed Elling ring); 1,
    /// or 0 without change when no parallel can be formed.
    int CoverProfileLine(double distance, int line, int lineNumber);
    /// Splits off the lines checked in the rows. apply 0: this profile when one of its points lies on a checked
    /// line, else null. apply set: result receives a new profile of the points on checked lines and rest one of
    /// the others (each null when it would have no point); result.get() is returned. The caller owns both.
    KxProfile* DeboneProfile(const LineRows& rows, std::unique_ptr<KxProfile>& rest, std::unique_ptr<KxProfile>& result,
                             int apply);
    /// Adds the points of the other profile; with restrict those of the other's horizon line within this
    /// profile's offset range of that horizon are left out. 1, or 0 when a point was refused.
    int Merge(const KxProfile& other, int restrict, int line);
    /// Adds micrometres x 1e-6 to every elevation.
    void ShiftLevel(std::int64_t micrometres);
    /// Moves all point stations together so that their mean is the profile's station; with report every point
    /// then farther than the tolerance (m) from it goes to the error file of the reports and the largest
    /// difference is shown through the feedback. The reports (the project's; null: none) hold the summary.
    void ShiftStations(double tolerance, int report, KxReports* reports, KxFeedback& feedback);
    /// Fills this profile with the points of first, offsets and elevations interpolated by index towards those
    /// of second at the station (copied unchanged when the stations lie within 0.001). 1, or 0 when refused.
    int Interpolate(double station, const KxProfile& first, double firstStation, const KxProfile& second,
                    double secondStation);
    /// The part of the cross section on the axis side of the offset (m) as a new profile; null when the offset
    /// does not lie strictly inside the profile. The flag has no effect.
    std::unique_ptr<KxProfile> Trim(double offset, int flag);

    // ---- Drawing, texts and the list (KxProfileDraw.cpp; CanDraw with the values) ----------------------
    // Pixel transform of the drawing: a plan point (x, y) goes to the column trunc((x - originX)·scaleX + 0.5)
    // and the row trunc((originY - y)·scaleY + 0.5); the scales are pixels per metre.

    /// 0 for detail points and for a longitudinal profile without alignment; else whether the geometry is set up.
    int CanDraw();
    /// Draws the trace with the pen and text colour selected in the context: a cross section as its line across
    /// the alignment, with label set its station beside it in a font of the text height (mm; none of 3 pixels or
    /// less); a longitudinal profile as the alignment's parallel at its axis distance (axisValue: the chord
    /// tolerance of the alignment drawing). Nothing outside the clip rectangle (m; null: none).
    void Draw(kxw::DC& dc, double scaleX, double originX, double scaleY, double originY, const KxRect* clip,
              double axisValue, int label, double textHeight);
    /// Draws the points as small crosses with their names; equal neighbours once.
    void DrawPoints(kxw::DC& dc, double scaleX, double originX, double scaleY, double originY, const KxRect* clip);
    /// The one-line description (shortForm: the short one of the lists).
    QString GetDescription(int shortForm) const;
    /// The tool tip of the plan point within the tolerance (m); empty when the profile has none there.
    QString GetTipText(double x, double y, double tolerance, int decimals);
    /// The property line of the kind (0 type, 1 profile, 2 alignment, 3 length, 4 points, 6 alignment name).
    QString GetInfo(int kind) const;
    /// Writes the profile into the list file of the reports through the template of its type, each point with the
    /// attribute columns (the program's setting of attributes a point holds); 1 when listed or empty.
    int List(KxReports& reports, int maxAttributes);

private:
    int Init();
    int GetAxisPos(double x, double y, double tolerance, double& station, double& offset);
    /// The point one upper-case mask addresses on the line, or -1; with clamp a walk that ends early answers the
    /// last point it counted and sets *exact to 0.
    std::int64_t GetPointIndex(const QString& mask, int line, int lineNumber, int clamp, int* exact);
    std::int64_t TrimElling(const std::vector<PTPROF>& records, KxProfile& target);
    void CheckIndex(std::int64_t index) const;
    /// Whether the point of the index lies on the profile line (a horizon, or an Elling line with its number).
    bool OnProfileLine(std::int64_t index, int line, int lineNumber) const;
    /// Drops the name and Elling orders after an edit of the points (which moved the change count already).
    void DropOrders();
    void BuildNameOrder();
    void BuildEllingOrder();

    /// The point records with the stamp of their last change: read freely, written only through Edit(), which
    /// stamps them anew (the stamps come from one counter of the process).
    class Points
    {
    public:
        Points() : m_stamp(NewStamp()) {}
        const PTPROF& operator[](std::size_t index) const { return m_records[index]; }
        const PTPROF& at(std::size_t index) const { return m_records.at(index); }
        std::size_t size() const { return m_records.size(); }
        bool empty() const { return m_records.empty(); }
        std::vector<PTPROF>::const_iterator begin() const { return m_records.begin(); }
        std::vector<PTPROF>::const_iterator end() const { return m_records.end(); }
        const PTPROF& front() const { return m_records.front(); }
        const PTPROF& back() const { return m_records.back(); }
        const std::vector<PTPROF>& Read() const { return m_records; }
        /// The records to change: the stamp moves now, so nothing read from them may be kept while they are
        /// being changed.
        std::vector<PTPROF>& Edit()
        {
            m_stamp = NewStamp();
            return m_records;
        }
        void Touch() { m_stamp = NewStamp(); }
        std::uint64_t GetStamp() const { return m_stamp; }

    private:
        static std::uint64_t NewStamp();
        std::vector<PTPROF> m_records;
        std::uint64_t m_stamp;
    };

    KxAxes* m_axes = nullptr;
    QString m_axisName;
    KxAxis* m_axis = nullptr;
    int m_initialised = 0;
    KxRect m_box;
    double m_minStation = 0.0;
    double m_maxStation = 0.0;
    unsigned m_type = kCrossSection;
    double m_station = 0.0;
    Points m_points;
    int m_selected = 0;
    std::unique_ptr<std::vector<std::int64_t>> m_nameOrder;
    std::unique_ptr<std::vector<std::int64_t>> m_ellingOrder;
    /// Per place of the Elling order the point's Elling position (-1: none) and line number.
    std::vector<std::pair<int, int>> m_ellingLines;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_sinDirection = 0.0;
    double m_cosDirection = 1.0;
    double m_direction = 0.0;
    double m_minOffset = 0.0;
    double m_maxOffset = 0.0;
    int m_boxValid = 0;
};
