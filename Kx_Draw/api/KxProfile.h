#pragma once
// KxProfile: one profile of a project - a cross section at a station of an alignment (type 3), a longitudinal
// profile at an axis distance (type 2) or a set of detail points referred to an alignment (type 1). Its points
// (PTPROF) stand in profile order: by offset in cross sections, by station otherwise. The object type of a point
// names the profile line it belongs to: a horizon "HZnn" or an Elling position "EPnn" with the Elling line number
// and sequence number in its first attribute. The profile finds its alignment by name through the project's
// alignments (KxAxes) or holds one directly.
//
// The project database makes profiles (a polyline's long section); the terrain-model library builds everything
// else of them. The class is declared here so that both work on one class; its bodies live with the profiles in
// Kx_Dtm/profile/: the point list, names and object types (KxProfile.cpp), profile lines, horizons, Elling
// positions and point masks (KxProfileLines.cpp), the geometry between profile and plan (KxProfileGeometry.cpp),
// line editing (KxProfileEdit.cpp) and drawing, texts and the list (KxProfileDraw.cpp).
//
// An index outside the points raises std::invalid_argument. UI thread only.

#include "objects/KxObjectType.h"

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxes;
class KxAxis;
class KxIntArray;
class KxUIntArray;
class KxStringList;
class KxProject;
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
    void SetType(unsigned type) { m_type = type; }
    /// The station field whatever the type (the axis distance of a longitudinal profile).
    double GetAxisDist() const { return m_station; }
    KxAxes* GetAxes() const { return m_axes; }
    void SetAxes(KxAxes* axes);
    void SetAxis(KxAxis* axis);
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
    std::int64_t AddPoint(const QString& name, double offset, double station, double elevation,
                          const tag_OBJINFO* info, unsigned flags);
    /// Adds the record by the profile-order rule; the index of the new or the equal point.
    std::int64_t AddPoint(PTPROF& record, double tolerance);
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
    static int IsEqualPoint(const PTPROF& a, const PTPROF& b, int compareCodes, int compareNames,
                            double tolerance);
    static void CopyPoint(PTPROF* target, const PTPROF& source);
    static std::unique_ptr<PTPROF> CopyPoint(const PTPROF& source);

    // ---- Names ----------------------------------------------------------------------------------------
    /// Builds the name of point number (cross section: station, "-" and the last two digits of the number;
    /// otherwise the station with "-" for the decimal point) into the name.
    void SetPointName(int number, QString& name, double station) const;
    void SetPointName(const QString& suffix, QString& name, double station) const;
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

    // ---- Profile lines --------------------------------------------------------------------------------
    int HasProfileLine(int line, int lineNumber) const;
    int GetPointProfLine(std::int64_t index, int* lineNumber) const;
    int IsProfileLinePoint(std::int64_t i, int line, int lineNumber, KxPoint* point, std::int64_t* index);
    int IsClosedProfileLine(int line, int lineNumber, int* clockwise, const QString* masks);
    QString GetProfLineName(int line, int lineNumber) const;

    // ---- Point masks ----------------------------------------------------------------------------------
    /// The letter of kind 0 to 4 of "LRASE".
    static QChar GetPointMask(int kind);
    static QString FormatMask(int n, int elling, int axis);
    void GetPointMasks(std::int64_t index, QString* fromLeft, QString* fromRight, QString* axis,
                       QString* fromStart, QString* fromEnd);
    /// Resolves the mask list into point indices (each once); the number of messages.
    int GetPointsFromMask(const QString& masks, int line, int lineNumber, KxIntArray& indices,
                          QStringList* messages);
    void RemovePoints(int line, int lineNumber, const QString& masks, int removeSelected);

    // ---- Geometry -------------------------------------------------------------------------------------
    /// The station of a cross section, 0 for the other types.
    double GetStation() const;
    void SetStation(double value, int shiftPoints);
    KxPoint TransformToUtm(double station, double offset);
    KxPoint TransformToUtm(const PTPROF& record);
    /// x the offset, y the station.
    KxPoint TransformToUtm(const KxPoint& point);
    KxPoint TransformToProf(double x, double y);
    int GetMinMaxBox(KxRect& box);
    int GetMinMaxStation(double& from, double& to) const;
    int GetMinMaxValues(KxRect& box, const double* from = nullptr, const double* to = nullptr) const;
    double GetLength() const;
    int GetPosition(double& x, double& y, double fraction);
    double GetNearestPos(double x, double y, double& xOut, double& yOut);
    double GetMinDist(double x, double y, double tolerance);
    double GetFirstGradient(int line, int lineNumber, KxPoint& point, QString& name, double* direction,
                            std::int64_t* count, const KxPoint* start);
    double GetLastGradient(int line, int lineNumber, KxPoint& point, QString& name, double* direction,
                           std::int64_t* count, const KxPoint* start);
    int GetGradient(int line, int lineNumber, std::int64_t segment, double& gradient, double* direction,
                    int vertical, double shift, KxPoint* point);
    int GetElevation(int horizon, double horizontal, double& elevation, int interpolate, int extend) const;
    KxPoint GetPointOnProfLine(int line, int lineNumber, const KxPoint& point, double distance,
                               std::int64_t* element, int vertical, double shift, int always);

    // ---- Line editing ---------------------------------------------------------------------------------
    int CopyProfileLine(int line, int lineNumber, int targetLine, int targetLineNumber, const QString* masks,
                        int copy, KxReports* reports);
    int ShiftProfileLine(double elevationShift, double offsetShift, int line, int lineNumber);
    int CoverProfileLine(double distance, int line, int lineNumber);
    int Merge(const KxProfile& other, int restrict, int line);
    /// Adds micrometres x 1e-6 to every elevation.
    void ShiftLevel(std::int64_t micrometres);
    void ShiftStations(double tolerance, KxReports* report);
    int Interpolate(double station, const KxProfile& first, double firstStation, const KxProfile& second,
                    double secondStation);
    std::unique_ptr<KxProfile> Trim(double offset, int flag);

    // ---- Drawing, texts and the list (KxProfileDraw.cpp) ----------------------------------------------
    int CanDraw();

private:
    int Init();
    int GetAxisPos(double x, double y, double tolerance, double& station, double& offset);
    std::int64_t GetPointIndex(const QString& mask, int line, int lineNumber, int clamp, int* exact);
    std::int64_t TrimElling(const std::vector<PTPROF>& records, KxProfile& target);
    void CheckIndex(std::int64_t index) const;
    void BuildNameOrder();
    void BuildEllingOrder();

    KxAxes* m_axes = nullptr;
    QString m_axisName;
    KxAxis* m_axis = nullptr;
    int m_initialised = 0;
    KxRect m_box;
    double m_minStation = 0.0;
    double m_maxStation = 0.0;
    unsigned m_type = kCrossSection;
    double m_station = 0.0;
    std::vector<PTPROF> m_points;
    int m_selected = 0;
    std::unique_ptr<std::vector<std::int64_t>> m_nameOrder;
    std::unique_ptr<std::vector<std::int64_t>> m_ellingOrder;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_sinDirection = 0.0;
    double m_cosDirection = 1.0;
    double m_direction = 0.0;
    double m_minOffset = 0.0;
    double m_maxOffset = 0.0;
    int m_boxValid = 0;
};
