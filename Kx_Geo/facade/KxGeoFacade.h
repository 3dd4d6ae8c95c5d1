#pragma once
// KxGeoFacade: the geodetic part of one project - it owns the project's observation store (made on first need,
// freed with the project's contents), keeps the earth radius and refraction of its reductions, forwards the
// project's and the network's requests to the store and starts the geodetic task dialogs. The project reaches it
// through its face KxGeo (Kx_Draw/api); the facade reaches the project through KxProject.
//
// Data kinds of HasData and the station members: 2 terrestrial observations, 3 GNSS data (no GNSS store yet:
// always empty), 4 height differences. Observation kinds are those of the network records (3 to 9).
// The task dialogs are made by a dialog family that a user-interface library installs (SetDialogFamily); the
// facade checks each task's preconditions first.

#include "api/KxGeo.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"

#include <QStringList>
#include <memory>

class KxProject;

class KxGeoFacade : public KxGeo
{
public:
    /// The module tag of the facade's messages.
    static const QString& Module();
    /// The maker of the part for a project.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
    /// The task dialogs by function name, from the user interface; null: none (tasks are not available).
    using DialogFamily = KxTaskDialog* (*)(KxTaskCall& call, KxGeoFacade& geo);
    static void SetDialogFamily(DialogFamily family);

    explicit KxGeoFacade(KxProject& project);
    ~KxGeoFacade() override;

    KxProject& GetProject() const { return m_project; }
    /// The observation store; with create one is made when there is none.
    KxObsData* GetObsData(int create);
    const KxObsData* GetObsData() const { return m_obs.get(); }
    /// The undo records of the observations (kinds 30 to 33).
    KxObsUndoLog& GetUndo() { return m_undo; }
    /// Deletes the stores; returns 1.
    int DeleteContents();

    // ---- The project's face ------------------------------------------------------------------------------

    int HasData(int kind) const override;
    int HasObsType(int kind) const override;
    int GetModified() const override;
    int IsEmpty() const override;
    KxTaskDialog* RunTask(KxTaskCall& call) override;

    void SetModified(int modified) override;
    void SetFileName(const QString& path) override;
    /// Kinds 2 and 3: whether two stations of that store share a name.
    int HasEqualStations(int kind) const;
    /// Kind 2 or 3: the station count; -1 for other kinds.
    std::int64_t GetStationCount(int kind) const;
    struct StationInfo
    {
        QString name;              ///< without leading blanks
        std::int64_t targets = 0;
    };
    /// Kind 2 or 3: the station's name and target count, empty at or beyond the count; none for other kinds.
    std::optional<StationInfo> GetStation(std::int64_t index, int kind) const;
    /// 1 when some station that observed the named point has a height difference to it.
    int HasHeight(const QString& name) const;
    /// The heights of the store (levelled in counts[1], the others in counts[0]); the store is made.
    std::int64_t CountHeights(std::int64_t counts[2]);

    // ---- Files -------------------------------------------------------------------------------------------

    int CheckObsLoad(KxFeedback& feedback);
    /// Asked to save the held observations first, they are saved into the observation file they came from.
    int LoadObs(const QString& path, int fileType, KxFeedback& feedback) override;
    int LoadObsFile(const QString& path, KxFeedback& feedback);
    /// 1 without a store (nothing to save).
    int CheckObsSave() const;
    int SaveObs(const QString& path, int fileType, KxFeedback& feedback) override;
    int SaveObsFile(const QString& path, int fileType, KxFeedback& feedback);

    // ---- Points and measured values -------------------------------------------------------------------

    int UpdateNames(int report, KxFeedback& feedback);
    void UpdatePoints(std::int64_t index, std::int64_t delta);
    void DeletePoints(const QList<std::int64_t>& indices, int undo);
    void AssignPoints();
    std::int64_t CountStations(const QList<std::int64_t>& indices) const;
    QList<KxObsPairQuery::Found> GetHzDist(const QString& from, const QString& to, int mode) const;
    QList<KxObsPairQuery::Found> GetHeight(const QString& from, const QString& to, int mode) const;
    /// The mean sight length of levelling between the points (mode 3).
    KxObsPairQuery::Mean GetRoughDist(const QString& from, const QString& to) const;
    /// The network records of one kind; kind 9 (GNSS baselines) gives 0 without a GNSS store.
    std::int64_t LoadNetObs(unsigned kind, KxObsTable& table, const KxNetObsSetup& setup, KxFeedback& feedback);
    /// Adds a station the user entered: values the project holds already (distances and height differences
    /// between the same points, directions to pairs already observed) are dropped; a station with nothing left is
    /// not added. Targets without standard deviations take the default ones. True when it was added.
    bool AddUserStation(KxObsStationRecord station, bool withUndo);
    /// "The observation ... is not available" for the kind between the two points.
    static void NotifyNotFound(unsigned kind, const QString& from, const QString& to, KxFeedback& feedback);

    double GetEarthRadius() const { return m_earthRadius; }
    double GetRefraction() const { return m_refraction; }
    void SetEarthParams(double radius, double refraction);

private:
    KxProject& m_project;
    KxProjectObsPoints m_points;
    KxObsUndoLog m_undo;
    std::unique_ptr<KxObsData> m_obs;
    double m_earthRadius = 6371000.0;
    double m_refraction = 0.13;
};
