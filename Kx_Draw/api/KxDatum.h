#pragma once
// KxDatum: the coordinate reference system of a project or a drawing sheet: the reference system (datum with its
// ellipsoid), one of ten projections with its parameters and zones, the levels that reductions use, the EPSG codes
// and two descriptive texts. It writes and reads its one-line definition text and converts between grid
// coordinates (east, north, height), geographic coordinates on its ellipsoid (longitude, latitude in degrees,
// ellipsoidal height), earth-centred cartesian coordinates and WGS 84.
//
// Projection codes: 0 GK, 1 UTM (transverse Mercator in zones), 2 Soldner, 3 Lambert with one and 4 with two
// standard parallels, 5 stereographic series, 6 Swiss double projection, 7 local, 8 oblique stereographic on the
// conformal sphere, 9 Plattkarte. The six parameters p0..p5 of each code are those of SetParams.
//
// The reference systems table of the geodetic library is reached through KxRefSysLink. One object is never used by
// two threads at once (it keeps a conversion cache).

#include "api/KxDatumSystem.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KxFeedback;
class KxPointArray;
class KxProject;
class KxRect;
class KxReports;
class KxTransformation;
class QPoint;
namespace kxw
{
class DC;
}

class KxDatum
{
public:
    KxDatum() = default;
    /// An object of the project (not owned; null: free-standing): the site level and the centre come from its
    /// points.
    explicit KxDatum(KxProject* project) : m_project(project) {}
    virtual ~KxDatum() = default;

    // ---- Object -------------------------------------------------------------------------------------------

    /// Makes this object equal to other in its definition (system, parameters, levels, codes, texts); the owner
    /// project stays.
    int SetDefinition(const KxDatum& other);
    /// A new object on the same project with this definition (without station, caches and the flags of the report
    /// and zero level).
    std::unique_ptr<KxDatum> Copy() const;
    /// The owner project (null: free-standing), and giving the object one.
    KxProject* GetCoorBase() const { return m_project; }
    void SetCoorBase(KxProject* project) { m_project = project; }
    /// Records the system this one is derived from and takes its definition, levels and geoid; the zero level
    /// becomes 0 on GRS 80 or WGS 84 or with a geoid. Not owned.
    void SetSourceDatum(const KxDatum* source);
    const KxDatum* GetSourceDatum() const { return m_source; }
    /// Stores the system and takes its ellipsoid constants; drops the cartesian parameter set.
    int SetRefSystem(const KxDatumSystem& system);
    const KxDatumSystem& GetRefSystem() const { return m_system; }
    /// A reference system with an ellipsoid is set.
    bool HasRefSystem() const { return m_system.a > 1.0; }
    /// Stores the code; the parameters stay.
    void SetProjection(int code);
    /// Defines the projection: 1, or 0 when codes 0/1 get a scale below 0.1 or a strip width outside -90..90, or
    /// when the standard parallels of codes 3/4 give no cone (one at a pole, or both mirrored about the equator).
    /// On 0 the code is stored and the parameters stay.
    int SetParams(const KxDatumSystem& system, int code, const double p[6]);
    /// The code, and p0..p5 into p when p is not null (untouched for an undefined code).
    int GetProjection(double* p) const;

    /// For code 7 with withLocal set the local placement decides; else a system is set and the code is 0 or more.
    int IsValid(int withLocal) const;
    /// A definition exists (the object can reduce distances to its projection).
    int CanReduce() const { return IsValid(0); }
    int IsLocal() const { return m_code == 7; }
    int IsZoneSystem() const { return m_code >= 0 && m_code <= 1 && std::abs(m_tm.width) > 1.0; }
    /// UTM zones on base meridian 177 (zone 1 centred on 177 degrees west), latitude of origin 0, k0 0.9996.
    int IsUtmUSA() const;
    /// Not local, on the WGS 84 ellipsoid with zero seven parameters.
    int IsWgsBased() const;
    /// The direction reduction of a short line 140 km from the origin stays below 0.0002 gon (code 7: always).
    int IsConformal() const;
    /// 0 equal, 1 projection or parameters differ, 2 the reference systems differ.
    int Compare(const KxDatum& other) const;

    /// 0 when not a zone system, else the zone of the reference longitude.
    int GetZone() const;
    double GetStripWidth() const { return m_tm.width; }
    /// The reference longitude: the central meridian of the project's zone for codes 0 and 1.
    double GetUtmLongitude() const { return m_refLongitude; }
    void SetUtmLongitude(double longitude) { m_refLongitude = longitude; }
    double GetCentralMeridian() const { return m_refLongitude; }

    void SetZeroLevel(double level) { m_zeroLevel = level; }
    double GetZeroLevel() const { return m_zeroLevel; }
    void SetZeroChecked(int checked) { m_zeroChecked = checked; }
    int GetZeroChecked() const { return m_zeroChecked; }
    void SetSiteLevel(double level) { m_siteLevel = level; }
    /// The site level (m): while none is set, the mean of the lowest and the highest point height of the project,
    /// else 0; the value found is kept.
    double GetSiteLevel() const;
    double GetEarthRadius() const { return m_earthRadius; }
    void SetEarthRadius(double radius) { m_earthRadius = radius; }
    double GetRefraction() const { return m_refraction; }
    void SetRefraction(double refraction) { m_refraction = refraction; }

    void SetEPSGCode(const int codes[2]) { m_epsg = {codes[0], codes[1]}; }
    void GetEPSGCode(int codes[2]) const { codes[0] = m_epsg[0], codes[1] = m_epsg[1]; }
    void SetSystemInfo(const QString texts[2]) { m_info = {texts[0], texts[1]}; }
    void GetSystemInfo(QString texts[2]) const { texts[0] = m_info[0], texts[1] = m_info[1]; }
    /// The descriptive texts by kind (1 system name, 2 ellipsoid, 3 projection or EPSG code, 4 reference
    /// longitude, 6 zero level, 7 projection and height, 9 codes, 10 and 11 system info); empty without a system.
    QString GetInfo(unsigned kind) const;
    /// The longitude as shown: negated when the application counts longitudes positive westwards (setting 48).
    static double ModifyWestTurn(double longitude);
    /// Whether distances are reduced by default (application setting 59), and storing it.
    static int PresetReduction();
    static void SetPresetReduction(int reduce);
    /// The one-character class code of the grid ("3" GK, "4" UTM, "2" Soldner, "5" others, "K" local).
    QString GetExtension() const;
    void SetExtension(const QString& text);
    int GetSpecialTrans() const { return m_specialTrans; }
    void SetSpecialTrans(int number) { m_specialTrans = number; }
    /// The name used in the comment of a temporary reference system ("Von Projekt '%s'").
    void SetOwnerName(const QString& name) { m_ownerName = name; }
    /// Where the object's questions go (not owned; null: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    /// A geoid is defined (its model answers with undulation 0 until one is loaded).
    bool IsValidGeoid() const { return !m_geoidText.isEmpty(); }
    /// The geoid as conversions use it: a local system without placement cannot have one, it is dropped with a
    /// message. Whether a geoid remains.
    bool GetGeoid();

    /// Lets the user define the system in the definition sheet (KxDatumDialogDecision through the feedback): mode,
    /// page flags and initial page as the sheet takes them. 1 when confirmed (a changed definition or geoid is
    /// reported again); 0 when cancelled, with the old definition back (and a note when there was none).
    int Query(const QString& title, const QPoint* position, int mode, unsigned pageFlags, unsigned initialPage,
              KxFeedback& feedback);

    // ---- Report ------------------------------------------------------------------------------------------

    /// Writes the definition report through the writer ("Datum.Report..." by code); with force also when it was
    /// written since the last change. 1 when written or already written, 0 without template or definition.
    int Report(KxReports& reports, const QString& title, int force);
    /// The extent of the data the definition is meant for when there is no project (west, south, east, north).
    void SetSourceRect(const std::array<double, 4>& rect) { m_sourceRect = rect; }
    const std::array<double, 4>& GetSourceRect() const { return m_sourceRect; }
    /// A grid point at the centre of the data (the project's extent, without a project the source rectangle), else
    /// with useOrigin the projection's origin; through the source system when there is one. keepSource: a centre
    /// counts without converting it. maxWidth (m, below 0: any): a project extent wider than that gives no centre
    /// and tells the user through the feedback.
    int GetCenterPoint(double point[2], int useOrigin, double maxWidth, int keepSource, KxFeedback& feedback) const;

    // ---- Definition text ----------------------------------------------------------------------------------

    /// The one-line definition (empty without a reference system) and the geoid's own text beside it.
    QString GetDefinition(QString& geoid) const;
    /// Reads the current "|" format or the older ";" format: 1 when defined, 0 when refused.
    int SetDefinition(const QString& text, const QString& geoid);

    // ---- Local system placed by GNSS ------------------------------------------------------------------------

    /// Drops the placement of the local system; the next conversion computes it again from the GNSS points of the
    /// owner project (its network or its GNSS data). Whoever changes the project's points or GNSS data calls it.
    void InvalidateLocal();
    /// The placement from WGS 84 cartesian points whose names match project points with a position: 1 when done
    /// (also when no placement results), 0 when no point converts.
    int ValidateLocal(const KxPointArray& wgsPoints, KxPointArray& projectPoints) const;
    /// The placement (east, north, height shift, a11, a12, a21, a22, a33), when there is one.
    bool GetLocalPlacement(double params[8]) const;

    // ---- Transverse Mercator and zones ----------------------------------------------------------------------

    /// The zone number of a longitude and the central meridian of that zone (the reference zone wins).
    static double CalculateZone(double base, double width, double refLongitude, double longitude,
                                double* centralMeridian);
    /// direction 1 grid to geographic, -1 back (with zone and false offsets); 2 and -2 relative to the central
    /// meridian without offsets. convergence (may be null) in degrees.
    int ConformalToGeo(double grid[3], double geo[3], double* convergence, int direction) const;
    double GetFalseNorthingEff(double falseNorthing, double latitude, double k0) const;
    double GetFalseNorthingDef(double falseNorthing, double latitude, double k0) const;

    // ---- Further projections (direction <= 0 geographic to grid, else grid to geographic) --------------------

    int SoldnerToGeo(double grid[3], double geo[3], int direction) const;
    int LambertToGeo(double grid[3], double geo[3], int direction) const;
    int Lambert2ToGeo(double grid[3], double geo[3], int direction) const;
    int StereoToGeo(double grid[3], double geo[3], int direction) const;
    int SwissDpToGeo(double grid[3], double geo[3], int direction) const;
    int Stereo2ToGeo(double grid[3], double geo[3], int direction) const;
    int FlatEarthToGeo(double grid[3], double geo[3], int direction) const;
    /// The isometric latitude of a latitude (degrees) for the eccentricity e, and back.
    static double GeoToIsoPhi(double latitude, double e);
    static double IsoToGeoPhi(double q, double e);

    // ---- UTM grid references --------------------------------------------------------------------------------

    /// The result of InterpreteUtmGrid for a text that is no grid reference (a reference of four digits per
    /// coordinate gives -1).
    static constexpr int kUtmGridError = -99;
    /// Fills the placeholders ("*", "#") of the template with the zone, band, column and row letters and the digits
    /// (truncated) of a zone grid point; 0 outside the bands (80 S to 84 N), beyond 400 km from the meridian.
    int FormatUtmGrid(const double grid[3], QString& text) const;
    /// Reads a grid reference into east and north: the digits per coordinate minus 5, or kUtmGridError.
    int InterpreteUtmGrid(const QString& text, double out[2]) const;

    // ---- Reductions (they set the polar-reduction station) ---------------------------------------------------

    /// toGrid 1: the grid distance of a horizontal distance measured at the point's height along the bearing
    /// (gon); 0: the horizontal distance of a grid distance.
    double ReduceDist(const double point[3], double distance, double bearing, int toGrid);
    /// The height correction -(H - h0 + N) / (H - h0 + N + R) * s.
    static double ReduceDist(double height, double distance, double zeroLevel, double radius, double undulation);
    /// The bearing (gon) with the direction correction added (toGrid 1) or taken off, in 0..400.
    double ReduceBearing(const double point[3], double bearing, double distance, int toGrid);
    /// An area (m^2) of the coordinate plane as natural area: mode 1 the projection only, other modes the height too
    /// (height above -9999, else the site level). border (m): the length of the area's border, reduced alike for
    /// the report ("Geo.ReduceArea", "Geo.ReduceArea0"), which is written when reports is not null.
    double ReduceArea(const double point[2], double area, double border, int mode, double height, KxReports* reports);

    // ---- EPSG ----------------------------------------------------------------------------------------------

    /// Defines the object from the EPSG dataset: codes "crs;transformation" (both stored as the EPSG codes); 1 when
    /// defined, 0 when the dataset cannot give the definition (the object keeps its definition then).
    int SetEPSGDefinition(const QString& codes);

    // ---- Transformation into another system ------------------------------------------------------------------

    /// The way into the target: 0 nothing to do, 1 projection change only, 2 datum change (through WGS 84).
    int GetTransWay(const KxDatum& target) const { return Compare(target); }
    /// A grid point of this system as grid point of the target; 1 on success.
    int TransPoint(const KxDatum& target, const double in[3], double out[3], int way, int withGeoid) const;
    /// The bearing at the point in the target (unit 2 gon, 1 degrees, else radians; 0..full circle).
    int TransBearing(const KxDatum& target, const double point[3], double* bearing, unsigned unit, int way) const;
    /// The plane similarity that approximates the change into the target near the point; 1 on success.
    int CalcTransformation(const KxDatum& target, const double point[3], KxTransformation& transformation) const;
    /// The length of the point's change: bits 1 or 2 the position, bit 4 the height; 0 when it fails.
    double GetShift(const KxDatum& target, const double point[3], unsigned parts) const;
    /// The height change in units of 1e-6 m: mode 0 none, 2 the value, 1 the transformed height's.
    std::int64_t CalcLevelShift(const KxDatum& target, const double point[3], int heightMode, int heightValue) const;
    /// Moves every point of the store into the target (height modes 0 keep, 1 transform, 2 shift by the value in
    /// 1e-6 m). One failing point moves none: when the run wrote no error into its sum report of `reports`, the
    /// user is asked (through the feedback) whether to mark the failed points in user slot 1, else the sum report
    /// ends with a hint to the error file. meanChange receives the mean height change in m for mode 0. With report
    /// the run writes its title list, both definitions and a row per point. Progress goes to the feedback, a
    /// cancel moves nothing. The terrain model of the owner project gets its point order renewed. 1 when moved.
    int TransPointArray(KxPointArray& points, KxDatum& target, int heightMode, int heightValue, int* meanChange,
                        KxReports& reports, int report, KxFeedback& feedback);
    /// The plain run without checks: the height (or the site level) raised by the offset (m) for the conversion; a
    /// point that fails keeps its position. Progress goes to the feedback; 0 after a cancel or with nothing to do.
    int TransPointArray(const KxDatum& target, KxPointArray& points, int heightMode, int heightValue, int heightOffset,
                        KxFeedback& feedback);
    /// The title list of a run ("Datum.TransPoints1": method and height mode); 0 without its template.
    int ReportTransTitle(KxReports& reports, const KxDatum& target, int heightMode, double heightValue) const;

    // ---- Conversion chain ----------------------------------------------------------------------------------

    /// toGeo non-zero: grid to geographic, 0: back. ok (may be null): the round trip agrees within 0.2 m.
    int TerrestrialToGeo(double grid[3], double geo[3], int toGeo, int withGeoid, int* ok) const;
    int TerrestrialToCartesian(double grid[3], double cartesian[3], int toCartesian, int withGeoid, int* ok) const;
    int TerrestrialToWgs(double grid[3], double wgs[3], int toWgs, int withGeoid, int* ok) const;
    /// The grid-to-WGS 84 form over a cache of the last 20 points.
    int TerrestrialToWgs(double east, double north, double height, double wgs[3], int withGeoid) const;
    /// direction > 0 geographic to cartesian on the own ellipsoid, else back.
    int GeoToCartesian(double geo[3], double cartesian[3], int direction) const;
    static int GeoToCartesian(double geo[3], double cartesian[3], double a, double secondEccSq, int direction);
    /// direction > 0: wgs = T + s R local; else back.
    int CartesianToWgs(double local[3], double wgs[3], int direction) const;
    /// With given parameters: rotationUnit 0 radians, 1 arc seconds, other milligon.
    static int CartesianToWgs(double local[3], const double shifts[3], const double rotations[3], double scaleDiff,
                              double wgs[3], int direction, int rotationUnit);
    int GeoToWgs(double geo[3], double wgs[3], int direction) const;
    /// The distance from the geocentre is plausible for a point near the earth's surface.
    static int CheckWgsCoords(double x, double y, double z);
    /// The grid difference (east, north, height) of a WGS 84 baseline from a WGS 84 cartesian start; 0 on failure.
    int WgsToLocalBaseline(const double start[3], const double baseline[3], double out[3], int withGeoid) const;
    /// A WGS 84 vector (m) as east, north and up (m) at the WGS 84 cartesian position (m), about the ellipsoid's
    /// normal there (geodetic latitude).
    static void WgsToLocalVector(const double position[3], const double vector[3], double out[3]);
    /// The WGS 84 ellipsoidal height of the grid point at height 0 (0 for a WGS-based object).
    double GetHeightAboveWgs(double east, double north) const;
    /// The normal gravity (GRS 80) at the grid point and its height, in Gal.
    double CalcNormalGravity(const double point[3]) const;
    /// The meridian convergence at a grid point: unit 1 gon, else degrees.
    double CalcConvergence(double east, double north, int unit) const;

    // ---- Forms of the sheet and the point files ------------------------------------------------------------
    // A system given directly by its ellipsoid (a, f), a transverse Mercator grid without zone numbers in the
    // easting, and the seven parameters towards WGS 84 as position-vector rotations.

    struct Ellipsoid
    {
        double a = 6378137.0;
        double f = 1.0 / 298.257222101;
    };
    static Ellipsoid GetWgsEllipsoid() { return {6378137.0, 1.0 / 298.257223563}; }
    static Ellipsoid GetGrs80Ellipsoid() { return {6378137.0, 1.0 / 298.257222101}; }
    void SetEllipsoid(const Ellipsoid& ellipsoid);
    Ellipsoid GetEllipsoid() const;
    /// A transverse Mercator grid (code 0 or, with scale 0.9996, 1) without zones; zone: the project keeps the
    /// central meridian as its zone meridian.
    void SetTransverseMercator(double centralMeridian, double scale, double falseEast, double falseNorth, int zone);
    /// The UTM grid of the zone (1 to 60), easting without zone number, on the northern or southern half.
    void SetUtmZone(int zone, int south);
    /// tx, ty, tz (m), rx, ry, rz (arc seconds, position vector), scale (ppm).
    void SetToWgs(const std::array<double, 7>& parameters);

    int TerrestrialToCartesian(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                               int useGeoid, int* ok) const;
    int TerrestrialToWgs(double* x, double* y, double* z, double* cx, double* cy, double* cz, int direction,
                         int useGeoid, int* ok) const;
    int TerrestrialToGeo(double* x, double* y, double* z, double* lon, double* lat, double* h, int direction,
                         int* ok) const;
    static int GeoToCartesian(const Ellipsoid& ellipsoid, double* lon, double* lat, double* h, double* cx, double* cy,
                              double* cz, int direction);

private:
    struct TmBlock
    {
        double latitude = 0.0, k0 = 0.0, base = 0.0, width = 0.0, falseEast = 0.0, falseNorth = 0.0;
    };
    /// The five stored values of the other codes (Lambert II: longitude, mean, first, second parallel, FE, FN).
    struct Block
    {
        double v[6] = {};
    };
    struct CacheEntry
    {
        double grid[3];
        double wgs[3];
    };

    double SecondEccSq() const { return m_system.secondEccSq; }
    /// The meridian arc from the equator to phi (radians) and the prime-vertical radius.
    double Arc(double phi) const;
    double Normal(double phi) const;
    /// The zone number written into the easting for a zone of CalculateZone.
    int ZoneNumber(double zone) const;
    int TmGridToGeo(double grid[3], double geo[3], int relative) const;
    int TmGeoToGrid(double grid[3], double geo[3], int relative) const;
    int LocalToGeo(double grid[3], double geo[3], int toGeo) const;
    /// Whether the owner project has GNSS points to place the local system by (found once until InvalidateLocal).
    int CanValidateLocal() const;
    /// The placement from the GNSS points that the project's network or GNSS data give; 1 when computed.
    int ValidateLocal() const;
    int Project(double grid[3], double geo[3], int toGeo) const;
    double RoundTripError(double given[3], double result[3], int toGeo, int withGeoid) const;
    void ClearCache() const { m_cacheCount = m_cachePos = 0; }
    int ReadOldFormat(const QString& text);
    /// op 0 sets the station at src; op 1 gives the distance (m) and direction (gon) corrections of the target.
    int ReducePolar(const double src[2], double dst[2], int op) const;
    /// Short-line inverse problem: distance, azimuth at 1, azimuth at 2 plus 200 (gon); angles in degrees.
    void GeoToPolar(double lambda1, double phi1, double lambda2, double phi2, double out[3]) const;
    /// Asks once whether a zero level beside a geoid should become 0.
    void CheckZeroLevel();
    /// After the points of the owner project moved: its valid terrain model takes the new point order.
    void RenewDtmIndices(KxPointArray& points) const;
    /// The special transformation of a run (the source's number first), -1 for none.
    int SpecialTransOf(const KxDatum& target) const
    {
        return m_specialTrans >= 0 ? m_specialTrans : target.m_specialTrans;
    }
    int ResolveSystem(KxDatumSystem& system, bool* added) const;

    KxDatumSystem m_system;
    /// The rotation matrix (row by row), the scale factor and the shifts towards WGS 84.
    std::array<double, 13> m_helmert{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0};
    /// The transverse Mercator series of the ellipsoid (KxDatumKrueger).
    std::array<double, 25> m_krueger{};
    int m_code = -1;
    TmBlock m_tm;
    Block m_block;
    /// For code 7 the central meridian of the auxiliary projection, which the placement sets when it is computed on
    /// demand by a conversion.
    mutable double m_refLongitude = 0.0;
    mutable double m_refLatitude = 0.0;
    double m_zeroLevel = 0.0;
    int m_zeroChecked = 0;
    /// Kept once found from the project (GetSiteLevel).
    mutable double m_siteLevel = -9999.9;
    double m_earthRadius = 6371000.0;
    double m_refraction = 0.13;
    std::array<int, 2> m_epsg{0, 0};
    std::array<QString, 2> m_info;
    int m_specialTrans = -1;
    int m_reported = 0;
    QString m_ownerName;
    QString m_geoidText;
    KxFeedback* m_feedback = nullptr;
    KxProject* m_project = nullptr;
    const KxDatum* m_source = nullptr;
    std::array<double, 4> m_sourceRect{};
    /// The polar-reduction station: grid, geographic, and distance and azimuths of the line 150 m grid north.
    mutable std::array<double, 3> m_station{}, m_stationGeo{}, m_stationNorth{};
    /// The local placement: grid = shift + A * auxiliary projection (east, north, height, a11, a12, a21, a22, a33),
    /// computed on demand; whether the project's GNSS points are still to be looked at, and whether they can place.
    mutable std::array<double, 8> m_local{};
    mutable bool m_hasLocal = false;
    mutable bool m_localPending = true;
    mutable bool m_localPossible = false;

    /// The last zone found for the reference longitude (base, width, reference longitude -> number, meridian).
    mutable std::array<double, 5> m_zoneCache{0.0, 0.0, 0.0, -1.0, 0.0};
    mutable std::array<CacheEntry, 20> m_cache{};
    mutable int m_cacheCount = 0;
    mutable int m_cachePos = 0;

    // ---- Geoid undulations -------------------------------------------------------------------------------------
public:
    /// What a geoid model answers: the undulation N (m) at a grid position (east, north in m) of this system.
    using GeoidModel = std::function<double(double east, double north)>;
    /// Installs the model of the defined geoid; without one every undulation is 0.
    void SetGeoidModel(GeoidModel model) { m_geoidModel = std::move(model); }
    /// The geoid undulation (m) at a grid position: 0 without a valid geoid or without its model.
    double GetGeoidHeight(double east, double north) const;

private:
    GeoidModel m_geoidModel;
    // ---- Report of a change of system and the geoid's loaded model (KxDatumTransReport.cpp) ------------------
public:
    /// One point of a change's report: its name, validity and its position (m) before and after.
    struct TransReportRow
    {
        QString name;
        std::uint32_t validity = 0;
        std::array<double, 3> before{};
        std::array<double, 3> after{};
    };
    /// The head of the report of a change of the points into the target: the title list (ReportTransTitle with
    /// the height value in 1e-6 m), this system's and the target's definitions (23561, 23562, forced), then the
    /// rows' template "Datum.TransPoints2" loaded. 2 with the rows' template, 1 without it, 0 without the title's.
    int ReportTransHead(KxReports& reports, KxDatum& target, int heightMode, int heightValue);
    /// The rows of the loaded "Datum.TransPoints2" ($NAME, EAST1, NORTH1, HEIGHT1 before, EAST2, NORTH2, HEIGHT2
    /// after, formatted as the point store does with "." as decimal point), then the list is written.
    static void ReportTransRows(KxReports& reports, const std::vector<TransReportRow>& rows);
    /// What builds the model of a defined geoid from the geoid text when an undulation is first asked for (null:
    /// none; the program's geoid reader installs it). A model set with SetGeoidModel goes first.
    using GeoidLoader = std::function<GeoidModel(const QString& geoid)>;
    static void SetGeoidLoader(GeoidLoader loader);
    /// The loader that is also handed the system whose geoid it builds (the model answers at its grid positions):
    /// the program's geoid installs this one. It goes before a loader of the text alone. A loader is asked once
    /// per geoid text: when it builds no model (and has said why), undulations stay 0 without asking again.
    using GeoidOwnerLoader = std::function<GeoidModel(const QString& geoid, const KxDatum& owner)>;
    static void SetGeoidOwnerLoader(GeoidOwnerLoader loader);
    /// What writes the geoid's part of the definition report for the geoid text (null: none; the program's geoid
    /// reader installs it). Report calls it after the projection's part when a geoid is defined.
    using GeoidReporter = std::function<int(KxReports& reports, const QString& geoid, const KxDatum& owner)>;
    static void SetGeoidReporter(GeoidReporter reporter);
    /// Whether a loader of either kind is installed.
    static bool HasGeoidLoader();
    /// Whether the undulations come from a model: one set with SetGeoidModel or one a loader built (built now
    /// when it is still to be built). False for a defined geoid whose model cannot be built.
    bool HasGeoidModel() const;
    /// Drops the geoid model the loader built (the definition stays): the next undulation asked for builds it
    /// again. A system that is kept for undo holds no loaded model meanwhile.
    void ReleaseGeoid();

    /// What shows a geoid model in a view: its undulation surface drawn into a device context with the view's
    /// mapping (x scale, x origin, y scale, y origin), the update rectangle and an optional second one, the colour
    /// and size of the view item; and its tip at a plan position. The program's geoid reader installs it; a model
    /// it does not know draws nothing and gives no tip.
    struct GeoidViewer
    {
        std::function<int(const GeoidModel& model, kxw::DC& dc, const double mapping[4], const KxRect& update,
                          const KxRect* second, std::uint32_t colour, double size)>
            draw;
        std::function<QString(const GeoidModel& model, double x, double y)> tip;
    };
    static void SetGeoidViewer(GeoidViewer viewer);
    /// Draws the geoid's undulation surface (colour gradient, then contour lines) for the project view's geoid
    /// item: 1 when drawn or when there is nothing to draw, 0 when the drawing was stopped.
    int DrawGeoid(kxw::DC& dc, double xScale, double xOrigin, double yScale, double yOrigin, const KxRect& update,
                  const KxRect* second, std::uint32_t colour, double size) const;
    /// The geoid's tip at a plan position ("Geoidhöhe: ..." where its net holds the position); empty without a
    /// geoid model.
    QString GetTipText(double x, double y) const;

private:
    /// Asks the loader for the model of the geoid text once.
    void LoadGeoid() const;
    /// The model undulations come from (one set with SetGeoidModel first, else the loaded one); null without.
    const GeoidModel* CurrentGeoidModel() const;
    /// The model the loader built, and the geoid text it was asked for (empty: not asked yet).
    mutable GeoidModel m_loadedGeoid;
    mutable QString m_loadedGeoidText;
};
