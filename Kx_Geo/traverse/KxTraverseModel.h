#pragma once
// KxTraverseModel: the whole traverse as the traverse wizards edit it - the points in order with what is known of
// them, the measured values of every point and leg, the connections at both ends - with the small operations the
// pages share (loading points from the project, the traverse type, storing observations with the change test), the
// computations run on a copy of the observations, and the storing of the computed points and of the traverse
// observations as stations with targets in the project's observation data, each store in one undo group.
//
// Kinds: 1 heights, 2 position, 3 position and height; a GNSS traverse keeps the baseline components (east, north,
// height, m) in the angle, distance and height-difference arrays. Angles in gon, lengths in metres.

#include "objects/KxObjectType.h"
#include "obs/KxObsStationRecord.h"
#include "traverse/KxTraverseArrays.h"

#include <QPair>
#include <functional>

class KxCoreServices;
class KxFeedback;
class KxGeoFacade;
class KxPersistence;
class KxProject;
class KxReports;

class KxTraverseModel
{
public:
    /// Traverse types of GetTraverseType.
    enum Type : int {
        kRing = 1,
        kOpen = 2,
        kNoDirection = 3,  ///< tied at both ends without orientation
        kOneDirection = 4, ///< tied at both ends with one orientation
        kBothDirections = 5,
    };

    /// A traverse on the project; geo (may be null) holds the observations the stores add to. The services give
    /// the tolerances of the change test, the decimals of the lists, the report writer and the object types.
    KxTraverseModel(KxProject& project, KxGeoFacade* geo, KxCoreServices& services);
    /// The settings that the allowed misclosures are read from (none by default: the default rules).
    void SetSettings(KxPersistence* settings) { m_settings = settings; }
    KxPersistence* GetSettings() const { return m_settings; }

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetGnss(bool gnss) { m_gnss = gnss; }
    bool IsGnss() const { return m_gnss; }

    // ---- Points -------------------------------------------------------------------------------------------

    qsizetype GetPointCount() const { return m_points.Count(); }
    /// n points: coordinates and given bits zeroed, the names of entries that existed kept; the observations follow
    /// the count, new entries without observations.
    void SetPointCount(qsizetype n);
    /// 1 when the name (cut to 16 characters) was written, 0 when the entry holds it already.
    int SetPointName(qsizetype index, const QString& name);
    QString GetPointName(qsizetype index) const { return m_points.names.value(index); }
    /// The first entry of the name, -1 when none.
    qsizetype FindPoint(const QString& name) const;
    /// The project index of the entry's point, negative when absent.
    std::int64_t GetProjectIndex(qsizetype index) const;
    /// Reads the entry's project point into the arrays; with fix its validity becomes the given bits. Whether it
    /// counts as known for the kind (1: height; 2: both plane bits; else both plane bits or the height).
    int LoadPoint(qsizetype index, int fix);
    /// Zeroes all entries, loads the first with fixFirst; the result of loading the last with fixLast.
    int ResetPoints(int fixFirst, int fixLast);
    /// Whether the project point counts as known (kind 1 height, kind 2 one plane bit, else both or the height).
    int IsKnownPoint(const QString& name) const;
    /// Whether the two named points tie the traverse for its kind, each taken only with its fix option.
    int HasConnection(const QString& first, const QString& last, int fixFirst, int fixLast) const;
    /// A traverse point the traverse is to compute may not serve as an orientation target.
    int IsUsableTarget(const QString& name) const;
    int IsRing() const;
    int IsOpenTraverse() const;
    /// The type (1 to 5) and its name.
    int GetTraverseType(QString* text) const;
    const KxTraversePoints& Points() const { return m_points; }

    /// The outcome of a point sequence the user confirms.
    struct Sequence
    {
        int message = 0; ///< 0 accepted, else the string of the message shown (23923 to 23927, 23932)
        qsizetype row = -1;  ///< the row to select (the repeated name, row 0 after a reversal)
        QStringList rows;    ///< the rows as they stand afterwards (reversed by 23927)
        bool firstChanged = false, lastChanged = false, listChanged = false; ///< what the later steps depend on
    };
    /// Checks the names of the non-empty rows (at least three, no name twice but a ring's ends, a tie for the
    /// kind with the fix options; a position traverse known only at its end is reversed and must be confirmed
    /// again; a GNSS traverse held at an end needs a baseline on every leg) and, when they pass, takes them as the
    /// traverse points and loads both ends; the fix options come back as used (an end that is not known is not
    /// held). Messages go to `feedback` (module "TravDlgs").
    Sequence ConfirmSequence(const QStringList& rows, int& fixFirst, int& fixLast, KxFeedback& feedback);

    /// Where the GNSS baselines come from: the components (east, north, height, m) of the baseline from one point to
    /// the other in the project's terrestrial system; false when there is none.
    using BaselineSource = std::function<bool(const QString& from, const QString& to, double components[3])>;
    /// Replaces the project's network, where the baselines are by default.
    void SetBaselineSource(BaselineSource source) { m_baselines = std::move(source); }
    bool GetBaseline(const QString& from, const QString& to, double components[3]) const;

    // ---- Observations and connections ---------------------------------------------------------------------

    /// Stores the values of entry i; 1 when stored, 0 when they equal the stored ones within the tolerances.
    int SetObservation(qsizetype index, double angle, double distance, double heightDiff);
    const KxTraverseObs& Observations() const { return m_obs; }
    double GetTotalLength() const;
    /// end 1 start, 2 end; always 0 for a GNSS traverse.
    int HasOrientation(int end) const;
    double GetOrientation(int end) const { return m_orientation[end - 1]; }
    void SetOrientation(int end, double gon) { m_orientation[end - 1] = gon; }
    double GetConnectionReading(int end) const { return m_reading[end - 1]; }
    void SetConnectionReading(int end, double gon) { m_reading[end - 1] = gon; }
    /// A direction read on an end station to an orientation target.
    struct ConnectionTarget
    {
        QString name;
        double reading = 0; ///< gon
        bool used = true;   ///< ticked: part of the orientation (and of its list)
    };
    /// The directions to the orientation targets of an end and the standard deviation (gon) of its orientation; the
    /// accept step stores every one at that end's station beside the traverse directions, the list of the
    /// computation shows the used ones ("Geo.Traverse3").
    void SetConnectionTargets(int end, const QList<ConnectionTarget>& targets, double sigma = 0)
    {
        m_targets[end - 1] = targets;
        m_sigma[end - 1] = sigma;
    }
    /// The directions the project's observations hold on the station (target name, reading in gon), in order.
    QList<QPair<QString, double>> StoredDirections(const QString& station) const;

    // ---- Options, computation and results -----------------------------------------------------------------

    void SetFix(int fixFirst, int fixLast)
    {
        m_fixFirst = fixFirst;
        m_fixLast = fixLast;
    }
    void SetPlaneMethod(int method) { m_planeMethod = method; }
    void SetHeightMethod(int method) { m_heightMethod = method; }
    int GetHeightMethod() const { return m_heightMethod; }
    /// The computed flag; `misclosures` (may be null) receives the record of seven doubles.
    int GetMisclosures(double* misclosures) const;
    /// Clears the computed flag (something it depends on changed).
    void ClearComputed() { m_computed = 0; }
    /// The computation result of the last run (KxTraverseResult, -1 when it could not be computed).
    int GetResult() const { return m_result; }

    /// The plane, spatial, height and GNSS computations on a copy of the observations; the computed flag. With
    /// reduce (and a project reference system that can reduce) the copied angles and distances are reduced into the
    /// projection at the coordinates of a first computation, and the traverse is computed again with them.
    int Calculate2d(bool reduce = false, bool report = false);
    int Calculate3d(bool reduce = false, bool report = false);
    /// With report the run's list goes to temporary list 1 (the last run only), which the accept step keeps.
    int CalculateHeights(bool report = false);
    /// With report the run's list ("Gps.Traverse1" to "4") goes to temporary list 1 as above.
    int CalculateGps(KxFeedback& feedback, bool report = false);

    /// The object information of the new points that neither the project nor the observations know yet (the
    /// computation page's point type); reset at construction.
    void SetPointType(const tag_OBJINFO& info) { m_pointType = info; }
    const tag_OBJINFO& GetPointType() const { return m_pointType; }

    /// The stores of the accept step: the computed points (and the traverse observations as stations, but for a GNSS
    /// traverse); 0 when nothing was stored (not computed, or no point could be added).
    int StorePlanTraverse(KxFeedback& feedback);
    int StoreSpatialTraverse(KxFeedback& feedback);
    int StoreHeightTraverse(KxFeedback& feedback);
    int StoreGpsTraverse(KxFeedback& feedback);
    /// One leg of a right-angle traverse: the point it reaches, its length (m) and its turn (gon: 0 straight on,
    /// -100 left, +100 right).
    struct RightAngleLeg
    {
        QString name;
        double distance;
        double turn;
    };
    /// Builds and computes the right-angle traverse from `start` (a project point) over the legs, oriented by the
    /// back point when one is named. A leg ending on a point of the project ends the traverse there (message 24035;
    /// refused when it is the first leg); without back point the traverse needs an end point of the project other
    /// than the start (message 24036). With reduce the distances are reduced into the projection for this
    /// computation. With report the run's list ("Geo.RightAngleTrav1" to "4") goes to temporary list 1 as above.
    /// 1 when computed.
    int CalculateRightAngle(const QString& start, const QString& back, const QList<RightAngleLeg>& legs, bool reduce,
                            KxFeedback& feedback, bool report = false);
    /// The main direction (gon) of the last right-angle computation: the bearing its first leg leaves the start in
    /// when it runs straight on.
    double GetMainDirection() const { return m_mainDirection; }
    /// The accept step of the right-angle traverse: the new points and a polyline through all its points, in one
    /// undo group; 0 when nothing was stored.
    int StoreRightAngleTraverse(KxFeedback& feedback);

private:
    /// The object information a new point gets: the observations' for its name, else the point type.
    tag_OBJINFO InfoOf(const QString& name) const;
    /// The plane or spatial computation of Calculate2d and Calculate3d.
    int Calculate(bool spatial, bool reduce, bool report);
    int StoreNewPoints(KxFeedback& feedback);
    int StoreStations(bool withHeights);
    int StoreWithStations(bool withHeights, KxFeedback& feedback);
    /// The station record of entry i (geo must be set), without targets.
    KxObsStationRecord StationAt(qsizetype i) const;
    /// Writes the head ("Geo.Traverse1", spatial "Geo.Traverse6"), with reduce the reference system's report, and the
    /// connections into a fresh temporary list 1 and runs the traverse once more into it.
    void ReportTraverse(KxTraverseObs& copy, bool spatial, bool reduce);
    /// The lists of the end connections: "Geo.Traverse2" and each oriented end's "Geo.Traverse3" (the end of a ring
    /// only in the spatial list).
    void ReportConnections(KxReports& reports, bool spatial);
    void ReportConnection(KxReports& reports, int end);
    /// The head of the right-angle list, its connection to the back point, and the walk once more into the list.
    void ReportRightAngle(KxTraverseObs& copy, std::int64_t back, bool reduced);
    /// Reduces the copied angles and distances with the project's reference system at the computed points.
    void ReduceCopy(KxTraverseObs& copy) const;
    bool ValuesUnchanged(qsizetype index, double angle, double distance, double heightDiff) const;
    unsigned ObservationFlags(qsizetype index) const;

    KxProject& m_project;
    KxGeoFacade* m_geo;
    KxCoreServices& m_services;
    KxPersistence* m_settings = nullptr;
    int m_kind = 0;
    bool m_gnss = false;
    KxTraversePoints m_points;
    KxTraverseObs m_obs;
    double m_orientation[2] = {kTravNoOrientation, kTravNoOrientation};
    double m_reading[2] = {kTravNoOrientation, kTravNoOrientation};
    QList<ConnectionTarget> m_targets[2];
    double m_sigma[2] = {0, 0};
    double m_misclosures[7] = {};
    int m_computed = 0;
    int m_result = -1;
    int m_fixFirst = 1, m_fixLast = 1;
    int m_planeMethod = 0, m_heightMethod = 0;
    tag_OBJINFO m_pointType;
    BaselineSource m_baselines;
    double m_mainDirection = 100;
    bool m_reported = false; ///< a computation's list waits in temporary list 1
};
