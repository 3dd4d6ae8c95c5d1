#pragma once
// KxGeoFacade: the geodetic part of one project - it owns the project's observation store (made on first need,
// freed with the project's contents), keeps the earth radius and refraction of its reductions, forwards the
// project's and the network's requests to the store and starts the geodetic task dialogs. The project reaches it
// through its face KxGeo (Kx_Draw/api); the facade reaches the project through KxProject.
//
// Data kinds of HasData and the station members: 2 terrestrial observations, 3 GNSS data (KxGpsData, made on first
// need like the store), 4 height differences. Observation kinds are those of the network records (3 to 9).
// The task dialogs are made by a dialog family that a user-interface library installs (SetDialogFamily); the
// facade checks each task's preconditions first.

#include "api/KxGeo.h"
#include "facade/KxProjectObsPoints.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsDataUndo.h"
#include "gps/KxGpsWgsNet.h"
#include "niv/KxNivServices.h"
#include "obs/KxObsData.h"
#include "obs/KxObsOrtho.h"
#include "obs/KxObsUndoLog.h"
#include "obs/KxStdError.h"
#include "obsanalysis/KxDisplacementVectors.h"
#include "obsanalysis/KxObsViewOptions.h"
#include "obsanalysis/KxPointCategories.h"
#include "obsmodel/KxObsStation.h"

#include <QStringList>

class QFont;
class QRectF;
#include <memory>
#include <vector>

class KxCoreServices;
class KxEllipsoid;
class KxIntArray;
class KxNet;
class KxPersistence;
class KxPointArray;
class KxProject;
class KxRect;
class KxUIntArray;

/// The store of the observations in KxGeoFacade::Reposition.
constexpr unsigned kxGeoPlaceObservations = 2;
/// The GNSS data alone in KxGeoFacade::Reposition.
constexpr unsigned kxGeoPlaceGnss = 3;

class KxGeoFacade : public KxGeo
{
public:
    /// The core services that the geodetic library's parts take their settings, precision, object types and report
    /// writer from: the running program's, else the process-wide default ones.
    static KxCoreServices& Core();
    /// The user's settings chain that the facade reads and writes its view, sheet and earth settings in: the running
    /// program's, null without one. With Core() the only place the facade takes the program's services from; the
    /// parts it calls are handed what they need.
    static KxPersistence* Settings();
    /// What levelling data made for the program uses of it: the object types (none without a running program) and
    /// Settings().
    static KxNivServices NivServices();
    /// The module tag of the facade's messages.
    static const QString& Module();
    /// The maker of the part for a project.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
    /// The task dialogs by function name, from the user interface; null: none (tasks are not available).
    using DialogFamily = KxTaskDialog* (*)(KxTaskCall& call, KxGeoFacade& geo);
    static void SetDialogFamily(DialogFamily family);
    static DialogFamily GetDialogFamily();

    explicit KxGeoFacade(KxProject& project);
    ~KxGeoFacade() override;

    KxProject& GetProject() const { return m_project; }
    /// The observation store; with create one is made when there is none.
    KxObsData* GetObsData(int create);
    const KxObsData* GetObsData() const { return m_obs.get(); }
    /// The undo records of the observations (kinds 30 to 33); each group of them is one record of the project's
    /// undo memory too, so that the project's undo and redo replay it.
    KxObsUndoLog& GetUndo() { return m_undo; }
    /// The GNSS data; with create they are made when there are none (KxGeoFacadeGps.cpp).
    KxGpsData* GetGpsData(int create);
    const KxGpsData* GetGpsData() const { return m_gps.get(); }
    /// The undo records of the GNSS data (kinds 34 to 36); each group is one record of the project's undo memory
    /// of the kind of its first record.
    KxGpsDataUndo& GetGpsUndo() { return m_gpsUndo; }
    /// The least-squares stage of the WGS network build through the project's network part.
    KxGpsWgsNet::Adjuster GetGpsNetAdjuster();
    /// Reads an 8-file into the GNSS data (KxGpsData::LoadFile) and switches the display of the baselines on; 1
    /// when loaded.
    int LoadGpsFile(const QString& path, KxFeedback& feedback) override;
    /// Writes the GNSS data as an 8-file; 1 when written, also without GNSS data (nothing to write).
    int SaveGpsFile(const QString& path, int mode, KxFeedback& feedback) override;
    /// The user's own save of the GNSS baselines: unique point names, then the 8-file chosen in the save dialog
    /// ("GNSS Basislinien speichern", KxGpsData::Save), overwritten or appended to; 1 when written, also without
    /// GNSS data; 0 when cancelled or failed.
    int SaveGps(KxFeedback& feedback) override;
    /// Before GNSS baselines are loaded: the point names unique (or made so), a reference system that converts
    /// between WGS 84 and the project (asked for when missing); without onlyCheck also the question about the
    /// stations held (KxGpsData::CheckLoad) and the project's undo memory emptied, since the undo records cannot
    /// follow a replaced list. 1 when the load may go on.
    int CheckGpsLoad(int onlyCheck, KxFeedback& feedback);
    /// KxGpsData::ReplaceStation, recorded when undo is non-zero; the data are made.
    std::optional<KxGpsStation> ReplaceGpsStation(std::int64_t index, std::optional<KxGpsStation> station,
                                                  std::int64_t position, int undo);
    /// KxGpsData::ReplaceTarget, recorded when undo is non-zero; 0 without GNSS data or for a bad index.
    int ReplaceGpsTarget(std::int64_t baseline, int mode, KxGpsTarget& record, std::int64_t station, int undo);
    /// Removes every GNSS station as one undo group; 0 without stations.
    int RemoveGps();
    /// Deletes the stores; returns 1.
    int DeleteContents();

    // ---- The project's face ------------------------------------------------------------------------------

    int HasData(int kind) const override;
    int HasObsType(int kind) const override;
    int GetModified() const override;
    int IsEmpty() const override;
    KxTaskDialog* RunTask(KxTaskCall& call) override;
    // The raw-data conversion and the NXO exports are dialogs of the user interface's family: run through it
    // (KxGeoFacadeForwards.cpp); -1 when no family is installed.
    int LoadRawData(KxFeedback& feedback) override;
    int SaveRawDataToNxo(KxFeedback& feedback) override;
    int SaveNivDataToNxo(KxFeedback& feedback) override;
    /// The observation file load and save the user starts: the file and its type through KxObsFileDecision
    /// ("Polardaten laden" / "Polardaten speichern"), then LoadObs or SaveObs of that file (KxGeoFacadeForwards.cpp).
    int LoadObs(KxFeedback& feedback) override;
    int SaveObs(KxFeedback& feedback) override;
    using KxGeo::LoadObs;
    using KxGeo::SaveObs;

    void SetModified(int modified) override;
    /// Undoes (undo true) or redoes one group of the observations' log, saved as a record of kind 30 in the
    /// project's undo memory whenever the log starts a group; 1 when applied, 0 without a store or when the
    /// log no longer ends with that group.
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;
    void SetFileName(const QString& path) override;
    /// Kinds 2 and 3: whether two stations of that store share a name.
    int HasEqualStations(int kind) const;
    /// Kind 2 or 3: the station count; -1 for other kinds.
    std::int64_t GetStationCount(int kind) const override;
    struct StationInfo
    {
        QString name; ///< without leading blanks
        std::int64_t targets = 0;
    };
    /// Kind 2 or 3: the station's name and target count, empty at or beyond the count; none for other kinds.
    std::optional<StationInfo> GetStation(std::int64_t index, int kind) const;
    bool GetStationInfo(std::int64_t index, int kind, QString& name, std::int64_t& targets) const override;
    /// 1 when some station that observed the named point has a height difference to it.
    int HasHeight(const QString& name) const;
    /// The object information of a named point ("code|attributes"): the observation store's first, else the
    /// project point's; none when neither knows the name.
    std::optional<QString> GetPointInfo(const QString& name) const;
    /// Counts (and with apply replaces, with undo) the object-type codes of the map in the observations.
    std::int64_t ReplaceObjTypes(const QHash<QString, QString>& codes, int apply) override;
    /// The heights of the store (levelled in counts[1], the others in counts[0]); the store is made.
    std::int64_t CountHeights(std::int64_t counts[2]);
    /// Kind 2: selects (1) or deselects (0) the project points of the station and its targets; 1 when any
    /// selection changed. Other kinds change nothing (no GNSS store).
    int SelectByStation(std::int64_t index, int kind, int select) override;
    /// The project points of the tachymetric and (or) levelled observations (KxObsData::SelectByObs); withGnss
    /// asks the GNSS store too, which does not exist yet. 1 when any selection changed.
    int SelectByObs(int tachymetric, int levelled, int withGnss, int select) override;

    // ---- Files -------------------------------------------------------------------------------------------

    int CheckObsLoad(KxFeedback& feedback);
    /// Asked to save the held observations first, they are saved into the observation file they came from. A
    /// load switches the project's display of observations on and places the stations.
    int LoadObs(const QString& path, int fileType, KxFeedback& feedback) override;
    int LoadObsFile(const QString& path, KxFeedback& feedback) override;
    /// 1 without a store (nothing to save).
    int CheckObsSave() const;
    int SaveObs(const QString& path, int fileType, KxFeedback& feedback) override;
    int SaveObsFile(const QString& path, int fileType, KxFeedback& feedback);

    // ---- Points and measured values -------------------------------------------------------------------

    int UpdateNames(int report, KxFeedback& feedback) override;
    void UpdatePoints(std::int64_t index, std::int64_t delta) override;
    void DeletePoints(const QList<std::int64_t>& indices, int undo) override;
    void DeletePoint(std::int64_t index, int undo) { DeletePoints({index}, undo); }
    void AssignPoints();
    std::int64_t CountStations(const QList<std::int64_t>& indices) const;

    // ---- Measured values between named points (KxGeoFacadeQueries.cpp) ------------------------------------
    // The observation store answers first; where it has nothing, the project's network (when the project has
    // one; it is not made for this) answers with its values reduced into the projection. The network's values
    // come as a list like the store's (mode bit 2 also the reverse ones); the caller forms the mean.

    QList<KxObsPairQuery::Found> GetHzDist(const QString& from, const QString& to, int mode) const;
    /// Height differences; a reverse one is negated.
    QList<KxObsPairQuery::Found> GetHeight(const QString& from, const QString& to, int mode) const;
    /// The directions (gon) to every one of the targets from one set-up of the station.
    std::optional<QList<KxObsData::Direction>> GetAzimuths(const QString& station, const QStringList& targets) const;
    /// The same from the project point of the index.
    std::optional<QList<KxObsData::Direction>> GetAzimuths(std::int64_t pointIndex, const QStringList& targets) const;
    /// Every direction of the first station of the name to project points with a plan position; else those of the
    /// network's largest direction set of the station. None when neither has one.
    std::optional<QList<KxObsData::TargetDirection>> GetAzimuths(const QString& station) const;
    /// The same on the project point of the index.
    std::optional<QList<KxObsData::TargetDirection>> GetAzimuths(std::int64_t pointIndex) const;
    std::optional<KxObsData::Direction> GetBearing(const QString& from, const QString& to) const;
    /// The mean GNSS baseline (m) between the points: the GNSS data's first, else the network's.
    /// local 0: local components at the from point; withGeoid as the reference system's option. 1 when found.
    int GetBaseline(const QString& from, const QString& to, double xyz[3], int local, int withGeoid) const;
    /// The mean sight length of levelling between the points (mode 3).
    KxObsPairQuery::Mean GetRoughDist(const QString& from, const QString& to) const;
    /// The network records of one kind; kind 9 (GNSS baselines) comes from the GNSS data (the network library's
    /// overload; this one gives 0 for it). A list asked for
    /// without a report writer goes to the program's.
    std::int64_t LoadNetObs(unsigned kind, KxObsTable& table, const KxNetObsSetup& setup, KxFeedback& feedback);
    /// The same for the network library: the block's words as the loader's settings, the records appended.
    std::int64_t LoadNetObs(unsigned kind, std::vector<KxNetObs>& table, std::vector<unsigned>& setSizes,
                            const KxNetObsLoad& load, KxFeedback& feedback) override;
    /// Adds a station the user entered: values the project holds already in its observations or its network
    /// (distances and height differences between the same points, directions to pairs already observed) are
    /// dropped; a station with nothing left is not added. Targets without standard deviations take the default
    /// ones. True when it was added.
    bool AddUserStation(KxObsStationRecord station, bool withUndo);
    /// KxObsData::ReplaceStation, recorded in the facade's undo log when undo is non-zero; the store is made.
    std::optional<KxObsStationRecord> ReplaceObsStation(std::int64_t index, std::optional<KxObsStationRecord> station,
                                                        std::int64_t insertAt, int undo);
    /// KxObsData::ReplaceObsTarget, recorded when undo is non-zero; 0 without a store or for a bad index.
    int ReplaceObsTarget(std::int64_t target, int mode, const KxObsTarget& record, std::int64_t station, int undo);
    /// Removes every station as one undo group; 0 without stations.
    int RemovePolar();
    /// Scales every distance by factors[0] and adds factors[1] (m) with mode 1, undoes that with mode 0; no list,
    /// no undo record (this is the undo path of the scaling). 0 without distances.
    int ScaleDistances(const double factors[2], int mode);
    /// The reduction list of the network stations with its head for the mean position (x east, y north, m) into the
    /// program's list; the store is made. 1 when a station was listed.
    int ListReduction(const KxPoint& meanPosition) override;
    /// The orientation (gon) of directions from the project point `station` to the project points `targets`
    /// (KxObsStation::CalcOrientation over the project's points); -999.999 in it when the station or every target
    /// has no plan position.
    KxOrientationFit CalcOrientation(std::int64_t station, const QList<std::int64_t>& targets,
                                     const QList<double>& directions, const QList<double>* sigmas, double factor) const;
    /// Empties the box, then unites the extents (station and computable target points) of every station that
    /// stands on a known point or places itself on known targets; 1 when the box is not empty.
    int GetMinMaxBox(KxRect& box) const override;
    /// Before a task that wants one station per point: 1 when no two stations share a name; else the question
    /// whether to unite them (through the call's feedback) - yes unites them (the call's function becomes
    /// "UnitePolar", its result is returned), no gives 1, cancel 0.
    int NeedUnitedStations(KxTaskCall& call);
    /// The same, asked through the feedback (KxGeoFacadeForwards.cpp).
    int NeedUnitedStations(KxFeedback& feedback) override;
    /// "The observation ... is not available" for the kind between the two points.
    static void NotifyNotFound(unsigned kind, const QString& from, const QString& to, KxFeedback& feedback);

    // ---- Analyses of the observations --------------------------------------------------------------------

    /// Builds the category table over the measured names (KxPointCategories::Examine with the project's points);
    /// withGnss takes the stations and baselines of the GNSS data in. The number of names, 0 without observation
    /// and GNSS data (neither is made); the old table is released either way.
    std::int64_t ExaminePointCategories(unsigned validity, unsigned what, int withGnss, int strict) override;
    /// Frees the category and node tables; 1, or 0 when there was no category table.
    int ReleasePointCategories() override;
    /// The current category table (names, categories, networks, links, nodes).
    const KxPointCategories& GetCategories() const { return m_categories; }
    /// The observations the best next point is chosen from: those of the observation data, and, while the category
    /// table was built with the GNSS data, the baselines too (as GnssLegs gives them), a snapshot taken with the
    /// table. Null without either.
    const KxObsData* GetRankingData() const { return m_ranking ? m_ranking.get() : m_obs.get(); }
    /// The levelling node type of every name of the category table; the number of names, 0 without category
    /// names or without a store.
    std::int64_t ExaminePointNodes() override;
    int ReleasePointNodes() override { return m_categories.ReleaseNodes(); }
    /// Selects (1) or deselects (0) the project points of the asked categories (reference points, stations,
    /// linking points, polar points) over a table of its own; the current table is kept. 1 when any selection
    /// changed.
    int SelectByCategories(int references, int stations, int linking, int polar, int select) override;
    /// The traverse through the names of the category table (KxTraverseSearch::SeekTraverse); `required` holds the
    /// observations each leg needs. withGnss searches the legs of the GNSS baselines instead (each baseline gives
    /// every observation). 0 without the store searched.
    std::int64_t SeekTraverse(KxPointArray& points, unsigned required, const KxIntArray& selection, KxUIntArray& result,
                              int withGnss) const;
    /// The index into `names` of the point to compute next (KxBestPoint::Choose, polar points from the category
    /// table); -1 when none scores, also without a store.
    std::int64_t GetBestPoint(KxPointArray& working, const QStringList& names, unsigned asked,
                              const KxIntArray* candidates) const;
    /// The same over the names of the category table.
    std::int64_t GetBestPoint(KxPointArray& working, unsigned asked, const KxIntArray* candidates) const;
    /// The displacement vectors of the project's points; they follow the points through UpdatePoints.
    KxDisplacementVectors& GetVectors() { return m_vectors; }
    const KxDisplacementVectors& GetVectors() const { return m_vectors; }

    // ---- Earth radius and refraction of the reductions (KxGeoFacadeEarth.cpp) -----------------------------
    // The project's reference system holds them when the project has one; otherwise the settings ("DatumParams"
    // RADIUS, "Refraction" CONST), read on first use. A value read that is out of its usual range is asked about
    // through the facade's feedback and, declined, replaced by the default and saved.

    /// Who is asked about values read from the settings (not owned; null: the silent one).
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    /// The earth radius (m): the reference system's (remembered), else the stored one.
    double GetEarthRadius() const;
    /// The refraction coefficient, the same way.
    double GetRefraction() const;
    /// Takes the radius (m): with check it must pass the plausibility test without reference system (else 0);
    /// a radius more than 0.5 m off the current one is saved into the settings and the reference system. 1.
    int SetEarthRadius(double radius, int check, KxFeedback& feedback);
    /// The same with the plausibility test against the ellipsoid's axes (or the usual range without one).
    int SetEarthRadius(double radius, const KxEllipsoid* ellipsoid, KxFeedback& feedback);
    /// Takes the coefficient: with check it must lie in -2..2 or be confirmed (else 0); one more than 0.001 off the
    /// current one is saved. 1.
    int SetRefraction(double refraction, int check, KxFeedback& feedback);
    /// Both values as a dialog confirmed them (no further check).
    void SetEarthParams(double radius, double refraction);
    /// The a-priori standard error of the kind at length s (m) under the rule (KxStdError) with this project's
    /// earth radius.
    double GetStdError(unsigned kind, const KxStdError::Rule& rule, double s, long long mode) const;

    // ---- Displacement vectors through the face --------------------------------------------------------------
    void ClearVectors() override { m_vectors.Clear(); }
    bool AddVector(std::int64_t pointIndex, double east, double north, double height, std::uint32_t flags) override
    {
        m_vectors.Add(pointIndex, east, north, height, flags);
        return true;
    }
    std::int64_t GetVectorCount() const override { return m_vectors.GetCount(); }
    std::int64_t GetVector(std::int64_t index, double* east, double* north, double* height,
                           std::uint32_t* flags) const override
    {
        return m_vectors.Get(index, east, north, height, flags);
    }
    std::int64_t GetVectorIndex(std::int64_t pointIndex) const override { return m_vectors.GetIndex(pointIndex); }

private:
    void RecordUndoGroup(int group);
    void RecordGpsUndoGroup(int group, int kind);
    /// Undo and redo of a record of the kinds 34 to 36 (KxGeoFacadeGps.cpp).
    int ReplayGpsUndo(tagUNDORECORD& record, bool undo);
    /// The mean GNSS baseline of the GNSS data; 1 when found.
    int GetGpsBaseline(const QString& from, const QString& to, double xyz[3], int local, int withGeoid) const;
    /// The baselines of the GNSS data as the traverse search reads observations: one station per name at either
    /// end of a baseline, each baseline a target of both its ends with distance, direction and height difference.
    /// Null without GNSS data.
    std::unique_ptr<KxObsData> GnssLegs() const;
    /// Adds the legs of GnssLegs to `legs` as stations.
    void AppendGnssLegs(KxObsData& legs) const;
    /// Kind 9: three records per GNSS baseline between network points.
    std::int64_t LoadGpsNetObs(std::vector<KxNetObs>& table, const KxNetObsLoad& load, KxFeedback& feedback);
    /// The project's network, null when it has none.
    const KxNet* GetNet() const;
    /// Reads both values from the settings once.
    void LoadEarthParams() const;
    /// Both values from the reference system, else from the settings.
    void RefreshEarthParams() const;
    void SaveEarthRadius(double radius) const;
    void SaveRefraction(double refraction) const;
    /// The store reduces with the current values (the reference system's may have changed since).
    void PassEarthParams();

    KxProject& m_project;
    KxProjectObsPoints m_points;
    KxObsUndoLog m_undo;
    std::unique_ptr<KxObsData> m_obs;
    KxGpsDataUndo m_gpsUndo;
    std::unique_ptr<KxGpsData> m_gps;
    KxPointCategories m_categories;
    std::unique_ptr<KxObsData> m_ranking; ///< observations and GNSS legs while the categories hold GNSS data
    KxDisplacementVectors m_vectors;
    KxFeedback* m_feedback = nullptr;
    mutable double m_earthRadius = 6371000.0;
    mutable double m_refraction = 0.13;
    mutable bool m_paramsLoaded = false;

    // ---- Display options of the observations (KxGeoFacadeView.cpp) ---------------------------------------
public:
    /// The view and sheet options of the observations, read from the user's settings when first asked.
    KxObsViewOptions& GetViewOptions();
    /// The view kinds (1 to 5) and the as-observed switch.
    void SetViewShow(const KxObsViewOptions::Flags& flags, int showObs) { m_viewOptions.SetViewShow(flags, showObs); }
    int GetViewShow(KxObsViewOptions::Flags& flags) { return GetViewOptions().GetViewShow(flags); }
    /// The five colours as stored in the settings now (0x00BBGGRR).
    static KxObsViewOptions::Colors GetViewColors();
    /// The description of a sheet drawing of the observations (21254 to 21256) with the counts of stations.
    QString GetDrawInfo() const override;
    /// Draws the view kinds 1 to 4 (KxObsViewDrawing) in colour 1 through the view's contrast, names in "Arial" of
    /// 8 points times the text scale, polar points left out unless SHOWPOLAR, then with view kind 5 the GNSS
    /// baselines in colour 5 (KxGpsData::Draw, from the stations' WGS positions when shown as observed); nothing
    /// when every view kind is off.
    int Draw(const ObsView& view) override;
    /// Asks the view options (KxObsViewDecision) and takes them when confirmed; 1 then, else 0.
    int SetViewColors(std::uint32_t background, KxFeedback& feedback) override;
    std::vector<std::vector<std::int64_t>> FindLoops(std::int64_t nodes, const std::vector<std::int64_t>& from,
                                                     const std::vector<std::int64_t>& to,
                                                     const std::vector<std::int64_t>& fixed) const override;

private:
    int DrawObservations(const ObsView& view, unsigned bits, bool names, const QRectF& clip);
    int DrawBaselines(const ObsView& view, const QFont& font, bool names, const QRectF& clip);
    /// Read from the settings whenever asked (also by the plan dialog's summary through the const face).
    mutable KxObsViewOptions m_viewOptions;

    // ---- Drawing sheets that follow the project's points (KxGeoFacadeSheets.cpp) -------------------------
public:
    /// Carries the sheet's elements by the transformation (KxTransSheet, with undo); 1.
    int TransformSheet(KxSheetFace& sheet, const KxTransformation& transformation) override;
    /// The sheet transformation dialog (mode 0 datum, 1 parameters) through a decision of `feedback`, reading and
    /// storing the sheet's reference system; 1 when it ran, 0 when cancelled or not shown.
    int TransDrawSheet(KxSheetFace& sheet, int mode, KxFeedback& feedback) override;

    // ---- Normal-height parameters chosen in their dialog (KxGeoFacadeOrtho.cpp) ---------------------------
public:
    /// Runs the parameter dialog of the normal-height reduction on the held observations; the attribute index on
    /// OK, else -1. The user-interface library installs it.
    using OrthoChooser = int (*)(KxGeoFacade& geo, KxObsOrtho::Params& params);
    static void SetOrthoChooser(OrthoChooser chooser);
    int GetOrthoParameters(double coefficients[4], std::int64_t* gravityType) override;

    // ---- Drawing the observations into drawing sheets (KxGeoFacadeObsSheet.cpp) ---------------------------
public:
    /// The sheet kinds through KxObsDrawDecision ("Messwerte"); on confirmation they are taken and info gets
    /// GetDrawInfo; 1 then, else 0.
    int QueryObsDraw(QString& info, const QPoint& at, KxFeedback& feedback) override;
    /// The sheet kinds 1 to 4 (KxObsSheetDrawing) on LAYER1 of "DrawObs" with the layer's pen, arrows of SIZE1 and
    /// names of SIZE2 (times 0.1) over the first half of the progress; 1 without observations or kinds. GNSS
    /// vectors are not drawn (no GNSS store).
    int DrawObs(KxDrawBase& sheet, const NamePlaces& places, double progressStart, double progressRange,
                KxFeedback& feedback) override;

    // ---- Positions of the stations (KxGeoFacadePositions.cpp) ---------------------------------------------
    // The stations keep the positions computed for them until the list of the observations changes, the project
    // reports a change of its points, or InvalidatePos.
public:
    /// What 0 both stores, 2 the observations, 3 the GNSS data; other values nothing. The observations with
    /// rebuild: the stations bind their names to the points and are placed for plan, then for height, those that
    /// cannot place themselves chained onto the known points and the approximate points of the GNSS data
    /// (KxStationChaining); without: the store is asked with 0 (each station keeps a valid position or places
    /// itself, up to the first that cannot). The GNSS data with rebuild: the stations bind their names and are
    /// positioned anew, a WGS network placing those that cannot place themselves; without: each keeps its position
    /// or takes its point's. 1 when every station of the stores handled has a plan position; 0 when one has none
    /// or the stores handled hold no station.
    int Reposition(int rebuild, unsigned what) override;
    /// Both stores forget the positions of their stations.
    void InvalidatePos() override;
    /// The stations with the positions last computed for plan; empty while none are (the list changed since).
    const std::vector<KxObsStation>& GetPositionedStations() const;

private:
    /// The store's positioning (position bits of KxObsStation::Reposition): every station is asked in list order;
    /// with what 0 the first that cannot place itself ends it. Plan bits mark the store positioned. True when
    /// every station asked has a plan position.
    bool PositionStations(unsigned what);
    /// The parts of Reposition: -1 when the store holds no station, else 1 when every station has a plan position.
    int RepositionObs(int rebuild);
    int RepositionGps(int rebuild);
    void InvalidateObsPos();

    std::vector<KxObsStation> m_placed;

    // ---- WGS point files (KxGeoFacadeWgs.cpp) ----------------------------------------------------------------
public:
    /// KxWgsPointFiles::Load over the project with the application's file types; remembers the file.
    int LoadWgsFile(int mode, KxFeedback& feedback) override;
    /// KxWgsPointFiles::Save, the file proposed from the last one.
    int SaveWgsFile(int mode, KxFeedback& feedback) override;
    /// The transformations of DXF and point files (KxGeoFacadeFileTrans.cpp): their dialogs through a decision of
    /// `feedback`; 1 when it ran, 0 when cancelled or not shown.
    int TransDxfFile(int byParameters, KxFeedback& feedback) override;
    int TransPointFile(int byParameters, KxFeedback& feedback) override;
    /// The WGS point file last loaded or saved.
    const QString& GetWgsFileName() const { return m_wgsFileName; }

private:
    QString m_wgsFileName;

    // ---- The category table through the project's face ------------------------------------------------------
public:
    QString GetPointName(std::int64_t index) const override { return m_categories.GetPointName(index); }
    std::int64_t GetPointIndex(const QString& name) const override { return m_categories.GetPointIndex(name); }
    int GetPointCategory(std::int64_t index, QString* text) const override
    {
        QString name;
        const int category = m_categories.GetPointCategory(index, name);
        if (text) *text = name;
        return category;
    }
    std::int64_t GetNetworkCount() const override { return m_categories.GetNetworkCount(); }
    std::int64_t GetPointNetwork(std::int64_t index) const override { return m_categories.GetPointNetwork(index); }
    int GetPointNode(std::int64_t index) const override { return m_categories.GetPointNode(index); }

    // ---- Object types ----------------------------------------------------------------------------------
public:
    /// Binds the object infos of the held observations to the application's object types again.
    void UpdateObjTypePointers() override;

    // ---- The change of the project's reference system ---------------------------------------------------
public:
    /// The datum transformation dialog (a KxTransDatumDecision through the feedback) from the project's system:
    /// the target the user defined with the height mode, the shift in micrometres and the report switch. Null
    /// without points or when cancelled.
    std::unique_ptr<KxDatum> TransDatum(KxProject& project, int kind, int* heightMode, int* heightShift, int* report,
                                        KxFeedback& feedback) override;
    int HasTransDatumDialog() const override { return 1; }

    // ---- Levelling data (KxGeoFacadeNiv.cpp) -------------------------------------------------------------------
public:
    /// KxObsLevelLoad::Load over the project's levelling data: the new stations united and (when the data asks)
    /// compared forward and backward into the list, the observations shown and positioned, the project named
    /// after the levelling file.
    int LoadNivData(KxFeedback& feedback) override;
    /// "Save first" before a load replaces the held observations: they are saved into their observation file;
    /// false (the load stops) when they have none.
    bool SaveHeldObs(KxFeedback& feedback);
};
