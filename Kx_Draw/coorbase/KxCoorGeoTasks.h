#pragma once
// KxCoorGeoTasks: the tasks of the project database that reach beyond its points: the geodetic part's loads,
// saves and file transformations, the second open project with the point comparison, the lists of equal points
// and the parameters of the curved terrain surface.
// Each of the geodetic part's loads, saves and file transformations makes the part first (NeedUnitedStations and
// GetVectorCount do not) and answers the part's result: 1 done, 0 cancelled or failed (also without the part), -1
// when the part does not offer it.
// It reads the point count of the project's store and uses the point access and the project undo; what it needs of
// the rest of the database (the geodetic part, the precision hand-over, the task marks, the comparison dialog's
// decision and the list link's run for this database) it is handed.

#include "coorbase/KxCoorPartsFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxComparePtDecision;
class KxCoorBase;
class KxEqualListLink;
class KxFeedback;
class KxGeo;
class KxProject;

class KxCoorGeoTasks
{
public:
    /// The members of the project's store and the parts of the database the tasks read and use.
    struct Reads
    {
        /// The visible point count (KxProject::GetPointCount).
        const std::int64_t& pointCount;
        const KxCoorPointAccess& access;
        KxCoorProjectUndo& undo;
        /// The geodetic part and the task notifications.
        KxCoorSubModels& subModels;
    };
    /// What the tasks ask of the rest of the database.
    struct Calls
    {
        /// The precision mode between project and application (direction as KxCoorBase::UpdateParameters).
        std::function<void(int)> updateParameters;
        /// The comparison dialog's decision over this database (geodetic part, pairing slot, renaming allowed).
        std::function<std::unique_ptr<KxComparePtDecision>(KxGeo*, int, int)> comparison;
        /// The list link's report over this database (positions as KxEqualListLink::ListEqualPoints).
        std::function<int(KxEqualListLink&, int, KxFeedback&)> listEqualPoints;
    };

    /// self: the database's own face, only to tell it from the other open projects.
    KxCoorGeoTasks(const KxProject* self, Reads reads, Calls calls);
    KxCoorGeoTasks(const KxCoorGeoTasks&) = delete;
    KxCoorGeoTasks& operator=(const KxCoorGeoTasks&) = delete;

    /// The open projects in document order, as the program's document layer lists them.
    using OpenProjectsLister = std::vector<KxCoorBase*> (*)();
    /// The program installs its lister at start and removes it (null) at its end; without one no other project
    /// is open.
    static void SetOpenProjectsLister(OpenProjectsLister lister);
    static std::vector<KxCoorBase*> GetOpenProjects();
    /// Whether another open project fits the task: kind 1 one with points, 2, 3, 4 one with a height, plan or
    /// spatial network; every other kind (0, 5 among them) fits without looking. Otherwise message 11369 with
    /// the kind's part of 11368 and 0.
    int NeedSecondDatabase(int kind, KxFeedback& feedback);
    /// Compares the points with those of another open project (KxComparePtDecision, task 34316); with undo the
    /// new names the comparison gave form an undo record of kind 8. 1 when points were renamed.
    int ComparePoints(int undo, KxFeedback& feedback);
    /// The points whose names occur more than once, group by group, into the list file, shown; 0 without such
    /// names or when the tasks' link is not installed, else 1 when the list was written.
    int ListEqualNames(KxFeedback& feedback);
    /// The points within a tolerance of each other (asked through the feedback), group by group, into the list
    /// file, shown; 0 without points, on cancel or when none were found.
    int ListEqualPos(KxFeedback& feedback);
    int LoadPolar(KxFeedback& feedback);
    int LoadGps(KxFeedback& feedback);
    int LoadRawData(KxFeedback& feedback);
    int LoadNivData(KxFeedback& feedback);
    int SaveRawDataToNxo(KxFeedback& feedback);
    int SaveNivDataToNxo(KxFeedback& feedback);
    /// The saves take the precision of the application first (UpdateParameters with 0).
    int SavePolar(KxFeedback& feedback);
    int SaveGps(KxFeedback& feedback);
    /// 1 without the geodetic part.
    int NeedUnitedStations(KxFeedback& feedback);
    /// The number of displacement vectors; 0 without the geodetic part.
    std::int64_t GetVectorCount();
    /// byParameters 0: between reference systems, 1: by transformation parameters.
    int TransDxfFile(int byParameters, KxFeedback& feedback);
    int TransPointFile(int byParameters, KxFeedback& feedback);

private:
    const KxProject* m_self;
    Reads m_reads;
    Calls m_calls;
};
