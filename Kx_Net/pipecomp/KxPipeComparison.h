#pragma once
// KxPipeComparison: what the pipe displacement comparison shares over the epochs of the open projects - the
// epochs themselves (each ticked project one survey, in time order), the table of homologous points (their pipe
// points left out), the polylines of the current project that touch two table points (pipe lines left out), the
// table of the pipes of the same name in every epoch, the choices of dimension and units, and the check that the
// epochs' coordinate ranges overlap. The comparison wizard owns it; its pages, lists and sheets read it.
//
// The point matching is the epoch set's (KxEpochSet); this class adds the pipes and the pipe comparison's own range
// check and messages (module "DefoDlg"). Masks are point validity bits: 3 plan, 4 height, 7 spatial. Times are day
// counts since 1 January 1950 with the time of day as the fraction. Pipes come through KxPipeFace: stations in m,
// shifts in mm.
//
// UI thread only.

#include "deformation/KxEpochSet.h"
#include "pipecomp/KxPipeTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxPipeFace;
class KxProject;
class KxRect;

class KxPipeComparison
{
public:
    /// Over the open projects (the current one first; not owned): every other one is locked against edits while
    /// the comparison lives and then gets back the lock it had.
    KxPipeComparison(std::vector<KxProject*> projects, KxFeedback& feedback);
    ~KxPipeComparison();
    KxPipeComparison(const KxPipeComparison&) = delete;
    KxPipeComparison& operator=(const KxPipeComparison&) = delete;

    /// The epochs, the point table and their queries (GetCount, GetProject, GetPointIndex, GetRowName, ...).
    KxEpochSet& Points() { return m_points; }
    const KxEpochSet& Points() const { return m_points; }

    /// The epochs from the rows of the Projects page (row i is open project i): each ticked project with its date
    /// and time, in time order with equal times in list order; the point and pipe tables are freed. 0 when a
    /// ticked project keeps duplicate point names.
    int TakeEpochs(const std::vector<KxEpochRow>& rows);
    /// The point table for the mask (with all points: also the points of at least two epochs), the polylines and
    /// the pipe table; 0 with message 28951 when neither a point nor a pipe was found.
    int BuildPointTable(int mask);
    void SetIncludeAll(bool all);
    bool GetIncludeAll() const { return m_includeAll; }
    /// The mask of the last BuildPointTable (3, 4 or 7; 0 before).
    int GetDimension() const { return m_mask; }
    /// dimension 0 lengths, 1 velocities; lengthUnit 0 mm .. 4 km; timeUnit 0 seconds .. 6 years.
    void SetVectorUnits(int dimension, int lengthUnit, int timeUnit);
    int GetVectorDimension() const { return m_vectorDimension; }
    int GetVectorUnit() const { return m_vectorUnit; }
    int GetTimeUnit() const { return m_timeUnit; }
    /// Whether the first epoch's coordinate ranges of the mask (plan box, height range) overlap those of every
    /// later epoch; else message 28967 (7), 28966 (3) or 28965 (4) under the help id lists the epochs that do not,
    /// and 0.
    int CheckExtents(int mask, unsigned helpId);
    /// false when the plan positions of some epoch's table points span a diagonal below 0.001 m.
    bool HasPlanSpread() const;

    /// The path of the row's displacements from (0, 0): from its second epoch on, each change since the previous
    /// epoch that holds it, converted to the vector dimension and units over the time between them, summed; the
    /// box of (sum of x, sum of y), or of (0, sum of heights) with height.
    KxRect GetPointPathExtent(std::int64_t row, bool height) const;
    /// The same for a pipe's head: its first record placed on the geometry of the pipe's first epoch.
    KxRect GetPipePathExtent(int row, bool height) const;

    // ---- Pipes ------------------------------------------------------------------------------------------

    int GetPipeCount() const { return m_pipes.GetPipeCount(); }
    /// std::invalid_argument outside the pipe rows.
    QString GetPipeName(int row) const;
    /// The epoch's pipe of the row, null when the epoch has none or one without records; std::invalid_argument
    /// outside the epochs or rows.
    KxPipeFace* GetPipe(int epoch, int row) const;
    /// Whether the first polyline named after the epoch's pipe of the row is selected in the epoch's project; false
    /// when the epoch lacks the pipe.
    bool IsPipeLineSelected(int epoch, int row) const;
    /// The pipe of the first epoch that has it with records and that epoch's project (may be null); null.
    KxPipeFace* GetFirstPipe(int row, KxProject** project) const;
    /// The project of the nearest epoch before the given one whose pipe of the row has records, with that pipe;
    /// null (pipe null) when there is none.
    KxProject* GetPreviousPipe(int row, int epoch, KxPipeFace** pipe) const;
    /// The world position (m) of record i of the pipe, without a base pipe as the pipe places it, with one at the
    /// record's station and shifts (unset ones 0) on the base pipe's geometry; type and angle (gon) as KxPipeFace
    /// takes them. 0 when the record does not exist.
    int GetShiftPosition(int record, KxPipeFace& pipe, KxPipeFace* base, double out[3], int type,
                         const double* angle) const;

private:
    KxFeedback& m_feedback;
    KxEpochSet m_points;
    /// One column per epoch.
    KxPipeTable m_pipes;
    int m_mask = 0;
    bool m_includeAll = false;
    int m_vectorDimension = 0;
    int m_vectorUnit = 0;
    int m_timeUnit = 3;
};
