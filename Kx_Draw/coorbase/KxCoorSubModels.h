#pragma once
// KxCoorSubModels: the sub-models of the project database and their tasks: the computing parts by kind (terrain
// model, alignments, profiles, 3D objects, geodetic data, network, user extension) in small steps, their loading,
// saving and lists, the back scenes (drawings in world coordinates shown behind the project) and the task
// notifications to the main frame.
// The parts in small steps answer as for an empty part while the part does not exist. The parts' own loading and
// saving (their dialogs ask for the file) and lists answer 0 without the part, except that a load makes it. A
// terrain model or network loaded gives every point a visible presentation entry (its user slot 0); a network
// loaded needs unique point names and drops a local system's GNSS placement.
// It works on the store's computing parts, back scenes and back-scene mark, reads its points, activation, reference
// system and the terrain model's view settings of the project file, uses the presentation table, selection and
// display parts, and is handed what it needs of the rest of the database.

#include "api/KxCoorFacade.h"
#include "coorbase/KxCoorPartsFwd.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxes;
class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxDtm;
class KxFeedback;
class KxGeo;
class KxNet;
class KxObjects3D;
class KxPointArray;
class KxProfiles;
class KxProject;
class KxUser;

class KxCoorSubModels
{
public:
    using Scenes = std::vector<std::unique_ptr<KxDrawSheet>>;
    /// The members of the project's store the sub-models work on and read.
    struct State
    {
        std::array<std::unique_ptr<KxCoorFacade>, KxCoorFacade::kKindCount>& facades;
        Scenes& backScenes;
        int& backSceneModified;
        const std::unique_ptr<KxPointArray>& points;
        const std::int64_t& active;
        const int& activeKind;
        const std::unique_ptr<KxDatum>& datum;
        /// The terrain model's view settings as the project file read them.
        const QStringList& dtmViewLines;
        /// The project's services: the encoding of the files written.
        KxCoreServices* const& app;
    };
    /// The parts of the database the sub-models use.
    struct Parts
    {
        KxCoorObjTypes& objTypes;
        KxCoorDisplay& display;
    };
    /// What the sub-models ask of the rest of the database.
    struct Calls
    {
        std::function<void()> clearActivated;
        std::function<void(unsigned, std::int64_t)> activateItem;
        std::function<void(int)> lockView;
        /// The project's name (KxProject::GetName).
        std::function<QString(int)> name;
        /// KxProject::NeedUniquePointNames.
        std::function<int(KxFeedback&)> needUniquePointNames;
        /// The project's precision from the application (KxCoorBase::UpdateParameters(0)).
        std::function<void()> takePrecision;
        /// The interactive load of back scenes (empty when nothing was loaded or no loader is installed).
        std::function<Scenes(KxFeedback&)> loadScenes;
    };

    /// project: the database's face, handed to the makers of the parts.
    KxCoorSubModels(KxProject& project, State state, Parts parts, Calls calls);
    KxCoorSubModels(const KxCoorSubModels&) = delete;
    KxCoorSubModels& operator=(const KxCoorSubModels&) = delete;

    /// The part of the kind; made by its maker with create when missing.
    KxCoorFacade* FacadeOf(KxCoorFacadeKind kind, int create);
    /// Puts a part in place; the previous part of that kind is freed.
    void SetFacade(KxCoorFacadeKind kind, std::unique_ptr<KxCoorFacade> facade);
    /// FacadeOf as the part's class, or null.
    template <class Part> Part* FacadeAs(KxCoorFacadeKind kind, int create = 0)
    {
        return dynamic_cast<Part*>(FacadeOf(kind, create));
    }

    /// The part of the kind; with create one is made by the maker its library installed (null without).
    KxDtm* GetDtm(int create = 0);
    KxAxes* GetAxes(int create = 0);
    /// With create the alignments are made first when there are none.
    KxProfiles* GetProfiles(int create = 0);
    KxObjects3D* GetObjects3D(int create = 0);
    KxGeo* GetGeo(int create = 0);
    KxNet* GetNet(int create = 0);
    std::int64_t GetAxisCount();
    /// The index of the alignment of the name; -1 when there is none.
    std::int64_t GetAxisIndex(const QString& name);
    /// The index of the active alignment; -1 when no alignment is active.
    std::int64_t GetActiveAxis();
    /// The active alignment, else the only one; -1 when neither.
    std::int64_t GetAxis();
    /// 1 when the alignment of the index has vertical elements.
    int HasAxisGradient(std::int64_t index);
    /// Makes the alignment of the index the active item (the activation cleared first); 0, nothing changed, for an
    /// index outside the alignments.
    int ActivateAxis(std::int64_t index);
    /// The geodetic part forgets the positions it computed from the points (after they moved or changed validity).
    void ForgetGeoPositions();
    /// Deletes the active alignment (the activation cleared first); 0 without one.
    int DeleteAxis(int undo);
    /// Deletes the vertical elements of the alignment a task works on (GetAxis), which must have some, and
    /// activates it again; 0 otherwise.
    int DeleteAxisGradient();
    /// The gradient editor on the current alignment; 1 when it ended with OK.
    int EditAxisGradient();
    /// Reverses the active alignment; 0 without one.
    int ReverseAxis(int undo);
    /// 1 when no two alignments share a name; otherwise the user is told (11411) and the result is 0.
    int NeedUniqueAxisNames(KxFeedback& feedback);
    /// The number of profiles, with the road surfaces when withSurfaces is set.
    std::int64_t GetProfileCount(int withSurfaces);
    std::int64_t GetSurfaceCount();
    /// Makes the profile of the index active (no test of the index); the active index as it was without
    /// profiles, else the index.
    std::int64_t ActivateProfile(std::int64_t index);
    /// The active profile's index; -1 when no profile is active.
    std::int64_t GetActiveProfile();
    std::int64_t GetObject3DCount();
    /// ActivateProfile for the 3D objects.
    std::int64_t ActivateObject3D(std::int64_t index);
    std::int64_t GetActiveObject3D();
    /// The type of the active 3D object (1 spatial line ... 5 sphere); 0 without.
    int GetActiveO3Dtype();
    /// 1 when the geodetic data hold data of the kind (2 polar observations, 3 GNSS data).
    int HasObsType(int kind);
    int IsValidDtm();
    int IsValidNet();
    /// 1 height, 2 plane, 3 spatial network; 0 without.
    int GetNetType();
    /// The number of error ellipses of the network.
    std::int64_t GetEllipsCount();
    /// The user extension, null unless a user library installed its maker.
    KxUser* GetUser(int create = 0);
    int LoadDtm(KxFeedback& feedback);
    int SaveDtm(KxFeedback& feedback);
    int ListDtm(KxFeedback& feedback);
    int ListDtmArea();
    int ListDtmSlopes(KxFeedback& feedback);
    int LoadAxes(KxFeedback& feedback);
    int SaveAxes(KxFeedback& feedback);
    int LoadProfiles(KxFeedback& feedback);
    int SaveProfiles(KxFeedback& feedback);
    int LoadObjects3D(KxFeedback& feedback);
    int SaveObjects3D(KxFeedback& feedback);
    int LoadNetwork(KxFeedback& feedback);
    int SaveNetwork(KxFeedback& feedback);
    /// The name of the reference system (its definition up to the first "|"); empty without one.
    QString GetRefSysName() const;
    /// Appends the sheets of the back-scene file, turned into world coordinates; 0 when the file cannot be
    /// read, a sheet's start record cannot be read (noted with its line) or the loading was cancelled (nothing
    /// appended then).
    int LoadBackScene(const QString& path, KxFeedback& progress);
    /// Appends the sheets of the back-scene file, turned into world coordinates, to `scenes`, over the layers of
    /// the services; 0 as LoadBackScene.
    static int ReadBackScenes(const QString& path, KxFeedback& progress, Scenes& scenes, KxCoreServices& services);
    /// Loads back scenes interactively and appends the first sheet loaded to `scenes` (the back-scene dialogs pass
    /// their working array); a sheet whose extent does not overlap the project's is announced (string 11415). The
    /// back-scene item is shown and the back scenes count as modified. 0 when nothing was loaded.
    int LoadBackScene(Scenes& scenes, KxFeedback& feedback);
    /// Writes every back scene (numbered 1, 2, ... in array order) into the file; 0 when the file cannot be
    /// opened, a sheet cannot be written or the progress is cancelled.
    int SaveBackScene(const QString& path, KxFeedback* progress, int archive);
    /// Deletes every back scene; always 1.
    int RemoveScene();
    /// 1 when a back scene holds raster images.
    int HasBackSceneImages() const;
    /// Undoes (undo 1) or redoes (0) the last edit of every back scene; always 1.
    int UndoBackScenes(int undo);
    /// Tell the main frame that the task of the command starts or ends.
    void StartTask(unsigned commandId);
    void EndTask(unsigned commandId);

private:
    KxProject& m_project;
    State m_state;
    Parts m_parts;
    Calls m_calls;

    /// Hands the view settings read from the project file to the terrain model.
    void ApplyDtmViewLines();
    /// After a terrain model or network was loaded: every point gets the presentation entry of its object type
    /// (made when missing) in user slot 0, and the entry is shown; the walk ends at an entry that cannot be made.
    void ShowTypesOfLoadedPoints();
};
