#pragma once
// KxCoorDatumChange: the reference system of the project database and its change: defining it by the user,
// converting the points and arcs into another system (heights kept, converted or shifted by metres), the record
// that lets the undo replay a change, the list of a change and what follows it (profiles, alignments, 3D
// objects, back scenes, each by the local transformation at its own position).
// It works on the store's reference system and back-scene mark and reads its points, polylines, back scenes and
// services; it uses the point access, line table, selection, display and undo parts, and what it needs of the rest
// of the database (the point store, the project's name and parts, the shift questions of the bulk changes) it is
// handed.

#include "coorbase/KxCoorPartsFwd.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorLine;
class KxCoorUndo;
class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxFeedback;
class KxGeo;
class KxPointArray;
class KxProject;
class KxTransformation;
class QPoint;
struct KxDatumChangeRecord;

class KxCoorDatumChange
{
public:
    /// The members of the project's store the change works on and reads.
    struct State
    {
        std::unique_ptr<KxDatum>& datum;
        int& backSceneModified;
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxCoorLine*>& lines;
        const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes;
        KxCoreServices* const& app;
    };
    /// The parts of the database the change uses.
    struct Parts
    {
        const KxCoorPointAccess& access;
        KxCoorLineTable& lines;
        KxCoorSelection& selection;
        KxCoorDisplay& display;
        KxCoorProjectUndo& undo;
        KxCoorSubModels& subModels;
    };
    /// What the change asks of the rest of the database.
    struct Calls
    {
        /// The point store, made when there is none.
        std::function<KxPointArray*()> pointArray;
        /// The project's name (KxProject::GetName).
        std::function<QString(int)> name;
        /// The shift questions and steps of the bulk changes (KxCoorBulkChanges).
        std::function<void(KxFeedback&)> careOfBigShift;
        std::function<void(KxFeedback&)> offerToRemoveReducedNetwork;
        std::function<int(KxFeedback&)> askBackScenesQuestion;
        std::function<void(KxDrawSheet&, const KxTransformation&, KxGeo&, KxFeedback&)> transformBackScene;
        std::function<bool(const KxTransformation&)> isFarShift;
    };

    /// project: the database's face, handed to a new reference system and to the geodetic part's dialog as their
    /// project.
    KxCoorDatumChange(KxProject* project, State state, Parts parts, Calls calls);
    KxCoorDatumChange(const KxCoorDatumChange&) = delete;
    KxCoorDatumChange& operator=(const KxCoorDatumChange&) = delete;

    /// The reference system; with create a new, undefined one is made when there is none.
    KxDatum* GetDatum(int create);
    /// The reference system; with create and none a new one is made and defined by the user (KxDatum::Query with
    /// the key as title, mode 0, pages 15, first page 1); a confirmed definition switches the geoid display off.
    /// The new system stays when the definition is cancelled (then undefined).
    KxDatum* GetDatum(int create, const QString& key, const QPoint* position, KxFeedback& feedback);

    /// Puts the reference system in place; the previous one goes to the caller.
    std::unique_ptr<KxDatum> SetDatum(std::unique_ptr<KxDatum> datum);
    /// Converts every point with a position from the project's reference system into the target one (grid to
    /// WGS84 and on into the target grid; a point without height at the site level, its height left unset),
    /// scales the polylines' arcs for the change and makes the target the project's system. The previous system
    /// is returned; with undo it goes to a record of kind 6 instead, whose replay changes back. Nothing changes
    /// and the target comes back when either system is incomplete or a point cannot be converted.
    std::unique_ptr<KxDatum> TransDatum(std::unique_ptr<KxDatum> target, int undo);
    /// The user's change of the project's reference system (zone 1: a change of zone) through the geodetic
    /// part's dialog: a valid network is emptied (it may ask) and invalidated, the alignments, their heights, the
    /// 3D objects and their heights and the back scenes are offered (any cancel changes nothing), then profiles,
    /// alignments, 3D objects and back scenes follow, each by the local transformation at its own position, and
    /// the points and arcs change as above - all in one undo group with undo. 1 when the system was changed.
    int TransDatum(int zone, int undo, KxFeedback& feedback);
    /// Puts back the positions and radii before (undo) or after the change of the record and swaps the record's
    /// reference system with the project's.
    void ReplayDatumChange(KxDatumChangeRecord& change, int undo);
    /// The reference system a task needs, defined by the user on "Ja": kind 0 a complete one (question 11372,
    /// asked again after each definition that leaves none, until "Nein"); kind 7 one that is local or can reduce
    /// (asked once); kind 1 a complete UTM system of the USA (question 11373 once, the projection preset to UTM).
    /// Other kinds: TRUE.
    int NeedDatum(int kind, KxFeedback& feedback);
    /// Defines or redefines the reference system by the user (pages 15, first page 1). A valid result switches the
    /// geoid display off and is written into the list file (title string 11417 with the project's name); 1 then,
    /// 0 when cancelled or not valid.
    int SetDatum(const QString& key, const QPoint* position, KxFeedback& feedback);
    /// As SetDatum with the sheet's pages and first page (15 and 1 when the system is made first).
    int QueryDatum(const QString& key, const QPoint* position, unsigned pageFlags, unsigned initialPage,
                   KxFeedback& feedback);

    /// Whether the alignments (1) and in which mode the 3D objects (1, 2) follow a plane transformation of all
    /// points far beyond the project (asked only then); false on a cancel.
    bool AskTransformFollowers(const KxTransformation& transformation, int* axes, int* objects, KxFeedback& feedback);
    /// The alignments, then the 3D objects in the mode, carried by the transformation with undo; false on a
    /// failure.
    bool TransformFollowers(const KxTransformation& transformation, int axes, int objects);

private:
    KxProject* m_project;
    State m_state;
    Parts m_parts;
    Calls m_calls;
    /// Height modes of a change of the reference system.
    static constexpr int kDatumHeightsKept = 0;
    static constexpr int kDatumHeightsConverted = 1;
    static constexpr int kDatumFixedShift = 2;
    /// Converts the grid position (x, y, z in place) from the source into the target system through WGS84; false
    /// outside either grid.
    static bool ConvertDatumPosition(const KxDatum& source, const KxDatum& target, double p[3]);
    /// Converts every point with a position into the target system (before and after into the record); false
    /// when a point cannot be converted.
    bool ConvertPointsToDatum(const KxDatum& target, int heightMode, double heightShift, KxDatumChangeRecord& change);
    /// The points and arcs into the target system (heights by the mode: 0 kept, 2 shifted by the amount in m,
    /// otherwise converted), the record into the memory when given; false, nothing changed, when a point cannot
    /// be converted. The target then stays with the caller. With report the change is listed (the systems and
    /// every point before and after); the previous system's geoid lets its loaded model go.
    bool ChangeDatum(std::unique_ptr<KxDatum>& target, int heightMode, double heightShift, KxCoorUndo* memory,
                     int report);
    /// The list of a change of the points into the target (heights by the mode, shift in m).
    void ReportDatumChange(KxDatum& target, int heightMode, double heightShift, const KxDatumChangeRecord& change);
    /// After a change that failed: the points that cannot be converted into the target are counted, the user is
    /// told (23574) and, on "Ja", they become the point selection. The number of such points.
    std::int64_t OfferUnconvertedPoints(const KxDatum& target, KxFeedback& feedback);
    /// What follows the user's change of the reference system, as answered; cancelled on any cancel.
    struct DatumFollowers
    {
        bool cancelled = false;
        bool axes = false;
        bool axisLevels = false;
        int objects = 0;
        bool objectLevels = false;
        bool scenes = false;
    };
    DatumFollowers AskDatumFollowers(int heightMode, KxFeedback& feedback);
    /// The affine map that the change from the source into the target system is near the plan position (m, at the
    /// source's site level); false outside either grid.
    static bool LocalDatumTransformation(const KxDatum& source, const KxDatum& target, const double position[2],
                                         KxTransformation& transformation);
    /// The height shift (m) of the change at the plan position by the height mode: 0 for heights kept, the fixed
    /// shift for mode 2, otherwise the change of a height at the source's site level.
    static double DatumLevelShift(const KxDatum& source, const KxDatum& target, const double position[2],
                                  int heightMode, double heightShift);
    /// Carries profiles, alignments, 3D objects and back scenes from the source into the target system; false when
    /// an alignment or a 3D object cannot be transformed.
    bool CarryFollowersToDatum(const KxDatum& source, const KxDatum& target, const DatumFollowers& followers,
                               int heightMode, double heightShift, KxCoorUndo* memory, KxFeedback& feedback);
    /// Switches the geoid display (item kind 19) off after the reference system changed.
    void SwitchGeoidOff();
    /// The definition of QueryDatum; a system made first is defined at createAt with pages 15 and page 1.
    int DefineDatum(const QString& key, const QPoint* position, const QPoint* createAt, unsigned pageFlags,
                    unsigned initialPage, KxFeedback& feedback);
};
