#pragma once
// KxNetFacade: the network adjustment of one project as the project and the other libraries see it. It owns the
// project's network (KxNetwork, made by LoadFile, MergeFile, Setup, CreatePlan or SetNetwork), answers the project's
// face, forwards the user's edits of the observation table with the project's undo memory when asked to log them,
// and replays those records (kinds 40 to 45) when the project undoes or redoes them.
//
// Sources: KxNetFacade.cpp (lifecycle, state, edits), KxNetFacadeFiles.cpp (pre-reading, loading, merging and
// saving ".N" files, discarding the network), KxNetFacadeObs.cpp (the observation services of the geodetic library),
// KxNetFacadeSetup.cpp (set-up, planning and the undo records 40 and 45); the dialogs of its file and title decisions
// are in ui/KxNetFacadeDialogs.cpp.
//
// The observation services answer only while the network is an observed one; they read the table through its
// point-pair index, so a query never walks the whole table. Angles in gon, lengths in metres.
//
// UI thread only.

#include "api/KxNet.h"
#include "display/KxNetView.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxNetwork;
class KxPointArray;
class KxProject;
class KxReports;
class KxUndoMemory;
struct KxDesignStation;
struct KxNetObs;

class KxNetFacade : public KxNet
{
public:
    /// The undo record kinds of a network: 40 set-up, 41 to 44 the table edits, 45 distance scaling.
    static constexpr int kUndoKinds[6] = {40, 41, 42, 43, 44, 45};

    explicit KxNetFacade(KxProject& project);
    /// Frees the network and clears the network flags of the project's points.
    ~KxNetFacade() override;

    /// The maker the project calls for its network part.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
    /// The task dialogs are made by a family the user interface installs; without one no task is offered.
    using DialogFamily = KxTaskDialog* (*)(KxTaskCall& call, KxNetFacade& net);
    static void SetDialogFamily(DialogFamily family);
    /// "RunAdjustDialog": the adjustment wizard of the network's kind, none unless the network is valid;
    /// "FactorSigmas": the modal dialog of the standard-error multipliers, result 1 when it ended with OK;
    /// "RunEditObsDialog": the observation editor; "RunAnalyzeDialog": the distance analysis; "SetTitle": the
    /// network's title asked for at the view's top-left corner, result 1 when one was taken over;
    /// "DeleteContents": the removal of a valid network (a changed one after the save question), result 1 when it
    /// was removed.
    KxTaskDialog* RunTask(KxTaskCall& call) override;

    KxProject& GetProject() const { return m_project; }
    /// The project's network, or null.
    KxNetwork* GetNetwork() const { return m_network.get(); }
    /// The project's network; without one an empty network of the current kind is made (none for kind 0).
    KxNetwork* EnsureNetwork();
    /// Takes over the network (null: the project has none).
    void SetNetwork(std::unique_ptr<KxNetwork> network);
    /// The network object of the kind: its dimension class (a bare network for an unknown kind), with the program's
    /// services.
    static std::unique_ptr<KxNetwork> CreateNetwork(KxProject& project, unsigned kind);
    /// The program's core services (the running program's, else the process-wide default ones): the one place the
    /// network part takes them from; the networks, lists and rules it makes are handed them.
    static KxCoreServices& Services();
    /// Writes the network's adjusted coordinates into the project as one undo step (KxNetwork::ApplyCoordinates);
    /// 0 without a network.
    int ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback);

    // ---- The project's face -----------------------------------------------------------------------------

    int IsValid() const override;
    int GetType() const override;
    int HasObsReal() const override;
    int HasObsType(int kind) const override;
    int ContainsPoint(std::int64_t index) const override;
    /// 1 for a spatial network with more than two baseline records.
    int CanBuildWgs() const override;
    /// 1 when the network was changed: its undo kinds hold unsaved records or it changed without being logged.
    int GetModified() const override;
    int IsEmpty() const override { return m_network ? 0 : 1; }
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;

    /// Marks the network's undo kinds modified (1) or saved (0) in the project.
    void SetModified(int modified) override;
    /// Discards the adjustment results (the project's coordinates changed).
    void Invalidate() override;
    /// The network's file name (proposed from the project when it has none); empty without a network.
    QString GetFileName() const;
    /// 1 when a network exists and holds results of an adjustment.
    int IsValidResult() const;
    /// The drawing's colours and show flags, taken from the settings again once the network is replaced.
    KxNetView& GetView() { return m_view; }
    int Draw(const View& view, std::int64_t point) override;
    int SetViewColors(std::uint32_t background, KxFeedback& feedback) override;
    /// The show flags of the drawing (read from the settings first), for a preview that puts them back.
    void GetViewShow(int show[11]) override;
    void SetViewShow(const int show[11]) override;
    /// The network's observation check list into the program's list file (KxNetwork::ReportResiduals).
    int ReportResiduals(KxFeedback& feedback) override;
    /// The network's error ellipses (KxNetwork::GetEllipse, GetEllipseAverage and GetEllipseMaximum).
    std::int64_t GetEllipseCount() const override;
    std::int64_t GetEllipse(std::int64_t n, double* bearing, double* major, double* minor, double* heightError,
                            std::uint32_t* flags) const override;
    double GetEllipseAveSize() const override;
    double GetEllipseMaxSize() const override;

    // ---- Files (KxNetFacadeFiles.cpp) -----------------------------------------------------------------------

    /// The network kind the ".N" file holds judged by its coordinate validities and block letters (1 vertical,
    /// 2 plan, 3 spatial); 0 when it cannot be used (told through the feedback, but for a file without coordinate
    /// lines).
    static unsigned Preload(const QString& path, KxFeedback& feedback);
    /// The user's load: the file chosen through the feedback's file decision, then Load with its path. 0 when
    /// none was chosen.
    int Load(KxFeedback& feedback) override;
    /// The user's save into a file chosen through the feedback's file decision (SaveFile); 1 without a network, 0
    /// when none was chosen or the save failed.
    int Save(KxFeedback& feedback) override;
    /// Lets the user type the network's title (the feedback's title decision, its box at the screen position);
    /// 1 when a title was entered, 0 without a network or when none was.
    int SetTitle(QPoint position, KxFeedback& feedback);
    /// The user's load of a chosen ".N" file: its kind by Preload, the project's undo memory cleared (asking), then
    /// with a valid network the question whether to replace or merge it. A network of three or more baseline
    /// records needs the project's reference system: when there is none and the user defines none, the loaded
    /// network is given up. 1 when loaded or merged.
    int Load(const QString& path, KxFeedback& feedback);
    /// Loads the network file into a new network of the kind (1 vertical, 2 plan, 3 spatial); on failure the
    /// project keeps no network and no network marks. 1 when loaded.
    int LoadFile(const QString& path, unsigned kind, KxFeedback& feedback);
    /// The project file's load: LoadFile with the kind Preload judges; 0 when the file holds no usable network.
    int LoadFile(const QString& path, KxFeedback& feedback) override;
    /// Joins the current network and the file's into one network of their common kind (spatial when they differ);
    /// a planned and an observed network give a planned one after asking. 1 when merged; on failure or when the
    /// user cancels, the first network is gone.
    int MergeFile(const QString& path, unsigned kind, KxFeedback& feedback);
    /// Saves the network into the file. 1 when saved.
    int SaveFile(const QString& path, KxFeedback& feedback) override;
    /// Asks whether a modified, valid network is saved (into its file name): 1 saved or declined, 0 cancelled or
    /// the save failed; 1 without changes, without asking.
    int SaveModified(KxFeedback& feedback);
    /// Discards the network. mode > 0 tells that the removal cannot be undone, mode >= 0 asks to save a modified
    /// valid network (saving or declining clears the project's undo memory), mode < 0 asks nothing. 1 when
    /// discarded (also without a network), 0 when the user kept it.
    int DeleteContents(int mode, KxFeedback& feedback) override;

    // ---- Observation services (KxNetFacadeObs.cpp; an observed network only) --------------------------------

    /// The validity word of the project point and its coordinates (m).
    std::uint32_t GetPoint(std::int64_t index, double* x, double* y, double* z) const;
    /// The number of network points.
    std::int64_t GetPointCount() const;
    /// The horizontal distances (m) from one point to the other: flags 2 also from the other to the one (reversed
    /// 1), flags 1 their weighted mean (weights 1/sigma^2) with its standard error 1/sqrt(sum of weights) in the
    /// first slot. Without flags 1 the values are listed in table order, at most capacity of them, with their
    /// standard errors and reversed flags when the arrays are given. With reduce the values are reduced into the
    /// projection through the project's reference system. The number of values written; 0 without a match.
    int GetHzDist(const QString& from, const QString& to, double* values, int capacity, double* sigmas, int* reversed,
                  unsigned flags, int reduce) const override;
    /// The same for the height differences (m) that are not levelled; a reversed one is negated. No reduction.
    int GetHeight(const QString& from, const QString& to, double* values, int capacity, double* sigmas, int* reversed,
                  unsigned flags) const override;
    /// The directions (gon) of the first direction set of the station that holds every target, with their standard
    /// errors; with reduce each one gets the bearing correction into the projection. 1 when a set held every
    /// target (directions and sigmas preset to -999.999 per tried set), else 0.
    int GetAzimuths(const QString& station, const QStringList& targets, double* directions, double* sigmas,
                    int reduce) const override;
    /// Appends the targets (point-store indices), directions (gon) and standard errors of the station's largest
    /// direction set (the first among equal ones); the size of targets afterwards, 0 when the station has none.
    std::int64_t GetAzimuths(const QString& station, std::vector<std::int64_t>& targets,
                             std::vector<double>& directions, std::vector<double>* sigmas, int reduce) const override;
    /// The bearing (gon, 0 to 400) from one point to the other: the orientation of the first direction set of the
    /// from-point that holds the to-point, from the current coordinates, plus that direction; its standard error.
    /// With reduce the bearing is reduced into the projection. 1 or 0.
    int GetBearing(const QString& from, const QString& to, double* bearing, double* sigma, int reduce) const override;
    /// The mean GNSS baseline (m, WGS 84 components) between two points of a spatial network in either direction
    /// (reversed ones negated), weighted by 1/sigma^2 per component; local 0: turned into local components at the
    /// from-point through the project's reference system (withGeoid the datum option). 1 or 0.
    int GetBaseline(const QString& from, const QString& to, double xyz[3], int local, int withGeoid) const override;
    /// 1 when the plan or spatial network's observations are reduced to the projection.
    int IsObsReduced() const override;
    /// Reduces the distances (m) between two network points (network indices) at their midpoint: the height is the
    /// mean of their heights, the one that has one, else the reference system's site level. toGrid as
    /// KxDatum::ReduceDist. 1 when reduced; 0 with count <= 0 or without a valid reference system.
    int ReduceHzDist(std::int64_t station, std::int64_t target, double* values, int count, int toGrid) const;
    /// Reduces a bearing (gon) from station to target (network indices) as KxDatum::ReduceBearing. 1 or 0.
    int ReduceBearing(std::int64_t station, std::int64_t target, double& bearing, int toGrid) const;
    /// Adds the GNSS reference point and, pass by pass, the far ends of the baselines with one end known (WGS 84
    /// cartesian, m, validity 7) to the set. 1 when built; 0 without baselines, reference point, or when a point
    /// cannot be added.
    int BuildWgsNet(KxPointArray& points) override;
    /// Adjusts the WGS 84 positions of the set by repeated averaging over its baselines (consecutive DX, DY, DZ
    /// records, station and target as point-set index + 1) until the mean shift of a pass changes by no more than
    /// 0.01 m (at most 1000 passes; passes, when given, receives their number), on a temporary GNSS network of the
    /// project (KxWgsNet). 1.
    int AdjustWgsNet(KxPointArray& points, const std::vector<KxNetObs>& baselines, int* passes = nullptr) override;

    // ---- Set-up and planning (KxNetFacadeSetup.cpp) -----------------------------------------------------------

    /// The check of the provisional coordinates before the set-up wizard of the kind opens: of the observed points
    /// (their names), those not in the project count as not calculated, those whose validity lacks what the kind
    /// needs (1 the height, 2 the position, 3 both) as insufficient, `unusable` more are refused by the geodetic
    /// library's categories. With fewer than two usable points, or with any point missing, the user is asked;
    /// coordinates becomes 1 when the user wants provisional coordinates computed first. 1 when the wizard may
    /// open, 0 when not (also for another kind).
    int CheckSetupPoints(unsigned kind, const QStringList& observed, std::int64_t unusable, int& coordinates,
                         KxFeedback& feedback) const;
    /// Replaces the network by a new one of the kind set up from the project through the block. ask 1: the user
    /// is asked before a valid network is removed (and to save it when modified). With undo the set-up is one undo
    /// record (kind 40 with the kind and the block as given) in its own group. On failure the previous network,
    /// its network marks and the undo memory stay as they were. 1 on success.
    int Setup(unsigned kind, std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report, int ask = 0, int undo = 0);
    /// Replaces the network by a planned one of the kind built from the design stations, keeping the control
    /// records and analysis pairs of the old network whose points are in the plan (standard errors kept as whole
    /// micrometres). An observed network is given up only after asking. 1 when planned.
    int CreatePlan(unsigned kind, const std::vector<KxDesignStation>& stations, const QString& title,
                   KxFeedback& feedback);
    /// The planned network's table with its record count and (when given) its direction-set sizes appended; null
    /// for an observed network or none.
    const KxNetObs* GetPlannedObs(std::int64_t* count, std::vector<unsigned>* sizes) const override;

    // ---- Edits (log: record them in the project's undo memory) ---------------------------------------------

    /// direction -1 deletes record index, +1 inserts the record there, 0 replaces it (the record then holds the
    /// old values).
    int ReplaceObservation(std::int64_t index, int direction, KxNetObs& record, std::int64_t setArg, int log);
    int ShiftIndices(std::int64_t point, std::int64_t b, std::int64_t c, int log);
    int SwapObs(int type, std::int64_t i, std::int64_t j, int log);
    /// Scales standard errors by |factor| / 10000 (divides for a negative factor); code 1 the control coordinates
    /// of component group, 2 to 8 the records of that kind and group, 9 to 11 one baseline component.
    int FactorSigmas(int code, int group, int factor, int log);
    /// Makes the project point a network point (undo kind 42, in a group of its own with group set). 1 when added;
    /// 0 when it already is one or there is no network.
    int ConnectPoint(std::int64_t point, int group);
    /// Removes the network point (a project point index) with its observations; -1 without a network, 0 when it is
    /// no network point or a deletion failed, else 1.
    int RemovePoint(std::int64_t point, int log);
    /// Whether a network point may keep its place with this validity: plan and spatial networks need a position
    /// bit, vertical and spatial ones the height bit.
    int CanRemainPoint(std::uint32_t validity) const;
    /// Scales every horizontal distance: d * scale + constant (forward set), else (d - constant) / scale; with log
    /// one undo record (kind 45); with reports the list "Network.ScaleDistances" (scale, constant and ppm, a row per
    /// distance with its station named once, the old and the new value). 1 when distances were scaled.
    int ScaleDistances(double scale, double constant, int forward, int log, KxReports* reports = nullptr) override;

    // ---- Rule texts ---------------------------------------------------------------------------------------------

    /// The one-line text of the weighting rule of the observation kind (through the installed rule formatter; empty
    /// without one).
    static QString GetStdErrorRule(unsigned kind, const double* values, int mode);
    /// How the parts of a rule combine: kind 9 always the root of the sum of squares; else type 1 the sum, type 2
    /// the root of the sum of squares, other types empty.
    static QString GetAddErrorRule(unsigned kind, int type);
    QString GetStdErrorRuleText(unsigned kind, const double* values, int mode) const override
    {
        return GetStdErrorRule(kind, values, mode);
    }
    QString GetAddErrorRuleText(unsigned kind, int type) const override { return GetAddErrorRule(kind, type); }

private:
    KxUndoMemory* Undo(int log) const;
    /// Frees the network's table, clears the network flags and deletes the network.
    void DropNetwork();
    /// Gives the network flags back to exactly the given project points.
    void RestoreNetFlags(const std::vector<std::int64_t>& points) const;
    std::vector<std::int64_t> NetPoints() const;
    /// The network when it answers observation queries (observed), else null.
    const KxNetwork* Observed() const;
    /// The weighted or listed matches of GetHzDist and GetHeight.
    int PairValues(int kind, const QString& from, const QString& to, double* values, int capacity, double* sigmas,
                   int* reversed, unsigned flags, std::int64_t* a, std::int64_t* b) const;
    /// The bearing correction into the projection from station to target (network indices), 0 when none.
    double BearingCorrection(std::int64_t station, std::int64_t target) const;
    /// The questions before a valid network is given up (DeleteContents' modes); saves when the user says so.
    /// 1 to go on (clearUndo: the project's undo memory is to be emptied), 0 when the user keeps the network.
    int ConfirmDiscard(int mode, KxFeedback& feedback, bool& clearUndo);
    /// Setup without asking or recording; restores the previous network on failure.
    int SetupNetwork(unsigned kind, std::vector<std::int64_t>& block, std::int64_t points, int value,
                     KxFeedback& feedback, int report);
    int ReplaySetup(const tagUNDORECORD& record, bool undo);
    int ReplayScale(const tagUNDORECORD& record, bool undo);
    /// The list of a scaling: the distances before (old) and as they are now.
    void ListScaledDistances(double scale, double constant, const std::vector<double>& old, KxReports& reports) const;

    KxProject& m_project;
    std::unique_ptr<KxNetwork> m_network;
    unsigned m_kind = 0;
    int m_modified = 0;
    KxNetView m_view;
};
